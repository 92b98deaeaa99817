# Sourced by the Qt end-to-end tests: the check counters, a virtual X display of the test's own,
# and the closing verdict. A step that stops the script (set -e) says which it was.
source "$(dirname "${BASH_SOURCE[0]}")/../support/failed_step.sh"
# Only the test's own X display: never the user's Wayland one.
unset WAYLAND_DISPLAY

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

# Starts Xvfb (1024x768) on a free display, whose number it writes to file $1; sets $xvfb_pid and
# exports DISPLAY. -noreset keeps the server (and the pointer position) across clients.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$1" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 200); do [ -s "$1" ] && break; sleep 0.05; done
  [ -s "$1" ] || { echo "FAIL: Xvfb gave no display within 10 s"; exit 1; }
  export DISPLAY=":$(head -n1 "$1")"
}

# The end of a test: fails it when a check failed, else says $1.
finish_checks() {
  [ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
  echo "$1"
}
