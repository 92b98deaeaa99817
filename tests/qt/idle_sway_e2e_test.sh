#!/usr/bin/env bash
# The idle sources on a headless sway of the test's own (sway 1.7 offers org_kde_kwin_idle, not
# ext-idle-notify-v1): idle after the watched time, active again at a key, idle again after the
# next one; a window whose idle sway inhibits holds it back until the inhibitor goes; the
# compositor's end is "lost". sway runs no client as root: everything runs as nobody.
# Usage: idle_sway_e2e_test.sh IDLE_PROBE JACASSINE
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/e2e_lib.sh"
source "$here/idle_e2e_lib.sh"

if ! command -v sway >/dev/null; then
  echo "SKIP: sway is not installed (scripts/install-deps.sh installs it, with wtype)"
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
cp "$2" "$prog/jacassine"
chown -R 65534:65534 "$prog" "$work/run"
chmod 700 "$work/run"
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
# A keyboard on the seat, or the first key of a lone wtype is lost.
out=/dev/null start_nobody wtype -s 86400000

echo "== what sway offers"
status=0
as_nobody "$prog/idle_probe" ext-idle-notify-v1 1000 >"$work/ext.out" 2>&1 || status=$?
[ "$status" = 2 ] && grep -qx absent "$work/ext.out" && ok "no ext-idle-notify-v1 on sway 1.7" ||
  fail "ext-idle-notify-v1: status $status, $(cat "$work/ext.out")"
status=0
env -u WAYLAND_DISPLAY "$prog/idle_probe" org_kde_kwin_idle 1000 >"$work/none.out" 2>&1 || status=$?
[ "$status" = 2 ] && ok "without WAYLAND_DISPLAY no Wayland source" || fail "without WAYLAND_DISPLAY: status $status"

echo "== idle, a key, idle again"
out=$work/probe.out start_nobody "$prog/idle_probe" org_kde_kwin_idle 1000
probe=$started
await idle 1 10 && ok "idle after a second" || fail "no idle: $(cat "$work/probe.out")"
as_nobody wtype -k a
await active 1 5 && ok "active at a key" || fail "no active after a key: $(cat "$work/probe.out")"
await idle 2 10 && ok "idle again after another second" || fail "no second idle: $(cat "$work/probe.out")"

echo "== a window whose idle is inhibited"
# A window of the test's own: the dialog of jacassine, its idle inhibited while open.
out=/dev/null start_nobody "$prog/jacassine" /C
dialog=$started
for _ in $(seq 200); do as_nobody swaymsg -t get_tree | grep -q "\"pid\": $dialog" && break; sleep 0.05; done
as_nobody swaymsg "[pid=$dialog] inhibit_idle open" >/dev/null || fail "swaymsg inhibit_idle open"
kill "$probe"
wait "$probe" 2>/dev/null || true
out=$work/probe.out start_nobody "$prog/idle_probe" org_kde_kwin_idle 500
probe=$started
await watching 1 10
! await idle 1 3 && ok "no idle in 3 s under the inhibitor" || fail "idle under the inhibitor"
as_nobody swaymsg "[pid=$dialog] inhibit_idle none" >/dev/null || fail "swaymsg inhibit_idle none"
await idle 1 10 && ok "idle once the inhibitor is gone" || fail "no idle after the inhibitor went: $(cat "$work/probe.out")"

echo "== sway ends"
kill "$dialog"
kill "$sway_pid"
expect_lost sway

finish_checks "all idle checks on sway passed"
