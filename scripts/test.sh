#!/usr/bin/env bash
# Builds everything and runs every test: the include layering and the formatting, the Linux build and its tests, the
# Debian package, the same tests under the sanitizers, then the Windows build under Wine and its
# setup program. Every window opens on virtual displays of the tests' own, whatever DISPLAY and
# WAYLAND_DISPLAY say; the Debian package is installed in the system only in CI (CI=true) or when
# asked (JACASSINE_TEST_INSTALL=1). Each stage prints its time.
# JACASSINE_JOBS=N builds with N jobs (all cores by default); JACASSINE_FUZZ_SECONDS=S also runs
# every fuzz target for S seconds (scripts/fuzz.sh; the seeds and crashers are replayed by ctest).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
JACASSINE_CLEANUP=()
trap 'for c in "${JACASSINE_CLEANUP[@]}"; do $c >/dev/null 2>&1 || true; done' EXIT
unset DISPLAY WAYLAND_DISPLAY
# The Wine prefix, the first time, is made while the Linux stages build (wine-env.sh waits for it).
(source scripts/wine-prefix.sh >/dev/null) &

jobs=${JACASSINE_JOBS:-$(nproc)}
stage_name=
stage_start=$SECONDS
run_start=$SECONDS
# Closes the stage under way (printing its time) and opens stage $1, if any.
stage() {
  [ -n "$stage_name" ] && echo "== $stage_name: $((SECONDS - stage_start)) s"
  stage_name=${1:-}
  stage_start=$SECONDS
  [ -z "$stage_name" ] || echo "== $stage_name"
}

stage "Layering and formatting: every include goes down, every C++ file as clang-format writes it"
scripts/check-layers.sh
scripts/check-format.sh

stage "Linux build and tests"
cmake --preset linux
cmake --build --preset linux -j "$jobs"
ctest --preset linux

stage "The Debian package: built and checked (installed, run and purged in CI)"
scripts/build-deb.sh
tests/packaging/deb_test.sh build/deb/jacassine_*_amd64.deb

stage "Linux build and tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan

if [ -n "${JACASSINE_FUZZ_SECONDS:-}" ]; then
  stage "Fuzzing, ${JACASSINE_FUZZ_SECONDS} seconds per target"
  JACASSINE_FUZZ_JOBS=$jobs scripts/fuzz.sh "$JACASSINE_FUZZ_SECONDS"
fi

stage "Windows build and tests, under Wine"
cmake --preset windows
cmake --build --preset windows -j "$jobs"
source scripts/wine-env.sh
ctest --preset windows

stage "The Windows zip and installer under Wine: the zip's files, the setup installed, run and uninstalled"
cmake --build --preset windows -j "$jobs" --target release
tests/packaging/zip_test.sh "$(ls -t build/windows/jacassine-*-windows.zip | head -n1)"
tests/packaging/setup_test.sh "$(ls -t build/windows/jacassine-*-setup.exe | head -n1)"

stage
[ -n "${JACASSINE_FUZZ_SECONDS:-}" ] ||
  echo "(fuzzing: scripts/fuzz.sh [SECONDS]; the seeds and crashers were replayed by ctest)"
echo "all tests passed in $((SECONDS - run_start)) s"
