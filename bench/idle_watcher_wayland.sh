#!/usr/bin/env bash
# What the idle watcher costs while it waits on a Wayland compositor, and how soon its saver
# covers the screen, on a headless sway of the script's own, as nobody (figures, not pass or fail):
# the watcher's context switches over WAIT seconds of an hour's idle time (its own wake-ups: it
# waits on the compositor's socket and the bus only), its resident size beside the saver's, and
# the delay from the idle time being reached to the output covered, over RUNS rounds ended by a key.
# Usage: bench/idle_watcher_wayland.sh [JACASSINE] [WAIT] [RUNS]
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/support/e2e_lib.sh"
e2e_begin
use_idle_sway "${1:-$root/build/linux/bin/jacassine}" "$root/data/jacassine.gra"
wait_s=${2:-60} runs=${3:-5} idle_s=2

# Context switches of process $1 summed over its threads; its resident size in kB.
ctxt() { cat /proc/"$1"/task/*/status | awk '/^(non)?voluntary_ctxt_switches:/ {s += $2} END {print s}'; }
# A key now: the next idle time counts from here.
key() {
  as_nobody wtype -k a
  since=$(now_ms)
}
rss() { awk '$1 == "VmRSS:" {print $2}' "/proc/$1/status"; }
# Whether the watcher serves org.freedesktop.ScreenSaver yet: it has started.
served() {
  as_nobody dbus-send --session --print-reply --dest=org.freedesktop.ScreenSaver /ScreenSaver \
    org.freedesktop.ScreenSaver.GetActive >/dev/null 2>&1
}

echo "== waiting: a watcher of an hour's idle time, for $wait_s s"
start_watcher 3600
wait_until 10 served || { echo "the watcher did not start: $(cat "$work/err")"; exit 1; }
before=$(ctxt "$watcher")
# The measurement: this long a wait.
sleep "$wait_s"
echo "context switches in $wait_s s: $(($(ctxt "$watcher") - before)) ($(ls /proc/"$watcher"/task | wc -l) threads)"
watcher_rss=$(rss "$watcher")
kill "$watcher"
wait_end "$watcher" 10 || true

echo "== the output covered after the idle time ($idle_s s), $runs rounds"
key
start_watcher "$idle_s"
for run in $(seq "$runs"); do
  wait_saver 10 output_covered HEADLESS-1 || { echo "round $run: not covered within 10 s"; exit 1; }
  echo "round $run: covered $((after - idle_s * 1000)) ms after the idle time was reached"
  [ "$run" = 1 ] && saver_rss=$(rss "$saver_pid")
  key
  wait_until 10 no_saver || { echo "round $run: the saver outlived the key"; exit 1; }
done
echo "resident size: watcher $watcher_rss kB, saver $saver_rss kB ($((watcher_rss * 100 / saver_rss)) %)"
