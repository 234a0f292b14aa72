#!/usr/bin/env bash
# Reading and analysis (all outputs off) over a matrix of report shapes, each against
# `xmllint --stream --noout` over the same reports, on one thread and on every core, then the
# growth check of bench_scaling.sh. Also reached as `bench_reading.sh --matrix ...`.
#
#   bench_matrix.sh [--runs R] [--files F] [--objects N] [--scale-objects N] [--cells "A B ..."]
#                   [--no-scaling] [--pin CPU] WORK_DIR ENGINE [ENGINE ...]
#
# Cells (generate_project knobs; each is generated once into WORK_DIR/<cell>_<F>x<N> and reused
# while its knobs are the same):
#   default      the generator's default shape
#   steps        --steps 14: scripts of 14 steps
#   descriptions --descriptions 200: descriptions on fields, layout objects and steps, long comments
#   entities     --entities 8: entity-heavy formula chunks
#   search       --terms 2 --match 50: two search terms that each match half of all names
#   exported     --exported: indented, CR LF line ends
#   all          all of the above together
# For each cell and thread setting (QUORVANE_THREADS=1, then one per core) bench_reading.sh takes
# R pairs in turn (xmllint, then each ENGINE); the table gives the medians, the ratios to xmllint
# and the peak memory as a ratio to the report bytes. Then, per engine and thread setting, the
# worst cell, and bench_scaling.sh on the default shape (10 x N, 2N and 4N objects per kind, N from
# --scale-objects) for how time and memory grow per doubling. R defaults to 7, F to 10, N to 10000,
# the scaling N to 5000. Measured with the defaults and one engine on a shared 8-core machine
# (load 15 to 20), generation included: the cells 18.5 minutes, the growth check 5.5 more, 24 in
# all; each further engine adds its own runs (about half of that).
# --pin CPU runs the one-thread pairs (xmllint and the engines alike) on that CPU, also in the
# growth check; the every-core pairs are never pinned.
# Environment: QV_GENERATOR, a generate_project that has the knobs (default: build/tools/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=7
files=10
objects=10000
scale_objects=5000
scaling=true
pin_cpu=""
cells="default steps descriptions entities search exported all"
while [ $# -gt 0 ]; do
    case $1 in
    --runs) runs=$2; shift 2 ;;
    --files) files=$2; shift 2 ;;
    --objects) objects=$2; shift 2 ;;
    --scale-objects) scale_objects=$2; shift 2 ;;
    --cells) cells=$2; shift 2 ;;
    --no-scaling) scaling=false; shift ;;
    --pin) pin_cpu=$2; shift 2 ;;
    *) break ;;
    esac
done
if [ $# -lt 2 ]; then
    echo "usage: bench_matrix.sh [--runs R] [--files F] [--objects N] [--scale-objects N]" \
        "[--cells \"A B ...\"] [--no-scaling] [--pin CPU] WORK_DIR ENGINE [ENGINE ...]" >&2
    exit 2
fi
mkdir -p "$1"
work=$(realpath "$1")
shift
engines=()
for e in "$@"; do engines+=("$(realpath "$e")"); done
generator=${QV_GENERATOR:-$root/build/tools/generate_project}
cores=$(nproc)
started=$(date +%s)

knobs_of() { # CELL
    case $1 in
    default) echo "" ;;
    steps) echo "--steps 14" ;;
    descriptions) echo "--descriptions 200" ;;
    entities) echo "--entities 8" ;;
    search) echo "--terms 2 --match 50" ;;
    exported) echo "--exported" ;;
    all) echo "--steps 14 --descriptions 200 --entities 8 --terms 2 --match 50 --exported" ;;
    *) echo "unknown cell: $1" >&2; return 1 ;;
    esac
}

results=$(mktemp)
trap 'rm -f "$results"' EXIT
for cell in $cells; do
    knobs=$(knobs_of "$cell")
    dir=$work/${cell}_${files}x${objects}
    stamp="--files $files --objects $objects $knobs"
    if [ "$(cat "$dir/generated_with" 2>/dev/null)" != "$stamp" ]; then
        rm -rf "$dir"
        # shellcheck disable=SC2086 # the knobs are separate words
        "$generator" --out "$dir" --files "$files" --objects "$objects" $knobs >/dev/null
        echo "$stamp" >"$dir/generated_with"
    fi
    for threads in 1 "$cores"; do
        cpu_list=""
        [ "$threads" = 1 ] && cpu_list=$pin_cpu
        out=$(QV_BENCH_CPU=$cpu_list QUORVANE_THREADS=$threads "$root/tools/bench_reading.sh" \
            --runs "$runs" "$dir" "${engines[@]}")
        # "xmllint --stream --noout wall cpu", then per engine
        # "<engine> wall cpu wall/xl cpu/xl peak_MiB peak/rep".
        bytes=$(sed -nE 's/^reports: ([0-9]+) bytes.*/\1/p' <<<"$out")
        read -r _ _ _ lint_wall lint_cpu <<<"$(grep '^xmllint ' <<<"$out")"
        for i in "${!engines[@]}"; do
            read -r _ wall cpu ratio cpu_ratio peak peak_ratio \
                <<<"$(grep -F "${engines[$i]} " <<<"$out" | tail -1)"
            echo "$cell $threads $((i + 1)) $bytes $lint_wall $wall $cpu $ratio $cpu_ratio" \
                "$peak $peak_ratio" >>"$results"
        done
        echo "done: $cell, $threads threads ($(($(date +%s) - started)) s)" >&2
    done
done

echo
for i in "${!engines[@]}"; do echo "engine $((i + 1)): ${engines[$i]}"; done
echo "${files} files x ${objects} objects per kind; medians of $runs pairs taken in turn"
printf "%-13s %7s %6s %8s %8s %8s %8s %8s %8s %9s %8s\n" cell threads engine report_MB \
    xl_wall wall cpu wall/xl cpu/xl peak_MiB peak/rep
awk '{printf "%-13s %7s %6s %8.1f %8s %8s %8s %8.3f %8.3f %9s %8.3f\n", $1, $2, $3, $4 / 1048576,
    $5, $6, $7, $8, $9, $10, $11}' "$results"
echo
echo "worst cell per engine and thread setting:"
awk '{
    key = $3 " " $2
    if (!(key in ratio) || $8 > ratio[key]) { ratio[key] = $8; ratio_cell[key] = $1 }
    if (!(key in peak) || $11 > peak[key]) { peak[key] = $11; peak_cell[key] = $1 }
} END {
    for (key in ratio) {
        split(key, k, " ")
        printf "engine %s, %s threads: wall/xl %.3f (%s), peak/rep %.3f (%s)\n", k[1], k[2],
            ratio[key], ratio_cell[key], peak[key], peak_cell[key]
    }
}' "$results" | sort

if $scaling; then
    for i in "${!engines[@]}"; do
        echo
        echo "growth, engine $((i + 1)) (default shape, 10 x $scale_objects, x2, x4):"
        "$root/tools/bench_scaling.sh" --runs "$runs" ${pin_cpu:+--pin "$pin_cpu"} \
            --objects "$scale_objects" "${engines[$i]}" "$work/scaling"
    done
fi
echo
echo "matrix took $(($(date +%s) - started)) s"
