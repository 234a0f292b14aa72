#!/usr/bin/env bash
# Times engines against `xmllint --stream --noout` over the same reports, taken in turn in the same
# period, and prints the median of each figure and its ratio to xmllint (the machine is shared, so
# ratios say more than seconds).
#
#   bench_reading.sh [--runs N] DIR ENGINE [ENGINE ...]
#   bench_reading.sh --matrix [MATRIX OPTIONS] WORK_DIR ENGINE [ENGINE ...]
#
# DIR is a project made by generate_project (the outputs as it set them). Each round runs xmllint on
# DIR/reports/*.xml, then each ENGINE through bench_engine (which takes its peak memory), each in
# turn. Environment: QUORVANE_THREADS is passed on to the engines as set; QV_BENCH_CPU, when set,
# pins xmllint and the engines alike to those CPUs (`taskset -c` list): on a shared virtual machine
# the cores differ in speed from moment to moment, and a pair on one core compares like with like.
# --matrix runs
# bench_matrix.sh: the same over a matrix of report shapes, on one thread and on every core, and
# the growth check (its header tells the options).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = "--matrix" ]; then
    shift
    exec "$root/tools/bench_matrix.sh" "$@"
fi
runs=3
if [ "${1:-}" = "--runs" ]; then
    runs=$2
    shift 2
fi
if [ $# -lt 2 ]; then
    echo "usage: bench_reading.sh [--runs N] DIR ENGINE [ENGINE ...]" >&2
    echo "       bench_reading.sh --matrix [MATRIX OPTIONS] WORK_DIR ENGINE [ENGINE ...]" >&2
    exit 2
fi
dir=$(realpath "$1")
shift
bench=${BENCH_ENGINE:-$root/build/tools/bench_engine}
report_bytes=$(cat "$dir"/reports/*.xml | wc -c)
results=$(mktemp)
pin=()
[ -n "${QV_BENCH_CPU:-}" ] && pin=(taskset -c "$QV_BENCH_CPU")

for ((round = 1; round <= runs; ++round)); do
    # xmllint: wall and CPU seconds from bash's own clock.
    TIMEFORMAT='%R %U %S'
    t=$({ time "${pin[@]}" xmllint --stream --noout "$dir"/reports/*.xml >/dev/null 2>&1; } 2>&1)
    read -r wall user sys <<<"$t"
    echo "xmllint $wall $(echo "$user + $sys" | bc) 0" >>"$results"
    for engine in "$@"; do
        line=$("${pin[@]}" "$bench" --engine "$engine" "$dir" | tail -1)
        # "<dir>: exit S, W s (cpu C s), peak M MiB, ..."
        wall=$(sed -E 's/.*exit [0-9]+, ([0-9.]+) s .*/\1/' <<<"$line")
        cpu=$(sed -E 's/.*\(cpu ([0-9.]+) s\).*/\1/' <<<"$line")
        peak=$(sed -E 's/.*peak ([0-9.]+) MiB.*/\1/' <<<"$line")
        echo "$engine $wall $cpu $peak" >>"$results"
    done
done

median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
lint_wall=$(awk '$1=="xmllint"{print $2}' "$results" | median)
lint_cpu=$(awk '$1=="xmllint"{print $3}' "$results" | median)
printf "reports: %s bytes; %d rounds; medians\n" "$report_bytes" "$runs"
printf "%-50s %8s %8s %8s %8s %10s %8s\n" what wall cpu wall/xl cpu/xl peak_MiB peak/rep
printf "%-50s %8s %8s\n" "xmllint --stream --noout" "$lint_wall" "$lint_cpu"
for engine in "$@"; do
    wall=$(awk -v e="$engine" '$1==e{print $2}' "$results" | median)
    cpu=$(awk -v e="$engine" '$1==e{print $3}' "$results" | median)
    peak=$(awk -v e="$engine" '$1==e{print $4}' "$results" | median)
    printf "%-50s %8s %8s %8.3f %8.3f %10s %8.3f\n" "$engine" "$wall" "$cpu" \
        "$(echo "$wall / $lint_wall" | bc -l)" "$(echo "$cpu / $lint_cpu" | bc -l)" "$peak" \
        "$(echo "$peak * 1048576 / $report_bytes" | bc -l)"
done
rm -f "$results"
