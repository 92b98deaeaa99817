#!/usr/bin/env bash
# The Linux saver end to end, as processes on a virtual X display of its own: what it shows, what
# ends it, the second start, and the configuration dialog writing its file.
# Usage: e2e_test.sh JACASSINE GRAMMAR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
exe_src=$1
grammar_src=$2

work=$(mktemp -d)
xvfb_pid=
saver=
dialog=
cleanup() {
  for pid in $saver $dialog $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The executable and its grammar in a folder of their own, so the settings file lands there too;
# a runtime folder of its own, so the recall socket is this test's only.
cp "$exe_src" "$work/jacassine"
cp "$grammar_src" "$work/jacassine.gra"
ini=$work/jacassine.ini
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

start_xvfb "$work/display"

# Waits up to $2 seconds for a visible window named $1; prints its id.
find_window() {
  local name=$1 seconds=${2:-10} id
  for _ in $(seq $((seconds * 10))); do
    id=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits up to $2 seconds for process $1 to end; sets $status to its exit status.
wait_end() {
  local pid=$1 seconds=${2:-5}
  for _ in $(seq $((seconds * 20))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      status=0
      wait "$pid" || status=$?
      return 0
    fi
    sleep 0.05
  done
  return 1
}

alive() { kill -0 "$1" 2>/dev/null; }

# Starts the saver with the pointer at 300,300 and waits for its window; sets $saver and $win.
start_saver() {
  xdotool mousemove 300 300
  "$work/jacassine" /S &
  saver=$!
  win=$(find_window Jacassine) || { fail "no saver window"; return 1; }
  # The activation step maximises it: wait until it covers the screen.
  for _ in $(seq 100); do
    [ "$(xdotool getwindowgeometry "$win" 2>/dev/null | awk '/Geometry/ {print $2}')" = 1024x768 ] && break
    sleep 0.05
  done
  sleep 0.2
}

stop_saver() {
  alive "$saver" && kill "$saver" 2>/dev/null
  wait "$saver" 2>/dev/null || true
}

printf '[Tirage]\nIntervalle=500\n[Police]\ncouleur=65280\ntaille=20\nnom=Arial\n' >"$ini"

# 1. Black screen with sentences in the set colour (green, 0x00FF00).
start_saver
sleep 1.5
import -window root "$work/shot.png"
histogram=$(convert "$work/shot.png" -format %c histogram:info:)
black=$(awk '/#000000/ {print $1+0}' <<<"$histogram")
green=$(awk '/#00FF00/ {print $1+0}' <<<"$histogram")
others=$(grep -v -E '\(\s*0,\s*[0-9]+,\s*0\)' <<<"$histogram" || true)
if [ "${black:-0}" -gt $((1024 * 768 * 9 / 10)) ] && [ "${green:-0}" -gt 50 ] && [ -z "$others" ]; then
  ok "black screen with green sentence pixels ($green)"
else
  fail "screenshot: black=${black:-0} green=${green:-0} others=[$others]"
fi
geometry=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ {print $2}')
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
  [ -n "${first_done:-}" ] && start_saver
  first_done=1
  # shellcheck disable=SC2086
  xdotool mousemove $move
  if wait_end "$saver" 5 && [ "$status" = 0 ]; then ok "a 6 px move ($move) ends it, status 0"; else fail "6 px move ($move): ${status:-still running}"; stop_saver; fi
done

# 5. A key ends it.
start_saver
xdotool windowfocus --sync "$win"
xdotool key a
if wait_end "$saver" 5 && [ "$status" = 0 ]; then ok "a key ends it"; else fail "a key did not end it"; stop_saver; fi

# 6. /C: the dialog; Esc leaves no file, Enter writes the four keys (defaults without a file).
rm -f "$ini"
for key in Escape Return; do
  "$work/jacassine" /C &
  dialog=$!
  if dwin=$(find_window 'Jacassine - configuration'); then
    xdotool windowfocus --sync "$dwin"
    [ "$key" = Return ] && import -window root "$work/dialog.png"
    xdotool key "$key"
    if wait_end "$dialog" 5 && [ "$status" = 0 ]; then ok "/C: $key closes the dialog"; else fail "/C: $key did not close it"; kill "$dialog"; fi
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

# 7. A grammar whose last rule runs into the end of the file: every tick fails, but only one error
# box is open at a time, and ticking goes on after it is answered.
printf '[Phrase]\n "un"+[X]\n[X]\n "deux"\n' >"$work/jacassine.gra"
printf '[Tirage]\nIntervalle=200\n' >"$ini"
start_saver
# (xdotool matches names without regard to case: the saver window, "Jacassine", is left out.)
error_boxes() { xdotool search --onlyvisible --name '^jacassine$' 2>/dev/null | grep -vx "$win" || true; }
sleep 1.5
boxes=$(error_boxes | wc -l)
[ "$boxes" = 1 ] && ok "one error box while ticks fail" || fail "$boxes error boxes open"
box=$(error_boxes | head -n1)
if [ -n "$box" ]; then
  xdotool windowfocus --sync "$box"
  xdotool key Return
  sleep 1
  boxes=$(error_boxes | wc -l)
  if [ "$boxes" = 1 ] && [ "$(error_boxes)" != "$box" ] && alive "$saver"; then
    ok "the box answered, the next tick shows the error again"
  else
    fail "after answering the box: $boxes box(es), $(error_boxes)"
  fi
fi
stop_saver

[ -n "${JACASSINE_E2E_SHOTS:-}" ] && cp "$work"/*.png "$JACASSINE_E2E_SHOTS"/ 2>/dev/null
finish_checks "all end-to-end checks passed"
