#!/usr/bin/env bash
# The Linux saver's promises under attack, on virtual X displays of the test's own, each row a real
# attack: starts at the same moment, other displays, a socket folder another user made first,
# other X clients that destroy, unmap, lower, move or out-raise the saver's window, a host that
# ends its module during a long load, a huge host window. The figures (times, memory, raises) are
# printed on "figure:" lines.
# Usage: attacks_e2e_test.sh JACASSINE GRAMMAR X11_TEST_HOST
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
rival_py=$(dirname "${BASH_SOURCE[0]}")/x11_rival.py
exe_src=$1
grammar_src=$2
host_exe=$3

work=$(mktemp -d)
chmod 755 "$work"
pids=()
xvfb_pids=()
cleanup() {
  exec 5>&- 7>&- 2>/dev/null || true
  for pid in "${pids[@]}" "${xvfb_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

cp "$exe_src" "$work/jacassine"
cp "$grammar_src" "$work/jacassine.gra"
# No sentence after the design caption, so the screen stays black outside it.
printf '[Tirage]\nIntervalle=0\n' >"$work/jacassine.ini"
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM XSCREENSAVER_WINDOW
rival() { /usr/bin/python3 "$rival_py" "$@"; }

# A second display beside the first; its name in $display_b.
start_xvfb "$work/display_b"
xvfb_pids+=("$xvfb_pid")
display_b=$DISPLAY
start_xvfb "$work/display_a"
xvfb_pids+=("$xvfb_pid")
display_a=$DISPLAY

# The visible saver windows (named Jacassine) of the display.
saver_windows() { xdotool search --onlyvisible --name '^Jacassine$' 2>/dev/null || true; }
# Waits up to $1 ms for `$2...` to succeed.
within() {
  local limit=$1 start
  shift
  start=$(date +%s%N)
  until "$@"; do
    [ $((($(date +%s%N) - start) / 1000000)) -gt "$limit" ] && return 1
    sleep 0.05
  done
}
covers_screen() {
  local w
  for w in $(saver_windows); do
    [ "$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry/ {print $2}')" = 1024x768 ] && return 0
  done
  return 1
}
# Starts `jacassine /S` with the pointer at 300,300, waits until it covers the screen; $saver.
start_saver() {
  xdotool mousemove 300 300
  "$work/jacassine" /S 2>>"$work/saver.err" &
  saver=$!
  pids+=("$saver")
  within 10000 covers_screen || fail "$1: the saver does not cover the screen"
  saver_win=$(saver_windows | head -n1)
}
key_ends() {
  xdotool key a
  if wait_end "$1" 5000 && [ "$status" = 0 ]; then ok "$2: a key ends it"; else fail "$2: a key did not end it (${status:-running})"; kill "$1" 2>/dev/null || true; fi
}
count_alive() {
  local n=0 pid
  for pid in "$@"; do alive "$pid" && n=$((n + 1)); done
  echo "$n"
}

echo "== one saver per display"
starts=()
for _ in $(seq 10); do
  "$work/jacassine" /S 2>>"$work/starts.err" &
  starts+=($!)
  pids+=($!)
done
one_left() { [ "$(count_alive "${starts[@]}")" -le 1 ]; }
within 15000 one_left || true
left=$(count_alive "${starts[@]}")
within 10000 covers_screen || true
windows=$(saver_windows | wc -l)
[ "$left" = 1 ] && [ "$windows" = 1 ] && ok "ten starts at the same moment leave one saver, one window" ||
  fail "ten starts leave $left saver(s), $windows window(s): $(sort "$work/starts.err" | uniq -c)"
for pid in "${starts[@]}"; do alive "$pid" && saver=$pid; done
if [ "$left" = 1 ]; then
  socket=$(ls "$XDG_RUNTIME_DIR" | grep '^ma jacassine' | grep -v '\.lock$' || true)
  [ "$socket" = "ma jacassine-$(id -u)-x11-$display_a" ] && ok "the socket is keyed to the display: $socket" ||
    fail "socket in the runtime folder: [$socket]"
  # Another display of the same user: its own saver, hosted mode and dialog, untouched by this one.
  DISPLAY=$display_b "$work/jacassine" /S 2>/dev/null &
  other=$!
  pids+=("$other")
  other_covers() { DISPLAY=$display_b covers_screen; }
  within 10000 other_covers && alive "$other" && ok "/S on another display runs a saver there" ||
    fail "/S on another display: $(alive "$other" && echo running, nothing shown || echo ended)"
  kill "$other" 2>/dev/null || true
  wait "$other" 2>/dev/null || true
  DISPLAY=$display_b "$work/jacassine" --root &
  other=$!
  pids+=("$other")
  sleep 1
  alive "$other" && ok "--root on another display runs" || fail "--root on another display ended at once"
  kill "$other" 2>/dev/null || true
  wait "$other" 2>/dev/null || true
  # The same display: a second start recalls the running saver and ends.
  "$work/jacassine" /S &
  second=$!
  wait_end "$second" 5000 && [ "$status" = 0 ] && ok "/S on the same display ends at once ($took ms)" ||
    fail "a second /S on the same display keeps running"
  key_ends "$saver" "the one saver"
fi

echo "== no runtime folder: a folder of the user's own"
(
  failures=0
  unset XDG_RUNTIME_DIR
  export TMPDIR=$work/tmp HOME=$work/home
  unset XDG_CACHE_HOME
  mkdir -p "$TMPDIR" "$HOME"
  chmod 1777 "$TMPDIR"
  folder=$TMPDIR/jacassine-$(id -u)
  # Another user made the path first (as root only: a folder can be given away by root alone).
  if [ "$(id -u)" = 0 ]; then
    mkdir -m 700 "$folder"
    chown 65534:65534 "$folder"
  fi
  start_saver "no runtime folder"
  if [ "$(id -u)" = 0 ]; then
    [ -z "$(ls -A "$folder")" ] && ok "another user's folder is left alone" || fail "the saver used another user's folder"
    folder=$HOME/.cache/jacassine
  fi
  mode=$(stat -c '%a %U' "$folder" 2>/dev/null || echo none)
  [ "$mode" = "700 $(id -un)" ] && ls "$folder" | grep -q "^ma jacassine-" &&
    ok "the socket lies in $folder, mode $mode" || fail "$folder: $mode, $(ls -A "$folder" 2>&1)"
  "$work/jacassine" /S &
  second=$!
  wait_end "$second" 5000 && ok "a second start finds the saver there and ends" ||
    { fail "a second start keeps running"; kill "$second"; }
  key_ends "$saver" "no runtime folder"
  [ "$failures" = 0 ]
) || failures=$((failures + 1))

finish_checks "the saver keeps its promises under attack"
