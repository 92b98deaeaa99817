#!/usr/bin/env bash
# The idle watcher (jacassine --idle) on a headless Mutter with a session bus of the test's own:
# the saver started from Mutter's idle watch, ended by a key, started again after the next idle
# time and after a killed saver; keys delay it (real input, through Mutter's remote-desktop
# interface); GNOME's session inhibitor for idle and the lock keep it away; Mutter's end and the
# bus's end the watcher. Then GNOME on X11: Mutter as the window manager of an Xvfb of the test's,
# its idle watch counting real X input. gnome-session and the shell cannot run headless here:
# gnome_session_stand_in.py, beside this script, answers for them on the bus.
# Usage: idle_mutter_e2e_test.sh JACASSINE GRAMMAR
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../support/e2e_lib.sh"

command -v mutter >/dev/null && command -v dbus-daemon >/dev/null ||
  skip "mutter or dbus-daemon is not installed (scripts/install-deps.sh installs them)"
e2e_begin "$1" "$2"
printf '[Tirage]\nIntervalle=500\n[Police]\ncouleur=65280\ntaille=20\nnom=Arial\n' >"$work/jacassine.ini"
unset DISPLAY WAYLAND_DISPLAY

monitor() {
  gdbus call --session -d org.gnome.Mutter.IdleMonitor -o /org/gnome/Mutter/IdleMonitor/Core \
    -m "org.gnome.Mutter.IdleMonitor.$1" >/dev/null 2>&1
}
start_mutter() {
  mutter --headless --wayland --no-x11 --virtual-monitor 640x480 --wayland-display wayland-idle \
    >>"$work/mutter.log" 2>&1 &
  mutter_pid=$!
  pids+=("$mutter_pid")
  wait_until 15 mutter_up ||
    { echo "FAIL: Mutter's idle monitor did not come: $(tail -n5 "$work/mutter.log")"; exit 1; }
  export WAYLAND_DISPLAY=wayland-idle
}
mutter_up() { monitor GetIdletime && [ -S "$XDG_RUNTIME_DIR/wayland-idle" ]; }
# Whether input from "$@" every 0.5 s for 5 s keeps the saver away (the span is the check).
kept_away_by() {
  for _ in $(seq 10); do
    has_saver && return 1
    "$@"
    sleep 0.5
  done
  no_saver
}
# A headless Mutter shows nobody its screen: the saver's process is what counts.
running() { true; }
# Ends the running saver as a host would, and says it; the watcher goes on waiting.
end_saver() {
  [ -n "$(saver_of)" ] && kill -TERM "$(saver_of)" 2>/dev/null
  wait_until 10 no_saver || fail "the saver did not end"
}

echo "== where nothing tells the idle time"
use_session_bus
status=0
WAYLAND_DISPLAY=wayland-none "${program[@]}" --idle 2 2>"$work/none.err" || status=$?
[ "$status" = 1 ] && grep -q "cherché : org.gnome.Mutter.IdleMonitor, ext-idle-notify-v1, org_kde_kwin_idle" "$work/none.err" &&
  ok "no desktop: status 1, $(cat "$work/none.err")" || fail "no desktop: status $status, $(cat "$work/none.err")"

echo "== started from the idle watch, ended by a key, again after a killed saver"
start_mutter
# A keyboard through Mutter's remote-desktop interface (mutter_input.py, beside this script), with
# Debian's python3, which has the D-Bus bindings.
start_fed input 6 /usr/bin/python3 "$here/mutter_input.py"
input_pid=$fed_pid
wait_until 10 grep -q ready "$work/input.out" ||
  { echo "FAIL: no remote-desktop input: $(cat "$work/input.out")"; exit 1; }
# A key now: the next idle time counts from here.
activity() {
  fed_command input 6 key || fail "Mutter did not take the key"
  since=$(now_ms)
}
activity
start_watcher 2
check_saver_after "the last key" 2 running
# The saver's window has the keyboard once it shows: a key ends it (keys until then, for 10 s).
for _ in $(seq 10); do
  activity
  wait_until 1 no_saver && break
done
no_saver && ok "a key ends it" || fail "the saver runs on after keys"
check_saver_after "the key" 2 running
kill -KILL "$saver_pid"
since=$(now_ms)
wait_saver 15 running && ok "started again $after ms after a killed saver" || fail "not started again after a kill"

echo "== activity delays it"
end_saver
activity
kept_away_by activity && ok "no saver while a key comes every 0.5 s for 5 s" || fail "a saver despite the keys"
check_saver_after "the keys stop" 2 running

echo "== GNOME's session inhibitor for idle, and the lock"
# Debian's python3, which has the D-Bus and GLib bindings (python3-dbus, python3-gi).
/usr/bin/python3 "$here/gnome_session_stand_in.py" >"$work/stand-in.out" 2>&1 &
pids+=($!)
wait_until 10 grep -q ready "$work/stand-in.out" || { echo "FAIL: the stand-in did not start: $(cat "$work/stand-in.out")"; exit 1; }
session() {
  gdbus call --session -d org.gnome.SessionManager -o /org/gnome/SessionManager \
    -m "org.gnome.SessionManager.$1" "${@:2}" | sed -nE 's/^\(uint32 ([0-9]+),\)$/\1/p'
}
lock() {
  gdbus call --session -d org.gnome.ScreenSaver -o /org/gnome/ScreenSaver \
    -m org.gnome.ScreenSaver.SetActive "$1" >/dev/null
}
# An inhibitor of logging out only (1) does not count; one of idle (8, with 4) does.
session Inhibit player 0 "a download" 1 >/dev/null
cookie=$(session Inhibit player 0 "a video" 12)
end_saver
stays_away 5 && ok "no saver for 5 s under an idle inhibitor" || fail "a saver under the inhibitor"
session Uninhibit "$cookie" >/dev/null
since=$(now_ms)
wait_saver 15 running && ok "the saver once the inhibitor is gone" || fail "no saver after the inhibitor went"
lock true
end_saver
stays_away 5 && ok "no saver for 5 s while the session is locked" || fail "a saver while locked"
lock false
wait_saver 15 running && ok "the saver once it is unlocked" || fail "no saver after the unlock"
check_quiet

echo "== Mutter ends, then the bus"
# The input ended first (the watcher holds its fifo open: an end of its own would find Mutter gone).
exec 6>&-
kill "$input_pid"
kill "$mutter_pid"
check_watcher_end Mutter
start_mutter
start_watcher 60
# Once the watcher is set up: it owns the screen saver's name.
served() {
  gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
    -m org.freedesktop.DBus.NameHasOwner org.freedesktop.ScreenSaver 2>/dev/null | grep -q true
}
wait_until 10 served || fail "the watcher does not own org.freedesktop.ScreenSaver"
kill "$bus_pid"
saver_pid=
check_watcher_end "the bus"

echo "== GNOME on X11: Mutter as the X server's window manager, real input"
use_session_bus
use_display 1024x768
before=$(server_timeout)
mutter --x11 --replace >>"$work/mutter.log" 2>&1 &
mutter_pid=$!
pids+=("$mutter_pid")
wait_until 15 monitor GetIdletime || fail "no idle monitor of Mutter on X11: $(tail -n5 "$work/mutter.log")"
x_input() {
  xdotool mousemove $((RANDOM % 500 + 100)) $((RANDOM % 500 + 100))
  since=$(now_ms)
}
x_input
start_watcher 2
check_saver_after "the last input" 2
[ "$(server_timeout)" = "$before" ] && ok "asked Mutter, not the X server (its timeout stays $before s)" ||
  fail "the X server's timeout is $(server_timeout) s, not $before: the watcher asked the X server"
x_input
wait_until 10 no_saver && ok "a move ends it" || fail "the saver runs on after a move"
kept_away_by x_input && ok "no saver while the pointer moves every 0.5 s for 5 s" || fail "a saver despite the moves"
wait_saver 15 && ok "the saver $after ms after the moves stop" || fail "no saver after the moves"
kill "$mutter_pid"
check_watcher_end "Mutter on X11"

finish_checks "all idle checks on Mutter passed"
