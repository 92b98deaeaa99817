#!/usr/bin/env bash
# What the idle watcher costs while it waits on a Wayland compositor, and how soon its saver
# covers the screen, on a headless sway of the script's own, as nobody (figures, not pass or fail):
# the watcher's context switches over WAIT seconds of an hour's idle time (its own wake-ups: it
# waits on the compositor's socket and the bus only), its resident size beside the saver's, and
# the delay from the idle time being reached to the output covered, over RUNS rounds ended by a key.
# Usage: bench/idle_watcher_wayland.sh [JACASSINE] [WAIT] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/qt/e2e_lib.sh"
source "$root/tests/qt/idle_e2e_lib.sh"
wait_s=${2:-60}
runs=${3:-5}
idle_s=2

as=nobody
setup_work "${1:-$root/build/linux/bin/jacassine}" "$root/data/jacassine.gra"
start_bus nobody
start_sway
out=/dev/null start_nobody wtype -s 86400000

# Context switches of process $1 summed over its threads; its resident size in kB.
ctxt() { cat /proc/"$1"/task/*/status | awk '/^(non)?voluntary_ctxt_switches:/ {s += $2} END {print s}'; }
rss() { awk '$1 == "VmRSS:" {print $2}' "/proc/$1/status"; }
covered() {
  as_nobody grim -o HEADLESS-1 -t ppm - | convert - -format %c histogram:info:- |
    awk '!/\( *0, *[0-9]+, *0\)/ { s += $1 } END { exit s > 0 }'
}

echo "== waiting: a watcher of an hour's idle time, for $wait_s s"
start_watcher 3600
sleep 2
before=$(ctxt "$watcher")
sleep "$wait_s"
echo "context switches in $wait_s s: $(($(ctxt "$watcher") - before)) ($(ls /proc/"$watcher"/task | wc -l) threads)"
watcher_rss=$(rss "$watcher")
kill "$watcher"
wait "$watcher" 2>/dev/null || true

echo "== the output covered after the idle time ($idle_s s), $runs rounds"
as_nobody wtype -k a
since=$(now_ms)
start_watcher "$idle_s"
for run in $(seq "$runs"); do
  wait_saver 10 covered || { echo "round $run: not covered within 10 s"; exit 1; }
  echo "round $run: covered $((after - idle_s * 1000)) ms after the idle time was reached"
  [ "$run" = 1 ] && saver_rss=$(rss "$saver_pid")
  as_nobody wtype -k a
  since=$(now_ms)
  wait_no_saver 10
done
echo "resident size: watcher $watcher_rss kB, saver $saver_rss kB ($((watcher_rss * 100 / saver_rss)) %)"
