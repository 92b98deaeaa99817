#!/usr/bin/env bash
# jacassine.scr end to end, as processes under Wine on a virtual display of its own: the saver's
# screen, the moves and the key that end it, the second start, the configuration dialog and the
# starts that do nothing; a window of another process (OTHER_WINDOW) shown over the saver.
# Usage: saver_e2e_test.sh JACASSINE_SCR GRAMMAR SOURCE_DIR OTHER_WINDOW
set -euo pipefail
scr=$1
grammar=$2
source_dir=$3
other_window=$(realpath "$4")

source "$source_dir/tests/win32/e2e_lib.sh"
cp "$other_window" other_window.exe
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
# Waits until the saver window covers the screen. (Under a window manager Wine shows a 1x1 window
# of the same name beside it.)
saver_window() {
  local w
  window_named '^Jacassine$' >/dev/null || return 1
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --name '^Jacassine$' 2>/dev/null); do
      [ "$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry/ {print $2}')" = 1280x1024 ] &&
        { echo "$w"; return 0; }
    done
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
# How many pixels of the other window's place (300 x 200 at 400,300) are white, in a new shot.
white_where_other_is() {
  import -window root -depth 8 "$work/shot.png"
  convert "$work/shot.png" -crop 300x200+400+300 +repage -format %c histogram:info:- |
    awk '/#FFFFFF/ { sum += $1 } END { print sum + 0 }'
}

echo "== a window of another process, shown after the saver started, stays under it"
# Wine stacks the X windows of different processes as Windows does only through a window manager
# (without one, the X server keeps the last one mapped on top whatever the system's order): the
# screenshot is taken under openbox, on a display of its own, so the other checks run without it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$work/display_wm" 2>/dev/null &
xvfb_wm=$!
pids+=("$xvfb_wm")
for _ in $(seq 100); do [ -s "$work/display_wm" ] && break; sleep 0.05; done
plain_display=$DISPLAY
export DISPLAY=":$(head -n1 "$work/display_wm")"
HOME=$work XDG_CONFIG_HOME=$work/.config openbox >openbox.log 2>&1 &
openbox=$!
pids+=("$openbox")
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done
# It names itself before it has finished starting; a saver mapped meanwhile ended at once here.
sleep 1
xdotool mousemove 640 512
start /S
saver=$last_pid
if saver_window >/dev/null; then
  mkfifo other.in
  wine ./other_window.exe <other.in >other.out 2>/dev/null &
  pids+=("$!")
  exec 5>other.in
  for _ in $(seq 300); do grep -q shown other.out 2>/dev/null && break; sleep 0.1; done
  grep -q '^above: ma jacassine' other.out && pass "the system puts the other window under the saver" ||
    fail "the other window's place in the system's order: $(tr '\n' ' ' <other.out)"
  sleep 1
  white=$(white_where_other_is)
  [ "$white" = 0 ] && pass "black where the other window is" ||
    fail "the other window shows over the saver: $white white pixels"
  xdotool mousemove 900 900
  ends_within "$saver" 15 || fail "the saver did not end"
  # The check could see it: once the saver is gone, the window shows.
  sleep 0.5
  white=$(white_where_other_is)
  [ "$white" = 60000 ] && pass "the other window shows once the saver ended" ||
    fail "after the saver, the other window's place has $white white pixels"
  exec 5>&-
else
  fail "no saver window for the other process's window"
fi
kill "$openbox" "$xvfb_wm" 2>/dev/null || true
wait "$openbox" "$xvfb_wm" 2>/dev/null || true
export DISPLAY=$plain_display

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
