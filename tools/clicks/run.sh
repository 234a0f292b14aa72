#!/usr/bin/env bash
# Clicks through the demo report as a user does: writes the report of the sample project
# (examples/) with every output on into BUILD/clicks/report, then runs click_test.mjs on it
# (puppeteer-core driving Debian's Chromium; a screenshot of the outer page is kept as
# BUILD/clicks/outer.png). Installs the pinned npm packages of package-lock.json first when
# node_modules does not hold them yet (no browser is downloaded). Needs node, npm and chromium
# (bash tools/setup.sh --tests).
#
#   bash tools/clicks/run.sh [BUILD]     # BUILD: a built tree (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)

if ! cmp -s "$here/package-lock.json" "$here/node_modules/.installed-lock.json"; then
  (cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund \
    --loglevel=error)
  cp "$here/package-lock.json" "$here/node_modules/.installed-lock.json"
fi

out="$build/clicks"
rm -rf "$out"
mkdir -p "$out"
python3 "$root/tools/frontend/frontend.py" "$root/examples" "$out/report" --work "$out/work" \
  --build "$build" --html-report yes --title "Bicycle repair shop (sample project)" \
  --search Repair --search Total >"$out/frontend.log" 2>&1 || {
  echo "clicks: the front end ended with an error:" >&2
  cat "$out/frontend.log" >&2
  exit 1
}
node "$here/click_test.mjs" "$out/report" "$out/outer.png"
