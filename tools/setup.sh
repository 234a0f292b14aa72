#!/usr/bin/env bash
# Installs what building and testing need on a fresh Debian machine (idempotent).
set -euo pipefail
packages=(cmake g++ make libgtest-dev libgmock-dev libxml2-utils python3 clang libclang-rt-14-dev clang-format chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq "${missing[@]}"
fi
