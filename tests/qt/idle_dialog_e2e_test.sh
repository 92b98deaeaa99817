#!/usr/bin/env bash
# The idle start from the real dialog (jacassine /C) on a virtual X display and a session bus of
# the test's own, for a copy of the program in a folder whose name has a blank, quotes, "$" and
# "%": turned on, OK writes the setting and the autostart entry and starts the watcher; the entry
# starts it as a desktop does (gio); a new number of minutes reaches the running watcher; turned
# off, the entry goes and the watcher ends. A malformed number of minutes in the file shows as 10.
# Usage: idle_dialog_e2e_test.sh JACASSINE GRAMMAR
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e_lib.sh"
e2e_begin
folder="$work/mes \"jeux\" \$HOME 100%"
use_program "$1" "$2" "$folder"
ini=$folder/jacassine.ini
# A malformed number of minutes, which the dialog shows as 10.
printf '; le mien\n[Tirage]\nIntervalle=300\n[Veille]\nactif=0\nminutes=dix\n' >"$ini"
export XDG_CONFIG_HOME=$work/config
entry=$XDG_CONFIG_HOME/autostart/jacassine-idle.desktop
use_display 1024x768
# The server's own screen saver time, unlike any the watcher sets (Xvfb's default is 600 s).
xset s 123
use_session_bus

# Every watcher of this program copy: they are detached, so not our children; those left are
# stopped at the end.
watchers() { processes_running "${program[0]}" --idle; }
# shellcheck disable=SC2016
cleanups+=('kill $(watchers)')
one_watcher() { [ "$(watchers | wc -l)" = 1 ]; }
no_watcher() { [ -z "$(watchers)" ]; }
idle_keys() { tr -d '\r' <"$ini" | sed -n '/^\[Veille\]/,/^\[/p' | grep '=' | tr '\n' ' '; }

# Opens the dialog, runs the keys "$@" from OK, the focus at the start, and checks its end; with
# $keep set, a screenshot of it kept under that name.
in_dialog() {
  if ! open_dialog; then
    fail "no dialog: $(cat "$work/err")"
    kill "$dialog"
    return 0
  fi
  xdotool windowfocus --sync "$dwin"
  if [ -n "${keep:-}" ]; then
    shot "$work/shot.png"
    keep_shot "$keep"
  fi
  xdotool key --delay 50 "$@"
  check_end "$dialog" 10 "the dialog, keys $*"
  [ "$status" = 0 ] || echo "its stderr: $(cat "$work/err")"
}
# Tab 4 times from OK reaches the check box, then the minutes field.
to_box="Tab Tab Tab Tab"
minutes_to() { echo "Tab ctrl+a $(echo "$1" | sed 's/./& /g')"; }

echo "== on: the setting (minutes=dix read as 10), the entry, the watcher"
keep=idle-dialog.png in_dialog $to_box space Return
[ "$(idle_keys)" = "actif=1 minutes=10 " ] && ok "OK saved the idle start: $(idle_keys)" ||
  fail "idle keys: [$(idle_keys)]"
grep -q '^; le mien$' "$ini" && grep -q '^Intervalle=300' "$ini" && ok "the rest of the file kept" ||
  fail "settings file: $(cat "$ini")"
# Whether its Exec runs this copy is for a real launcher to say, below.
grep -q '^Exec=.*--idle' "$entry" 2>/dev/null && grep -q '^Type=Application$' "$entry" &&
  ok "the autostart entry: $(grep '^Exec=' "$entry")" || fail "entry: $(cat "$entry" 2>&1)"
wait_until 10 one_watcher && ok "the watcher runs: $(watchers)" || fail "watchers: [$(watchers)]"
wait_until 10 timeout_is 600 && ok "it follows the 10 minutes" || fail "server's timeout $(server_timeout), not 600"

echo "== the entry starts it as a desktop does"
# shellcheck disable=SC2046
kill $(watchers)
wait_until 10 no_watcher || fail "the watcher outlived SIGTERM"
gio launch "$entry" 2>"$work/gio.err" || fail "gio launch: $(cat "$work/gio.err")"
wait_until 10 one_watcher && ok "gio launch ran $(readlink "/proc/$(watchers)/exe") --idle" ||
  fail "no watcher from the entry: $(cat "$work/gio.err")"
from_entry=$(watchers)

echo "== minutes changed: followed; the dialog's new watcher ends at once"
# shellcheck disable=SC2046
in_dialog $to_box $(minutes_to 3) Return
wait_until 10 timeout_is 180 && ok "the running watcher follows the 3 minutes" ||
  fail "server's timeout $(server_timeout), not 180"
# The dialog's own watcher exists once the dialog has ended (started detached, exec done); it is
# the second one, which ends at once.
only_the_first() { [ "$(watchers)" = "$from_entry" ]; }
wait_until 10 only_the_first && ok "still one watcher, the same" || fail "watchers: [$(watchers)], not $from_entry"

echo "== off: the entry goes, the watcher ends"
in_dialog $to_box space Return
[ "$(idle_keys)" = "actif=0 minutes=3 " ] && ok "OK saved it off: $(idle_keys)" || fail "idle keys: [$(idle_keys)]"
[ ! -e "$entry" ] && ok "the autostart entry is gone" || fail "the entry is left"
wait_until 10 no_watcher && ok "the watcher ended" || fail "watchers left: [$(watchers)]"

finish_checks "idle start from the dialog: all checks passed"
