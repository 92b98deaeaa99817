#!/usr/bin/env bash
# Runs the Linux (Qt) saver on a virtual display with a sentence every 100 ms and prints its
# resident memory after 1 minute and at the end. Run by hand, not in CI:
#   scripts/qt-soak.sh [MINUTES]     (default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-10}
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$(nproc)" --target jacassine >/dev/null

JACASSINE_CLEANUP=()
trap 'for c in "${JACASSINE_CLEANUP[@]}"; do $c >/dev/null 2>&1 || true; done' EXIT
folder=$(mktemp -d)
JACASSINE_CLEANUP+=("rm -rf $folder")
cp build/linux/bin/jacassine data/jacassine.gra "$folder"/
printf '[Tirage]\r\nIntervalle=100\r\n' >"$folder"/jacassine.ini  # under 1000 ms: kept as is
# A runtime folder of its own, so that no other saver on this machine answers the recall socket.
export XDG_RUNTIME_DIR=$folder/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
source scripts/xvfb.sh

"$folder"/jacassine /S &
pid=$!
JACASSINE_CLEANUP=("kill $pid" "${JACASSINE_CLEANUP[@]}")
resident() {
  kill -0 "$pid" 2>/dev/null || { echo "the saver ended early" >&2; exit 1; }
  awk '/^VmRSS:/ {print $2}' /proc/"$pid"/status
}
sleep 60
first=$(resident)
echo "resident memory after 1 minute: $first kB"
sleep $(((minutes - 1) * 60))
last=$(resident)
echo "resident memory after $minutes minutes: $last kB"
echo "growth: $((last - first)) kB"
