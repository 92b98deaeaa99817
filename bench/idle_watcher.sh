#!/usr/bin/env bash
# What the idle watcher costs while it waits, and how soon the saver shows, on a virtual X display
# and a session bus of the script's own (figures, not pass or fail):
# - its context switches over WAIT seconds of waiting (from /proc/PID/status), which are its own
#   wake-ups, and its resident size beside the saver's;
# - the delay from the idle time being reached (the last input plus the idle time) to the saver's
#   window on screen, over RUNS rounds (a round ends with a pointer move).
# Usage: bench/idle_watcher.sh [JACASSINE] [WAIT] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build/linux/bin/jacassine}
wait_s=${2:-60}
runs=${3:-5}
idle_s=2

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
cp "$exe" "$work/jacassine"
cp "$root/data/jacassine.gra" "$work/jacassine.gra"
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM XSCREENSAVER_WINDOW

Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>/dev/null &
pids+=($!)
for _ in $(seq 200); do [ -s "$work/display" ] && [ -s "$work/bus" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

field() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/status"; }
# Summed over the process's threads (Qt's bus connection has one of its own).
switches() { cat /proc/"$1"/task/*/status | awk -v key="$2:" '$1 == key {s += $2} END {print s}'; }
# Resident, proportional (shared pages split between their users) and private dirty, in kB.
memory() {
  awk '$1 == "Rss:" {r = $2} $1 == "Pss:" {p = $2} $1 == "Private_Dirty:" {d = $2}
    END {printf "RSS %d kB, PSS %d kB, private dirty %d kB", r, p, d}' "/proc/$1/smaps_rollup"
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }

echo "== waiting: a watcher of an hour's idle time, watched for $wait_s s"
"$work/jacassine" --idle 3600 &
watcher=$!
pids+=("$watcher")
sleep 2
voluntary=$(switches "$watcher" voluntary_ctxt_switches)
involuntary=$(switches "$watcher" nonvoluntary_ctxt_switches)
sleep "$wait_s"
echo "context switches in $wait_s s ($(ls /proc/"$watcher"/task | wc -l) threads): voluntary $(($(switches "$watcher" voluntary_ctxt_switches) - voluntary)), nonvoluntary $(($(switches "$watcher" nonvoluntary_ctxt_switches) - involuntary))"
watcher_rss=$(field "$watcher" VmRSS)
watcher_memory=$(memory "$watcher")
kill "$watcher"
wait "$watcher" 2>/dev/null || true

echo "== the saver on screen after the idle time ($idle_s s), $runs rounds"
xdotool mousemove 10 10
since=$(now_ms)
"$work/jacassine" --idle "$idle_s" &
watcher=$!
pids+=("$watcher")
delays=()
for run in $(seq "$runs"); do
  shown=
  for _ in $(seq 2000); do
    if xdotool search --onlyvisible --name '^Jacassine$' >/dev/null 2>&1; then shown=$(now_ms); break; fi
    sleep 0.005
  done
  [ -n "$shown" ] || { echo "round $run: no saver within 10 s"; exit 1; }
  delay=$((shown - since - idle_s * 1000))
  delays+=("$delay")
  echo "round $run: on screen $delay ms after the idle time was reached"
  if [ "$run" = 1 ]; then
    sleep 2
    saver=$(pgrep -P "$watcher" | head -n1)
    saver_rss=$(field "$saver" VmRSS)
    saver_memory=$(memory "$saver")
  fi
  xdotool mousemove $((run * 37 % 900 + 50)) $((run * 53 % 700 + 30))
  since=$(now_ms)
  for _ in $(seq 1000); do pgrep -P "$watcher" >/dev/null || break; sleep 0.01; done
done
printf '%s\n' "${delays[@]}" | sort -n | awk '{d[NR] = $1; s += $1} END {printf "delay: mean %.0f ms, worst %d ms\n", s / NR, d[NR]}'
echo "watcher: $watcher_memory"
echo "saver:   $saver_memory"
echo "resident size: the watcher's is $((watcher_rss * 100 / saver_rss)) % of the saver's"
