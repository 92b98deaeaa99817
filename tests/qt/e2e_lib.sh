# Sourced by the Qt end-to-end tests: the check counters, a virtual X display of the test's own,
# waits for a program's end, and the closing verdict. A step that stops the script (set -e) says
# which it was.
source "$(dirname "${BASH_SOURCE[0]}")/../support/failed_step.sh"
# Only the test's own X display: never the user's Wayland one.
unset WAYLAND_DISPLAY

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

# Starts Xvfb (1024x768) on a free display, whose number it writes to file $1; sets $xvfb_pid and
# exports DISPLAY, and forgets any Wayland session of the desk's, so that the program meets this
# display only. -noreset keeps the server (and the pointer position) across clients.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$1" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 200); do [ -s "$1" ] && break; sleep 0.05; done
  [ -s "$1" ] || { echo "FAIL: Xvfb gave no display within 10 s"; exit 1; }
  export DISPLAY=":$(head -n1 "$1")"
  unset WAYLAND_DISPLAY
}

# Whether process $1 runs. Scripts with waits of their own define these again after this file.
alive() { kill -0 "$1" 2>/dev/null; }
# Waits up to $2 ms for process $1 (a child) to end; sets $status and $took (ms). The bound is
# generous (a sanitizer build on a busy machine exits slowly); the time taken is printed.
wait_end() {
  local pid=$1 limit=$2 start
  status=
  start=$(date +%s%N)
  while alive "$pid"; do
    took=$((($(date +%s%N) - start) / 1000000))
    [ "$took" -gt "$limit" ] && return 1
    sleep 0.01
  done
  took=$((($(date +%s%N) - start) / 1000000))
  status=0
  wait "$pid" || status=$?
}

# Starts the test host $host_exe: a grey window of 320x240 at (100, 100) in $work, living as long
# as its standard input, a fifo this shell holds open on file descriptor $1; its id in $host.
start_host() {
  rm -f "$work/host.in" "$work/host.out"
  mkfifo "$work/host.in"
  "$host_exe" 320 240 100 100 <"$work/host.in" >"$work/host.out" &
  pids+=($!)
  eval "exec $1>\"\$work/host.in\""
  for _ in $(seq 100); do [ -s "$work/host.out" ] && break; sleep 0.02; done
  host=$(head -n1 "$work/host.out")
}

# The end of a test: fails it when a check failed, else says $1.
finish_checks() {
  [ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
  echo "$1"
}
