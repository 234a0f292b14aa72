#!/usr/bin/env bash
# Installs what the tests need, builds everything (tests included) in build/, runs every test, then
# clicks through the demo report in headless Chromium (tools/clicks/run.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh" --tests
bash "$root/tools/build.sh" "$root/build" -DQV_TESTS=ON
(cd "$root/build" && ctest --output-on-failure -j "$(nproc)")
bash "$root/tools/clicks/run.sh" "$root/build"
