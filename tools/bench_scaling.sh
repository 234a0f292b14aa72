#!/usr/bin/env bash
# Reading and analysis (all outputs off) on generated projects of 10 files x N, 2N and 4N objects per
# kind, on one thread and on every core, each against `xmllint --stream --noout` over the same
# reports (bench_reading.sh: medians of side-by-side rounds). Prints, per project and thread
# setting, the time as a ratio to xmllint and the peak memory as a ratio to the report bytes, then
# how much time and peak memory grow from one project to the next (each is twice the size). Wall
# time on a shared machine swings from run to run, so the growth of the engine's CPU time and of
# xmllint's own wall time over the same reports are printed beside it.
#
#   bench_scaling.sh [--runs R] [--objects N] [--pin CPU] ENGINE WORK_DIR
#
# Projects are generated into WORK_DIR/scale_<objects> once and reused by later calls (N defaults
# to 5000, so the largest project has 10 x 20,000 objects per kind). R defaults to 3. --pin CPU
# runs the one-thread pairs on that CPU (bench_reading.sh, QV_BENCH_CPU).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=3
objects=5000
pin_cpu=""
while [ $# -gt 0 ]; do
    case $1 in
    --runs) runs=$2; shift 2 ;;
    --objects) objects=$2; shift 2 ;;
    --pin) pin_cpu=$2; shift 2 ;;
    *) break ;;
    esac
done
if [ $# -ne 2 ]; then
    echo "usage: bench_scaling.sh [--runs R] [--objects N] [--pin CPU] ENGINE WORK_DIR" >&2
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
        cpu_list=""
        [ "$threads" = 1 ] && cpu_list=$pin_cpu
        out=$(QV_BENCH_CPU=$cpu_list QUORVANE_THREADS=$threads "$root/tools/bench_reading.sh" \
            --runs "$runs" "$dir" "$engine")
        # Last line: "<engine> wall cpu wall/xl cpu/xl peak_MiB peak/rep"; the one before it:
        # "xmllint --stream --noout wall cpu".
        read -r _ wall cpu ratio _ peak peak_ratio <<<"$(tail -1 <<<"$out")"
        read -r _ _ _ lint_wall _ <<<"$(tail -2 <<<"$out" | head -1)"
        echo "$n $threads $wall $ratio $peak $peak_ratio $cpu $lint_wall" >>"$summary"
    done
done

printf "%-10s %-8s %8s %10s %10s %10s %12s %12s %11s %11s\n" objects threads wall wall/xl \
    peak_MiB peak/rep time_growth peak_growth cpu_growth xl_growth
awk '{
    key = $2
    growth_t = (key in wall) ? sprintf("%.2f", $3 / wall[key]) : "-"
    growth_m = (key in peak) ? sprintf("%.2f", $5 / peak[key]) : "-"
    growth_c = (key in cpu) ? sprintf("%.2f", $7 / cpu[key]) : "-"
    growth_x = (key in lint) ? sprintf("%.2f", $8 / lint[key]) : "-"
    printf "%-10s %-8s %8s %10.3f %10s %10.3f %12s %12s %11s %11s\n", $1, $2, $3, $4, $5, $6, \
        growth_t, growth_m, growth_c, growth_x
    wall[key] = $3; peak[key] = $5; cpu[key] = $7; lint[key] = $8
}' "$summary"
