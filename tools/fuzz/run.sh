#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-behaviour sanitizers) in a
# build folder of its own and runs each of them for a share of the given number of seconds (default
# 60; CI passes 30): design reports, design reports written as the whole HTML report (the report
# target's seeds and dictionary), the project file, the XML utility's lists. Each target starts
# from its seeds and from its regression inputs (tools/fuzz/regressions/<name>: inputs that once
# found a fault). Exits non-zero when a target finds a crash, a sanitizer report, a leak or a hang;
# the reproducer is left in the build folder.
#   bash tools/fuzz/run.sh 30
# With --soak the targets run at once, each for the whole time, at the lowest priority (the
# long runs on a shared machine); each writes its log to the build folder, and the total number of
# inputs is printed at the end.
#   bash tools/fuzz/run.sh 1800 --soak
set -euo pipefail
seconds=${1:-60}
soak=${2:-}
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=${QV_FUZZ_BUILD:-$root/build-fuzz}
fuzz=$root/tools/fuzz

cmake -S "$root" -B "$dir" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQV_FUZZ=ON -DQV_SANITIZE=ON -DQV_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$dir" --target fuzz_readers fuzz_report_pages fuzz_project fuzz_xml_util_lists -j "$(nproc)"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
share=$(( (seconds + 3) / 4 ))
[ "$share" -ge 5 ] || share=5
[ "$soak" != "--soak" ] || share=$seconds

# run_target BINARY NAME [SEEDS_AND_DICT_NAME]: corpus and regressions under NAME; seeds and
# dictionary under the third name when given (the pages target shares the report target's).
run_target() {
  local target=$1 name=$2 seeds=${3:-$2}
  local corpus=$dir/fuzz-corpus/$name
  mkdir -p "$corpus"
  echo "== $target: $share s"
  (cd "$dir" && "$dir/tools/fuzz/$target" "$corpus" "$fuzz/seeds/$seeds" "$fuzz/regressions/$name" \
    -dict="$fuzz/$seeds.dict" \
    -max_total_time="$share" -max_len=16384 -timeout=20 -rss_limit_mb=4096 \
    -close_fd_mask=3 -print_final_stats=1)
}

targets=("fuzz_readers report" "fuzz_report_pages pages report" "fuzz_project project" "fuzz_xml_util_lists lists")
if [ "$soak" != "--soak" ]; then
  for target in "${targets[@]}"; do
    run_target $target
  done
  exit 0
fi

pids=()
for target in "${targets[@]}"; do
  set -- $target
  nice -n 19 bash -c "$(declare -f run_target); dir='$dir' fuzz='$fuzz' share='$share' run_target $*" \
    >"$dir/soak-$2.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
total=0
for target in "${targets[@]}"; do
  set -- $target
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/soak-$2.log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/soak-$2.log" | tail -1)
  echo "$1: ${runs:-0} inputs, ${rate:-0} a second"
  total=$(( total + ${runs:-0} ))
done
echo "total: $total inputs"
exit $status
