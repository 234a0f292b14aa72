#!/usr/bin/env bash
# Runs two engine builds on the same projects and compares every output byte: the console, the error
# stream, "Objects.xml", "Summary.xml", "Index2.html" and every page of the report tree. Only the
# lines that carry the run's date, the build date and step times are left out of the comparison.
#
#   compare_engines.sh BASELINE_ENGINE NEW_ENGINE [WORK_DIR]
#
# Projects: the sample in examples/ (every output on), a generated project of 3 files x 500 objects
# per kind with every output on, with and without --findings, and one with the HTML report off.
# Each project is set up once in WORK_DIR (default: a fresh temporary folder) and restored before
# every run, so both engines start from the same bytes at the same paths. NEW_ENGINE runs once per
# value in QV_COMPARE_THREADS (default "1"), passed as QUORVANE_THREADS (the number of threads that
# read the reports); QV_COMPARE_THREADS="1 4" checks the one-thread and the parallel reading.
# Each engine then runs a second time on the project as its first run left it, as a user's rerun
# over an existing report does, and the trees of those reruns are compared too ("rerun" lines).
# Exit status 0 when everything is equal, 1 when anything differs (the differences are listed), 2 on
# a usage or set-up failure. A temporary folder of the script's own is removed when everything is
# equal.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 2 ]; then
    echo "usage: compare_engines.sh BASELINE_ENGINE NEW_ENGINE [WORK_DIR]" >&2
    exit 2
fi
baseline=$(realpath "$1")
candidate=$(realpath "$2")
own_work=false
if [ $# -ge 3 ]; then
    work=$3
else
    work=$(mktemp -d /tmp/compare_engines.XXXXXX)
    own_work=true
fi
mkdir -p "$work"
work=$(realpath "$work")
build_dir=$(dirname "$(dirname "$baseline")")
generator="$build_dir/tools/generate_project"
[ -x "$generator" ] || generator="$root/build/tools/generate_project"
# The XML utility vets the sample's reports for the front end: the baseline's, else the candidate's,
# else this tree's build (an engine copied out of its build folder has none beside it).
xml_util=""
for candidate_util in "$build_dir/xmlutil/quorvane_xml_util" \
    "$(dirname "$(dirname "$candidate")")/xmlutil/quorvane_xml_util" \
    "$root/build/xmlutil/quorvane_xml_util"; do
    if [ -x "$candidate_util" ]; then
        xml_util=$candidate_util
        break
    fi
done
threads_list=${QV_COMPARE_THREADS:-"1"}

# Lines that differ from run to run: the run's date (first console line), the build date and the
# step times; in the report files the run date written into "Summary.xml" and the pages.
volatile='^(Mon|Tue|Wed|Thu|Fri|Sat|Sun) [A-Z][a-z][a-z] [ 0-9][0-9] [0-9:]{8} [0-9]{4}\r?$|^Compiled: |^Time: |^Total time|[0-9]+ min, +[0-9.]+ sec'

setup_generated() { # NAME EXTRA_FLAGS...
    local name=$1
    shift
    "$generator" --out "$work/$name" --files 3 --objects 500 --xml "$@" >/dev/null || return 1
    cp -r "$root/tools/frontend/static/." "$work/$name/report/"
}

setup_examples() {
    # The front end writes the project file and the report tree; /bin/true stands in for the engine
    # there, so the pristine copy holds no engine output. The front end then ends with status 1, as
    # the outputs it asked for are missing: the project file, written just before the engine is
    # started, tells that everything before went well.
    local dir="$work/examples"
    mkdir -p "$dir"
    rm -f "$dir/Quorvane_dat.tab"
    python3 "$root/tools/frontend/frontend.py" "$root/examples" "$dir/report" --work "$dir" \
        --engine /bin/true --xml-util "$xml_util" \
        --title "Sample" --client "Compare" --date 2024-01-01 --search Repair --search Total \
        --html-report yes >/dev/null 2>&1 || true
    [ -f "$dir/Quorvane_dat.tab" ]
}

# Runs ENGINE in the project NAME on what is there; the console and error stream go into it.
run_engine() { # NAME ENGINE THREADS
    local name=$1 engine=$2 threads=$3
    (cd "$work/$name" && QUORVANE_THREADS=$threads exec -a "$work/$name/quorvane_engine" \
        "$engine" </dev/null >"$work/$name/console.txt" 2>"$work/$name/errors.txt")
    echo "exit status $?" >>"$work/$name/console.txt"
}

# Keeps the outputs of the project NAME in OUT (moved there, or copied with "copy"), without the
# reports and the volatile lines.
keep_outputs() { # NAME OUT [copy]
    local name=$1 out=$2
    rm -rf "$out"
    if [ "${3:-}" = copy ]; then
        cp -a "$work/$name" "$out"
    else
        mv "$work/$name" "$out"
    fi
    rm -rf "$out/reports"
    for f in "$out/console.txt" "$out/errors.txt" $(grep -rlE "$volatile" "$out" 2>/dev/null); do
        grep -vE "$volatile" "$f" >"$f.kept"
        mv "$f.kept" "$f"
    done
}

# Runs ENGINE on the project NAME (restored from its pristine copy) and keeps the outputs in OUT,
# then runs it again on what that run left and keeps the outputs of the rerun in OUT.rerun.
run_one() { # NAME ENGINE THREADS OUT
    local name=$1 engine=$2 threads=$3 out=$4
    rm -rf "$work/$name"
    cp -a "$work/$name.pristine" "$work/$name"
    run_engine "$name" "$engine" "$threads"
    keep_outputs "$name" "$out" copy
    run_engine "$name" "$engine" "$threads"
    keep_outputs "$name" "$out.rerun"
}

# Compares the outputs BASELINE and NEW; LABEL names them in the verdict line.
compare() { # LABEL BASELINE NEW
    local label=$1 base=$2 new=$3
    if diff -r "$base" "$new" >"$new.diff"; then
        echo "$label: identical ($(find "$base" -type f | wc -l) files)"
    else
        echo "$label: DIFFERENT, see $new.diff"
        head -20 "$new.diff"
        status=1
    fi
}

setup_generated gen --html || { echo "cannot generate the project" >&2; exit 2; }
setup_generated gen_findings --html --findings || { echo "cannot generate the project" >&2; exit 2; }
setup_generated gen_xml_only --findings || { echo "cannot generate the project" >&2; exit 2; }
projects="gen gen_findings gen_xml_only"
if setup_examples; then
    projects="examples $projects"
else
    echo "note: the front end could not set up examples/ (skipped)" >&2
fi

status=0
for name in $projects; do
    rm -rf "$work/$name.pristine"
    mv "$work/$name" "$work/$name.pristine"
    run_one "$name" "$baseline" "" "$work/$name.baseline"
    for threads in $threads_list; do
        run_one "$name" "$candidate" "$threads" "$work/$name.threads$threads"
        compare "$name (QUORVANE_THREADS=$threads)" "$work/$name.baseline" \
            "$work/$name.threads$threads"
        compare "$name rerun (QUORVANE_THREADS=$threads)" "$work/$name.baseline.rerun" \
            "$work/$name.threads$threads.rerun"
    done
done
# A folder of our own is removed when everything matched; differences stay for reading.
if [ $status -eq 0 ] && $own_work; then
    rm -rf "$work"
fi
exit $status
