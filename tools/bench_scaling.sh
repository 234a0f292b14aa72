#!/usr/bin/env bash
# Reading and analysis (all outputs off) on generated projects of 10 files x N, 2N and 4N objects per
# kind, on one thread and on every core, each against `xmllint --stream --noout` over the same
# reports (bench_reading.sh: medians of side-by-side rounds). Prints, per project and thread
# setting, the time as a ratio to xmllint and the peak memory as a ratio to the report bytes, then
# how much time and peak memory grow from one project to the next (each is twice the size).
#
#   bench_scaling.sh [--runs R] [--objects N] ENGINE WORK_DIR
#
# Projects are generated into WORK_DIR/scale_<objects> once and reused by later calls (N defaults
# to 5000, so the largest project has 10 x 20,000 objects per kind). R defaults to 3.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=3
objects=5000
while [ $# -gt 0 ]; do
    case $1 in
    --runs) runs=$2; shift 2 ;;
    --objects) objects=$2; shift 2 ;;
    *) break ;;
    esac
done
if [ $# -ne 2 ]; then
    echo "usage: bench_scaling.sh [--runs R] [--objects N] ENGINE WORK_DIR" >&2
    exit 2
fi
engine=$(realpath "$1")
work=$2
mkdir -p "$work"
work=$(realpath "$work")
generator="$(dirname "$(dirname "$engine")")/tools/generate_project"
[ -x "$generator" ] || generator="$root/build/tools/generate_project"
cores=$(nproc)

summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
for n in "$objects" $((objects * 2)) $((objects * 4)); do
    dir=$work/scale_$n
    [ -f "$dir/Quorvane_dat.tab" ] || "$generator" --out "$dir" --files 10 --objects "$n" >/dev/null
    for threads in 1 "$cores"; do
        line=$(QUORVANE_THREADS=$threads "$root/tools/bench_reading.sh" --runs "$runs" "$dir" \
            "$engine" | tail -1)
        # "<engine> wall cpu wall/xl cpu/xl peak_MiB peak/rep"
        read -r _ wall _ ratio _ peak peak_ratio <<<"$line"
        echo "$n $threads $wall $ratio $peak $peak_ratio" >>"$summary"
    done
done

printf "%-10s %-8s %8s %10s %10s %10s %12s %12s\n" objects threads wall wall/xl peak_MiB \
    peak/rep time_growth peak_growth
awk '{
    key = $2
    growth_t = (key in wall) ? sprintf("%.2f", $3 / wall[key]) : "-"
    growth_m = (key in peak) ? sprintf("%.2f", $5 / peak[key]) : "-"
    printf "%-10s %-8s %8s %10.3f %10s %10.3f %12s %12s\n", $1, $2, $3, $4, $5, $6, growth_t, growth_m
    wall[key] = $3; peak[key] = $5
}' "$summary"
