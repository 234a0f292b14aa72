#!/usr/bin/env bash
# Installs from Debian's packages what is missing (idempotent):
#   bash tools/setup.sh           # what building and running the two programs needs (the demo)
#   bash tools/setup.sh --tests   # that, and what the tests and CI's checks need: GoogleTest,
#                                 # xmllint, clang and libFuzzer, clang-format, Chromium and its
#                                 # fonts, Node.js and npm (the click test's own npm packages are
#                                 # installed by tools/clicks/run.sh)
set -euo pipefail
packages=(cmake g++ make python3)
commands=()
if [ "${1:-}" = "--tests" ]; then
  packages+=(libgtest-dev libgmock-dev libxml2-utils clang libclang-rt-14-dev clang-format
    chromium fonts-liberation ca-certificates)
  # Node.js and npm may come from elsewhere than Debian: any node and npm on the PATH will do.
  commands+=(node:nodejs npm:npm)
elif [ -n "${1:-}" ]; then
  echo "setup.sh: unknown option $1 (use --tests or nothing)" >&2
  exit 1
fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
for c in "${commands[@]}"; do
  command -v "${c%%:*}" >/dev/null 2>&1 || missing+=("${c#*:}")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  # apt and dpkg talk a lot, on stderr too (debconf's "delaying package configuration, since
  # apt-utils is not installed" reads like a warning but is not one): all of it goes to a log,
  # whose end is shown when apt fails. sudo still asks for its password on the terminal.
  log=$(mktemp --suffix=.log /tmp/quorvane-setup.XXXXXX)
  what="${#missing[@]} Debian packages and what they need"
  [ "${#missing[@]}" -gt 1 ] || what="1 Debian package and what it needs"
  # A new machine lacks most of the list (a few minutes); one that lacks a few takes less.
  takes="a minute or two"
  [ "${#missing[@]}" -le 4 ] || takes="several minutes"
  echo "setup.sh: installing $what ($takes): ${missing[*]}"
  if ! { $SUDO apt-get update -q && \
         $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "setup.sh: apt-get failed installing ${missing[*]}; above is the end of its output," \
      "all of it is in $log" >&2
    exit 1
  fi
  rm -f "$log"
fi
