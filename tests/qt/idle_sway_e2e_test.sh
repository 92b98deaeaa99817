#!/usr/bin/env bash
# The idle watcher (jacassine --idle) on a headless sway of the test's own, which offers KDE's
# org_kde_kwin_idle (not ext-idle-notify-v1) and zwp_idle_inhibit_manager_v1: the saver started
# after the idle time, ended by a key, started again after the next idle time and ended by a move;
# a window that inhibits idle (through the protocol, or sway's inhibit_idle command) keeps it away
# until the inhibitor goes; sway's end ends the watcher. sway runs no client as root: everything
# runs as nobody, with a session bus of its own.
# Usage: idle_sway_e2e_test.sh JACASSINE GRAMMAR WL_IDLE_INHIBITOR
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e_lib.sh"

command -v sway >/dev/null || skip "sway is not installed (scripts/install-deps.sh installs it, with grim and wtype)"
e2e_begin
use_idle_sway "$1" "$2"
move() {
  pointer rel "$1" 0
  since=$(now_ms)
}

echo "== started after the idle time, ended by a key, again after the next, ended by a move"
move 20
start_watcher 1
check_saver_after "the last input" 1 output_covered HEADLESS-1
as_nobody wtype -k a
since=$(now_ms)
wait_until 10 no_saver && ok "a key ends it" || fail "the saver runs on after a key"
check_saver_after "the key" 1 output_covered HEADLESS-1
move 20
wait_until 10 no_saver && ok "a move ends it" || fail "the saver runs on after a move"

echo "== a window that inhibits idle keeps it away, through the protocol or sway's command"
start_inhibitor "$3"
# The saver that came meanwhile ends at a move, then the inhibitor holds.
move 20
wait_until 10 no_saver || fail "the saver runs on after a move"
check_inhibitor_holds output_covered HEADLESS-1
as_nobody swaymsg "[pid=$inhibitor] inhibit_idle open" >/dev/null || fail "swaymsg inhibit_idle open"
move 20
wait_until 10 no_saver || fail "the saver runs on after a move"
stays_away 4 && ok "no saver for 4 s under sway's inhibit_idle" || fail "a saver under inhibit_idle"
as_nobody swaymsg "[pid=$inhibitor] inhibit_idle none" >/dev/null || fail "swaymsg inhibit_idle none"
since=$(now_ms)
wait_saver 15 output_covered HEADLESS-1 && ok "the saver once inhibit_idle is none" || fail "no saver after inhibit_idle none"
check_quiet

echo "== sway ends"
kill "$sway_pid"
check_watcher_end sway

finish_checks "all idle checks on sway passed"
