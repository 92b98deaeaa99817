#!/usr/bin/env bash
# The Linux hosted mode with real hosts on a virtual X display of its own: a grey window of the
# test's (x11_test_host) given with --window-id or XSCREENSAVER_WINDOW, and the xscreensaver
# daemon running the program with --root.
# Usage: hosted_e2e_test.sh JACASSINE GRAMMAR X11_TEST_HOST SOURCE_DIR
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e_lib.sh"
host_exe=$3
e2e_begin
# The program, its grammar and its settings in a folder the unprivileged user of the daemon can
# read and write; a runtime folder of its own for the recall socket.
use_program_for_others "$1" "$2"
mkdir "$work/home"
cp "$4/packaging/linux/saver_jacassine" "$prog/saver_jacassine"
printf '[Tirage]\nIntervalle=500\n[Police]\ncouleur=65280\ntaille=20\nnom=Arial\n' >"$prog/jacassine.ini"
use_display 1024x768
# Sentence pixels (green) and uncovered ones, in a new screenshot, inside the host's rectangle $1
# (WxH+X+Y) or outside it.
inside() { screen_histogram "$1" | pixels "$2"; }
outside() { histogram_outside "$work/shot.png" "$1" | pixels "$2"; }

echo "== --window-id: sentences inside the host, nothing outside; resizes followed"
start_x11_host 5
start_program --window-id "$host"
saver=$last_pid
sleep 1.5
green_in=$(inside 320x240+100+100 green)
other_in=$(histogram "$work/shot.png" 320x240+100+100 | pixels other)
green_out=$(outside 320x240+100+100 green)
[ "$green_in" -gt 20 ] && ok "green sentence pixels inside the host ($green_in)" || fail "no sentence in the host ($green_in)"
[ "$other_in" = 0 ] && ok "the host is covered: black and green only" || fail "$other_in other pixels inside the host"
[ "$green_out" = 0 ] && ok "nothing outside the host" || fail "$green_out green pixels outside the host"
keep_shot hosted-window.png
host_command "resize 640 480"
sleep 1.2
other_in=$(inside 640x480+100+100 other)
[ "$other_in" = 0 ] && ok "a resized host is covered too" || fail "$other_in uncovered pixels after the resize"
kill -TERM "$saver"
check_end "$saver" 10 "SIGTERM"
check_quiet

echo "== SIGINT and SIGHUP end it too"
for signal in INT HUP; do
  start_program -window-id "$host"
  saver=$last_pid
  sleep 1.5
  kill -"$signal" "$saver"
  check_end "$saver" 10 "SIG$signal"
done

echo "== xsecurelock's way: saver_jacassine with a decimal XSCREENSAVER_WINDOW; the host destroyed"
XSCREENSAVER_WINDOW=$host "$prog/saver_jacassine" &
saver=$!
pids+=("$saver")
sleep 1.2
green_in=$(inside 640x480+100+100 green)
[ "$green_in" -gt 20 ] && ok "saver_jacassine draws into the window ($green_in)" || fail "saver_jacassine drew nothing"
host_command destroy
check_end "$saver" 10 "the host window destroyed"
host_command quit

echo "== a window that does not exist: an error and status 1"
status=0
"$prog/jacassine" --window-id 0x7ffffe 2>"$work/err" || status=$?
[ "$status" = 1 ] && grep -q 'introuvable' "$work/err" && ok "status 1: $(cat "$work/err")" ||
  fail "no such window: status $status, stderr [$(cat "$work/err")]"

echo "== the xscreensaver daemon runs it with --root"
# It launches no hack as root: the daemon, its commands and so the hack run as nobody.
chown -R 65534:65534 "$prog" "$work/home" "$work/run"
cat >"$work/home/.xscreensaver" <<CONF
timeout: 0:30:00
cycle: 0:00:00
lock: False
fade: False
unfade: False
splash: False
dpmsEnabled: False
mode: one
selected: 0
programs: "Jacassine" $prog/jacassine --root \\n
CONF
chown 65534:65534 "$work/home/.xscreensaver"
as_nobody() {
  setpriv --reuid=65534 --regid=65534 --clear-groups env -i HOME="$work/home" DISPLAY="$DISPLAY" \
    XDG_RUNTIME_DIR="$work/run" PATH=/usr/bin:/bin "$@"
}
as_nobody xscreensaver -no-splash -verbose >"$work/daemon.log" 2>&1 &
daemon=$!
pids+=("$daemon")
# The daemon answers once it has read its settings; a busy machine may take seconds.
daemon_answers() { as_nobody xscreensaver-command -version >/dev/null 2>&1; }
hack=
if ! wait_until 15 daemon_answers; then
  fail "the xscreensaver daemon did not answer within 15 s: $(tail -n5 "$work/daemon.log")"
elif ! as_nobody xscreensaver-command -activate >"$work/activate.log" 2>&1; then
  fail "xscreensaver-command -activate failed: $(cat "$work/activate.log"); daemon: $(tail -n5 "$work/daemon.log")"
else
  start=$(date +%s%N)
  hack=$(find_process "$prog/jacassine" "" 30) || true
  [ -n "$hack" ] || fail "the daemon started no Jacassine: $(tail -n5 "$work/daemon.log")"
fi
if [ -n "$hack" ]; then
  ok "-activate started it in $((($(date +%s%N) - start) / 1000000)) ms: $(tr '\0' ' ' </proc/"$hack"/cmdline)with $(tr '\0' '\n' </proc/"$hack"/environ | grep XSCREENSAVER_WINDOW)"
  sleep 1.5
  histogram=$(screen_histogram)
  green=$(pixels green <<<"$histogram")
  black=$(pixels '#000000' <<<"$histogram")
  [ "$green" -gt 50 ] && [ "$black" -gt $((1024 * 768 * 9 / 10)) ] && ok "black screen with green sentences ($green)" ||
    fail "screenshot under the daemon: black=${black:-0} green=$green"
  keep_shot hosted-xscreensaver.png
  as_nobody xscreensaver-command -deactivate >"$work/deactivate.log" 2>&1 ||
    fail "xscreensaver-command -deactivate failed: $(cat "$work/deactivate.log")"
  start=$(date +%s%N)
  wait_end "$hack" 15 || true
  took=$((($(date +%s%N) - start) / 1000000))
  ! alive "$hack" && ok "-deactivate ended it ($took ms after the command)" || fail "still running after -deactivate"
fi
kill "$daemon" 2>/dev/null || true

finish_checks "all hosted checks passed"
