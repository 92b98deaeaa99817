#!/usr/bin/env bash
# The Linux saver's hold on the screen, with other X clients of the test's own (x11_rival.py) on a
# virtual display, without a window manager and then under openbox: a window mapped and focused
# after the saver started stays under its black and a key still ends it; other clients' grabs
# fail while it runs; a keyboard grab held when it starts is taken over after its release; the
# dialog and the hosted mode grab nothing.
# Usage: grabs_e2e_test.sh JACASSINE GRAMMAR
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e_lib.sh"
e2e_begin "$1" "$2"
# No sentence after the design caption, so the screen stays black outside it.
printf '[Tirage]\nIntervalle=0\n' >"$work/jacassine.ini"
use_display 1024x768

# Ends the saver with a key; $1 names the case.
key_ends_saver() {
  xdotool key a
  check_end "$saver" 5 "$1: a key"
}
grabs_are() {
  local got
  got=$(rival grabs)
  [ "$got" = "$2" ] && ok "$1: another client's grabs: $got" || fail "$1: another client's grabs: $got, not $2"
}

# Checks, in a screenshot, that the other window's place (400,300 300x200) is all black; $1 names
# the case.
black_over_window() {
  local histogram black
  sleep 0.3
  histogram=$(screen_histogram 300x200+400+300)
  black=$(pixels '#000000' <<<"$histogram")
  [ "$black" = 60000 ] && ok "$1: black where the other window is" ||
    fail "$1: the other window shows through: $histogram"
}

# While the saver runs: other clients' grabs fail; the rules of input hold; a white window mapped
# and focused afterwards, then raised, stays under the black, and a key still ends the saver.
over_a_window() {
  local case=$1
  start_saver 300 300 1024x768
  grabs_are "$case" "keyboard=AlreadyGrabbed pointer=AlreadyGrabbed"
  # Under the grabs, a move of 5 px and a click keep it.
  xdotool mousemove 305 305 click 1
  sleep 0.3
  alive "$saver" && ok "$case: a 5 px move and a click keep it" || fail "$case: a 5 px move or a click ended it"
  # The key comes right after the focus went to the other window: a click on the saver would
  # give it back.
  start_rival window 400 300 300 200
  rival_says '^mapped' >/dev/null || fail "$case: the other window was not mapped"
  black_over_window "$case: mapped"
  echo raise >&7
  rival_says '^raised' >/dev/null || fail "$case: the other window was not raised"
  black_over_window "$case: raised"
  key_ends_saver "$case"
  stop_rival
  grabs_are "$case, after the saver" "keyboard=Success pointer=Success"
}

echo "== without a window manager"
over_a_window "no window manager"

echo "== a keyboard grab held while the saver starts"
start_rival hold-keyboard
rival_says '^held' >/dev/null || fail "the other client got no keyboard grab"
start_saver 300 300 1024x768
xdotool key a
sleep 0.3
alive "$saver" && ok "the saver shows; the key went to the grab's holder" || fail "the saver ended under another client's grab"
echo >&7
if taken=$(rival_says '^(taken|not taken)'); then
  ms=$(awk '{print $3}' <<<"$taken")
  [ "$taken" != "not taken" ] && [ "$ms" -lt 1000 ] && ok "the saver took the keyboard $ms ms after the release" ||
    fail "after the release: $taken"
else
  fail "the other client never released its grab"
fi
stop_rival
key_ends_saver "after another grab"

echo "== the dialog and the hosted mode grab nothing"
open_dialog || fail "/C opened no dialog"
grabs_are "/C" "keyboard=Success pointer=Success"
kill "$dialog"; wait "$dialog" 2>/dev/null || true
start_rival window 100 100 400 300
host=$(rival_says '^mapped' | awk '{print $2}') || fail "no host window"
start_program --window-id "$host"
hosted=$last_pid
sleep 1
alive "$hosted" || fail "--window-id did not run"
grabs_are "--window-id" "keyboard=Success pointer=Success"
kill "$hosted"; wait "$hosted" 2>/dev/null || true
stop_rival

echo "== under openbox"
start_window_manager
over_a_window "openbox"

finish_checks "the saver holds the screen"
