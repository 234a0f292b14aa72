#!/usr/bin/env bash
# Times the whole run with every output on (both XML documents, the HTML report with every page
# family, the error/warning pages filled) against `tar -xf` of an archive of the same output tree,
# side by side in the same period: the machine is shared and noisy, so the figures to quote are the
# medians and their ratio to tar's.
#
#   bench_report.sh ENGINE [OTHER_ENGINE...]
#
# Environment: QV_BENCH_FILES (default 10), QV_BENCH_OBJECTS (default 2000 per kind), QV_BENCH_RUNS
# (default 3), QV_BENCH_DIR (default a fresh temporary folder), QV_BENCH_GENERATE (more
# generate_project options, for example "--terms 3" for three search terms), QV_GENERATOR (the
# generate_project to use; default: the one beside the first engine's build, else build/tools/),
# QUORVANE_THREADS passed on as set.
# Each round restores the generated project, runs every engine in turn, then extracts the archive of
# the first engine's report tree into a fresh folder. Prints one line per run and the medians of
# wall time, user and system time and peak memory.
#
# Rerun mode, QV_BENCH_RERUN=N (N from 1 up): times an engine run over the report it wrote before,
# as a user's rerun meets it. Each round takes the engines in turn; each runs once into a fresh
# copy of the project (the first run, after a sync like every run above), then N times more onto
# that same report root, neither restored nor synced in between (the reruns). No tar: the first
# run is the reference. Prints one line per run and, per engine, the medians of the first runs and
# of all reruns (wall, user+sys), the ratio of the two, the median of each round's own ratio (the
# median of its reruns over its first run: the figure to quote, as the shared machine's speed
# drifts between rounds more than within one) and the median wall time of each rerun position. For
# example, as a rerun over 3 files x 300 objects per kind:
#   QV_BENCH_RERUN=4 QV_BENCH_RUNS=7 QV_BENCH_FILES=3 QV_BENCH_OBJECTS=300 \
#       QV_BENCH_DIR=FOLDER_ON_DISK bench_report.sh build/engine/quorvane_engine
# The effect it measures (a file emptied in place waits for its last write-out) shows only on a
# disk-backed file system: keep QV_BENCH_DIR off tmpfs (`df -T`).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 1 ]; then
    echo "usage: bench_report.sh ENGINE [OTHER_ENGINE...]" >&2
    exit 2
fi
engines=()
for e in "$@"; do engines+=("$(realpath "$e")"); done
files=${QV_BENCH_FILES:-10}
objects=${QV_BENCH_OBJECTS:-2000}
runs=${QV_BENCH_RUNS:-3}
reruns=${QV_BENCH_RERUN:-0}
if ! [[ $reruns =~ ^[0-9]+$ ]]; then
    echo "QV_BENCH_RERUN must be a whole number" >&2
    exit 2
fi
if [ -n "${QV_BENCH_DIR:-}" ]; then
    work=$QV_BENCH_DIR
else
    # A folder of our own (several GB of output trees) goes when the script ends, however it ends.
    work=$(mktemp -d /tmp/bench_report.XXXXXX)
    trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"
work=$(realpath "$work")
generator=${QV_GENERATOR:-"$(dirname "$(dirname "${engines[0]}")")/tools/generate_project"}
[ -x "$generator" ] || generator="$root/build/tools/generate_project"

# The project file names absolute paths, so every run takes place in "$work/run".
rm -rf "$work/pristine" "$work/run"
# shellcheck disable=SC2086 # the options are separate words
"$generator" --out "$work/run" --files "$files" --objects "$objects" --xml --html --findings \
    ${QV_BENCH_GENERATE:-} >/dev/null
cp -r "$root/tools/frontend/static/." "$work/run/report/"
mv "$work/run" "$work/pristine"

# Runs the engine in "$work/run" on what is there; prints "wall user sys peak_kb".
run_engine_again() {
    (cd "$work/run" && /usr/bin/time -f "%e %U %S %M" -o "$work/time.txt" ./quorvane_engine \
        >"$work/console.txt" 2>"$work/errors.txt" </dev/null) || true
    # time puts a line of its own before the figures when the engine failed.
    tail -n 1 "$work/time.txt"
}

# Runs one engine on a fresh copy of the project; prints "wall user sys peak_kb".
run_engine() { # ENGINE
    rm -rf "$work/run"
    cp -a "$work/pristine" "$work/run"
    cp "$1" "$work/run/quorvane_engine"
    sync
    run_engine_again
}

run_tar() {
    rm -rf "$work/extract"
    mkdir "$work/extract"
    sync
    /usr/bin/time -f "%e %U %S %M" -o "$work/time.txt" tar -xf "$work/report.tar" -C "$work/extract"
    cat "$work/time.txt"
}

median() { # COLUMN (from standard input)
    awk -v c="$1" '{print $c}' | sort -g | awk '{v[NR]=$1} END {print v[int((NR + 1) / 2)]}'
}
median_cpu() { # user+sys (from standard input)
    awk '{print $2 + $3}' | sort -g | awk '{v[NR]=$1} END {print v[int((NR + 1) / 2)]}'
}

if ((reruns > 0)); then
    declare -A firsts later ratios
    for ((round = 1; round <= runs; ++round)); do
        for i in "${!engines[@]}"; do
            first=$(run_engine "${engines[$i]}")
            firsts[$i]+="$first"$'\n'
            echo "round $round engine $((i + 1)) first run: $first (wall user sys peak_kb)"
            round_later=""
            for ((k = 1; k <= reruns; ++k)); do
                line=$(run_engine_again)
                later[$i]+="$line"$'\n'
                later[$i,$k]+="$line"$'\n'
                round_later+="$line"$'\n'
                echo "round $round engine $((i + 1)) rerun $k: $line"
            done
            # The round's own ratio: its reruns against the first run taken just before them, so
            # that a spell in which the shared machine runs slower or faster weighs on both.
            ratios[$i]+="$(awk -v a="$(printf '%s' "$round_later" | median 1)" \
                -v b="${first%% *}" 'BEGIN {printf "%.3f", a / b}')"$'\n'
        done
    done
    for i in "${!engines[@]}"; do
        first_wall=$(printf '%s' "${firsts[$i]}" | median 1)
        later_wall=$(printf '%s' "${later[$i]}" | median 1)
        by_position=""
        for ((k = 1; k <= reruns; ++k)); do
            by_position+=" $(printf '%s' "${later[$i,$k]}" | median 1)s"
        done
        echo "median engine $((i + 1)) (${engines[$i]}): first run wall ${first_wall}s," \
            "user+sys $(printf '%s' "${firsts[$i]}" | median_cpu)s; rerun wall ${later_wall}s," \
            "user+sys $(printf '%s' "${later[$i]}" | median_cpu)s; rerun/first" \
            "$(awk -v a="$later_wall" -v b="$first_wall" 'BEGIN {printf "%.2f", a / b}')x;" \
            "median of the rounds' own rerun/first $(printf '%s' "${ratios[$i]}" | median 1)x;" \
            "reruns 1..$reruns:$by_position"
    done
    exit 0
fi

# The archive: the first engine's complete output tree (report root and both XML documents).
run_engine "${engines[0]}" >/dev/null
tar -cf "$work/report.tar" -C "$work/run" report $(cd "$work/run" && ls ./*.xml 2>/dev/null || true)
echo "output tree: $(tar -tf "$work/report.tar" | grep -vc '/$') files, $(du -sh "$work/report.tar" | cut -f1) archived"

declare -A results
for ((round = 1; round <= runs; ++round)); do
    for i in "${!engines[@]}"; do
        line=$(run_engine "${engines[$i]}")
        results[$i]+="$line"$'\n'
        echo "round $round engine $((i + 1)): $line (wall user sys peak_kb)"
    done
    line=$(run_tar)
    results[tar]+="$line"$'\n'
    echo "round $round tar -xf: $line"
done

tar_wall=$(printf '%s' "${results[tar]}" | median 1)
tar_cpu=$(printf '%s' "${results[tar]}" | awk '{print $2 + $3}' | sort -g | awk '{v[NR]=$1} END {print v[int((NR + 1) / 2)]}')
echo "median tar -xf: wall ${tar_wall}s, user+sys ${tar_cpu}s, peak $(printf '%s' "${results[tar]}" | median 4) KB"
for i in "${!engines[@]}"; do
    r=${results[$i]}
    wall=$(printf '%s' "$r" | median 1)
    cpu=$(printf '%s' "$r" | awk '{print $2 + $3}' | sort -g | awk '{v[NR]=$1} END {print v[int((NR + 1) / 2)]}')
    echo "median engine $((i + 1)) (${engines[$i]}): wall ${wall}s ($(awk -v a="$wall" -v b="$tar_wall" 'BEGIN {printf "%.2f", a / b}')x tar), user $(printf '%s' "$r" | median 2)s, sys $(printf '%s' "$r" | median 3)s, user+sys ${cpu}s ($(awk -v a="$cpu" -v b="$tar_cpu" 'BEGIN {printf "%.2f", a / b}')x tar), peak $(printf '%s' "$r" | median 4) KB"
done
