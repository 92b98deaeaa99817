#!/usr/bin/env bash
# The idle watcher (jacassine --idle) on KWin (kwin_wayland --virtual, headless), which offers
# ext-idle-notify-v1 beside KDE's older org_kde_kwin_idle: the saver started through the idle
# protocol, again after it ends; a window that inhibits idle keeps it away until the inhibitor
# goes; KWin's end ends the watcher. The installed binary carries file
# capabilities that a container may refuse to exec: a copy of it has none. KWin and the programs
# run as nobody (its platform plugin does not load as root), with a session bus of their own.
# Usage: idle_kwin_e2e_test.sh JACASSINE GRAMMAR WL_IDLE_INHIBITOR
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/e2e_lib.sh"
source "$here/idle_e2e_lib.sh"

kwin=$(command -v kwin_wayland || true)
if [ -z "$kwin" ] || ! command -v dbus-daemon >/dev/null; then
  echo "SKIP: kwin_wayland or dbus-daemon is not installed (scripts/install-deps.sh installs them)"
  exit 77
fi

as=nobody
setup_work "$1" "$2" "$kwin" "$3"

start_bus nobody
out=$work/kwin.log start_nobody "$prog/kwin_wayland" --virtual --socket wayland-idle \
  --no-lockscreen --no-global-shortcuts --no-kactivities
kwin_pid=$started
for _ in $(seq 300); do [ -S "$work/run/wayland-idle" ] && break; sleep 0.05; done
[ -S "$work/run/wayland-idle" ] || { echo "FAIL: KWin did not start: $(tail -n5 "$work/kwin.log")"; exit 1; }
wayland=wayland-idle
as_nobody wayland-info 2>/dev/null | grep -q "'ext_idle_notifier_v1'" && ok "KWin offers ext-idle-notify-v1" ||
  fail "no ext_idle_notifier_v1 among KWin's globals"
# Whether the saver's window is on KWin, full screen: a KWin script lists the windows into KWin's
# log ("js: windows PID:CAPTION:FULLSCREEN;...").
cat >"$work/windows.js" <<'JS'
var list = workspace.clientList(), out = [];
for (var i = 0; i < list.length; i++) out.push(list[i].pid + ":" + list[i].caption + ":" + list[i].fullScreen);
print("windows " + out.join(";"));
JS
chmod 644 "$work/windows.js"
listings=0
shown() {
  listings=$((listings + 1))
  as_nobody gdbus call --session -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.loadScript \
    "$work/windows.js" "windows$listings" >/dev/null &&
    as_nobody gdbus call --session -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.start >/dev/null &&
    for _ in $(seq 40); do
      [ "$(grep -c '^js: windows' "$work/kwin.log")" -ge "$listings" ] && break
      sleep 0.05
    done
  grep '^js: windows' "$work/kwin.log" | tail -n1 | grep -q "[ ;]$saver_pid:Jacassine:true"
}

echo "== started through the idle protocol, again after it ends"
since=$(now_ms)
start_watcher 1
wait_saver 15 shown && ok "the saver's window full screen on KWin $after ms after the watcher's start" ||
  fail "no saver within 15 s; $(cat "$work/watcher.err")"
sleep 1
alive "${saver_pid:-0}" && ok "it runs on" || fail "the saver ended by itself: $(cat "$work/watcher.err")"
kill -TERM "$saver_pid"
since=$(now_ms)
wait_saver 15 shown && ok "started again $after ms after it ended" || fail "not started again"
[ "${after:-0}" -ge 900 ] || fail "started again $after ms after the end, before the idle time"

echo "== a window that inhibits idle keeps it away"
start_inhibitor
kill -TERM "$saver_pid"
wait_no_saver 10 || fail "the saver did not end"
stays_away 4 && ok "no saver for 4 s under the protocol's inhibitor" || fail "a saver under the inhibitor"
release_inhibitor
since=$(now_ms)
wait_saver 15 shown && ok "the saver $after ms after the inhibitor went" || fail "no saver after the inhibitor went"
[ ! -s "$work/watcher.err" ] && ok "nothing on the stderr of the watcher and its savers" ||
  fail "stderr: $(cat "$work/watcher.err")"

echo "== KWin ends"
kill "$kwin_pid"
expect_watcher_end KWin

finish_checks "all idle checks on KWin passed"
