#!/usr/bin/env bash
# The idle watcher (jacassine --idle) end to end on a virtual X display and a session bus of its
# own: the saver started after the idle time and again after the next, a killed saver started
# again, what keeps it away (XScreenSaverSuspend, org.freedesktop.ScreenSaver.Inhibit), one
# watcher at a time, the setting followed while it runs, the server's settings put back, and its
# end when the X server or the bus goes. The idle time is 2 s; each check that nothing starts
# waits past it.
# Usage: idle_e2e_test.sh JACASSINE GRAMMAR
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../support/e2e_lib.sh"
e2e_begin "$1" "$2"
clients=(/usr/bin/python3 "$here/screensaver_clients.py")
# A client that died must fail a check, not end the script.
trap '' PIPE

ini=$work/jacassine.ini
printf '[Tirage]\nIntervalle=300\n[Police]\ncouleur=65280\ntaille=20\nnom=Arial\n' >"$ini"
use_display 1024x768
xvfb=$display_pid
use_session_bus

saver_settings() { xset q | grep -A2 '^Screen Saver'; }
before=$(saver_settings)

# Input now: the next idle time counts from here.
touch_input() {
  xdotool mousemove $((RANDOM % 500 + 100)) $((RANDOM % 500 + 100))
  since=$(now_ms)
}
# Input, and the saver gone within 10 s.
end_saver() {
  touch_input
  wait_until 10 no_saver || fail "the saver outlived the input"
}
# The lock goes with the watcher.
no_lock_left() {
  local left
  left=$(ls "$XDG_RUNTIME_DIR" | grep jacassine-idle || true)
  [ -z "$left" ] && ok "no lock file left" || fail "left in the runtime folder: $left"
}
end_watcher() {
  kill -TERM "$watcher" 2>/dev/null || true
  wait_end "$watcher" 10 || true
}
# Calls method $2 of org.freedesktop.ScreenSaver at path $1, with the arguments after, on the
# session bus (on $bus when set).
screensaver() {
  dbus-send --bus="${bus:-$DBUS_SESSION_BUS_ADDRESS}" --print-reply --dest=org.freedesktop.ScreenSaver "$1" \
    "org.freedesktop.ScreenSaver.$2" "${@:3}"
}
# GetActive's answer, true or false; nothing while no watcher serves it.
active() { screensaver /ScreenSaver GetActive 2>/dev/null | awk '/boolean/ {print $2}' || true; }
served() { [ -n "$(active)" ]; }
# A client of screensaver_clients.py with its standard input on fd 6; its first line in $reply.
start_client() {
  start_fed client 6 "${clients[@]}" "$@"
  client=$fed_pid
  client_says 1
}
# Waits up to 10 s for line $1 of the client; sets $reply.
client_says() {
  wait_until 10 _client_lines "$1" || true
  reply=$(sed -n "$1p" "$work/client.out")
}
_client_lines() { [ "$(wc -l <"$work/client.out")" -ge "$1" ]; }
end_client() {
  exec 6>&-
  wait_end "$client" 10 || true
}
# Green sentences on a black screen, in a new screenshot ($work/shot.png).
sentences_shown() {
  local histogram
  histogram=$(screen_histogram)
  green=$(pixels '#00FF00' <<<"$histogram")
  black=$(pixels '#000000' <<<"$histogram")
  [ "$green" -gt 50 ] && [ "$black" -gt $((1024 * 768 / 2)) ]
}

echo "== started after the idle time, ended by input, started again after the next"
touch_input
start_watcher 2
check_saver_after "the last input" 2
timeout_is 2 && ok "the server's screen saver fires after 2 s" || fail "server's timeout: $(server_timeout)"
wait_until 10 sentences_shown && ok "the saver shows its sentences ($green green pixels on black)" ||
  fail "screenshot: green=$green black=$black"
keep_shot idle-saver.png
reply=$(active)
[ "$reply" = true ] && ok "GetActive says true while the saver runs" || fail "GetActive: $reply"
first=$saver_pid
touch_input
if wait_until 10 no_saver; then ok "input ends the saver"; else fail "the saver outlived the input"; fi
check_saver_after "that input" 2
[ -n "$saver_pid" ] && [ "$saver_pid" != "$first" ] && ok "a new saver process" ||
  fail "saver process ${saver_pid:-none}, the first one $first"

echo "== a killed saver is started again after another idle time"
kill -KILL "$saver_pid"
since=$(now_ms)
check_saver_after "the killed one's end" 2
alive "$watcher" && ok "the watcher outlived its saver" || fail "the watcher ended with its saver"

echo "== one watcher at a time"
# The same server named with its screen number.
DISPLAY=$DISPLAY.0 "${program[@]}" --idle 2 2>"$work/second.err" &
second=$!
pids+=("$second")
check_end "$second" 5 "a second watcher"
grep -q 'un veilleur tourne d' "$work/second.err" && ok "the second watcher says: $(cat "$work/second.err")" ||
  fail "second watcher's message: $(cat "$work/second.err")"
end_saver

echo "== /S started by hand while the watcher waits: one saver, the hand-started one"
touch_input
start_program /S
by_hand=$last_pid
find_window Jacassine 10 >/dev/null || fail "the saver started by hand shows no window"
# The watcher's own start comes after the idle time and finds the running saver.
second_window() { [ "$(xdotool search --onlyvisible --name '^Jacassine$' 2>/dev/null | wc -l)" -gt 1 ]; }
if ! wait_until 4 second_window && alive "$by_hand"; then
  ok "one saver window, the one started by hand"
else
  fail "$(xdotool search --onlyvisible --name '^Jacassine$' 2>/dev/null | wc -l) saver windows; the one started by hand $(alive "$by_hand" && echo runs || echo ended)"
fi
touch_input
wait_end "$by_hand" 10 || fail "the saver started by hand outlived the input"
# On a slow machine the watcher's own start may come only now, with nobody left to recall: the
# saver it then shows ends at the next input, as any does.
_input_until_no_saver() { touch_input; no_saver; }
wait_until 10 _input_until_no_saver || fail "the watcher's saver outlived the input"

echo "== a client that suspends the X server's screen saver keeps it away"
start_client suspend
[ "$reply" = suspended ] || fail "suspend client: $reply"
touch_input
stays_away 5 && ok "no saver while the screen saver is suspended" || fail "a saver through XScreenSaverSuspend"
since=$(now_ms)
end_client
if wait_saver 15; then ok "the suspension's end lets it start ($after ms after)"; else fail "no saver after the suspension's end"; fi
end_saver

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
    end_saver
    # Two inhibits of the client's: the first one's cookie, sent by another caller, lifts nothing,
    # and the client's UnInhibit of the second leaves the first holding.
    echo inhibit >&6
    client_says 3
    first_cookie=${reply#inhibited }
    echo inhibit >&6
    client_says 4
    screensaver /ScreenSaver UnInhibit "uint32:$first_cookie" >/dev/null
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
  end_saver
done

echo "== SimulateUserActivity counts as input"
touch_input
kept=yes
for _ in $(seq 6); do
  screensaver /org/freedesktop/ScreenSaver SimulateUserActivity >/dev/null
  since=$(now_ms)
  stays_away 1 || kept=
done
[ -n "$kept" ] && ok "no saver while a client sends it every second" || fail "a saver through SimulateUserActivity"
check_saver_after "the last call" 2
end_saver

echo "== SIGTERM: status 0, no saver left, the server's settings as they were, no lock left"
since=$(now_ms)
wait_saver 15 || fail "no saver before the SIGTERM"
child=$saver_pid
kill -TERM "$watcher"
check_end "$watcher" 10 "SIGTERM"
alive "$child" && fail "its saver $child is left running" || ok "no saver left"
[ "$(saver_settings)" = "$before" ] && ok "xset q as before" || fail "xset q: $(saver_settings)"
no_lock_left
for signal in INT HUP; do
  start_watcher 30
  wait_until 10 timeout_is 30 || fail "the watcher did not set the server's screen saver"
  kill -"$signal" "$watcher"
  check_end "$watcher" 10 "SIG$signal"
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
wait_until 10 timeout_is 32767 && ok "--idle 86400: the server's screen saver at its longest, 32767 s" ||
  fail "--idle 86400: the server's timeout is $(server_timeout)"
end_watcher
set_idle actif=1 minutes=7
start_watcher
wait_until 10 timeout_is 420 && ok "--idle: the setting's 7 minutes" || fail "server's timeout $(server_timeout), not 420"
set_idle actif=1 minutes=3
wait_until 10 timeout_is 180 && ok "a new number of minutes reaches the running watcher" || fail "server's timeout $(server_timeout), not 180"
set_idle actif=1 minutes=trois
wait_until 5 grep -q 'minutes=trois' "$work/err" || true
grep -q 'minutes=trois' "$work/err" && alive "$watcher" && timeout_is 180 &&
  ok "a malformed value is told and the time before kept: $(tail -n1 "$work/err")" ||
  fail "malformed while running: $(cat "$work/err")"
set_idle actif=0 minutes=3
check_end "$watcher" 10 "turned off"
[ "$(saver_settings)" = "$before" ] && ok "xset q as before" || fail "xset q: $(saver_settings)"
cp "$work/jacassine.ini.base" "$ini"

echo "== bad input and sessions it cannot watch"
start_display 640x480 -extension MIT-SCREEN-SAVER
pids+=("$display_pid")
bare=$display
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
user_bus="unix:path=$work/run%20time/bus"
dbus-daemon --session --nofork --nopidfile --address="$user_bus" 2>/dev/null &
pids+=($!)
wait_until 10 test -S "$user_run/bus" || fail "no bus at $user_run/bus"
XDG_RUNTIME_DIR=$user_run env -u DBUS_SESSION_BUS_ADDRESS "${program[@]}" --idle 60 2>"$work/user-bus.err" &
watcher=$!
pids+=("$watcher")
bus=$user_bus wait_until 5 served || true
reply=$(bus=$user_bus active)
[ "$reply" = false ] && ok "it serves org.freedesktop.ScreenSaver on $user_run/bus" ||
  fail "no service on the runtime folder's bus: $(cat "$work/user-bus.err")"
end_watcher

echo "== the bus gone: the watcher ends, status 0"
start_watcher 60
wait_until 10 served || fail "the watcher does not serve org.freedesktop.ScreenSaver"
kill "$bus_pid"
check_end "$watcher" 10 "the bus gone"
[ "$(saver_settings)" = "$before" ] && ok "xset q as before" || fail "xset q: $(saver_settings)"
use_session_bus

echo "== the X server gone: the watcher ends, status 0, no saver left"
touch_input
start_watcher 2
wait_saver 15 || fail "no saver before the X server's end"
child=$saver_pid
kill "$xvfb"
check_end "$watcher" 10 "the X server gone"
wait_until 5 ended "$child" && ok "no saver left" || fail "its saver $child is left running"
no_lock_left

finish_checks "idle watcher: every check passed"
