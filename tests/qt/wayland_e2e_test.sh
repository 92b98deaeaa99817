#!/usr/bin/env bash
# The Linux saver natively on Wayland: a headless sway of the test's own with two outputs, real
# Wayland input (a virtual pointer, wl-pointer.py beside this script, and wtype for keys) and
# screenshots with grim; then started by swayidle, the idle daemon. sway runs no client as root:
# the compositor, the saver and the input helpers run as nobody, with a runtime folder of that
# user's. The hosted mode, with a window on an X display of the test's own while WAYLAND_DISPLAY
# is set, ends it.
# Usage: wayland_e2e_test.sh JACASSINE GRAMMAR X11_TEST_HOST
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../support/e2e_lib.sh"
host_exe=$3

command -v sway >/dev/null ||
  skip "sway is not installed (scripts/install-deps.sh installs it, with swayidle, grim and wtype)"
e2e_begin

# The build folder may be closed to nobody: the program, its grammar and settings (a green
# sentence every 500 ms) go into a folder of the test's.
use_program_as_nobody "$1" "$2"
layout="1824 768"  # the two outputs side by side, for absolute moves

start_sway "output HEADLESS-1 mode 1024x768 position 0 0" "output HEADLESS-2 mode 800x600 position 1024 0"
# A mouse and a keyboard on the seat, as a desk has them, before the saver starts.
start_seat

# Whether both outputs show black (and green) only, and whether a green sentence shows on either.
covered() { output_covered HEADLESS-1 && output_covered HEADLESS-2; }
sentence_shown() { [ $(($(output_histogram HEADLESS-1 | pixels green) + $(output_histogram HEADLESS-2 | pixels green))) -gt 50 ]; }
# The saver as nobody, once a sentence shows.
start_shown() {
  # One that a failed check left running would answer the recall.
  stop_saver
  program_as_nobody
  start_program /S
  saver=$last_pid
  wait_until 10 sentence_shown || true
}

echo "== two outputs, the pointer on the second"
pointer abs 1400 300 $layout
# The compositor draws its cursor into the frame: the check below can see one.
# The cursor's place when the pointer is at 1400,300: the saver hides it once the pointer's focus
# has come to it.
no_cursor() { [ "$(output_histogram HEADLESS-2 40x40+356+280 | pixels other)" = 0 ]; }
! no_cursor && ok "the desktop shows the cursor" ||
  fail "no cursor on the desktop: the cursor check below would prove nothing"
start_shown
one=$(output_histogram HEADLESS-1)
two=$(output_histogram HEADLESS-2)
green=$(($(pixels green <<<"$one") + $(pixels green <<<"$two")))
[ "$(pixels other <<<"$one")" = 0 ] && [ "$(pixels other <<<"$two")" = 0 ] && ok "both outputs black (and green)" ||
  fail "uncovered pixels: $(pixels other <<<"$one") on HEADLESS-1, $(pixels other <<<"$two") on HEADLESS-2"
[ "$green" -gt 50 ] && ok "a green sentence ($green pixels)" || fail "no sentence on either output ($green)"
no_cursor && ok "no cursor drawn at the pointer" ||
  fail "a cursor at the pointer"

echo "== an output added while it runs, and gone"
as_nobody swaymsg create_output >/dev/null
wait_until 10 output_covered HEADLESS-3 || true
three=$(output_histogram HEADLESS-3)
[ "$(pixels other <<<"$three")" = 0 ] && ok "HEADLESS-3 covered" || fail "$(pixels other <<<"$three") uncovered pixels on HEADLESS-3"
as_nobody swaymsg output HEADLESS-3 disable >/dev/null
sleep 0.5
alive "$saver" && covered &&
  ok "HEADLESS-3 gone again: it runs on, the two others covered" || fail "after HEADLESS-3 went"

echo "== moves, clicks and the wheel"
pointer rel 3 0
pointer click
pointer wheel 2
sleep 0.3
alive "$saver" && ok "a 3-pixel move, a click and the wheel keep it" || fail "it ended on a small move, a click or the wheel"
pointer rel 10 0
check_end "$saver" 5 "a 10-pixel move"
check_quiet

echo "== the start position is where the pointer entered, not the first move"
pointer abs 1400 300 $layout
start_shown
wait_until 5 no_cursor || fail "the cursor still shows: the pointer's focus did not come to the saver"
pointer rel 4 0
pointer rel 2 0
check_end "$saver" 5 "4 pixels then 2 more"

echo "== a second start, then a key"
start_shown
status=0
as_nobody "$prog/jacassine" /S 2>"$work/second.err" || status=$?
[ "$status" = 0 ] && [ ! -s "$work/second.err" ] && alive "$saver" && ok "a second start ends at once, the saver runs on" ||
  fail "second start: status $status, stderr [$(cat "$work/second.err")]"
# One saver per Wayland display: the socket is named after the compositor's.
socket=$(ls "$work/run" | grep '^ma jacassine-' | grep -v '\.lock$' || true)
[ "$socket" = "ma jacassine-65534-wayland-$wayland" ] && ok "the recall socket is keyed to the display: $socket" ||
  fail "recall socket: [$socket]"
alive "$saver" && as_nobody wtype -k a
check_end "$saver" 5 "a key"
check_quiet

echo "== started by swayidle after a second of idle time"
nobody_command swayidle -w timeout 1 "$prog/jacassine /S 2>$prog/idle.err"
"${nobody[@]}" >"$work/swayidle.log" 2>&1 &
idle=$!
pids+=("$idle")
wait_until 10 covered && ok "both outputs covered" || fail "under swayidle: not covered; $(cat "$work/swayidle.log")"
as_nobody wtype -k a
kill "$idle"  # before a second of idle time starts another
sleep 0.5
[ "$(output_histogram HEADLESS-1 | pixels other)" -gt 0 ] && ok "a key ends it: the desktop again" || fail "still covered after a key"
check_quiet "$prog/idle.err"

echo "== the hosted mode draws into an X window while WAYLAND_DISPLAY is set"
use_display 1024x768
start_x11_host 7
nobody_command env DISPLAY="$DISPLAY" "$prog/jacassine"
program=("${nobody[@]}")
start_program --window-id "$host"
saver=$last_pid
host_histogram() {
  shot "$work/x.ppm"
  in_host=$(histogram "$work/x.ppm" 320x240+100+100)
  [ "$(pixels green <<<"$in_host")" -gt 20 ]
}
wait_until 10 host_histogram || true
[ "$(pixels green <<<"$in_host")" -gt 20 ] && [ "$(pixels other <<<"$in_host")" = 0 ] &&
  ok "sentences in the host window ($(pixels green <<<"$in_host") green pixels)" ||
  fail "the host window: $(pixels green <<<"$in_host") green, $(pixels other <<<"$in_host") other pixels; stderr [$(cat "$work/err")]"
kill -TERM "$saver"
check_end "$saver" 5 "SIGTERM"
status=0
as_nobody "$prog/jacassine" --window-id "$host" 2>"$work/err" || status=$?
[ "$status" = 1 ] && grep -q DISPLAY "$work/err" && ok "with no DISPLAY: status 1, $(cat "$work/err")" ||
  fail "with no DISPLAY: status $status, stderr [$(cat "$work/err")]"

finish_checks "all Wayland checks passed"
