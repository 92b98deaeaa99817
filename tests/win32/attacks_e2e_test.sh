#!/usr/bin/env bash
# jacassine.scr's promises under attack, as processes under Wine on a virtual display of its own:
# a grammar whose every sentence fails, a sentence every millisecond (the user must still get out),
# ten starts at the same moment (one saver is left), and another process that hides, moves, lowers
# or un-tops the saver's window (it comes back).
# Usage: attacks_e2e_test.sh JACASSINE_SCR GRAMMAR SOURCE_DIR WINDOW_RIVAL
source "$3/tests/support/e2e_lib.sh"
e2e_begin
grammar=$(realpath "$2")
cp "$4" "$work/window_rival.exe"
use_wine_program "$1" "$2"
# The saver's window once it covers the screen, waited for up to $1 seconds.
saver_window() { find_window Jacassine "$1" 1280x1024; }
# The visible windows named Jacassine that are neither the saver's (it covers the screen) nor the
# 1x1 one Wine shows beside some windows: the error boxes.
error_boxes() {
  local w size
  for w in $(windows_named Jacassine); do
    size=$(window_size "$w")
    [ "$size" != 1280x1024 ] && [ "$size" != 1x1 ] && echo "$w"
  done
  return 0
}
a_box() { [ -n "$(error_boxes)" ]; }

echo "== every sentence fails, one a millisecond: one box, then a key ends the saver"
printf '[Phrase]\r\n "un"+[X]\r\n[X]\r\n "deux"\r\n' >jacassine.gra
printf '[Tirage]\r\nIntervalle=1\r\n' >jacassine.ini
start_saver 640 512
if wait_until 30 a_box; then
  boxes=$(error_boxes | wc -l)
  [ "$boxes" = 1 ] && ok "one error box" || fail "$boxes error boxes"
  # Answered as a user would: a click on it, then Enter (without a window manager, Wine makes the
  # box active on the click on its button, and gives it the keys only from then on), each key a
  # second after the last one left the box there.
  box=$(error_boxes | head -n1)
  x=0 y=0 w=0 h=0
  read -r x y < <(xdotool getwindowgeometry "$box" | awk '/Position/ {split($2, p, ","); print p[1], p[2]}')
  read -r w h < <(window_size "$box" | tr x ' ')
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool mousemove $((x + w / 2)) $((y + h - 20)) click 1
  box_gone() { ! error_boxes | grep -qx "$box"; }
  for _ in $(seq 5); do
    wait_until 1 box_gone && break
    xdotool key Return
  done
  box_gone || fail "the box could not be answered"
  sleep 1
  boxes=$(error_boxes | wc -l)
  [ "$boxes" = 0 ] && alive "$saver" && ok "the box answered, no other box in 1 s of failing ticks" ||
    fail "after the box: $boxes box(es), saver $(alive "$saver" && echo running || echo ended); was $box; now $(for w in $(windows_named Jacassine); do echo "$w:$(window_size "$w")"; done)"
  xdotool key a
  wait_end "$saver" 15 && ok "the next key ends the saver" || fail "a key after the box did not end the saver"
else
  fail "no error box"
fi
stop_saver
cp "$grammar" jacassine.gra
printf '[Tirage]\r\nIntervalle=0\r\n' >jacassine.ini

echo "== ten starts at the same moment leave one saver"
starts=()
for _ in $(seq 10); do start_program /s; starts+=("$last_pid"); done
one_left() { [ "$(count_alive "${starts[@]}")" -le 1 ]; }
wait_until 30 one_left || true
saver_window 10 >/dev/null || true
left=$(count_alive "${starts[@]}")
windows=$(for w in $(windows_named Jacassine); do [ "$(window_size "$w")" = 1280x1024 ] && echo "$w"; done | wc -l)
[ "$left" = 1 ] && [ "$windows" = 1 ] && ok "one saver, one window" ||
  fail "ten starts leave $left saver(s), $windows full-screen window(s)"
for pid in "${starts[@]}"; do kill "$pid" 2>/dev/null || true; done

echo "== another process against the saver's window"
rival() { wine ./window_rival.exe "$@" 2>/dev/null | tr -d '\r'; }
in_place() { [ "$(rival state 'ma jacassine')" = "visible=1 topmost=1 rect=0,0,1280,1024 first=1" ]; }
start_saver 640 512
if saver_window 30 >/dev/null && wait_until 10 in_place; then
  for action in hide move lower untop; do
    [ "$(rival "$action" 'ma jacassine')" = done ] || fail "$action: the rival could not act"
    if wait_until 5 in_place; then ok "$action: the saver's window is back in place"; else fail "$action: $(rival state 'ma jacassine')"; fi
  done
  # A topmost window of another process brought to the front ten times goes back under it.
  wine ./window_rival.exe raise 'ma jacassine' >raise.out 2>/dev/null &
  pids+=($!)
  wait_until 30 grep -q done raise.out || fail "raise: the rival did not raise its window"
  if wait_until 4 in_place; then ok "a topmost window raised ten times: the saver is back on top"; else fail "raise: $(rival state 'ma jacassine')"; fi
  xdotool key a
  wait_end "$saver" 15 && ok "a key still ends the saver" || fail "a key did not end the saver"
else
  fail "the saver does not cover the screen: $(rival state 'ma jacassine')"
fi
stop_saver

finish_checks "the saver keeps its promises under attack"
