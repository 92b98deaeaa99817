#!/usr/bin/env bash
# The Linux saver end to end, as processes on a virtual X display of its own: what it shows, what
# ends it, the second start, and the configuration dialog writing its file.
# Usage: e2e_test.sh JACASSINE GRAMMAR
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e_lib.sh"
e2e_begin "$1" "$2"
ini=$work/jacassine.ini
use_display 1024x768

printf '[Tirage]\nIntervalle=500\n[Police]\ncouleur=65280\ntaille=20\nnom=Arial\n' >"$ini"

# 1. Black screen with sentences in the set colour (green, 0x00FF00).
start_saver 300 300 1024x768
sleep 1.5
histogram=$(screen_histogram)
black=$(pixels '#000000' <<<"$histogram")
green=$(pixels '#00FF00' <<<"$histogram")
others=$(pixels other <<<"$histogram")
if [ "$black" -gt $((1024 * 768 * 9 / 10)) ] && [ "$green" -gt 50 ] && [ "$others" = 0 ]; then
  ok "black screen with green sentence pixels ($green)"
else
  fail "screenshot: black=$black green=$green others=$others"
fi
geometry=$(window_size "$win")
[ "$geometry" = 1024x768 ] && ok "covers the screen" || fail "window geometry $geometry"

# 2. Moves of up to 5 pixels keep it; Alt, F10, Alt+key and a click keep it.
xdotool mousemove 305 305; sleep 0.3
xdotool mousemove 295 295; sleep 0.3
alive "$saver" && ok "5 px moves keep the saver" || fail "a 5 px move ended the saver"
xdotool windowfocus --sync "$win"
xdotool key alt; xdotool key F10; xdotool key alt+x; xdotool click 1
sleep 0.5
alive "$saver" && ok "Alt, F10, Alt+x and a click keep the saver" || fail "Alt, F10, Alt+x or a click ended the saver"

# 3. A second start ends at once and leaves the first running; so does /C.
for switch in /S /C; do
  start=$(date +%s%N)
  if timeout 5 "$work/jacassine" "$switch"; then
    elapsed=$((($(date +%s%N) - start) / 1000000))
    ok "second start $switch ended at once (${elapsed} ms)"
  else
    fail "second start $switch did not end at once"
  fi
done
if find_window 'Jacassine - configuration' 1 >/dev/null; then fail "/C opened a dialog while a saver runs"; fi
alive "$saver" && ok "the first saver keeps running" || fail "the first saver ended"

# 4. A 6 px move on either axis ends it, with exit status 0.
for move in "306 300" "300 306"; do
  [ -n "${first_done:-}" ] && start_saver 300 300 1024x768
  first_done=1
  # shellcheck disable=SC2086
  xdotool mousemove $move
  check_end "$saver" 5 "a 6 px move ($move)"
done

# 5. A key ends it.
start_saver 300 300 1024x768
xdotool windowfocus --sync "$win"
xdotool key a
check_end "$saver" 5 "a key"

# 6. /C: the dialog; Esc leaves no file, Enter writes the four keys (defaults without a file).
rm -f "$ini"
for key in Escape Return; do
  if open_dialog; then
    xdotool windowfocus --sync "$dwin"
    [ "$key" = Return ] && import -window root "$work/dialog.png"
    xdotool key "$key"
    check_end "$dialog" 5 "/C: $key"
  else
    fail "/C opened no dialog"; kill "$dialog"
  fi
  if [ "$key" = Escape ]; then
    [ ! -e "$ini" ] && ok "Esc writes nothing" || fail "Esc wrote the settings file"
  fi
done
expected=$(printf '[Tirage]\nIntervalle=4000\n[Police]\ncouleur=255\ntaille=20\nnom=Arial\n[Veille]\nactif=0\nminutes=10')
actual=$(tr -d '\r' <"$ini" 2>/dev/null | sed '/^$/d' || true)
[ "$actual" = "$expected" ] && ok "Enter wrote the four keys and the idle start, off" || fail "settings file after Enter: [$actual]"

# 7. A grammar whose last rule runs into the end of the file, a sentence every millisecond: every
# tick fails, one error box shows; once it is answered no other box comes, and the next key ends
# the saver (the user is never locked in under the grabs).
printf '[Phrase]\n "un"+[X]\n[X]\n "deux"\n' >"$work/jacassine.gra"
printf '[Tirage]\nIntervalle=1\n' >"$ini"
start_saver 300 300 1024x768
# (xdotool matches names without regard to case: the saver window, "Jacassine", is left out.)
error_boxes() { xdotool search --onlyvisible --name '^jacassine$' 2>/dev/null | grep -vx "$win" || true; }
_error_box_shown() { box=$(error_boxes | head -n1); [ -n "$box" ]; }
box=
wait_until 5 _error_box_shown || true
boxes=$(error_boxes | wc -l)
[ "$boxes" = 1 ] && ok "one error box while ticks fail" || fail "$boxes error boxes open"
if [ -n "$box" ]; then
  xdotool windowfocus --sync "$box"
  xdotool key Return
  sleep 1
  boxes=$(error_boxes | wc -l)
  [ "$boxes" = 0 ] && alive "$saver" && ok "the box answered, no other box in 1 s of failing ticks" ||
    fail "after answering the box: $boxes box(es), $(error_boxes)"
  xdotool key a
  check_end "$saver" 5 "the next key after the box"
fi
stop_saver

[ -n "${JACASSINE_E2E_SHOTS:-}" ] && cp "$work"/*.png "$JACASSINE_E2E_SHOTS"/ 2>/dev/null
finish_checks "all end-to-end checks passed"
