# Sourced: a virtual X display of the tests' own, whatever DISPLAY or WAYLAND_DISPLAY say, so that
# no test reaches the user's screen, pointer or keyboard; DISPLAY points at it from then on, and it
# is stopped when the shell exits (through JACASSINE_CLEANUP). Sourced again in the same shell, it
# keeps the server it started. -noreset keeps the server (and the pointer position) across clients.
unset WAYLAND_DISPLAY
if [ -z "${JACASSINE_XVFB_PID:-}" ] || ! kill -0 "$JACASSINE_XVFB_PID" 2>/dev/null; then
  _xvfb_fd_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$_xvfb_fd_file" >/dev/null 2>&1 &
  JACASSINE_XVFB_PID=$!
  for _ in $(seq 200); do [ -s "$_xvfb_fd_file" ] && break; sleep 0.05; done
  if [ ! -s "$_xvfb_fd_file" ]; then
    echo "xvfb.sh: Xvfb gave no display within 10 s" >&2
    rm -f "$_xvfb_fd_file"
    return 1 2>/dev/null || exit 1
  fi
  JACASSINE_TEST_DISPLAY=":$(head -n1 "$_xvfb_fd_file")"
  rm -f "$_xvfb_fd_file"
  export JACASSINE_TEST_DISPLAY JACASSINE_XVFB_PID
  JACASSINE_CLEANUP+=("kill $JACASSINE_XVFB_PID")
fi
export DISPLAY=$JACASSINE_TEST_DISPLAY
