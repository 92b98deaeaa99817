#!/usr/bin/env bash
# jacassine.scr end to end, as processes under Wine on a virtual display of its own: the saver's
# screen, the moves and the key that end it, the second start, the configuration dialog and the
# starts that do nothing; a window of another process (OTHER_WINDOW) shown over the saver.
# Usage: saver_e2e_test.sh JACASSINE_SCR GRAMMAR SOURCE_DIR OTHER_WINDOW
source "$3/tests/support/e2e_lib.sh"
e2e_begin
cp "$4" "$work/other_window.exe"
use_wine_program "$1" "$2"
# The saver's window once it covers the screen. (Under a window manager Wine shows a 1x1 window of
# the same name beside it.)
saver_window() { find_window Jacassine 30 1280x1024; }
# How many pixels of the screen have colour $1 (#RRGGBB), in a new shot.
pixels_of() { screen_histogram | pixels "$1"; }
ini_text() { tr -d '\r' <jacassine.ini; }
# The check that the other window's place (300 x 200 at 400,300) has $1 white pixels, in a new
# shot, a moment after what came before; $2 says what that means.
check_white() {
  local white
  sleep "$3"
  white=$(screen_histogram 300x200+400+300 | pixels '#FFFFFF')
  [ "$white" = "$1" ] && ok "$2" || fail "$2: $white white pixels"
}

echo "== a window of another process, shown after the saver started, stays under it"
# Wine stacks the X windows of different processes as Windows does only through a window manager
# (without one, the X server keeps the last one mapped on top whatever the system's order): the
# screenshot is taken under openbox, on a display of its own, so the other checks run without it.
plain_display=$DISPLAY
use_display 1280x1024
start_window_manager
# Even once it has finished starting, a saver mapped within the next moment ended at once here.
sleep 1
start_saver 640 512
if saver_window >/dev/null; then
  mkfifo other.in
  wine ./other_window.exe <other.in >other.out 2>/dev/null &
  pids+=("$!")
  exec 5>other.in
  wait_until 30 grep -q shown other.out 2>/dev/null || true
  grep -q '^above: ma jacassine' other.out && ok "the system puts the other window under the saver" ||
    fail "the other window's place in the system's order: $(tr '\n' ' ' <other.out)"
  check_white 0 "black where the other window is" 1
  xdotool mousemove 900 900
  wait_end "$saver" 15 || fail "the saver did not end"
  # The check could see it: once the saver is gone, the window shows.
  check_white 60000 "the other window shows once the saver ended" 0.5
  exec 5>&-
else
  fail "no saver window for the other process's window"
fi
kill "$wm_pid" "$display_pid" 2>/dev/null || true
wait "$wm_pid" "$display_pid" 2>/dev/null || true
export DISPLAY=$plain_display

echo "== /S: the black screen and a sentence in the set colour"
printf '[Tirage]\r\nIntervalle=1000\r\n[Police]\r\ncouleur=65280\r\ntaille=20\r\nnom=Arial\r\n' >jacassine.ini
xdotool mousemove 640 512
sleep 0.3
start_saver 640 512
if saver_window >/dev/null; then
  sleep 2.5
  green=$(pixels_of '#00FF00')
  black=$(pixels_of '#000000')
  [ "$green" -gt 20 ] && ok "sentence pixels in #00FF00 ($green)" || fail "no sentence pixels ($green)"
  [ "$black" -gt $((1280 * 1024 * 9 / 10)) ] && ok "black screen ($black)" ||
    fail "screen not black ($black)"
  cp "$work/shot.png" "${JACASSINE_E2E_SHOT:-/dev/null}" 2>/dev/null || true
else
  fail "no full-screen saver window"
fi

echo "== moves: 5 pixels keep the saver, 6 end it"
xdotool mousemove 645 517; sleep 0.4
xdotool mousemove 635 507; sleep 0.4
xdotool mousemove 645 507; sleep 0.8
alive "$saver" && ok "5-pixel moves keep it" || fail "a 5-pixel move ended the saver"
xdotool mousemove 646 512
wait_end "$saver" 15 && ok "a 6-pixel move ends it" || fail "a 6-pixel move did not end it"

echo "== a key ends the saver"
rm -f jacassine.ini
start_program /s
saver=$last_pid
if w=$(saver_window); then
  xdotool windowfocus --sync "$w" 2>/dev/null || true
  sleep 0.5
  alive "$saver" || fail "the saver ended on the focus"
  xdotool key a
  wait_end "$saver" 15 && ok "a key ends it" || fail "a key did not end it"
else
  fail "no saver window for the key test"
fi

echo "== a second /S recalls the first and ends"
start_program /S
first=$last_pid
if saver_window >/dev/null; then
  start_program /S
  second=$last_pid
  wait_end "$second" 20 && ok "the second start ends" || fail "the second start keeps running"
  sleep 0.5
  alive "$first" && ok "the first saver keeps running" || fail "the recall ended the first saver"
  count=$(xdotool search --onlyvisible --name '^Jacassine$' | wc -l)
  [ "$count" -eq 1 ] && ok "one saver window" || fail "$count saver windows"
  xdotool mousemove 900 900
  wait_end "$first" 15 || fail "the first saver did not end"
  xdotool mousemove 640 512
else
  fail "no saver window for the recall test"
fi

echo "== /C: Enter saves the four keys"
rm -f jacassine.ini
if open_dialog; then
  xdotool windowfocus --sync "$dwin" 2>/dev/null || true
  sleep 0.5
  xdotool key Return
  wait_end "$dialog" 15 && ok "Enter closes the dialog" || fail "Enter did not close it"
  expected=$'[Tirage]\nIntervalle=4000\n[Police]\ncouleur=255\ntaille=20\nnom=Arial'
  if [ -f jacassine.ini ] && [ "$(ini_text)" = "$expected" ]; then
    ok "the settings file holds the four keys"
  else
    fail "settings file: $( [ -f jacassine.ini ] && ini_text || echo missing)"
  fi
else
  fail "no dialog for /C"
fi

echo "== /c:1234: Esc leaves the file untouched"
printf '[Tirage]\r\nIntervalle=4500\r\n' >jacassine.ini
before=$(md5sum <jacassine.ini)
if open_dialog /c:1234; then
  xdotool windowfocus --sync "$dwin" 2>/dev/null || true
  sleep 0.5
  xdotool key Escape
  wait_end "$dialog" 15 && ok "Esc closes the dialog" || fail "Esc did not close it"
  [ "$(md5sum <jacassine.ini)" = "$before" ] && ok "the file is untouched" ||
    fail "Esc changed the file"
else
  fail "no dialog for /c:1234"
fi

echo "== /p 1234 ends at once, showing nothing"
start_program /p 1234
preview=$last_pid
wait_end "$preview" 20 && ok "/p ends" || fail "/p keeps running"
[ -z "$(xdotool search --onlyvisible --name 'Jacassine' 2>/dev/null)" ] && ok "nothing shown" ||
  fail "/p showed a window"

finish_checks "all end-to-end checks passed"
