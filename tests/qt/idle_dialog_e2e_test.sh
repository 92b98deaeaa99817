#!/usr/bin/env bash
# The idle start from the real dialog (jacassine /C) on a virtual X display and a session bus of
# the test's own, for a copy of the program in a folder whose name has a blank, quotes, "$" and
# "%": turned on, OK writes the setting and the autostart entry and starts the watcher; the entry
# starts it as a desktop does (gio); a new number of minutes reaches the running watcher; turned
# off, the entry goes and the watcher ends. A malformed number of minutes in the file shows as 10.
# Usage: idle_dialog_e2e_test.sh JACASSINE GRAMMAR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

work=$(mktemp -d)
folder="$work/mes \"jeux\" \$HOME 100%"
dialog=
bus_pid=
# Every watcher of this program copy: they are detached, so not our children.
watchers() {
  local pid
  for pid in $(pgrep -x jacassine 2>/dev/null || true); do
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$folder/jacassine" ] &&
      tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q -- ' --idle $' && echo "$pid"
  done
  return 0
}
cleanup() {
  for pid in $(watchers) $dialog $bus_pid ${xvfb_pid:-}; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$folder"
cp "$1" "$folder/jacassine"
cp "$2" "$folder/jacassine.gra"
ini=$folder/jacassine.ini
# A malformed number of minutes, which the dialog shows as 10.
printf '; le mien\n[Tirage]\nIntervalle=300\n[Veille]\nactif=0\nminutes=dix\n' >"$ini"
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
entry=$XDG_CONFIG_HOME/autostart/jacassine-idle.desktop
unset QT_QPA_PLATFORM XSCREENSAVER_WINDOW DBUS_SESSION_BUS_ADDRESS
start_xvfb "$work/display"
# The server's own screen saver time, unlike any the watcher sets (Xvfb's default is 600 s).
xset s 123
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>/dev/null &
bus_pid=$!
for _ in $(seq 200); do [ -s "$work/bus" ] && break; sleep 0.05; done
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

# Waits up to 10 s for `$@` to hold.
within_10s() {
  for _ in $(seq 200); do "$@" && return 0; sleep 0.05; done
  return 1
}
one_watcher() { [ "$(watchers | wc -l)" = 1 ]; }
no_watcher() { [ -z "$(watchers)" ]; }
server_timeout() { xset q | awk '/timeout:/ {print $2}'; }
timeout_is() { [ "$(server_timeout)" = "$1" ]; }
idle_keys() { tr -d '\r' <"$ini" | sed -n '/^\[Veille\]/,/^\[/p' | grep '=' | tr '\n' ' '; }

# Opens the dialog, runs the keys `$@` from OK, the focus at the start, and waits for its end.
in_dialog() {
  "$folder/jacassine" /C 2>>"$work/dialog.err" &
  dialog=$!
  local win
  win=$(timeout 10 xdotool search --sync --onlyvisible --name '^Jacassine - configuration$' | head -n1) ||
    { fail "no dialog"; return 0; }
  xdotool windowfocus --sync "$win"
  [ -n "${shot:-}" ] && import -window root -depth 8 "$work/dialog.png"
  xdotool key --delay 50 "$@"
  if wait_end "$dialog" 10000 && [ "$status" = 0 ]; then
    dialog=
  else
    fail "the dialog did not end (status ${status:-running}): $(cat "$work/dialog.err")"
  fi
}
# Tab 4 times from OK reaches the check box, then the minutes field.
to_box="Tab Tab Tab Tab"
minutes_to() { echo "Tab ctrl+a $(echo "$1" | sed 's/./& /g')"; }

echo "== on: the setting (minutes=dix read as 10), the entry, the watcher"
shot=1 in_dialog $to_box space Return
[ "$(idle_keys)" = "actif=1 minutes=10 " ] && ok "OK saved the idle start: $(idle_keys)" ||
  fail "idle keys: [$(idle_keys)]"
grep -q '^; le mien$' "$ini" && grep -q '^Intervalle=300' "$ini" && ok "the rest of the file kept" ||
  fail "settings file: $(cat "$ini")"
# Whether its Exec runs this copy is for a real launcher to say, below.
grep -q '^Exec=.*--idle' "$entry" 2>/dev/null && grep -q '^Type=Application$' "$entry" &&
  ok "the autostart entry: $(grep '^Exec=' "$entry")" || fail "entry: $(cat "$entry" 2>&1)"
within_10s one_watcher && ok "the watcher runs: $(watchers)" || fail "watchers: [$(watchers)]"
within_10s timeout_is 600 && ok "it follows the 10 minutes" || fail "server's timeout $(server_timeout), not 600"

echo "== the entry starts it as a desktop does"
kill $(watchers)
within_10s no_watcher || fail "the watcher outlived SIGTERM"
gio launch "$entry" 2>>"$work/gio.err" || fail "gio launch: $(cat "$work/gio.err")"
within_10s one_watcher && ok "gio launch ran $(readlink "/proc/$(watchers)/exe") --idle" ||
  fail "no watcher from the entry: $(cat "$work/gio.err")"
from_entry=$(watchers)

echo "== minutes changed: followed; the dialog's new watcher ends at once"
# shellcheck disable=SC2046
in_dialog $to_box $(minutes_to 3) Return
within_10s timeout_is 180 && ok "the running watcher follows the 3 minutes" ||
  fail "server's timeout $(server_timeout), not 180"
# The dialog's own watcher exists once the dialog has ended (started detached, exec done); it is
# the second one, which ends at once.
only_the_first() { [ "$(watchers)" = "$from_entry" ]; }
within_10s only_the_first && ok "still one watcher, the same" || fail "watchers: [$(watchers)], not $from_entry"

echo "== off: the entry goes, the watcher ends"
in_dialog $to_box space Return
[ "$(idle_keys)" = "actif=0 minutes=3 " ] && ok "OK saved it off: $(idle_keys)" || fail "idle keys: [$(idle_keys)]"
[ ! -e "$entry" ] && ok "the autostart entry is gone" || fail "the entry is left"
within_10s no_watcher && ok "the watcher ended" || fail "watchers left: [$(watchers)]"

cp "$work/dialog.png" "${JACASSINE_E2E_SHOTS:-/nonexistent}/idle-dialog.png" 2>/dev/null || true
finish_checks "idle start from the dialog: all checks passed"
