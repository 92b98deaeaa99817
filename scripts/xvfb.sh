# Sourced: a virtual X display of the tests' own, whatever DISPLAY or WAYLAND_DISPLAY say, so that
# no test reaches the user's screen, pointer or keyboard; DISPLAY points at it from then on, and it
# is stopped when the shell exits (through JACASSINE_CLEANUP). Sourced again in the same shell, it
# keeps the server it started.
source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/e2e_lib.sh"
unset WAYLAND_DISPLAY
if [ -z "${JACASSINE_XVFB_PID:-}" ] || ! kill -0 "$JACASSINE_XVFB_PID" 2>/dev/null; then
  start_display 1280x1024 || return 1 2>/dev/null || exit 1
  JACASSINE_TEST_DISPLAY=$display
  JACASSINE_XVFB_PID=$display_pid
  export JACASSINE_TEST_DISPLAY JACASSINE_XVFB_PID
  JACASSINE_CLEANUP+=("kill $JACASSINE_XVFB_PID")
fi
export DISPLAY=$JACASSINE_TEST_DISPLAY
