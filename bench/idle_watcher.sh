#!/usr/bin/env bash
# What the idle watcher costs while it waits, and how soon the saver shows, on a virtual X display
# and a session bus of the script's own (figures, not pass or fail):
# - its context switches over WAIT seconds of waiting (from /proc/PID/status), which are its own
#   wake-ups, and its resident size beside the saver's;
# - the delay from the idle time being reached (the last input plus the idle time) to the saver's
#   window on screen, over RUNS rounds (a round ends with a pointer move).
# Usage: bench/idle_watcher.sh [JACASSINE] [WAIT] [RUNS]
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/support/e2e_lib.sh"
wait_s=${2:-60}
runs=${3:-5}
idle_s=2
e2e_begin "${1:-$root/build/linux/bin/jacassine}" "$root/data/jacassine.gra"
use_display 1024x768
use_session_bus

field() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/status"; }
# Summed over the process's threads (Qt's bus connection has one of its own).
switches() { cat /proc/"$1"/task/*/status | awk -v key="$2:" '$1 == key {s += $2} END {print s}'; }
# Resident, proportional (shared pages split between their users) and private dirty, in kB.
memory() {
  awk '$1 == "Rss:" {r = $2} $1 == "Pss:" {p = $2} $1 == "Private_Dirty:" {d = $2}
    END {printf "RSS %d kB, PSS %d kB, private dirty %d kB", r, p, d}' "/proc/$1/smaps_rollup"
}
# Whether the watcher serves org.freedesktop.ScreenSaver yet: it has started.
served() {
  dbus-send --session --print-reply --dest=org.freedesktop.ScreenSaver /ScreenSaver \
    org.freedesktop.ScreenSaver.GetActive >/dev/null 2>&1
}

echo "== waiting: a watcher of an hour's idle time, watched for $wait_s s"
start_watcher 3600
wait_until 10 served || { echo "the watcher did not start: $(cat "$work/err")"; exit 1; }
voluntary=$(switches "$watcher" voluntary_ctxt_switches)
involuntary=$(switches "$watcher" nonvoluntary_ctxt_switches)
# The measurement: this long a wait.
sleep "$wait_s"
echo "context switches in $wait_s s ($(ls /proc/"$watcher"/task | wc -l) threads): voluntary $(($(switches "$watcher" voluntary_ctxt_switches) - voluntary)), nonvoluntary $(($(switches "$watcher" nonvoluntary_ctxt_switches) - involuntary))"
watcher_rss=$(field "$watcher" VmRSS)
watcher_memory=$(memory "$watcher")
kill "$watcher"
wait_end "$watcher" 10 || true

echo "== the saver on screen after the idle time ($idle_s s), $runs rounds"
xdotool mousemove 10 10
since=$(now_ms)
start_watcher "$idle_s"
delays=()
for run in $(seq "$runs"); do
  # A fine step: the delay is the figure.
  wait_step=0.005 find_window Jacassine 10 >/dev/null || { echo "round $run: no saver within 10 s"; exit 1; }
  delay=$(($(now_ms) - since - idle_s * 1000))
  delays+=("$delay")
  echo "round $run: on screen $delay ms after the idle time was reached"
  if [ "$run" = 1 ]; then
    # Its memory once it shows its first sentence.
    wait_first_sentence "$work/shot.png" 15 || echo "(no first sentence within 15 s)"
    saver=$(saver_of)
    saver_rss=$(field "$saver" VmRSS)
    saver_memory=$(memory "$saver")
  fi
  xdotool mousemove $((run * 37 % 900 + 50)) $((run * 53 % 700 + 30))
  since=$(now_ms)
  wait_until 10 no_saver || { echo "round $run: the saver outlived the input"; exit 1; }
done
printf '%s\n' "${delays[@]}" | sort -n | awk '{d[NR] = $1; s += $1} END {printf "delay: mean %.0f ms, worst %d ms\n", s / NR, d[NR]}'
echo "watcher: $watcher_memory"
echo "saver:   $saver_memory"
echo "resident size: the watcher's is $((watcher_rss * 100 / saver_rss)) % of the saver's"
