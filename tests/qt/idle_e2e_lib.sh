# Sourced by the idle tests after e2e_lib.sh: commands as nobody (the compositors that refuse
# root, and the programs in their sessions) and waits for a line of a program's output. The
# caller sets $work, and $wayland (the socket's name) once its compositor runs.

# A command as nobody, in the compositor's session once it runs, with the sanitizers' options of
# the test run: in $nobody, for a background start whose $! is the program's own (setpriv and env
# exec it); as_nobody runs it.
nobody_command() {
  local session=() variable
  [ -n "${wayland:-}" ] && session=(WAYLAND_DISPLAY="$wayland")
  [ -n "${swaysock:-}" ] && session+=(SWAYSOCK="$swaysock")
  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && session+=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")
  for variable in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [ -n "${!variable:-}" ] && session+=("$variable=${!variable}")
  done
  nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups env -i HOME="$work" PATH=/usr/bin:/bin
    XDG_RUNTIME_DIR="$work/run" "${session[@]}" "$@")
}
as_nobody() { nobody_command "$@"; "${nobody[@]}"; }
# Starts "$@" as nobody in the background, its output in file $out; its pid in $started.
start_nobody() {
  nobody_command "$@"
  "${nobody[@]}" >"$out" 2>&1 &
  started=$!
  pids+=("$started")
}

# Waits up to $3 s for the $2-th line $1 in file $4 (the probe's output by default).
await() {
  local file=${4:-$work/probe.out}
  for _ in $(seq $(($3 * 20))); do
    [ "$(grep -cx "$1" "$file" 2>/dev/null || true)" -ge "$2" ] && return 0
    sleep 0.05
  done
  return 1
}

# Waits for process $probe to end with status 0 after a line "lost" (in $work/probe.out); says
# so with $1, what went away.
expect_lost() {
  if wait_end "$probe" 10000 && [ "$status" = 0 ] && grep -qx lost "$work/probe.out"; then
    ok "$1 gone: lost, status 0, in $took ms"
  else
    fail "after $1's end: status ${status:-running}, $(cat "$work/probe.out")"
  fi
}
