#!/usr/bin/env bash
# Builds the fuzz target with clang (libFuzzer, address and undefined-behaviour sanitizers) in a build
# folder of its own and runs it for the given number of seconds (default 60). Exits non-zero when the
# fuzzer finds a crash, a sanitizer report, a leak or a hang; the reproducer is left in the build folder.
#   bash tools/fuzz/run.sh 30
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=${QV_FUZZ_BUILD:-$root/build-fuzz}

cmake -S "$root" -B "$dir" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQV_FUZZ=ON -DQV_SANITIZE=ON -DQV_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$dir" --target fuzz_readers -j "$(nproc)"

corpus=$dir/fuzz-corpus
mkdir -p "$corpus"
cd "$dir"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$dir/tools/fuzz/fuzz_readers" "$corpus" "$root/tools/fuzz/seeds" \
  -dict="$root/tools/fuzz/report.dict" \
  -max_total_time="$seconds" -max_len=16384 -timeout=20 -rss_limit_mb=4096 \
  -close_fd_mask=3 -print_final_stats=1
