#!/usr/bin/env bash
# The demo: installs what building and running the two programs needs, builds only those two
# programs (in build/; a new build folder is set up without the tests, which bash tools/test.sh
# adds), then runs the stand-in front end on the sample project in examples/ (three design
# reports) into demo-output/: the report root in demo-output/report, the two programs and their
# files (project file, utility lists, error report) in demo-output/work. Further arguments go to
# the front end (`bash tools/demo.sh --html-report no` leaves the HTML report out); the demo ends by
# naming the page to open in a browser.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
bash "$root/tools/setup.sh"
configure=()
[ -f "$build/CMakeCache.txt" ] || configure=(-DQV_TESTS=OFF)
cmake -S "$root" -B "$build" "${configure[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target quorvane_engine quorvane_xml_util

output="$root/demo-output"
mkdir -p "$output"
set +e
python3 "$root/tools/frontend/frontend.py" "$root/examples" "$output/report" \
    --work "$output/work" --build "$build" \
    --title "Bicycle repair shop (sample project)" --client "Quorvane demo" \
    --search "Repair" --search "Total" "$@" | tee "$output/frontend.log"
status=${PIPESTATUS[0]}
set -e

echo
echo "Demo outputs:"
echo "  report root:   $output/report"
echo "  work folder:   $output/work (project file \"Quorvane_dat.tab\", the XML utility's lists and error report)"
echo "  front end's log: $output/frontend.log"
page=$(sed -n 's/^Open the report in a browser: //p' "$output/frontend.log")
if [ -n "$page" ]; then
  echo "  open in a browser: $page"
fi
exit "$status"
