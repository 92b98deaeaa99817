#!/usr/bin/env bash
# jacassine.scr end to end, as processes under Wine on a virtual display of its own: the saver's
# screen, the moves and the key that end it, the second start, the configuration dialog and the
# starts that do nothing.
# Usage: saver_e2e_test.sh JACASSINE_SCR GRAMMAR SOURCE_DIR
set -euo pipefail
scr=$1
grammar=$2
source_dir=$3

source "$source_dir/tests/win32/e2e_lib.sh"
start() { wine ./jacassine.scr "$@" >/dev/null 2>&1 & last_pid=$!; pids+=("$last_pid"); }
# The visible window named $1 (a regular expression), waited for up to 30 seconds (a busy
# machine starts Wine slowly).
window_named() {
  local w
  for _ in $(seq 300); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
# Waits until the saver window covers the screen.
saver_window() {
  local w geometry
  w=$(window_named '^Jacassine$') || return 1
  for _ in $(seq 100); do
    geometry=$(xdotool getwindowgeometry "$w" | awk '/Geometry/ {print $2}')
    [ "$geometry" = 1280x1024 ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
# How many pixels of the screen have colour $1 (as #RRGGBB).
pixels_of() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -format %c histogram:info:- |
    awk -v c="$1" 'index($0, c) { sum += $1 } END { print sum + 0 }'
}
ini_text() { tr -d '\r' <jacassine.ini; }

echo "== /S: the black screen and a sentence in the set colour"
printf '[Tirage]\r\nIntervalle=1000\r\n[Police]\r\ncouleur=65280\r\ntaille=20\r\nnom=Arial\r\n' >jacassine.ini
xdotool mousemove 640 512
sleep 0.3
start /S
saver=$last_pid
if saver_window >/dev/null; then
  sleep 2.5
  green=$(pixels_of '#00FF00')
  black=$(pixels_of '#000000')
  [ "$green" -gt 20 ] && pass "sentence pixels in #00FF00 ($green)" || fail "no sentence pixels ($green)"
  [ "$black" -gt $((1280 * 1024 * 9 / 10)) ] && pass "black screen ($black)" ||
    fail "screen not black ($black)"
  cp "$work/shot.png" "${JACASSINE_E2E_SHOT:-/dev/null}" 2>/dev/null || true
else
  fail "no full-screen saver window"
fi

echo "== moves: 5 pixels keep the saver, 6 end it"
xdotool mousemove 645 517; sleep 0.4
xdotool mousemove 635 507; sleep 0.4
xdotool mousemove 645 507; sleep 0.8
alive "$saver" && pass "5-pixel moves keep it" || fail "a 5-pixel move ended the saver"
xdotool mousemove 646 512
ends_within "$saver" 15 && pass "a 6-pixel move ends it" || fail "a 6-pixel move did not end it"

echo "== a key ends the saver"
rm -f jacassine.ini
start /s
saver=$last_pid
if w=$(saver_window); then
  xdotool windowfocus --sync "$w" 2>/dev/null || true
  sleep 0.5
  alive "$saver" || fail "the saver ended on the focus"
  xdotool key a
  ends_within "$saver" 15 && pass "a key ends it" || fail "a key did not end it"
else
  fail "no saver window for the key test"
fi

echo "== a second /S recalls the first and ends"
start /S
first=$last_pid
if saver_window >/dev/null; then
  start /S
  second=$last_pid
  ends_within "$second" 20 && pass "the second start ends" || fail "the second start keeps running"
  sleep 0.5
  alive "$first" && pass "the first saver keeps running" || fail "the recall ended the first saver"
  count=$(xdotool search --onlyvisible --name '^Jacassine$' | wc -l)
  [ "$count" -eq 1 ] && pass "one saver window" || fail "$count saver windows"
  xdotool mousemove 900 900
  ends_within "$first" 15 || fail "the first saver did not end"
  xdotool mousemove 640 512
else
  fail "no saver window for the recall test"
fi

echo "== /C: Enter saves the four keys"
rm -f jacassine.ini
start /C
dialog=$last_pid
if w=$(window_named '^Jacassine - configuration$'); then
  xdotool windowfocus --sync "$w" 2>/dev/null || true
  sleep 0.5
  xdotool key Return
  ends_within "$dialog" 15 && pass "Enter closes the dialog" || fail "Enter did not close it"
  expected=$'[Tirage]\nIntervalle=4000\n[Police]\ncouleur=255\ntaille=20\nnom=Arial'
  if [ -f jacassine.ini ] && [ "$(ini_text)" = "$expected" ]; then
    pass "the settings file holds the four keys"
  else
    fail "settings file: $( [ -f jacassine.ini ] && ini_text || echo missing)"
  fi
else
  fail "no dialog for /C"
fi

echo "== /c:1234: Esc leaves the file untouched"
printf '[Tirage]\r\nIntervalle=4500\r\n' >jacassine.ini
before=$(md5sum <jacassine.ini)
start /c:1234
dialog=$last_pid
if w=$(window_named '^Jacassine - configuration$'); then
  xdotool windowfocus --sync "$w" 2>/dev/null || true
  sleep 0.5
  xdotool key Escape
  ends_within "$dialog" 15 && pass "Esc closes the dialog" || fail "Esc did not close it"
  [ "$(md5sum <jacassine.ini)" = "$before" ] && pass "the file is untouched" ||
    fail "Esc changed the file"
else
  fail "no dialog for /c:1234"
fi

echo "== /p 1234 ends at once, showing nothing"
start /p 1234
preview=$last_pid
ends_within "$preview" 20 && pass "/p ends" || fail "/p keeps running"
[ -z "$(xdotool search --onlyvisible --name 'Jacassine' 2>/dev/null)" ] && pass "nothing shown" ||
  fail "/p showed a window"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all end-to-end checks passed"
