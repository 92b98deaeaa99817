#!/usr/bin/env bash
# The GNOME idle source on a headless Mutter, with a session bus of the test's own: idle from
# Mutter's idle watch, active again at activity (Mutter's ResetIdletime, which it offers for
# tests), idle again; activity delays it; GNOME's session inhibitors for idle and the lock state;
# Mutter's end and the bus's are "lost". gnome-session and the shell cannot run headless here:
# gnome_session_stand_in.py, beside this script, answers for them on the bus.
# Usage: idle_mutter_e2e_test.sh IDLE_PROBE
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/e2e_lib.sh"
source "$here/idle_e2e_lib.sh"
probe_exe=$1

if ! command -v mutter >/dev/null || ! command -v dbus-daemon >/dev/null; then
  echo "SKIP: mutter or dbus-daemon is not installed (scripts/install-deps.sh installs them)"
  exit 77
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY

# A session bus of the test's own; its pid in $bus_pid.
start_bus() {
  dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$work/bus.address" 4>"$work/bus.pid"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus.address")
  export DBUS_SESSION_BUS_ADDRESS
  bus_pid=$(head -n1 "$work/bus.pid")
  pids+=("$bus_pid")
}
monitor() {
  gdbus call --session -d org.gnome.Mutter.IdleMonitor -o /org/gnome/Mutter/IdleMonitor/Core \
    -m "org.gnome.Mutter.IdleMonitor.$1" >/dev/null 2>&1
}
start_mutter() {
  MUTTER_DEBUG_RESET_IDLETIME=1 mutter --headless --wayland --no-x11 --virtual-monitor 640x480 \
    >>"$work/mutter.log" 2>&1 &
  mutter_pid=$!
  pids+=("$mutter_pid")
  for _ in $(seq 300); do monitor GetIdletime && return; sleep 0.05; done
  echo "FAIL: Mutter's idle monitor did not come: $(tail -n5 "$work/mutter.log")"
  exit 1
}
# Starts the probe on Mutter's kind, watching $1 ms; its pid in $probe.
start_probe() {
  : >"$work/probe.out"
  "$probe_exe" org.gnome.Mutter.IdleMonitor "$1" >"$work/probe.out" 2>&1 &
  probe=$!
  pids+=("$probe")
  await watching 1 10
}
stop_probe() { kill "$probe" 2>/dev/null || true; wait "$probe" 2>/dev/null || true; }
absent_with() {
  local status=0
  env "$@" "$probe_exe" org.gnome.Mutter.IdleMonitor 1000 >"$work/absent.out" 2>&1 || status=$?
  [ "$status" = 2 ] && grep -qx absent "$work/absent.out"
}

echo "== where there is no idle monitor"
absent_with DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus && ok "no bus: not there" || fail "no bus: $(cat "$work/absent.out")"
start_bus
absent_with && ok "a bus without Mutter: not there" || fail "a bus without Mutter: $(cat "$work/absent.out")"
start_mutter

echo "== idle, activity, idle again"
start_probe 1000
await idle 1 10 && ok "idle after a second" || fail "no idle: $(cat "$work/probe.out")"
monitor ResetIdletime
await active 1 5 && ok "active after activity" || fail "no active: $(cat "$work/probe.out")"
await idle 2 10 && ok "idle again" || fail "no second idle: $(cat "$work/probe.out")"
stop_probe

echo "== activity delays it"
start_probe 1500
for _ in $(seq 8); do monitor ResetIdletime; sleep 0.4; done
! grep -qx idle "$work/probe.out" && ok "no idle while activity comes every 0.4 s" || fail "idle despite activity"
await idle 1 10 && ok "idle once it stops" || fail "no idle after the activity: $(cat "$work/probe.out")"
stop_probe

echo "== GNOME's session inhibitor for idle, and the lock"
# Debian's python3, which has the D-Bus and GLib bindings (python3-dbus, python3-gi).
/usr/bin/python3 "$here/gnome_session_stand_in.py" >"$work/stand-in.out" 2>&1 &
pids+=($!)
for _ in $(seq 200); do grep -q ready "$work/stand-in.out" && break; sleep 0.05; done
grep -q ready "$work/stand-in.out" || { echo "FAIL: the stand-in did not start: $(cat "$work/stand-in.out")"; exit 1; }
session() {
  gdbus call --session -d org.gnome.SessionManager -o /org/gnome/SessionManager \
    -m "org.gnome.SessionManager.$1" "${@:2}" | sed -nE 's/^\(uint32 ([0-9]+),\)$/\1/p'
}
cookie=$(session Inhibit player 0 "a video" 8)
start_probe 60000
await "inhibited 1" 1 10 && ok "an idle inhibitor at the start is seen" || fail "no inhibited: $(cat "$work/probe.out")"
session Uninhibit "$cookie" >/dev/null
await "inhibited 0" 1 10 && ok "its end is seen" || fail "no end of the inhibitor: $(cat "$work/probe.out")"
cookie=$(session Inhibit player 0 "a call" 12)
await "inhibited 1" 2 10 && ok "a new one while it runs is seen" || fail "no second inhibited: $(cat "$work/probe.out")"
gdbus call --session -d org.gnome.ScreenSaver -o /org/gnome/ScreenSaver -m org.gnome.ScreenSaver.SetActive true >/dev/null
await "locked 1" 1 10 && ok "the lock is seen" || fail "no locked: $(cat "$work/probe.out")"
gdbus call --session -d org.gnome.ScreenSaver -o /org/gnome/ScreenSaver -m org.gnome.ScreenSaver.SetActive false >/dev/null
await "locked 0" 1 10 && ok "the unlock is seen" || fail "no unlock: $(cat "$work/probe.out")"

echo "== Mutter ends, then the bus"
kill "$mutter_pid"
expect_lost Mutter
start_mutter
start_probe 60000
kill "$bus_pid"
expect_lost "the bus"

finish_checks "all idle checks on Mutter passed"
