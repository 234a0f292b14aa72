#!/usr/bin/env bash
# Looks at the demo report as a user does: writes the report of the sample project (examples/) with
# every output on into BUILD/screenshots/report, then takes headless-Chromium screenshots of the
# dashboard and of one script's detail frameset, and fails when a page does not load or a frame
# stays empty. (Whether the engine ends normally is the end-to-end tests' concern; its log is kept
# beside the screenshots.) The screenshots stay in BUILD/screenshots, CI
# artefacts that never go into the repository.
#
#   bash tools/screenshots/run.sh [BUILD]     # BUILD: a built tree (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out="$build/screenshots"
rm -rf "$out"
mkdir -p "$out"
python3 "$root/tools/frontend/frontend.py" "$root/examples" "$out/report" --work "$out/work" \
  --build "$build" --html-report yes --title "Bicycle repair shop (sample project)" \
  --search Repair --search Total >"$out/frontend.log" 2>&1 ||
  echo "screenshots: the front end ended with an error (see $out/frontend.log)" >&2
check() {
  python3 "$root/tools/screenshots/check_frames.py" "$out/report/$1" "$out/$2"
}
check Details/html/Dashboard_Structure.html dashboard.png
check Details/File_1/Script/f1_S1.html script_details.png
echo "screenshots: $out"
