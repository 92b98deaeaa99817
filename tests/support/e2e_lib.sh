# Sourced by every end-to-end script (tests/qt, tests/win32, tests/packaging) and by the display
# scripts (scripts/xvfb.sh, scripts/xvfb-monitors.sh, scripts/wine-env.sh) and the benchmarks that
# run the saver: a virtual X display, a session bus, waits (every bound in seconds), a window and a
# process finder, the X server's screen saver timeout, a pixel counter, helpers fed through a fifo,
# the Qt tests' own X clients (a host window, a rival), commands as nobody, a headless sway with a
# seat, the idle watcher and its saver, and a script's checks and clean-up.
# Sourcing it only defines functions; an end-to-end script then calls e2e_begin.
_e2e_lib_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Starts Xvfb at $1 (WxH) on a free display, kept across clients (-noreset: the pointer stays where
# it was put, and xrandr's monitors stay), with the Xvfb options after $1; sets $display (":N") and
# $display_pid.
start_display() {
  local file
  file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$1x24" -noreset -nolisten tcp "${@:2}" 3>"$file" >/dev/null 2>&1 &
  display_pid=$!
  if ! wait_until 10 test -s "$file"; then
    rm -f "$file"
    echo "FAIL: Xvfb gave no display within 10 s" >&2
    return 1
  fi
  display=":$(head -n1 "$file")"
  rm -f "$file"
}

# An end-to-end script's display: start_display, then DISPLAY points at it and any Wayland session
# of the desk's is forgotten, so that the programs meet this display only. Stopped at the end.
use_display() {
  start_display "$1"
  pids+=("$display_pid")
  export DISPLAY=$display
  unset WAYLAND_DISPLAY
}

# A session bus of the test's own, ended at the end: DBUS_SESSION_BUS_ADDRESS names it, its pid is
# in $bus_pid. The arguments, if any, are a command the bus daemon runs under (as another user:
# "$@" dbus-daemon …), one that ends in an exec of it, so that $bus_pid is the daemon's.
use_session_bus() {
  local file
  file=$(mktemp)
  "$@" dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$file" 2>/dev/null &
  bus_pid=$!
  pids+=("$bus_pid")
  if ! wait_until 10 test -s "$file"; then
    rm -f "$file"
    echo "FAIL: no session bus within 10 s" >&2
    return 1
  fi
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$file")
  export DBUS_SESSION_BUS_ADDRESS
  rm -f "$file"
}

# Runs "$@" every $wait_step seconds (0.05 unless the caller sets it: a measurement wants a finer
# step) until it succeeds, for up to $1 seconds; fails when it never did. The bounds are generous: a
# sanitizer build or Wine on a busy machine starts and ends slowly.
wait_until() {
  local deadline=$(($(date +%s%N) + $1 * 1000000000))
  shift
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep "${wait_step:-0.05}"
  done
}
# The time, in ms since the epoch.
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Whether process $1 runs (a zombie does not: a daemon's helper reaps its child only as it ends).
alive() { [ -n "$1" ] && [ -e "/proc/$1" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }
ended() { ! alive "$1"; }

# Waits up to $2 seconds for process $1 to end; sets $status (its exit status, when a child of
# this shell) and $took (ms).
wait_end() {
  local start
  start=$(date +%s%N)
  status=
  wait_until "$2" ended "$1" || return 1
  took=$((($(date +%s%N) - start) / 1000000))
  status=0
  wait "$1" 2>/dev/null || status=$?
}

# The check that process $1 ends within $2 seconds with status 0; $3 says what ended it. A process
# that does not end is stopped.
check_end() {
  if wait_end "$1" "$2" && [ "$status" = 0 ]; then
    ok "$3: it ends, status 0, in $took ms"
  else
    fail "$3: status ${status:-still running}"
    kill "$1" 2>/dev/null || true
  fi
}

# The check that the program wrote nothing on its standard error (file $1, $work/err by default).
check_quiet() {
  local err=${1:-$work/err}
  [ ! -s "$err" ] && ok "nothing on stderr" || fail "stderr: $(cat "$err")"
}

# How many of the processes given run.
count_alive() {
  local n=0 pid
  for pid in "$@"; do alive "$pid" && n=$((n + 1)); done
  echo "$n"
}

# The size of window $1, as WxH.
window_size() { { xdotool getwindowgeometry "$1" 2>/dev/null || true; } | awk '/Geometry/ {print $2}'; }
# The ids of the visible windows whose whole name matches the regular expression $1 (xdotool
# ignores case), one a line; none is no failure.
windows_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }
# Prints the id of a visible window whose whole name matches the regular expression $1 (xdotool
# ignores case), waited for up to $2 seconds (10); with $3 (WxH), one of that size.
find_window() {
  wait_until "${2:-10}" _window_shown "$1" "${3:-}" && echo "$_window"
}
_window_shown() {
  local id
  for id in $(windows_named "$1"); do
    if [ -z "$2" ] || [ "$(window_size "$id")" = "$2" ]; then
      _window=$id
      return 0
    fi
  done
  return 1
}

# Prints the id of a process running the executable $1 (its whole path) with $2 among its
# arguments (any, without $2), waited for up to $3 seconds (10): one another program started.
find_process() {
  wait_until "${3:-10}" _process_runs "$1" "${2:-}" && echo "$_process"
}
_process_runs() {
  for _process in $(cd /proc && ls -d [0-9]*); do
    _runs "$_process" "$1" "$2" && return 0
  done
  return 1
}
# The ids of every process running the executable $1 (its whole path) with $2 among its arguments
# (any, without $2) now, one a line; none is no failure. Ones the program detached are not in
# `pids`: a script that makes some stops them through `cleanups`.
processes_running() {
  local pid
  for pid in $(cd /proc && ls -d [0-9]*); do
    _runs "$pid" "$1" "${2:-}" && echo "$pid"
  done
  return 0
}
# Whether process $1 runs the executable $2 with $3 among its arguments (any, when $3 is empty).
_runs() {
  [ "$(readlink "/proc/$1/exe" 2>/dev/null)" = "$2" ] &&
    { [ -z "$3" ] || grep -qxF -- "$3" < <(tr '\0' '\n' <"/proc/$1/cmdline" 2>/dev/null); }
}

# The X server's screen saver timeout (xset q), in seconds; timeout_is: whether it is $1.
server_timeout() { xset q | awk '/timeout:/ {print $2}'; }
timeout_is() { [ "$(server_timeout)" = "$1" ]; }

# A screenshot of the whole display into file $1, 8 bits a channel.
shot() { import -window root -depth 8 "$1"; }
# The histogram of a new screenshot ($work/shot.png), or of its rectangle $1 (WxH+X+Y).
screen_histogram() {
  shot "$work/shot.png"
  histogram "$work/shot.png" "${1:-}"
}
# Keeps the last screenshot ($work/shot.png) as $1 in the folder $JACASSINE_E2E_SHOTS, when set.
keep_shot() { [ -z "${JACASSINE_E2E_SHOTS:-}" ] || cp "$work/shot.png" "$JACASSINE_E2E_SHOTS/$1" 2>/dev/null || true; }
# The colour histogram of image $1 (- for standard input), or of its rectangle $2 (WxH+X+Y).
histogram() {
  local crop=()
  [ -n "${2:-}" ] && crop=(-crop "$2" +repage)
  convert "$1" "${crop[@]}" -format %c histogram:info:-
}
# The same for everything but the rectangle $2, which is blacked out.
histogram_outside() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$2"
  convert "$1" -fill black -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" -format %c histogram:info:-
}
# How many pixels of the histogram on standard input are $1: "green" (green alone, any shade but
# black), "other" (neither black nor green alone) or one colour, #RRGGBB.
pixels() {
  case $1 in
    green) awk '/\( *0, *[0-9]+, *0\)/ && !/\( *0, *0, *0\)/ { s += $1 } END { print s + 0 }' ;;
    other) awk '!/\( *0, *[0-9]+, *0\)/ { s += $1 } END { print s + 0 }' ;;
    *) awk -v c="$1" 'index($0, c) { s += $1 } END { print s + 0 }' ;;
  esac
}

# How many pixels of image $1 are red, within a quarter of pure red (text in the default colour,
# its smoothed edges included).
red_pixels() {
  convert "$1" -fuzz 25% -fill white -opaque red -fill black +opaque white -format '%[fx:int(mean*w*h+0.5)]' info:
}
# Waits up to $2 seconds for the saver's first sentence to replace the caption its window opens
# with, both red: screenshots into image $1, the last one the sentence's. The caption is a red shot
# the same as the one before it, so that a window caught half drawn is not taken for it.
wait_first_sentence() {
  _caption=
  _previous=${1%.png}-previous.png
  rm -f "$_previous"
  wait_until "$2" _sentence_after_caption "$1"
}
_sentence_after_caption() {
  shot "$1"
  [ "$(red_pixels "$1")" -gt 20 ] || return 1
  if [ -z "$_caption" ]; then
    if [ -e "$_previous" ] && [ "$(compare -metric AE "$_previous" "$1" null: 2>&1 || true)" = 0 ]; then
      _caption=${1%.png}-caption.png
      cp "$1" "$_caption"
    else
      cp "$1" "$_previous"
    fi
    return 1
  fi
  [ "$(compare -metric AE "$_caption" "$1" null: 2>&1 || true)" != 0 ]
}

# The start of an end-to-end script: strict mode (set -euo pipefail); a scratch folder $work; the
# checks (ok, fail, finish_checks); `pids`, what the script started, stopped at the end, the last
# started first, after the commands in `cleanups`; a step that stops the script (set -e) says which
# it was, with its line and status, rather than ending it in silence (set -E: functions and
# substitutions too). With arguments, the program and its grammar as use_program takes them.
e2e_begin() {
  set -euo pipefail -E
  work=$(mktemp -d)
  pids=()
  cleanups=()
  failures=0
  trap _e2e_end EXIT
  trap '_step_status=$?; echo "FAIL: line $LINENO of $(basename "$0"): \`$BASH_COMMAND\` ended with status $_step_status"' ERR
  [ $# = 0 ] || use_program "$@"
}
_e2e_end() {
  local i
  for i in "${cleanups[@]}"; do eval "$i" >/dev/null 2>&1 || true; done
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  rm -rf "$work"
}
ok() { echo "ok: $*"; }
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# The end of a test that cannot run here: says why ("$*"), status 77 (the tests' skip status).
skip() {
  echo "skip: $*"
  exit 77
}
# The end of a test: fails it when a check failed, else says $1.
finish_checks() {
  [ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
  echo "$1"
}

# Starts the program under test, "${program[@]}" (the script sets it), with the arguments given, in
# the background: its pid in $last_pid (stopped at the end), its standard error in $work/err.
start_program() {
  "${program[@]}" "$@" >/dev/null 2>"$work/err" &
  last_pid=$!
  pids+=("$last_pid")
}
# The program under test $1 and the grammar $2 copied into folder $3 ($work by default), where its
# settings file lands too; a runtime folder of the test's own ($work/run), so the recall socket is
# this test's only; none of the desk's Qt settings.
use_program() {
  local folder=${3:-$work}
  mkdir -p "$folder" "$work/run"
  chmod 700 "$work/run"
  cp "$1" "$folder/jacassine"
  cp "$2" "$folder/jacassine.gra"
  program=("$folder/jacassine")
  export XDG_RUNTIME_DIR=$work/run
  unset QT_QPA_PLATFORM QT_SCREEN_SCALE_FACTORS XSCREENSAVER_WINDOW
}

# The same for a program that another user runs (nobody, through setpriv): the folder $work/prog,
# in $prog, with $work open to every user on the way there, and the sanitizers' suppressions, when
# the run names a file, read from a copy there. The caller gives that folder (and the runtime
# folder) to the user once it has put all it needs in it.
use_program_for_others() {
  chmod 755 "$work"
  prog=$work/prog
  use_program "$1" "$2" "$prog"
  if [[ ${LSAN_OPTIONS:-} =~ suppressions=([^:]+) ]] && [ -f "${BASH_REMATCH[1]}" ]; then
    cp "${BASH_REMATCH[1]}" "$prog/lsan-suppressions.txt"
    LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=${BASH_REMATCH[1]}/suppressions=$prog/lsan-suppressions.txt}
  fi
}

# The same, then settings of green sentences every 500 ms beside it, and the whole of $work given
# to nobody.
use_program_as_nobody() {
  use_program_for_others "$1" "$2"
  printf '[Tirage]\nIntervalle=500\n[Police]\ncouleur=65280\ntaille=20\nnom=Arial\n' >"$prog/jacassine.ini"
  chown -R 65534:65534 "$work"
}
# The program under test run as nobody (nobody_command), in the session as it is now.
program_as_nobody() {
  nobody_command "$prog/jacassine"
  program=("${nobody[@]}")
}
# What runs a command as nobody, before the session and the command.
nobody_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)

# A command as nobody, its home $work and its runtime folder $work/run, with the sanitizers'
# options of the test run, in the session of the compositor once it runs ($wayland, $swaysock) and
# on the test's own session bus once it has one (use_session_bus): in $nobody, for a background
# start whose $! is the program's own (setpriv and env exec it); as_nobody runs it. The compositor
# and its clients share their frames through /dev/shm: a chroot or container whose /dev is bound
# without its tmpfs has one nobody cannot write, and there each command gets a private one (a mount
# namespace of its own; the buffers themselves pass between the processes as file descriptors).
nobody_command() {
  local session=() shm=() variable
  [ -n "${wayland:-}" ] && session+=(WAYLAND_DISPLAY="$wayland")
  [ -n "${swaysock:-}" ] && session+=(SWAYSOCK="$swaysock")
  [ -n "${bus_pid:-}" ] && session+=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")
  for variable in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [ -n "${!variable:-}" ] && session+=("$variable=${!variable}")
  done
  [ "$(stat -c %a /dev/shm 2>/dev/null)" = 1777 ] || shm=(unshare --mount --propagation unchanged sh -c
    'mount --make-rprivate /dev && mount -t tmpfs -o mode=1777 tmpfs /dev/shm && exec "$@"' sh)
  nobody=("${shm[@]}" "${nobody_user[@]}" env -i HOME="$work"
    PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$work/run" "${session[@]}" "$@")
}
as_nobody() { nobody_command "$@"; "${nobody[@]}"; }

# A headless sway as nobody, one output for each line of its configuration given ("output
# HEADLESS-1 mode 800x600"...), started and answering within 10 s (the script ends otherwise): sets
# $wayland, $swaysock and $sway_pid; its log in $work/sway.log.
start_sway() {
  printf '%s\n' "$@" "xwayland disable" >"$work/sway.conf"
  wayland= swaysock=
  nobody_command env WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=$# WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman sway -D noscanout -c "$work/sway.conf"
  "${nobody[@]}" >"$work/sway.log" 2>&1 &
  sway_pid=$!
  pids+=("$sway_pid")
  wait_until 10 _sway_listens || { echo "FAIL: sway did not start: $(tail -n5 "$work/sway.log")"; exit 1; }
  wayland=$_socket
  wait_until 5 as_nobody swaymsg -t get_outputs >/dev/null 2>&1 ||
    { echo "FAIL: sway does not answer: $(tail -n5 "$work/sway.log")"; exit 1; }
}
_sway_listens() {
  _socket=$(cd "$work/run" && ls wayland-[0-9] 2>/dev/null | head -n1) || true
  swaysock=$(ls "$work"/run/sway-ipc.*.sock 2>/dev/null | head -n1) || true
  [ -n "$_socket" ] && [ -n "$swaysock" ]
}
# A mouse (tests/qt/wl-pointer.py, fed on file descriptor 6: `pointer COMMAND` moves it) and a
# keyboard (wtype, whose first key alone would be lost) on the compositor's seat, as a desk has
# them, as nobody.
start_seat() {
  cp "$_e2e_lib_dir/../qt/wl-pointer.py" "$prog/wl-pointer.py"
  nobody_command /usr/bin/python3 "$prog/wl-pointer.py"
  start_fed pointer 6 "${nobody[@]}"
  wait_until 5 grep -q ready "$work/pointer.out" || fail "no pointer: $(cat "$work/pointer.out")"
  nobody_command wtype -s 86400000
  "${nobody[@]}" &
  pids+=($!)
}
# The idle watcher's test bed on sway: the program for nobody (use_program_as_nobody, $1 and its
# grammar $2), a session bus of nobody's, a headless sway of one output of 800x600 with its seat,
# and the program run as nobody there.
use_idle_sway() {
  use_program_as_nobody "$1" "$2"
  use_session_bus "${nobody_user[@]}"
  start_sway "output HEADLESS-1 mode 800x600"
  start_seat
  program_as_nobody
}
pointer() { fed_command pointer 6 "$*" || fail "the pointer did not do: $*"; }
# The histogram of the compositor's output $1, or of its rectangle $2 (WxH+X+Y); output_covered:
# whether output $1 shows black (and green) only.
output_histogram() { as_nobody grim -o "$1" -t ppm - | histogram - "${2:-}"; }
output_covered() { [ "$(output_histogram "$1" | pixels other)" = 0 ]; }

# The same under Wine: a display and a Wine prefix of the test's own (use_wine_desktop), the saver
# $1 (jacassine.scr) and its grammar $2 in $work, the current folder from then on.
use_wine_program() {
  use_wine_desktop
  cp "$1" "$work/jacassine.scr"
  cp "$2" "$work/jacassine.gra"
  cd "$work"
  program=(wine ./jacassine.scr)
}

# The dialog, started with the arguments given (/C by default): its pid in $dialog, its window
# in $dwin once shown (within 30 s, a busy machine starts Wine slowly); fails when none showed.
open_dialog() {
  start_program "${@:-/C}"
  dialog=$last_pid
  dwin=$(find_window 'Jacassine - configuration' 30)
}

# The saver (/S) with the pointer put at $1,$2 first; its pid in $saver. With $3 (WxH), waits until
# its window "Jacassine" has that size (the activation step maximises it): that window in $win.
start_saver() {
  xdotool mousemove "$1" "$2"
  start_program /S
  saver=$last_pid
  [ -z "${3:-}" ] && return 0
  win=$(find_window Jacassine 30 "$3") || fail "the saver window does not cover the screen ($3)"
}
# Ends the saver if it still runs.
stop_saver() {
  alive "${saver:-}" || return 0
  kill "$saver" 2>/dev/null || true
  wait "$saver" 2>/dev/null || true
}

# Starts openbox on this display, with a home of its own, and waits up to 5 s until it has
# finished starting (it names itself on the root window before that, so it runs a command of ours
# once done); fails when it did not.
start_window_manager() {
  mkdir -p "$work/wm"
  rm -f "$work/wm/started"
  HOME=$work/wm XDG_CONFIG_HOME=$work/wm/.config openbox --startup "touch $work/wm/started" \
    >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  pids+=("$wm_pid")
  wait_until 5 test -e "$work/wm/started"
}

# A display of the test's own (1280x1024) and a copy of the tests' Wine prefix
# (scripts/wine-prefix.sh) with a wineserver of its own, started on that display (Wine takes the
# screen's size from the display its server started on, and a shared server would let one test's
# saver answer another's second start); ended at the end.
use_wine_desktop() {
  use_display 1280x1024
  source "$_e2e_lib_dir/../../scripts/wine-prefix.sh"
  mkdir "$work/prefix"
  wine_prefix_copy "$work/prefix" || { echo "FAIL: no Wine prefix copied from $WINEPREFIX"; exit 1; }
  export WINEPREFIX=$work/prefix WINEDEBUG=-all
  cleanups+=("WINEPREFIX=$work/prefix wineserver -k")
  cleanups+=("wine_prefix_copy_remove $work/prefix")
  wineserver -p
  # Its services started before the first check, detached from any pipe.
  wine cmd /c exit </dev/null >/dev/null 2>&1 || { echo "FAIL: Wine does not start in $WINEPREFIX"; exit 1; }
}

# Starts helper $1, the command "${@:3}", in the background, its standard input a fifo this shell
# holds open on file descriptor $2 (closed at the end: a helper living as long as its input ends
# then), its standard output in $work/$1.out; its pid in $fed_pid (stopped at the end).
start_fed() {
  rm -f "$work/$1.in" "$work/$1.out"
  mkfifo "$work/$1.in"
  "${@:3}" <"$work/$1.in" >"$work/$1.out" &
  pids+=($!)
  fed_pid=$!
  eval "exec $2>\"\$work/$1.in\""
  cleanups+=("exec $2>&-")
}

# Starts the test host $host_exe (tests/qt/x11_test_host.cpp): a grey window of 320x240 at
# (100, 100), or of $2x$3 at ($4, $5), living as long as its standard input, start_fed's fifo on
# file descriptor $1 (closed at the end, or by the script to end the host); its window id in
# $host. host_command sends it a line and waits for its answer.
start_x11_host() {
  start_fed host "$1" "$host_exe" "${2:-320}" "${3:-240}" "${4:-100}" "${5:-100}"
  host_fd=$1
  wait_until 5 test -s "$work/host.out" || true
  host=$(head -n1 "$work/host.out")
}
# Sends helper $1 (start_fed's, fed on file descriptor $2) the line $3 and waits up to 5 s for its
# answer, one more line starting with "ok"; fails when none came.
fed_command() {
  local before
  before=$(grep -c '^ok' "$work/$1.out" || true)
  echo "$3" >&"$2"
  wait_until 5 _fed_answered "$1" "$before"
}
_fed_answered() { [ "$(grep -c '^ok' "$work/$1.out" || true)" -gt "$2" ]; }
host_command() {
  local before
  before=$(wc -l <"$work/host.out")
  echo "$1" >&"$host_fd"
  wait_until 5 _host_answered "$before" || true
}
_host_answered() { [ "$(wc -l <"$work/host.out")" -gt "$1" ]; }

# Another X client of the test's own (tests/qt/x11_rival.py, under Debian's python3, which has
# python3-xlib, not whatever python3 comes first on the path): `rival ARGS...` runs it once;
# start_rival ARGS... starts it reading file descriptor 7 (closed by stop_rival, or at the end),
# writing $work/rival.out, its pid in $rival_pid; rival_says waits up to $2 seconds (5) for a line
# of its matching the extended regular expression $1, and prints it.
rival() { /usr/bin/python3 "$_e2e_lib_dir/../qt/x11_rival.py" "$@"; }
start_rival() {
  start_fed rival 7 rival "$@"
  rival_pid=$fed_pid
}
stop_rival() {
  exec 7>&- 2>/dev/null || true
  wait "$rival_pid" 2>/dev/null || true
  rival_pid=
}
rival_says() { wait_until "${2:-5}" grep -m1 -E "$1" "$work/rival.out" 2>/dev/null; }

# The idle watcher, `jacassine --idle "$@"` through "${program[@]}": its pid in $watcher, its
# standard error in $work/err.
start_watcher() {
  start_program --idle "$@"
  watcher=$last_pid
}
# The watcher's child, the saver, or nothing.
saver_of() { pgrep -P "$watcher" 2>/dev/null | head -n1 || true; }
has_saver() { [ -n "$(saver_of)" ]; }
no_saver() { ! has_saver; }
# Waits up to $1 s for the saver and for the check "${@:2}" that it shows (its window on the X
# display by default); sets $saver_pid and $after (ms since $since, the last input).
wait_saver() {
  local check=("${@:2}")
  [ $# -gt 1 ] || check=(find_window Jacassine 0)
  wait_until "$1" _saver_shown "${check[@]}" || return 1
  after=$(($(now_ms) - since))
}
_saver_shown() { saver_pid=$(saver_of); [ -n "$saver_pid" ] && "$@" >/dev/null; }
# The check that the saver comes within 15 s, no sooner than the idle time of $2 s after $since
# (less a tenth, the watcher's own measure); $1 says what came then, "${@:3}" is the check that it
# shows, as wait_saver takes it.
check_saver_after() {
  if wait_saver 15 "${@:3}"; then
    [ "$after" -ge $(($2 * 900)) ] && ok "the saver $after ms after $1" ||
      fail "the saver $after ms after $1, before the idle time"
  else
    fail "no saver within 15 s of $1 (an idle time of $2 s): $(cat "$work/err")"
  fi
}
# No saver for $1 s (past the idle time): something keeps it away.
stays_away() { ! wait_until "$1" has_saver; }
# The checks once $1 (the display, the compositor, the bus) is gone: the watcher ends with status 0
# within 10 s, and its saver ($saver_pid, the last one wait_saver saw, if any) with it.
check_watcher_end() {
  local saver=${saver_pid:-}
  check_end "$watcher" 10 "$1 gone"
  [ -z "$saver" ] && return 0
  wait_until 10 ended "$saver" && ok "its saver is gone too" || fail "its saver $saver runs on"
}
# A window of the test's own, as nobody, that inhibits idle through the Wayland protocol as players
# do (tests/qt/wl_idle_inhibitor.cpp, its executable $1 copied into $prog), fed on file descriptor
# 7; its pid in $inhibitor. release_inhibitor destroys the inhibitor and keeps the window.
start_inhibitor() {
  cp "$1" "$prog/wl_idle_inhibitor"
  nobody_command "$prog/wl_idle_inhibitor"
  start_fed inhibitor 7 "${nobody[@]}"
  inhibitor=$fed_pid
  wait_until 10 grep -qx inhibiting "$work/inhibitor.out" || fail "no inhibitor: $(cat "$work/inhibitor.out")"
}
# The checks that the inhibitor keeps the saver away for 4 s, then once released lets it come within
# 15 s ("$@" the check that it shows, as wait_saver takes it).
check_inhibitor_holds() {
  stays_away 4 && ok "no saver for 4 s under the protocol's inhibitor" || fail "a saver under the inhibitor"
  release_inhibitor
  since=$(now_ms)
  wait_saver 15 "$@" && ok "the saver $after ms after the inhibitor went" || fail "no saver after the inhibitor went"
}
release_inhibitor() {
  echo release >&7
  wait_until 10 grep -qx released "$work/inhibitor.out" ||
    fail "the inhibitor was not released: $(cat "$work/inhibitor.out")"
}
