#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-behaviour sanitizers) in a
# build folder of its own and runs each of them for a share of the given number of seconds (default
# 60; CI passes 30): design reports, the project file, the XML utility's lists. Each target starts
# from its seeds and from its regression inputs (tools/fuzz/regressions/<target>: inputs that once
# found a fault). Exits non-zero when a target finds a crash, a sanitizer report, a leak or a hang;
# the reproducer is left in the build folder.
#   bash tools/fuzz/run.sh 30
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=${QV_FUZZ_BUILD:-$root/build-fuzz}
fuzz=$root/tools/fuzz

cmake -S "$root" -B "$dir" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQV_FUZZ=ON -DQV_SANITIZE=ON -DQV_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$dir" --target fuzz_readers fuzz_project fuzz_xml_util_lists -j "$(nproc)"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
share=$(( (seconds + 2) / 3 ))
[ "$share" -ge 5 ] || share=5

# run_target BINARY SEEDS_AND_DICT_NAME
run_target() {
  local target=$1 name=$2
  local corpus=$dir/fuzz-corpus/$name
  mkdir -p "$corpus"
  echo "== $target: $share s"
  (cd "$dir" && "$dir/tools/fuzz/$target" "$corpus" "$fuzz/seeds/$name" "$fuzz/regressions/$name" \
    -dict="$fuzz/$name.dict" \
    -max_total_time="$share" -max_len=16384 -timeout=20 -rss_limit_mb=4096 \
    -close_fd_mask=3 -print_final_stats=1)
}

run_target fuzz_readers report
run_target fuzz_project project
run_target fuzz_xml_util_lists lists
