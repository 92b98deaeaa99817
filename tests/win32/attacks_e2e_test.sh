#!/usr/bin/env bash
# jacassine.scr's promises under attack, as processes under Wine on a virtual display of its own:
# a grammar whose every sentence fails, a sentence every millisecond (the user must still get out),
# ten starts at the same moment (one saver is left), and another process that hides, moves, lowers
# or un-tops the saver's window (it comes back).
# Usage: attacks_e2e_test.sh JACASSINE_SCR GRAMMAR SOURCE_DIR WINDOW_RIVAL
set -euo pipefail
scr=$(realpath "$1")
grammar=$(realpath "$2")
source_dir=$(realpath "$3")
window_rival=$(realpath "$4")

source "$source_dir/tests/win32/e2e_lib.sh"
cp "$window_rival" window_rival.exe
start() { wine ./jacassine.scr "$@" >/dev/null 2>&1 & last_pid=$!; pids+=("$last_pid"); }
# Waits up to $1 seconds for `$2...` to succeed.
within() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 20))); do "$@" && return 0; sleep 0.05; done
  return 1
}
# The visible windows named Jacassine: the saver covers the screen, an error box does not. (Wine
# also shows a 1x1 window of the same name for some windows; it is neither.)
named() { xdotool search --onlyvisible --name '^Jacassine$' 2>/dev/null || true; }
size_of() { xdotool getwindowgeometry "$1" 2>/dev/null | awk '/Geometry/ {print $2}'; }
saver_window() {
  local w
  for w in $(named); do [ "$(size_of "$w")" = 1280x1024 ] && { echo "$w"; return 0; }; done
  return 1
}
error_boxes() {
  local w size
  for w in $(named); do
    size=$(size_of "$w")
    [ "$size" != 1280x1024 ] && [ "$size" != 1x1 ] && echo "$w"
  done
  return 0
}
a_box() { [ -n "$(error_boxes)" ]; }

echo "== every sentence fails, one a millisecond: one box, then a key ends the saver"
printf '[Phrase]\r\n "un"+[X]\r\n[X]\r\n "deux"\r\n' >jacassine.gra
printf '[Tirage]\r\nIntervalle=1\r\n' >jacassine.ini
xdotool mousemove 640 512
start /s
saver=$last_pid
if within 30 a_box; then
  boxes=$(error_boxes | wc -l)
  [ "$boxes" = 1 ] && pass "one error box" || fail "$boxes error boxes"
  # Answered as a user would: a click on it, then Enter (without a window manager, Wine makes the
  # box active on the click on its button, and gives it the keys only from then on).
  box=$(error_boxes | head -n1)
  x=0 y=0 w=0 h=0
  read -r x y < <(xdotool getwindowgeometry "$box" | awk '/Position/ {split($2, p, ","); print p[1], p[2]}')
  read -r w h < <(size_of "$box" | tr x ' ')
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool mousemove $((x + w / 2)) $((y + h - 20)) click 1
  box_gone() { ! error_boxes | grep -qx "$box"; }
  for _ in $(seq 10); do
    sleep 0.5
    box_gone && break
    xdotool key Return
  done
  box_gone || fail "the box could not be answered"
  sleep 1
  boxes=$(error_boxes | wc -l)
  [ "$boxes" = 0 ] && alive "$saver" && pass "the box answered, no other box in 1 s of failing ticks" ||
    fail "after the box: $boxes box(es), saver $(alive "$saver" && echo running || echo ended); was $box; now $(for w in $(named); do echo "$w:$(size_of "$w")"; done)"
  xdotool key a
  ends_within "$saver" 15 && pass "the next key ends the saver" || fail "a key after the box did not end the saver"
else
  fail "no error box"
fi
kill "$saver" 2>/dev/null || true
cp "$grammar" jacassine.gra
printf '[Tirage]\r\nIntervalle=0\r\n' >jacassine.ini

echo "== ten starts at the same moment leave one saver"
starts=()
for _ in $(seq 10); do start /s; starts+=("$last_pid"); done
count_alive() {
  local n=0 pid
  for pid in "${starts[@]}"; do alive "$pid" && n=$((n + 1)); done
  echo "$n"
}
one_left() { [ "$(count_alive)" -le 1 ]; }
within 30 one_left || true
within 10 saver_window >/dev/null || true
left=$(count_alive)
windows=$(for w in $(named); do [ "$(size_of "$w")" = 1280x1024 ] && echo "$w"; done | wc -l)
[ "$left" = 1 ] && [ "$windows" = 1 ] && pass "one saver, one window" ||
  fail "ten starts leave $left saver(s), $windows full-screen window(s)"
for pid in "${starts[@]}"; do kill "$pid" 2>/dev/null || true; done

echo "== another process against the saver's window"
rival() { wine ./window_rival.exe "$@" 2>/dev/null | tr -d '\r'; }
in_place() { [ "$(rival state 'ma jacassine')" = "visible=1 topmost=1 rect=0,0,1280,1024 first=1" ]; }
xdotool mousemove 640 512
start /s
saver=$last_pid
if within 30 saver_window >/dev/null && within 10 in_place; then
  for action in hide move lower untop; do
    [ "$(rival "$action" 'ma jacassine')" = done ] || fail "$action: the rival could not act"
    if within 5 in_place; then pass "$action: the saver's window is back in place"; else fail "$action: $(rival state 'ma jacassine')"; fi
  done
  # A topmost window of another process brought to the front ten times goes back under it.
  wine ./window_rival.exe raise 'ma jacassine' >raise.out 2>/dev/null &
  pids+=($!)
  raised() { grep -q done raise.out; }
  within 30 raised || fail "raise: the rival did not raise its window"
  if within 4 in_place; then pass "a topmost window raised ten times: the saver is back on top"; else fail "raise: $(rival state 'ma jacassine')"; fi
  xdotool key a
  ends_within "$saver" 15 && pass "a key still ends the saver" || fail "a key did not end the saver"
else
  fail "the saver does not cover the screen: $(rival state 'ma jacassine')"
fi
kill "$saver" 2>/dev/null || true

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "the saver keeps its promises under attack"
