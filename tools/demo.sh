#!/usr/bin/env bash
# The demo: sets up and builds everything, then runs the stand-in front end on the sample project in
# examples/ (three design reports) into demo-output/: the report root in demo-output/report, the two
# programs and their files (project file, utility lists, error report) in demo-output/work. Further
# arguments go to the front end (`bash tools/demo.sh --html-report no` leaves the HTML report out);
# the front end prints where the report's dashboard is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh" "$root/build"

output="$root/demo-output"
mkdir -p "$output"
status=0
python3 "$root/tools/frontend/frontend.py" "$root/examples" "$output/report" \
    --work "$output/work" --build "$root/build" \
    --title "Bicycle repair shop (sample project)" --client "Quorvane demo" \
    --search "Repair" --search "Total" "$@" || status=$?

echo
echo "Demo outputs:"
echo "  report root:   $output/report"
echo "  work folder:   $output/work (project file \"Quorvane_dat.tab\", the XML utility's lists and error report)"
exit "$status"
