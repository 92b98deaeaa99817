#!/usr/bin/env bash
# MATE's screen saver with the package's description of Jacassine
# (packaging/linux/jacassine-screensaver.desktop), on a virtual X display and a session bus of the
# test's own: mate-screensaver's activation runs it and its sentences show; the preferences list
# it and preview it. mate-screensaver runs only savers from the folders it knows, among them
# /usr/libexec/xscreensaver where the package puts its module: a private mount namespace puts the
# test's module there (the machine's folder is left alone). The daemon, the preferences and their
# bus run as nobody, as a desktop user's would. Skipped (77) without mate-screensaver, or where no
# mount namespace can be made (not root).
# Usage: mate_e2e_test.sh JACASSINE GRAMMAR SOURCE_DIR
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e_lib.sh"
source_dir=$3

command -v mate-screensaver >/dev/null || skip "mate-screensaver is not installed"
unshare --mount --propagation private true 2>/dev/null || skip "no mount namespace here (run as root)"
e2e_begin
# The program with its grammar and settings (green sentences); the module that the package installs
# in /usr/libexec/xscreensaver, here starting this copy; the package's description in a data
# folder given first in XDG_DATA_DIRS; MATE's settings in a key file (no dconf here).
use_program_for_others "$1" "$2"
printf '[Tirage]\nIntervalle=300\n[Police]\ncouleur=65280\ntaille=20\nnom=Arial\n' >"$prog/jacassine.ini"
mkdir -p "$work/libexec" "$work/share/applications/screensavers" "$work/home/.config/glib-2.0/settings"
printf '#!/bin/sh\nexec %s/jacassine "$@"\n' "$prog" >"$work/libexec/jacassine"
chmod 755 "$work/libexec/jacassine"
cp "$source_dir/packaging/linux/jacassine-screensaver.desktop" \
  "$work/share/applications/screensavers/jacassine.desktop"
cat >"$work/home/.config/glib-2.0/settings/keyfile" <<'KEYS'
[org/mate/screensaver]
mode='single'
themes=['screensavers-jacassine']
lock-enabled=false
idle-activation-enabled=false
KEYS
chown -R 65534:65534 "$work"
use_display 1024x768

# A command as nobody in the MATE session of the test's own (its settings, and its bus once it
# runs): "${as_mate[@]}" COMMAND, which execs COMMAND (a background start's $! is its own).
as_mate=(setpriv --reuid=65534 --regid=65534 --clear-groups env -i HOME="$work/home" DISPLAY="$DISPLAY"
  XDG_RUNTIME_DIR="$work/run" XDG_CURRENT_DESKTOP=MATE XDG_CONFIG_HOME="$work/home/.config"
  XDG_DATA_DIRS="$work/share:/usr/share" GSETTINGS_BACKEND=keyfile PATH=/usr/bin:/bin)
use_session_bus "${as_mate[@]}"
as_mate+=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")
# The same with the module's folder replaced by the test's, for what runs the savers.
with_module=(unshare --mount --propagation private bash -c
  'mount --bind "$1" /usr/libexec/xscreensaver && shift && exec "$@"' _ "$work/libexec" "${as_mate[@]}")
mate_command() { "${as_mate[@]}" mate-screensaver-command "$@" >>"$work/command.log" 2>&1; }
# Our program running with --root, waited for up to 15 s; its process id in $saver.
our_saver() { saver=$(find_process "$prog/jacassine" --root 15); }
# More than 50 green pixels on screen (the sentences' colour, smoothed at the preview's small size)
# in a new screenshot; the count in $green.
greens() {
  green=$(screen_histogram | pixels green)
  [ "$green" -gt 50 ]
}
# The checks on our program found running ($saver), started by $1: its command line, then its
# sentences on screen ($2 says where) within 10 s, that screenshot kept as $3.
check_saver() {
  ok "$1 runs $(tr '\0' ' ' <"/proc/$saver/cmdline")"
  wait_until 10 greens && ok "$2 shows sentences ($green green pixels)" || fail "no sentence in $2 ($green)"
  keep_shot "$3"
}

echo "== mate-screensaver --activate runs Jacassine, and its sentences show"
"${with_module[@]}" mate-screensaver --no-daemon --debug >"$work/daemon.log" 2>&1 &
daemon=$!
pids+=("$daemon")
wait_until 15 mate_command --query || fail "the daemon does not answer: $(tail -n5 "$work/daemon.log")"
mate_command --activate || fail "mate-screensaver-command --activate: $(tail -n5 "$work/command.log")"
if our_saver; then
  grep -qz '^XSCREENSAVER_WINDOW=' "/proc/$saver/environ" &&
    ok "with its window in XSCREENSAVER_WINDOW" || fail "no XSCREENSAVER_WINDOW"
  check_saver "the daemon" "the screen" mate-activate.png
else
  fail "the daemon did not run Jacassine: $(grep 'Setting command' "$work/daemon.log" || tail -n5 "$work/daemon.log")"
fi
mate_command --deactivate || fail "mate-screensaver-command --deactivate: $(tail -n5 "$work/command.log")"
if [ -n "$saver" ]; then
  wait_until 10 ended "$saver" && ok "deactivation ends it" || fail "Jacassine outlived the deactivation"
fi
kill "$daemon" 2>/dev/null || true
if wait_end "$daemon" 20; then ok "the daemon ended"; else fail "the daemon outlived the test"; fi

echo "== mate-screensaver-preferences lists Jacassine and previews it"
"${with_module[@]}" mate-screensaver-preferences >"$work/prefs.log" 2>&1 &
prefs=$!
pids+=("$prefs")
if our_saver; then
  check_saver "the preferences" "its preview" mate-preferences.png
else
  fail "the preferences did not preview Jacassine: $(tail -n5 "$work/prefs.log")"
fi
kill "$prefs" 2>/dev/null || true
wait_end "$prefs" 20 || fail "the preferences outlived the test"

finish_checks "mate-screensaver: every check passed"
