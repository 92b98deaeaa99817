#!/usr/bin/env bash
# Builds everything and runs every test: the Linux build, then the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
JACASSINE_CLEANUP=()
trap 'for c in "${JACASSINE_CLEANUP[@]}"; do $c >/dev/null 2>&1 || true; done' EXIT

jobs=$(nproc)
echo "== Linux build and tests"
cmake --preset linux
cmake --build --preset linux -j "$jobs"
source scripts/xvfb.sh
ctest --preset linux

echo "== Windows build and tests, under Wine"
source scripts/wine-env.sh
cmake --preset windows
cmake --build --preset windows -j "$jobs"
ctest --preset windows
