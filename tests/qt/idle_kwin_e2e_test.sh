#!/usr/bin/env bash
# The Wayland idle sources on KWin (kwin_wayland --virtual, headless), which offers both
# ext-idle-notify-v1 and KDE's org_kde_kwin_idle: idle through each, and KWin's end is "lost".
# The installed binary carries file capabilities that a container may refuse to exec: a copy of
# it has none. KWin runs as nobody (its platform plugin does not load as root), with a session
# bus of its own.
# Usage: idle_kwin_e2e_test.sh IDLE_PROBE
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/e2e_lib.sh"
source "$here/idle_e2e_lib.sh"

kwin=$(command -v kwin_wayland || true)
if [ -z "$kwin" ] || ! command -v dbus-daemon >/dev/null; then
  echo "SKIP: kwin_wayland or dbus-daemon is not installed (scripts/install-deps.sh installs them)"
  exit 77
fi

work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
prog=$work/prog
mkdir -p "$prog" "$work/run"
cp "$1" "$prog/idle_probe"
cp "$kwin" "$prog/kwin_wayland"
chown -R 65534:65534 "$prog" "$work/run" "$work"
chmod 700 "$work/run"
unset DISPLAY WAYLAND_DISPLAY

# KWin's session bus, nobody's.
nobody_command dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1
{ read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <("${nobody[@]}")
export DBUS_SESSION_BUS_ADDRESS
pids+=("$bus_pid")

out=$work/kwin.log start_nobody "$prog/kwin_wayland" --virtual --socket wayland-idle \
  --no-lockscreen --no-global-shortcuts --no-kactivities
kwin_pid=$started
for _ in $(seq 300); do [ -S "$work/run/wayland-idle" ] && break; sleep 0.05; done
[ -S "$work/run/wayland-idle" ] || { echo "FAIL: KWin did not start: $(tail -n5 "$work/kwin.log")"; exit 1; }
wayland=wayland-idle

for kind in ext-idle-notify-v1 org_kde_kwin_idle; do
  echo "== $kind"
  out=$work/probe.out start_nobody "$prog/idle_probe" "$kind" 1000
  probe=$started
  await idle 1 10 && ok "idle after a second" || fail "no idle: $(cat "$work/probe.out")"
done

echo "== KWin ends"
kill "$kwin_pid"
expect_lost KWin

finish_checks "all idle checks on KWin passed"
