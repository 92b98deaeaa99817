# Sourced by the idle tests on Wayland compositors and GNOME, after e2e_lib.sh: commands as nobody
# (the compositors that refuse root, and the programs in their sessions), a session bus, and the
# watcher (jacassine --idle) with waits for its saver. setup_work (at the end) makes $work and
# $prog, the program's folder; $wayland names the compositor's socket once it runs (start_sway
# sets it). $as=nobody runs the watcher as nobody.

now_ms() { echo $(($(date +%s%N) / 1000000)); }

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

# A session bus of the test's own, of user $1 (root by default): exports its address, its pid in
# $bus_pid.
start_bus() {
  local run=()
  [ "${1:-root}" = nobody ] && run=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  { read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <("${run[@]}" dbus-daemon --session \
    --fork --nopidfile --print-address=1 --print-pid=1)
  export DBUS_SESSION_BUS_ADDRESS
  pids+=("$bus_pid")
}

# The watcher, `jacassine --idle "$@"` from $prog, as nobody when $as is nobody; its standard
# error in $work/watcher.err, its pid in $watcher.
start_watcher() {
  if [ "${as:-root}" = nobody ]; then
    out=$work/watcher.err start_nobody "$prog/jacassine" --idle "$@"
    watcher=$started
  else
    "$prog/jacassine" --idle "$@" 2>"$work/watcher.err" &
    watcher=$!
    pids+=("$watcher")
  fi
}
# The watcher's child, the saver, or nothing.
saver_of() { pgrep -P "$watcher" 2>/dev/null | head -n1 || true; }
# Waits up to $1 s for the saver and for "$2" (a check that it shows) to succeed; sets $saver_pid
# and $after (ms since $since, the last input).
wait_saver() {
  local deadline=$(($(now_ms) + $1 * 1000))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    saver_pid=$(saver_of)
    if [ -n "$saver_pid" ] && "${@:2}"; then
      after=$(($(now_ms) - since))
      return 0
    fi
    sleep 0.05
  done
  return 1
}
# Waits up to $1 s for the watcher to have no saver.
wait_no_saver() {
  local deadline=$(($(now_ms) + $1 * 1000))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    [ -z "$(saver_of)" ] && return 0
    sleep 0.05
  done
  return 1
}
# No saver for $1 s (past the idle time): something keeps it away.
stays_away() {
  local deadline=$(($(now_ms) + $1 * 1000))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    [ -n "$(saver_of)" ] && return 1
    sleep 0.1
  done
}
# After the end of $1 (the compositor, Mutter, the bus): the watcher ends with status 0 and leaves
# no saver behind ($saver_pid, the last one wait_saver saw).
expect_watcher_end() {
  local saver=${saver_pid:-}
  if wait_end "$watcher" 10000 && [ "$status" = 0 ]; then
    ok "$1 gone: the watcher ends, status 0, in $took ms"
  else
    fail "after $1's end: watcher status ${status:-running}; $(cat "$work/watcher.err")"
  fi
  if [ -n "$saver" ]; then
    wait_end "$saver" 10000 2>/dev/null || true
    alive "$saver" && fail "its saver $saver runs on" || ok "its saver is gone too"
  fi
}

# A window of the test's own that inhibits idle through the Wayland protocol, as players do
# (wl_idle_inhibitor, copied as $prog/wl_idle_inhibitor), its standard input on fd 7; its pid in
# $inhibitor. release_inhibitor destroys the inhibitor and keeps the window.
start_inhibitor() {
  rm -f "$work/inhibitor.in"
  mkfifo "$work/inhibitor.in"
  nobody_command "$prog/wl_idle_inhibitor"
  "${nobody[@]}" <"$work/inhibitor.in" >"$work/inhibitor.out" 2>&1 &
  inhibitor=$!
  pids+=("$inhibitor")
  exec 7>"$work/inhibitor.in"
  await_line inhibiting "$work/inhibitor.out" || fail "no inhibitor: $(cat "$work/inhibitor.out")"
}
release_inhibitor() {
  echo release >&7
  await_line released "$work/inhibitor.out" || fail "the inhibitor was not released: $(cat "$work/inhibitor.out")"
}
# Waits up to 10 s for a line $1 in file $2.
await_line() {
  for _ in $(seq 200); do grep -qx "$1" "$2" && return 0; sleep 0.05; done
  return 1
}

# A headless sway as nobody, one output of 800x600; sets $wayland, $swaysock and $sway_pid.
start_sway() {
  printf 'output HEADLESS-1 mode 800x600\nxwayland disable\n' >"$work/sway.conf"
  wayland=
  out=$work/sway.log start_nobody env WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=1 \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -D noscanout -c "$work/sway.conf"
  sway_pid=$started
  for _ in $(seq 200); do
    wayland=$(cd "$work/run" && ls wayland-[0-9] 2>/dev/null | head -n1) || true
    swaysock=$(ls "$work"/run/sway-ipc.*.sock 2>/dev/null | head -n1) || true
    [ -n "$wayland" ] && [ -n "$swaysock" ] && break
    sleep 0.05
  done
  [ -n "$wayland" ] && [ -n "$swaysock" ] || { echo "FAIL: sway did not start: $(tail -n5 "$work/sway.log")"; exit 1; }
  for _ in $(seq 100); do as_nobody swaymsg -t get_outputs >/dev/null 2>&1 && break; sleep 0.05; done
}

# The script's folder $work (removed at its end, with every process in $pids), a runtime folder
# $work/run (XDG_RUNTIME_DIR) and the program's folder $prog: jacassine $1, its grammar $2 and
# settings of green sentences every 500 ms, and the files "$@" after them. With as=nobody, all of
# it is nobody's; else the script runs as root, and exports XDG_RUNTIME_DIR.
setup_work() {
  work=$(mktemp -d)
  chmod 755 "$work"
  pids=()
  trap 'exec 6>&- 7>&- 2>/dev/null || true; for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT
  prog=$work/prog
  mkdir -p "$prog" "$work/run"
  cp "$1" "$prog/jacassine"
  cp "$2" "$prog/jacassine.gra"
  [ $# -gt 2 ] && cp "${@:3}" "$prog/"
  printf '[Tirage]\nIntervalle=500\n[Police]\ncouleur=65280\ntaille=20\nnom=Arial\n' >"$prog/jacassine.ini"
  chmod 700 "$work/run"
  if [ "${as:-root}" = nobody ]; then
    chown -R 65534:65534 "$work"
  else
    export XDG_RUNTIME_DIR=$work/run
  fi
  unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
}
