#!/usr/bin/env bash
# The Linux saver's promises under attack, on virtual X displays of the test's own, each row a real
# attack: starts at the same moment, other displays, a socket folder another user made first,
# other X clients that destroy, unmap, lower, move or out-raise the saver's window, a host that
# ends its module during a long load, a huge host window. The figures (times, memory, raises) are
# printed on "figure:" lines.
# Usage: attacks_e2e_test.sh JACASSINE GRAMMAR X11_TEST_HOST
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e_lib.sh"
host_exe=$3
e2e_begin "$1" "$2"
chmod 755 "$work"
# No sentence after the design caption, so the screen stays black outside it.
printf '[Tirage]\nIntervalle=0\n' >"$work/jacassine.ini"

# A second display beside the first; its name in $display_b.
start_display 1024x768
pids+=("$display_pid")
display_b=$display
use_display 1024x768
display_a=$DISPLAY

# Whether a saver window (named Jacassine) covers the screen, waited for up to 10 s.
covers_screen() { find_window Jacassine 10 1024x768 >/dev/null; }
# The check that a key ends saver $1; $2 names the case.
key_ends() {
  xdotool key a
  check_end "$1" 5 "$2: a key"
}
# Whether process $1 waits in open() on a fifo.
loading() { grep -qs 'fifo\|wait_for_partner\|pipe' "/proc/$1/wchan"; }

echo "== one saver per display"
starts=()
for _ in $(seq 10); do
  "${program[@]}" /S 2>>"$work/starts.err" &
  starts+=($!)
  pids+=($!)
done
one_left() { [ "$(count_alive "${starts[@]}")" -le 1 ]; }
wait_until 15 one_left || true
left=$(count_alive "${starts[@]}")
covers_screen || true
windows=$(windows_named Jacassine | wc -l)
[ "$left" = 1 ] && [ "$windows" = 1 ] && ok "ten starts at the same moment leave one saver, one window" ||
  fail "ten starts leave $left saver(s), $windows window(s): $(sort "$work/starts.err" | uniq -c)"
for pid in "${starts[@]}"; do alive "$pid" && saver=$pid; done
if [ "$left" = 1 ]; then
  socket=$(ls "$XDG_RUNTIME_DIR" | grep '^ma jacassine' | grep -v '\.lock$' || true)
  [ "$socket" = "ma jacassine-$(id -u)-x11-$display_a" ] && ok "the socket is keyed to the display: $socket" ||
    fail "socket in the runtime folder: [$socket]"
  # Another display of the same user: its own saver, hosted mode and dialog, untouched by this one.
  DISPLAY=$display_b start_program /S
  other=$last_pid
  DISPLAY=$display_b covers_screen && alive "$other" && ok "/S on another display runs a saver there" ||
    fail "/S on another display: $(alive "$other" && echo running, nothing shown || echo ended)"
  kill "$other" 2>/dev/null || true
  wait "$other" 2>/dev/null || true
  DISPLAY=$display_b start_program /C
  other=$last_pid
  DISPLAY=$display_b find_window 'Jacassine - configuration' 10 >/dev/null &&
    ok "/C on another display opens the dialog there" || fail "/C on another display: no dialog"
  kill "$other" 2>/dev/null || true
  wait "$other" 2>/dev/null || true
  DISPLAY=$display_b start_program --root
  other=$last_pid
  sleep 1
  alive "$other" && ok "--root on another display runs" || fail "--root on another display ended at once"
  kill "$other" 2>/dev/null || true
  wait "$other" 2>/dev/null || true
  # The same display: a second start recalls the running saver and ends.
  start_program /S
  check_end "$last_pid" 5 "/S on the same display"
  key_ends "$saver" "the one saver"
fi

echo "== a saver whose show step never ends takes nothing from a later start"
# Its grammar a fifo nobody writes to: it waits in open() for ever (where the loader does not
# refuse a fifo at once), before its window shows.
stuck=$work/stuck
mkdir -p "$stuck"
cp "${program[0]}" "$work/jacassine.ini" "$stuck/"
mkfifo "$stuck/jacassine.gra"
"$stuck/jacassine" /S 2>/dev/null &
first=$!
pids+=("$first")
if wait_until 3 loading "$first"; then
  start_saver 300 300 1024x768
  alive "$saver" && ok "a later start runs the saver" || fail "a later start ended"
  # The stuck start's show step ends now, with the display taken: it ends without showing.
  printf '[Phrase]\n "x"\n;\n' >"$stuck/jacassine.gra" &
  if wait_end "$first" 5 && [ "$(windows_named Jacassine | wc -l)" = 1 ]; then
    ok "the stuck start, freed, ends without showing (status $status)"
  else
    fail "the stuck start, freed: $(alive "$first" && echo running || echo ended), $(windows_named Jacassine | wc -l) window(s)"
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
  start_saver 300 300 1024x768
  if [ "$(id -u)" = 0 ]; then
    [ -z "$(ls -A "$folder")" ] && ok "another user's folder is left alone" || fail "the saver used another user's folder"
    folder=$HOME/.cache/jacassine
  fi
  mode=$(stat -c '%a %U' "$folder" 2>/dev/null || echo none)
  [ "$mode" = "700 $(id -un)" ] && ls "$folder" | grep -q "^ma jacassine-" &&
    ok "the socket lies in $folder, mode $mode" || fail "$folder: $mode, $(ls -A "$folder" 2>&1)"
  start_program /S
  second=$last_pid
  wait_end "$second" 5 && ok "a second start finds the saver there and ends" ||
    { fail "a second start keeps running"; kill "$second"; }
  key_ends "$saver" "no runtime folder"
  [ "$failures" = 0 ]
) || failures=$((failures + 1))

echo "== other X clients against the saver's window"
# The rival's window's place (400,300 300x200) all black: the saver is above it.
black_there() { [ "$(screen_histogram 300x200+400+300 | pixels '#000000')" = 60000 ]; }
saver_in_place() {
  xwininfo -id "$win" 2>/dev/null | grep -q 'Map State: IsViewable' &&
    [ "$(xdotool getwindowgeometry "$win" 2>/dev/null | awk '/Position/ {print $2} /Geometry/ {print $2}' | tr '\n' ' ')" = "0,0 1024x768 " ]
}
# Waits up to 3 s for `$2...`; says how long it took.
comes_back() {
  local name=$1 start
  shift
  start=$(date +%s%N)
  if wait_until 3 "$@"; then ok "$name: back in $((($(date +%s%N) - start) / 1000000)) ms"; else fail "$name: not back within 3 s"; fi
}
act() { rival act "$@" >/dev/null; }
raised_times() { [ "$(grep -c '^raised' "$work/rival.out")" -ge "$1" ]; }
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# The rivals' rows; $wm names the case.
rival_rows() {
  local before used raises answers hz i
  start_saver 300 300 1024x768
  start_rival window 400 300 300 200
  rival_says '^mapped' >/dev/null || fail "$wm: the rival's window was not mapped"
  comes_back "$wm: a window mapped over the saver is put under it" black_there
  for i in $(seq 10); do
    echo raise >&7
    wait_until 5 raised_times "$i" || { fail "$wm: the rival's window was not raised"; break; }
  done
  comes_back "$wm: a window raised 10 times stays under the saver" black_there
  act lower "$win"
  comes_back "$wm: the saver's window lowered under another" black_there
  act move "$win" 3000 3000
  comes_back "$wm: the saver's window moved off the screen" saver_in_place
  act unmap "$win"
  comes_back "$wm: the saver's window unmapped by another client" saver_in_place
  stop_rival
  # A rival that raises its window again the moment it is covered, for 3 s: the saver still comes
  # back each time, and spends little while doing so.
  before=$(cpu "$saver")
  start_rival fight 3 "$win"
  rival_says raises= 10 >/dev/null || fail "$wm: the fight did not end"
  used=$(($(cpu "$saver") - before))
  read -r raises answers < <(sed 's/raises=//; s/answers=//' "$work/rival.out")
  hz=$(getconf CLK_TCK)
  echo "figure: $wm: a 3 s fight with a rival that raises itself when covered: rival raises $raises, saver restacks $answers, saver CPU $((used * 1000 / hz)) ms"
  [ "$answers" -lt 100 ] && [ $((used * 1000 / hz)) -lt 1500 ] && ok "$wm: no busy loop against the rival" ||
    fail "$wm: the fight: $answers restacks, $((used * 1000 / hz)) ms of CPU in 3 s"
  comes_back "$wm: after the fight, the saver over the rival's window" black_there
  stop_rival
  key_ends "$saver" "$wm: after the rivals"

  start_saver 300 300 1024x768
  act destroy "$win"
  if wait_end "$saver" 5; then ok "$wm: the saver's window destroyed by another client: it ends in $took ms (status $status)"; else fail "$wm: the saver lives on without its window"; kill "$saver"; fi
}

wm="no window manager"
rival_rows
echo "== the same under openbox"
start_window_manager || fail "openbox did not start"
wm=openbox
rival_rows
kill "$wm_pid" 2>/dev/null || true

echo "== hosted mode: the host's end comes first, whatever the program is doing"
# A grammar that is a fifo nobody writes to: the load waits in open() for ever, before the loop.
slow=$work/slow
mkdir -p "$slow"
cp "${program[0]}" "$work/jacassine.ini" "$slow/"
mkfifo "$slow/jacassine.gra"
start_x11_host 5
for end in TERM INT HUP destroy; do
  [ "$end" = destroy ] && { exec 5>&-; start_x11_host 5; }
  "$slow/jacassine" --window-id "$host" 2>/dev/null &
  hosted=$!
  pids+=("$hosted")
  # A loader that refuses a file that is no regular file leaves nothing to wait in: then the end
  # comes while the program runs its loop, and must still be at once.
  during="during a load that never ends"
  if ! wait_until 3 loading "$hosted"; then
    during="while it runs"
    alive "$hosted" && ok "$end: the fifo was refused, nothing waits in the load" ||
      fail "$end: the program ended by itself"
  fi
  if [ "$end" = destroy ]; then host_command destroy; else kill -"$end" "$hosted"; fi
  if wait_end "$hosted" 5 && [ "$status" = 0 ]; then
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
  start_x11_host 5
  start_program --window-id "$host"
  hosted=$last_pid
  sleep "$delay"
  host_command destroy
  if wait_end "$hosted" 5; then ends_all=$((ends_all + 1)); else kill "$hosted"; fi
  exec 5>&-
done
[ "$ends_all" = 8 ] && ok "a host destroyed at 8 moments of the start-up: it ended each time" ||
  fail "a host destroyed during the start-up: $((8 - ends_all)) of 8 ran on"

echo "== hosted mode on a huge host window: memory for what the screen shows"
start_x11_host 5 32767 32767 -100 -100
printf '[Tirage]\nIntervalle=200\n' >"$work/jacassine.ini"
start_program --window-id "$host"
hosted=$last_pid
# Drawn once its child window shows on the host; measured after a second of sentences (most of
# them off the screen, where no screenshot sees them).
has_child() { [ "$(xwininfo -children -id "$host" 2>/dev/null | grep -c '^ *0x')" -ge 1 ]; }
wait_until 10 has_child || fail "no window in the huge host"
sleep 1
peak=$(awk '/VmHWM/ {print $2}' "/proc/$hosted/status")
echo "figure: hosted mode in a 32767x32767 host on a 1024x768 screen: peak resident $((peak / 1024)) MB"
[ "$peak" -lt $((400 * 1024)) ] && alive "$hosted" && ok "peak memory $((peak / 1024)) MB" ||
  fail "peak memory $((peak / 1024)) MB, $(alive "$hosted" && echo running || echo ended): $(cat "$work/err")"
kill "$hosted" 2>/dev/null || true
exec 5>&-
printf '[Tirage]\nIntervalle=0\n' >"$work/jacassine.ini"

echo "== /p with a 128 KB window id (the longest argument Linux passes): the error is cut"
long=$(head -c 131071 /dev/zero | tr '\0' 7)
status=0
"${program[@]}" /p "$long" 2>"$work/long.err" || status=$?
size=$(wc -c <"$work/long.err")
[ "$status" = 1 ] && [ "$size" -lt 300 ] && grep -q 'coupé, 131071 octets' "$work/long.err" &&
  ok "status 1, $size bytes: $(cat "$work/long.err")" || fail "/p 128 KB: status $status, $size bytes of error"

finish_checks "the saver keeps its promises under attack"
