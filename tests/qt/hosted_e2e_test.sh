#!/usr/bin/env bash
# The Linux hosted mode with real hosts on a virtual X display of its own: a grey window of the
# test's (x11_test_host) given with --window-id or XSCREENSAVER_WINDOW, and the xscreensaver
# daemon running the program with --root.
# Usage: hosted_e2e_test.sh JACASSINE GRAMMAR X11_TEST_HOST SOURCE_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
exe_src=$1
grammar_src=$2
host_exe=$3
source_dir=$4

work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
  exec 5>&- 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The program, its grammar and its settings in a folder the unprivileged user of the daemon can
# read and write; a runtime folder of its own for the recall socket.
prog=$work/prog
mkdir -p "$prog" "$work/run" "$work/home"
cp "$exe_src" "$prog/jacassine"
cp "$grammar_src" "$prog/jacassine.gra"
cp "$source_dir/packaging/linux/saver_jacassine" "$prog/saver_jacassine"
printf '[Tirage]\nIntervalle=500\n[Police]\ncouleur=65280\ntaille=20\nnom=Arial\n' >"$prog/jacassine.ini"
export XDG_RUNTIME_DIR=$work/run
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM XSCREENSAVER_WINDOW

start_xvfb "$work/display"
# Histograms of the screen inside the rectangle W H X Y, and outside it.
shot() { import -window root -depth 8 "$work/shot.png"; }
inside() { convert "$work/shot.png" -crop "$1x$2+$3+$4" +repage -format %c histogram:info:-; }
outside() {
  convert "$work/shot.png" -fill black -draw "rectangle $3,$4 $(($3 + $1 - 1)),$(($4 + $2 - 1))" \
    -format %c histogram:info:-
}
greens() { awk '/\( *0, *[0-9]+, *0\)/ && !/\( *0, *0, *0\)/ { s += $1 } END { print s + 0 }'; }
others() { awk '!/\( *0, *[0-9]+, *0\)/ { s += $1 } END { print s + 0 }'; }

host_command() {
  local before
  before=$(wc -l <"$work/host.out")
  echo "$1" >&5
  for _ in $(seq 100); do [ "$(wc -l <"$work/host.out")" -gt "$before" ] && break; sleep 0.02; done
}

echo "== --window-id: sentences inside the host, nothing outside; resizes followed"
start_host 5
"$prog/jacassine" --window-id "$host" 2>"$work/err" &
saver=$!
sleep 1.5
shot
green_in=$(inside 320 240 100 100 | greens)
other_in=$(inside 320 240 100 100 | others)
green_out=$(outside 320 240 100 100 | greens)
[ "$green_in" -gt 20 ] && ok "green sentence pixels inside the host ($green_in)" || fail "no sentence in the host ($green_in)"
[ "$other_in" = 0 ] && ok "the host is covered: black and green only" || fail "$other_in other pixels inside the host"
[ "$green_out" = 0 ] && ok "nothing outside the host" || fail "$green_out green pixels outside the host"
cp "$work/shot.png" "${JACASSINE_E2E_SHOTS:-/nonexistent}/hosted-window.png" 2>/dev/null || true
host_command "resize 640 480"
sleep 1.2
shot
other_in=$(inside 640 480 100 100 | others)
[ "$other_in" = 0 ] && ok "a resized host is covered too" || fail "$other_in uncovered pixels after the resize"
kill -TERM "$saver"
if wait_end "$saver" 10000 && [ "$status" = 0 ]; then ok "SIGTERM ends it, status 0, in $took ms"; else fail "SIGTERM: status ${status:-running}"; fi
[ ! -s "$work/err" ] && ok "nothing on stderr" || fail "stderr: $(cat "$work/err")"

echo "== SIGINT and SIGHUP end it too"
for signal in INT HUP; do
  "$prog/jacassine" -window-id "$host" &
  saver=$!
  sleep 1.5
  kill -"$signal" "$saver"
  if wait_end "$saver" 10000 && [ "$status" = 0 ]; then ok "SIG$signal: status 0 in $took ms"; else fail "SIG$signal: status ${status:-running}"; fi
done

echo "== xsecurelock's way: saver_jacassine with a decimal XSCREENSAVER_WINDOW; the host destroyed"
XSCREENSAVER_WINDOW=$host "$prog/saver_jacassine" &
saver=$!
sleep 1.2
shot
green_in=$(inside 640 480 100 100 | greens)
[ "$green_in" -gt 20 ] && ok "saver_jacassine draws into the window ($green_in)" || fail "saver_jacassine drew nothing"
host_command destroy
if wait_end "$saver" 10000 && [ "$status" = 0 ]; then ok "the host window destroyed: it ends, status 0, in $took ms"; else fail "after the host's end: status ${status:-running}"; fi
host_command quit
exec 5>&-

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
our_hack() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/exe" 2>/dev/null)" = "$prog/jacassine" ] && { basename "$p"; return 0; }
  done
  return 1
}
as_nobody xscreensaver -no-splash -verbose >"$work/daemon.log" 2>&1 &
daemon=$!
pids+=("$daemon")
# The daemon answers once it has read its settings; a busy machine may take seconds.
answered=
for _ in $(seq 300); do as_nobody xscreensaver-command -version >/dev/null 2>&1 && { answered=1; break; }; sleep 0.05; done
hack=
if [ -z "$answered" ]; then
  fail "the xscreensaver daemon did not answer within 15 s: $(tail -n5 "$work/daemon.log")"
elif ! as_nobody xscreensaver-command -activate >"$work/activate.log" 2>&1; then
  fail "xscreensaver-command -activate failed: $(cat "$work/activate.log"); daemon: $(tail -n5 "$work/daemon.log")"
else
  start=$(date +%s%N)
  for _ in $(seq 600); do hack=$(our_hack) && break; sleep 0.05; done
  [ -n "$hack" ] || fail "the daemon started no Jacassine: $(tail -n5 "$work/daemon.log")"
fi
if [ -n "$hack" ]; then
  ok "-activate started it in $((($(date +%s%N) - start) / 1000000)) ms: $(tr '\0' ' ' </proc/"$hack"/cmdline)with $(tr '\0' '\n' </proc/"$hack"/environ | grep XSCREENSAVER_WINDOW)"
  sleep 1.5
  shot
  histogram=$(convert "$work/shot.png" -format %c histogram:info:-)
  green=$(greens <<<"$histogram")
  black=$(awk '/#000000/ {print $1 + 0}' <<<"$histogram")
  [ "$green" -gt 50 ] && [ "${black:-0}" -gt $((1024 * 768 * 9 / 10)) ] && ok "black screen with green sentences ($green)" ||
    fail "screenshot under the daemon: black=${black:-0} green=$green"
  cp "$work/shot.png" "${JACASSINE_E2E_SHOTS:-/nonexistent}/hosted-xscreensaver.png" 2>/dev/null || true
  as_nobody xscreensaver-command -deactivate >"$work/deactivate.log" 2>&1 ||
    fail "xscreensaver-command -deactivate failed: $(cat "$work/deactivate.log")"
  start=$(date +%s%N)
  # Ended once it is gone or a zombie: the daemon's helper reaps it only as it exits itself.
  running() { [ -e "/proc/$1" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }
  for _ in $(seq 1500); do running "$hack" || break; sleep 0.01; done
  took=$((($(date +%s%N) - start) / 1000000))
  ! running "$hack" && ok "-deactivate ended it ($took ms after the command)" || fail "still running after -deactivate"
fi
kill "$daemon" 2>/dev/null || true

finish_checks "all hosted checks passed"
