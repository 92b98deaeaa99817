#!/usr/bin/env bash
# Builds the Linux saver and starts it with the sample grammar on the current display (X11 or
# Wayland); without a display, runs it on a virtual one for a few seconds and saves a screenshot.
# It installs only what that takes (scripts/install-deps.sh --saver) and builds only the saver, in
# build/saver/ (the `saver` preset: no tests, so none of their packages).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  scripts/install-deps.sh --saver
else
  scripts/install-deps.sh --saver --virtual-display
fi
cmake --preset saver >/dev/null
cmake --build --preset saver -j "$(nproc)"
saver=build/saver/bin/jacassine
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$saver" /S
fi
JACASSINE_CLEANUP=()
trap 'for c in "${JACASSINE_CLEANUP[@]}"; do $c >/dev/null 2>&1 || true; done' EXIT
source scripts/xvfb.sh
"$saver" /S &
pid=$!
sleep "${JACASSINE_RUN_SECONDS:-6}"
shot=build/saver/jacassine-screenshot.png
import -window root "$shot"
# A mouse move ends the saver the way a user would; a signal only if that failed.
xdotool mousemove_relative 50 50
for _ in $(seq 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "No display: ran the saver on a virtual one for ${JACASSINE_RUN_SECONDS:-6} s; screenshot in $shot"
