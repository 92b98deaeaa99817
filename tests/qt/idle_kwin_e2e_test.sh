#!/usr/bin/env bash
# The idle watcher (jacassine --idle) on KWin (kwin_wayland --virtual, headless), which offers
# ext-idle-notify-v1 beside KDE's older org_kde_kwin_idle: the saver started through the idle
# protocol, again after it ends; a window that inhibits idle keeps it away until the inhibitor
# goes; KWin's end ends the watcher. The installed binary carries file capabilities that a
# container may refuse to exec: a copy of it has none. KWin and the programs run as nobody (its
# platform plugin does not load as root), with a session bus of their own.
# Usage: idle_kwin_e2e_test.sh JACASSINE GRAMMAR WL_IDLE_INHIBITOR
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e_lib.sh"

kwin=$(command -v kwin_wayland || true)
[ -n "$kwin" ] && command -v dbus-daemon >/dev/null ||
  skip "kwin_wayland or dbus-daemon is not installed (scripts/install-deps.sh installs them)"
e2e_begin
use_program_as_nobody "$1" "$2"
cp "$kwin" "$prog/kwin_wayland"
use_session_bus "${nobody_user[@]}"

nobody_command "$prog/kwin_wayland" --virtual --socket wayland-idle --no-lockscreen --no-global-shortcuts \
  --no-kactivities
"${nobody[@]}" >"$work/kwin.log" 2>&1 &
kwin_pid=$!
pids+=("$kwin_pid")
wait_until 15 test -S "$work/run/wayland-idle" || { echo "FAIL: KWin did not start: $(tail -n5 "$work/kwin.log")"; exit 1; }
wayland=wayland-idle
as_nobody wayland-info 2>/dev/null | grep -q "'ext_idle_notifier_v1'" && ok "KWin offers ext-idle-notify-v1" ||
  fail "no ext_idle_notifier_v1 among KWin's globals"
program_as_nobody
# Whether the saver's window is on KWin, full screen: a KWin script lists the windows into KWin's
# log ("js: windows PID:CAPTION:FULLSCREEN;...").
cat >"$work/windows.js" <<'JS'
var list = workspace.clientList(), out = [];
for (var i = 0; i < list.length; i++) out.push(list[i].pid + ":" + list[i].caption + ":" + list[i].fullScreen);
print("windows " + out.join(";"));
JS
chmod 644 "$work/windows.js"
listings=0
listed() { [ "$(grep -c '^js: windows' "$work/kwin.log")" -ge "$listings" ]; }
shown() {
  listings=$((listings + 1))
  as_nobody gdbus call --session -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.loadScript \
    "$work/windows.js" "windows$listings" >/dev/null &&
    as_nobody gdbus call --session -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.start >/dev/null &&
    { wait_until 2 listed || true; }
  grep '^js: windows' "$work/kwin.log" | tail -n1 | grep -q "[ ;]$saver_pid:Jacassine:true"
}

echo "== started through the idle protocol, again after it ends"
since=$(now_ms)
start_watcher 1
wait_saver 15 shown && ok "the saver's window full screen on KWin $after ms after the watcher's start" ||
  fail "no saver within 15 s; $(cat "$work/err")"
# It is left alone past the idle time.
sleep 1
alive "${saver_pid:-0}" && ok "it runs on" || fail "the saver ended by itself: $(cat "$work/err")"
kill -TERM "$saver_pid"
since=$(now_ms)
check_saver_after "it ended" 1 shown

echo "== a window that inhibits idle keeps it away"
start_inhibitor "$3"
kill -TERM "$saver_pid"
wait_until 10 no_saver || fail "the saver did not end"
check_inhibitor_holds shown
check_quiet

echo "== KWin ends"
kill "$kwin_pid"
check_watcher_end KWin

finish_checks "all idle checks on KWin passed"
