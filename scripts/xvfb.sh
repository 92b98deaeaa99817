# Sourced: starts a virtual X display unless one is given, and stops it when the shell exits.
# -noreset keeps the server (and the pointer position) across clients.
if [ -z "${DISPLAY:-}" ] || [ "${JACASSINE_OWN_XVFB:-0}" = 1 ]; then
  _xvfb_fd_file=$(mktemp)
  Xvfb -displayfd 1 -screen 0 1280x1024x24 -noreset -nolisten tcp >"$_xvfb_fd_file" 2>/dev/null &
  _xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$_xvfb_fd_file" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -n1 "$_xvfb_fd_file")"
  rm -f "$_xvfb_fd_file"
  JACASSINE_CLEANUP+=("kill $_xvfb_pid")
  # The programs started from here go to this display, not to a Wayland session of the desk's.
  unset WAYLAND_DISPLAY
fi
