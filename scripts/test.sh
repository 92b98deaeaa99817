#!/usr/bin/env bash
# Builds everything and runs every test: the include layering, the Linux build, the same under the
# sanitizers, a short run of every fuzz target, then the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
JACASSINE_CLEANUP=()
trap 'for c in "${JACASSINE_CLEANUP[@]}"; do $c >/dev/null 2>&1 || true; done' EXIT

jobs=$(nproc)
echo "== Layering: every include goes down"
scripts/check-layers.sh

echo "== Linux build and tests"
cmake --preset linux
cmake --build --preset linux -j "$jobs"
source scripts/xvfb.sh
ctest --preset linux

echo "== The Debian package: built, checked, installed, run and purged"
scripts/build-deb.sh
tests/packaging/deb_test.sh build/deb/jacassine_*_amd64.deb

echo "== Linux build and tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan

echo "== Fuzzing, 60 seconds per target"
scripts/fuzz.sh 60

echo "== Windows build and tests, under Wine"
source scripts/wine-env.sh
cmake --preset windows
cmake --build --preset windows -j "$jobs"
ctest --preset windows

echo "== The Windows installer under Wine: installed, run and uninstalled"
cmake --build --preset windows --target release
tests/packaging/setup_test.sh "$(ls -t build/windows/jacassine-*-setup.exe | head -n1)"
