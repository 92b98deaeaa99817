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
  DISPLAY=$display_b "$work/jacassine" /C &
  other=$!
  pids+=("$other")
  other_dialog() { DISPLAY=$display_b xdotool search --onlyvisible --name '^Jacassine - configuration$' >/dev/null 2>&1; }
  within 10000 other_dialog && ok "/C on another display opens the dialog there" || fail "/C on another display: no dialog"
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

echo "== a saver whose show step never ends takes nothing from a later start"
# Its grammar a fifo nobody writes to: it waits in open() for ever (where the loader does not
# refuse a fifo at once), before its window shows.
stuck=$work/stuck
mkdir -p "$stuck"
cp "$work/jacassine" "$work/jacassine.ini" "$stuck/"
mkfifo "$stuck/jacassine.gra"
"$stuck/jacassine" /S 2>/dev/null &
first=$!
pids+=("$first")
loading() { grep -qs 'fifo\|wait_for_partner\|pipe' "/proc/$1/wchan"; }
if within 3000 loading "$first"; then
  start_saver "after a stuck start"
  alive "$saver" && ok "a later start runs the saver" || fail "a later start ended"
  # The stuck start's show step ends now, with the display taken: it ends without showing.
  printf '[Phrase]\n "x"\n;\n' >"$stuck/jacassine.gra" &
  if wait_end "$first" 5000 && [ "$(saver_windows | wc -l)" = 1 ]; then
    ok "the stuck start, freed, ends without showing (status $status)"
  else
    fail "the stuck start, freed: $(alive "$first" && echo running || echo ended), $(saver_windows | wc -l) window(s)"
  fi
  key_ends "$saver" "after a stuck start"
else
  ok "the fifo was refused: no show step waits"
  kill "$first" 2>/dev/null || true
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

echo "== other X clients against the saver's window"
start_rival() {
  rm -f "$work/rival.in" "$work/rival.out"
  mkfifo "$work/rival.in"
  rival "$@" <"$work/rival.in" >"$work/rival.out" &
  rival_pid=$!
  pids+=("$rival_pid")
  exec 7>"$work/rival.in"
}
stop_rival() {
  exec 7>&- 2>/dev/null || true
  wait "$rival_pid" 2>/dev/null || true
}
rival_said() { grep -q "$1" "$work/rival.out" 2>/dev/null; }
# The rival's window's place (400,300 300x200) all black: the saver is above it.
black_there() {
  import -window root -depth 8 "$work/shot.png"
  [ "$(convert "$work/shot.png" -crop 300x200+400+300 +repage -format %c histogram:info:- |
    awk '/#000000/ {print $1 + 0}')" = 60000 ]
}
saver_in_place() {
  xwininfo -id "$saver_win" 2>/dev/null | grep -q 'Map State: IsViewable' &&
    [ "$(xdotool getwindowgeometry "$saver_win" 2>/dev/null | awk '/Position/ {print $2} /Geometry/ {print $2}' | tr '\n' ' ')" = "0,0 1024x768 " ]
}
# Waits up to 3 s for `$2...`; says how long it took.
comes_back() {
  local name=$1 start
  shift
  start=$(date +%s%N)
  if within 3000 "$@"; then ok "$name: back in $((($(date +%s%N) - start) / 1000000)) ms"; else fail "$name: not back within 3 s"; fi
}
act() { rival act "$@" >/dev/null; }

# The rivals' rows; $wm names the case.
rival_rows() {
  local before used raises answers hz
  start_saver "$wm: rivals"
  start_rival window 400 300 300 200
  within 5000 rival_said mapped || fail "$wm: the rival's window was not mapped"
  comes_back "$wm: a window mapped over the saver is put under it" black_there
  for _ in $(seq 10); do echo raise >&7; sleep 0.03; done
  comes_back "$wm: a window raised 10 times stays under the saver" black_there
  act lower "$saver_win"
  comes_back "$wm: the saver's window lowered under another" black_there
  act move "$saver_win" 3000 3000
  comes_back "$wm: the saver's window moved off the screen" saver_in_place
  act unmap "$saver_win"
  comes_back "$wm: the saver's window unmapped by another client" saver_in_place
  stop_rival
  # A rival that raises its window again the moment it is covered, for 3 s: the saver still comes
  # back each time, and spends little while doing so.
  cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
  before=$(cpu "$saver")
  start_rival fight 3 "$saver_win"
  within 10000 rival_said raises= || fail "$wm: the fight did not end"
  used=$(($(cpu "$saver") - before))
  read -r raises answers < <(sed 's/raises=//; s/answers=//' "$work/rival.out")
  hz=$(getconf CLK_TCK)
  echo "figure: $wm: a 3 s fight with a rival that raises itself when covered: rival raises $raises, saver restacks $answers, saver CPU $((used * 1000 / hz)) ms"
  [ "$answers" -lt 100 ] && [ $((used * 1000 / hz)) -lt 1500 ] && ok "$wm: no busy loop against the rival" ||
    fail "$wm: the fight: $answers restacks, $((used * 1000 / hz)) ms of CPU in 3 s"
  comes_back "$wm: after the fight, the saver over the rival's window" black_there
  stop_rival
  key_ends "$saver" "$wm: after the rivals"

  start_saver "$wm: destroyed"
  act destroy "$saver_win"
  if wait_end "$saver" 5000; then ok "$wm: the saver's window destroyed by another client: it ends in $took ms (status $status)"; else fail "$wm: the saver lives on without its window"; kill "$saver"; fi
}

wm="no window manager"
rival_rows
echo "== the same under openbox"
mkdir -p "$work/home"
HOME=$work/home XDG_CONFIG_HOME=$work/home/.config openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
openbox_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
within 5000 openbox_up || fail "openbox did not start"
sleep 1  # it names itself before it has finished starting
wm=openbox
rival_rows
kill "${pids[-1]}" 2>/dev/null || true

echo "== hosted mode: the host's end comes first, whatever the program is doing"
# A grammar that is a fifo nobody writes to: the load waits in open() for ever, before the loop.
slow=$work/slow
mkdir -p "$slow"
cp "$work/jacassine" "$work/jacassine.ini" "$slow/"
mkfifo "$slow/jacassine.gra"
start_host 5
loading() { grep -qs 'fifo\|wait_for_partner\|pipe' "/proc/$1/wchan"; }
for end in TERM INT HUP destroy; do
  [ "$end" = destroy ] && { exec 5>&-; start_host 5; }
  "$slow/jacassine" --window-id "$host" 2>/dev/null &
  hosted=$!
  pids+=("$hosted")
  # A loader that refuses a file that is no regular file leaves nothing to wait in: then the end
  # comes while the program runs its loop, and must still be at once.
  during="during a load that never ends"
  if ! within 3000 loading "$hosted"; then
    during="while it runs"
    alive "$hosted" && ok "$end: the fifo was refused, nothing waits in the load" ||
      fail "$end: the program ended by itself"
  fi
  if [ "$end" = destroy ]; then echo destroy >&5; else kill -"$end" "$hosted"; fi
  if wait_end "$hosted" 5000 && [ "$status" = 0 ]; then
    ok "$end $during: status 0"
    echo "figure: from $end to the end $during: $took ms"
  else
    fail "$end $during: status ${status:-running}"
    kill -KILL "$hosted" 2>/dev/null || true
  fi
done
exec 5>&-

# The host window destroyed as the program starts, at every moment of its start-up: it always
# ends, never runs on for ever.
ends_all=0
for delay in 0 0.02 0.05 0.1 0.15 0.2 0.3 0.5; do
  start_host 5
  "$work/jacassine" --window-id "$host" 2>/dev/null &
  hosted=$!
  pids+=("$hosted")
  sleep "$delay"
  echo destroy >&5
  if wait_end "$hosted" 5000; then ends_all=$((ends_all + 1)); else kill "$hosted"; fi
  exec 5>&-
done
[ "$ends_all" = 8 ] && ok "a host destroyed at 8 moments of the start-up: it ended each time" ||
  fail "a host destroyed during the start-up: $((8 - ends_all)) of 8 ran on"

echo "== hosted mode on a huge host window: memory for what the screen shows"
rm -f "$work/host.in" "$work/host.out"
mkfifo "$work/host.in"
"$host_exe" 32767 32767 -100 -100 <"$work/host.in" >"$work/host.out" &
pids+=($!)
exec 5>"$work/host.in"
for _ in $(seq 100); do [ -s "$work/host.out" ] && break; sleep 0.02; done
host=$(head -n1 "$work/host.out")
printf '[Tirage]\nIntervalle=200\n' >"$work/jacassine.ini"
"$work/jacassine" --window-id "$host" 2>"$work/huge.err" &
hosted=$!
pids+=("$hosted")
# Drawn once its child window shows on the host.
has_child() { [ "$(xwininfo -children -id "$host" 2>/dev/null | grep -c '^ *0x')" -ge 1 ]; }
within 10000 has_child || fail "no window in the huge host"
sleep 1  # a few sentences drawn
peak=$(awk '/VmHWM/ {print $2}' "/proc/$hosted/status")
echo "figure: hosted mode in a 32767x32767 host on a 1024x768 screen: peak resident $((peak / 1024)) MB"
[ "$peak" -lt $((400 * 1024)) ] && alive "$hosted" && ok "peak memory $((peak / 1024)) MB" ||
  fail "peak memory $((peak / 1024)) MB, $(alive "$hosted" && echo running || echo ended): $(cat "$work/huge.err")"
kill "$hosted" 2>/dev/null || true
exec 5>&-
printf '[Tirage]\nIntervalle=0\n' >"$work/jacassine.ini"

echo "== /p with a 128 KB window id (the longest argument Linux passes): the error is cut"
long=$(head -c 131071 /dev/zero | tr '\0' 7)
status=0
"$work/jacassine" /p "$long" 2>"$work/long.err" || status=$?
size=$(wc -c <"$work/long.err")
[ "$status" = 1 ] && [ "$size" -lt 300 ] && grep -q 'coupé, 131071 octets' "$work/long.err" &&
  ok "status 1, $size bytes: $(cat "$work/long.err")" || fail "/p 128 KB: status $status, $size bytes of error"

finish_checks "the saver keeps its promises under attack"
