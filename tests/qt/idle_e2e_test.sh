#!/usr/bin/env bash
# The idle watcher (jacassine --idle) end to end on a virtual X display and a session bus of its
# own: the saver started after the idle time and again after the next, a killed saver started
# again, what keeps it away (XScreenSaverSuspend, org.freedesktop.ScreenSaver.Inhibit), one
# watcher at a time, the setting followed while it runs, the server's settings put back, and its
# end when the X server or the bus goes. The idle time is 2 s; each check that nothing starts
# waits past it.
# Usage: idle_e2e_test.sh JACASSINE GRAMMAR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
exe_src=$1
grammar_src=$2
clients="/usr/bin/python3 $(dirname "${BASH_SOURCE[0]}")/screensaver_clients.py"

work=$(mktemp -d)
pids=()
watcher=
bus_pid=
cleanup() {
  exec 6>&- 2>/dev/null || true
  for pid in $watcher "${pids[@]}" $bus_pid ${bare_xvfb:-} ${xvfb_pid:-}; do
    kill "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
# A client that died must fail a check, not end the script.
trap '' PIPE

cp "$exe_src" "$work/jacassine"
cp "$grammar_src" "$work/jacassine.gra"
ini=$work/jacassine.ini
printf '[Tirage]\nIntervalle=300\n[Police]\ncouleur=65280\ntaille=20\nnom=Arial\n' >"$ini"
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM XSCREENSAVER_WINDOW DBUS_SESSION_BUS_ADDRESS

start_xvfb "$work/display"
start_bus() {
  rm -f "$work/bus"
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>/dev/null &
  bus_pid=$!
  for _ in $(seq 200); do [ -s "$work/bus" ] && break; sleep 0.05; done
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
  export DBUS_SESSION_BUS_ADDRESS
}
start_bus
saver_settings() { xset q | grep -A2 '^Screen Saver'; }
before=$(saver_settings)
server_timeout() { xset q | awk '/timeout:/ {print $2}'; }
# Waits up to 10 s for the server's screen saver time to be $1 s.
wait_timeout() {
  for _ in $(seq 200); do [ "$(server_timeout)" = "$1" ] && return 0; sleep 0.05; done
  return 1
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# The watcher's child, the saver, or nothing.
saver_of() { pgrep -P "$watcher" 2>/dev/null | head -n1 || true; }
# Waits up to $1 s for the saver's window on screen; sets $saver_pid and $after (ms since $since).
wait_saver() {
  local deadline=$(($(now_ms) + $1 * 1000))
  saver_pid=
  while [ "$(now_ms)" -lt "$deadline" ]; do
    saver_pid=$(saver_of)
    if [ -n "$saver_pid" ] && xdotool search --onlyvisible --name '^Jacassine$' >/dev/null 2>&1; then
      after=$(($(now_ms) - since))
      return 0
    fi
    sleep 0.05
  done
  return 1
}
# Waits up to $1 s for the watcher to have no saver.
wait_no_saver() {
  local deadline=$(($(now_ms) + $1 * 1000))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    [ -z "$(saver_of)" ] && return 0
    sleep 0.05
  done
  return 1
}
# Input now: the next idle time counts from here.
touch_input() {
  xdotool mousemove $((RANDOM % 500 + 100)) $((RANDOM % 500 + 100))
  since=$(now_ms)
}
# No saver for $1 s (twice the idle time and more): something keeps it away.
stays_away() {
  sleep "$1"
  [ -z "$(saver_of)" ]
}
# The lock goes with the watcher.
no_lock_left() {
  local left
  left=$(ls "$XDG_RUNTIME_DIR" | grep jacassine-idle || true)
  [ -z "$left" ] && ok "no lock file left" || fail "left in the runtime folder: $left"
}
start_watcher() {
  "$work/jacassine" --idle "$@" 2>>"$work/watcher.err" &
  watcher=$!
}
end_watcher() {
  kill -TERM "$watcher" 2>/dev/null || true
  wait_end "$watcher" 10000 || true
}
# A client of screensaver_clients.py with its standard input on fd 6; its first line in $reply.
start_client() {
  rm -f "$work/client.in" "$work/client.out"
  mkfifo "$work/client.in"
  $clients "$@" <"$work/client.in" >"$work/client.out" 2>>"$work/client.err" &
  client=$!
  pids+=("$client")
  exec 6>"$work/client.in"
  client_says 1
}
# Waits for line $1 of the client.
client_says() {
  for _ in $(seq 200); do [ "$(wc -l <"$work/client.out")" -ge "$1" ] && break; sleep 0.05; done
  reply=$(sed -n "$1p" "$work/client.out")
}
end_client() {
  exec 6>&-
  wait_end "$client" 10000 || true
}

echo "== started after the idle time, ended by input, started again after the next"
touch_input
start_watcher 2
if wait_saver 15; then
  [ "$after" -ge 1800 ] && ok "the saver is on screen $after ms after the last input" ||
    fail "the saver came $after ms after the last input, before the idle time"
else
  fail "no saver within 15 s of an idle time of 2 s"
fi
[ "$(xset q | awk '/timeout:/ {print $2}')" = 2 ] && ok "the server's screen saver fires after 2 s" ||
  fail "server's timeout: $(xset q | awk '/timeout:/ {print $2}')"
sleep 1
import -window root -depth 8 "$work/shot.png"
green=$(convert "$work/shot.png" -format %c histogram:info:- | awk '/#00FF00/ {print $1 + 0}')
black=$(convert "$work/shot.png" -format %c histogram:info:- | awk '/#000000/ {print $1 + 0}')
[ "${green:-0}" -gt 50 ] && [ "${black:-0}" -gt $((1024 * 768 / 2)) ] &&
  ok "the saver shows its sentences ($green green pixels on black)" ||
  fail "screenshot: green=${green:-0} black=${black:-0}"
cp "$work/shot.png" "${JACASSINE_E2E_SHOTS:-/nonexistent}/idle-saver.png" 2>/dev/null || true
reply=$(dbus-send --session --print-reply --dest=org.freedesktop.ScreenSaver /ScreenSaver \
  org.freedesktop.ScreenSaver.GetActive 2>&1 | awk '/boolean/ {print $2}')
[ "$reply" = true ] && ok "GetActive says true while the saver runs" || fail "GetActive: $reply"
first=$saver_pid
touch_input
if wait_no_saver 10; then ok "input ends the saver"; else fail "the saver outlived the input"; fi
if wait_saver 15; then
  [ "$after" -ge 1800 ] && ok "started again $after ms after that input" ||
    fail "started again only $after ms after the input"
  [ "$saver_pid" != "$first" ] && ok "a new saver process" || fail "the same saver process"
else
  fail "not started again after the next idle time"
fi

echo "== a killed saver is started again after another idle time"
kill -KILL "$saver_pid"
since=$(now_ms)
if wait_saver 15; then
  [ "$after" -ge 1800 ] && ok "started again $after ms after it was killed" ||
    fail "started again $after ms after it was killed, before another idle time"
else
  fail "a killed saver was not started again"
fi
alive "$watcher" && ok "the watcher outlived its saver" || fail "the watcher ended with its saver"

echo "== one watcher at a time"
# The same server named with its screen number.
DISPLAY=$DISPLAY.0 "$work/jacassine" --idle 2 2>"$work/second.err" &
second=$!
if wait_end "$second" 5000 && [ "$status" = 0 ]; then
  grep -q 'un veilleur tourne d' "$work/second.err" && ok "a second watcher ends at once, status 0: $(cat "$work/second.err")" ||
    fail "second watcher's message: $(cat "$work/second.err")"
else
  fail "second watcher: status ${status:-still running}"
  kill "$second" 2>/dev/null || true
fi
touch_input
wait_no_saver 10 || fail "the saver outlived the input"

echo "== /S started by hand while the watcher waits: one saver, the hand-started one"
touch_input
"$work/jacassine" /S &
by_hand=$!
pids+=("$by_hand")
since=$(now_ms)
# The watcher's own start comes after the idle time and finds the running saver.
sleep 4
windows=$(xdotool search --onlyvisible --name '^Jacassine$' 2>/dev/null | wc -l)
[ "$windows" = 1 ] && alive "$by_hand" && ok "one saver window, the one started by hand" ||
  fail "$windows saver windows; the one started by hand $(alive "$by_hand" && echo runs || echo ended)"
touch_input
wait_end "$by_hand" 10000 || fail "the saver started by hand outlived the input"
wait_no_saver 10 || fail "the watcher's saver outlived the input"

echo "== a client that suspends the X server's screen saver keeps it away"
start_client suspend
[ "$reply" = suspended ] || fail "suspend client: $reply"
touch_input
stays_away 5 && ok "no saver while the screen saver is suspended" || fail "a saver through XScreenSaverSuspend"
since=$(now_ms)
end_client
if wait_saver 15; then ok "the suspension's end lets it start ($after ms after)"; else fail "no saver after the suspension's end"; fi
touch_input
wait_no_saver 10 || fail "the saver outlived the input"

echo "== org.freedesktop.ScreenSaver.Inhibit keeps it away until UnInhibit or the caller's end"
for path in /ScreenSaver /org/freedesktop/ScreenSaver; do
  start_client inhibit "$path"
  [[ $reply == inhibited\ [1-9]* ]] || fail "Inhibit at $path: $reply"
  touch_input
  stays_away 5 && ok "no saver while inhibited at $path" || fail "a saver while inhibited at $path"
  if [ "$path" = /ScreenSaver ]; then
    echo uninhibit >&6
    client_says 2
    since=$(now_ms)
    wait_saver 15 && ok "UnInhibit lets it start ($after ms after)" || fail "no saver after UnInhibit"
    touch_input
    wait_no_saver 10 || fail "the saver outlived the input"
    # Two inhibits of the client's: the first one's cookie, sent by another caller, lifts nothing,
    # and the client's UnInhibit of the second leaves the first holding.
    echo inhibit >&6
    client_says 3
    first_cookie=${reply#inhibited }
    echo inhibit >&6
    client_says 4
    dbus-send --session --print-reply --dest=org.freedesktop.ScreenSaver /ScreenSaver \
      org.freedesktop.ScreenSaver.UnInhibit "uint32:$first_cookie" >/dev/null
    echo uninhibit >&6
    client_says 5
    touch_input
    stays_away 5 && ok "held by its other inhibit; another caller's UnInhibit lifts nothing" ||
      fail "a saver while one of two inhibits held (another caller sent UnInhibit $first_cookie)"
  fi
  since=$(now_ms)
  end_client
  wait_saver 15 && ok "the caller leaving the bus lets it start ($after ms after)" ||
    fail "no saver after the inhibiting caller left ($path)"
  touch_input
  wait_no_saver 10 || fail "the saver outlived the input"
done

echo "== SimulateUserActivity counts as input"
touch_input
for _ in $(seq 6); do
  dbus-send --session --print-reply --dest=org.freedesktop.ScreenSaver /org/freedesktop/ScreenSaver \
    org.freedesktop.ScreenSaver.SimulateUserActivity >/dev/null
  since=$(now_ms)
  sleep 1
done
[ -z "$(saver_of)" ] && ok "no saver while a client sends it every second" || fail "a saver through SimulateUserActivity"
if wait_saver 15; then
  [ "$after" -ge 1800 ] && ok "the saver $after ms after the last call" || fail "the saver only $after ms after the last call"
else
  fail "no saver after the calls stopped"
fi
touch_input
wait_no_saver 10 || fail "the saver outlived the input"

echo "== SIGTERM: status 0, no saver left, the server's settings as they were, no lock left"
since=$(now_ms)
wait_saver 15 || fail "no saver before the SIGTERM"
child=$saver_pid
end_watcher
[ "${status:-}" = 0 ] && ok "SIGTERM ends the watcher, status 0" || fail "SIGTERM: status ${status:-running}"
alive "$child" && fail "its saver $child is left running" || ok "no saver left"
[ "$(saver_settings)" = "$before" ] && ok "xset q as before" || fail "xset q: $(saver_settings)"
no_lock_left
for signal in INT HUP; do
  start_watcher 30
  wait_timeout 30 || fail "the watcher did not set the server's screen saver"
  kill -"$signal" "$watcher"
  if wait_end "$watcher" 10000 && [ "$status" = 0 ]; then ok "SIG$signal ends it, status 0"; else fail "SIG$signal: status ${status:-running}"; fi
  [ "$(saver_settings)" = "$before" ] && ok "xset q as before after SIG$signal" || fail "xset q after SIG$signal: $(saver_settings)"
done

echo "== the setting followed while it runs"
set_idle() {
  { cat "$work/jacassine.ini.base"; echo '[Veille]'; printf '%s\n' "$@"; } >"$ini.new"
  mv "$ini.new" "$ini"
}
cp "$ini" "$work/jacassine.ini.base"
# A day is past what the server's screen saver counts (16 bits of seconds): it fires at its most,
# and the watcher waits for the rest itself.
start_watcher 86400
wait_timeout 32767 && ok "--idle 86400: the server's screen saver at its longest, 32767 s" ||
  fail "--idle 86400: the server's timeout is $(server_timeout)"
end_watcher
set_idle actif=1 minutes=7
: >"$work/watcher.err"
start_watcher
wait_timeout 420 && ok "--idle: the setting's 7 minutes" || fail "server's timeout $(server_timeout), not 420"
set_idle actif=1 minutes=3
wait_timeout 180 && ok "a new number of minutes reaches the running watcher" || fail "server's timeout $(server_timeout), not 180"
set_idle actif=1 minutes=trois
for _ in $(seq 100); do grep -q 'minutes=trois' "$work/watcher.err" && break; sleep 0.05; done
grep -q 'minutes=trois' "$work/watcher.err" && alive "$watcher" && [ "$(server_timeout)" = 180 ] &&
  ok "a malformed value is told and the time before kept: $(tail -n1 "$work/watcher.err")" ||
  fail "malformed while running: $(cat "$work/watcher.err")"
set_idle actif=0 minutes=3
if wait_end "$watcher" 10000 && [ "$status" = 0 ]; then
  ok "turned off: the watcher ends, status 0: $(tail -n1 "$work/watcher.err")"
else
  fail "turned off: status ${status:-still running}"
fi
[ "$(saver_settings)" = "$before" ] && ok "xset q as before" || fail "xset q: $(saver_settings)"
cp "$work/jacassine.ini.base" "$ini"

echo "== bad input and sessions it cannot watch"
Xvfb -displayfd 3 -screen 0 640x480x24 -extension MIT-SCREEN-SAVER -noreset -nolisten tcp \
  3>"$work/bare" 2>/dev/null &
bare_xvfb=$!
for _ in $(seq 200); do [ -s "$work/bare" ] && break; sleep 0.05; done
bare=":$(head -n1 "$work/bare")"
printf '%s\n' "[Veille]" "actif=1" "minutes=0" >"$work/bad.ini"
# status | message | command
while IFS='|' read -r want message command; do
  [ -z "$want" ] && continue
  got=0
  (cd "$work" && eval "timeout 20 $command") >"$work/out" 2>&1 || got=$?
  if [ "$got" = "$want" ] && grep -q -- "$message" "$work/out"; then
    ok "$command: status $got, $(head -n1 "$work/out")"
  else
    fail "$command: status $got (wanted $want): $(cat "$work/out")"
  fi
done <<ROWS
2|de 1 à 86400 secondes|./jacassine --idle 0
2|de 1 à 86400 secondes|./jacassine --idle 86401
2|de 1 à 86400 secondes|./jacassine --idle deux
2|usage : jacassine --idle|./jacassine --idle 2 3
0|désactivée|./jacassine --idle
1|minutes=0 : un nombre entier de minutes|cp bad.ini jacassine.ini && ./jacassine --idle; s=\$?; cp jacassine.ini.base jacassine.ini; exit \$s
1|pas d'écran|env -u DISPLAY -u WAYLAND_DISPLAY ./jacassine --idle 2
1|pas de bus de session|env -u DBUS_SESSION_BUS_ADDRESS ./jacassine --idle 2
1|cherché : .*MIT-SCREEN-SAVER|env DISPLAY=$bare ./jacassine --idle 2
1|cherché : .*MIT-SCREEN-SAVER|env DISPLAY=:9999 ./jacassine --idle 2
1|cherché : .*MIT-SCREEN-SAVER|env WAYLAND_DISPLAY=wayland-none ./jacassine --idle 2
ROWS

echo "== without DBUS_SESSION_BUS_ADDRESS: the user's bus in the runtime folder"
user_run="$work/run time"
mkdir -m 700 "$user_run"
dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/run%20time/bus" 2>/dev/null &
user_bus=$!
pids+=("$user_bus")
for _ in $(seq 200); do [ -S "$user_run/bus" ] && break; sleep 0.05; done
env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$user_run" "$work/jacassine" --idle 60 \
  2>"$work/user-bus.err" &
watcher=$!
reply=
for _ in $(seq 100); do
  reply=$(dbus-send --bus="unix:path=$work/run%20time/bus" --print-reply --dest=org.freedesktop.ScreenSaver \
    /ScreenSaver org.freedesktop.ScreenSaver.GetActive 2>/dev/null | awk '/boolean/ {print $2}') || true
  [ -n "$reply" ] && break
  sleep 0.05
done
[ "$reply" = false ] && ok "it serves org.freedesktop.ScreenSaver on $user_run/bus" ||
  fail "no service on the runtime folder's bus: $(cat "$work/user-bus.err")"
end_watcher
kill "$user_bus" 2>/dev/null || true

echo "== the bus gone: the watcher ends, status 0"
start_watcher 60
sleep 1
kill "$bus_pid"
if wait_end "$watcher" 10000 && [ "$status" = 0 ]; then ok "ends with the bus, status 0"; else fail "bus gone: status ${status:-still running}"; fi
[ "$(saver_settings)" = "$before" ] && ok "xset q as before" || fail "xset q: $(saver_settings)"
start_bus

echo "== the X server gone: the watcher ends, status 0, no saver left"
touch_input
start_watcher 2
wait_saver 15 || fail "no saver before the X server's end"
child=$saver_pid
kill "$xvfb_pid"
if wait_end "$watcher" 10000 && [ "$status" = 0 ]; then ok "ends with the X server, status 0"; else fail "X server gone: status ${status:-still running}"; fi
for _ in $(seq 100); do alive "$child" || break; sleep 0.05; done
alive "$child" && fail "its saver $child is left running" || ok "no saver left"
no_lock_left
watcher=

finish_checks "idle watcher: every check passed"
