#!/usr/bin/env bash
# MATE's screen saver with the package's description of Jacassine
# (packaging/linux/jacassine-screensaver.desktop), on a virtual X display and a session bus of the
# test's own: mate-screensaver's activation runs it and its sentences show; the preferences list
# it and preview it. mate-screensaver runs only savers from the folders it knows, among them
# /usr/libexec/xscreensaver where the package puts its module: a private mount namespace puts the
# test's module there (the machine's folder is left alone). The daemon and the preferences run as
# nobody, as a desktop user would. Skipped (77) without mate-screensaver, or where no mount
# namespace can be made (not root).
# Usage: mate_e2e_test.sh JACASSINE GRAMMAR SOURCE_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
exe_src=$1
grammar_src=$2
source_dir=$3

command -v mate-screensaver >/dev/null || { echo "skip: mate-screensaver is not installed"; exit 77; }
if ! unshare --mount --propagation private true 2>/dev/null; then
  echo "skip: no mount namespace here (run as root)"
  exit 77
fi

work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The program with its grammar and settings (green sentences); the module that the package installs
# in /usr/libexec/xscreensaver, here starting this copy; the package's description in a data
# folder given first in XDG_DATA_DIRS; MATE's settings in a key file (no dconf here).
prog=$work/prog
mkdir -p "$prog" "$work/libexec" "$work/share/applications/screensavers" "$work/run" \
  "$work/home/.config/glib-2.0/settings"
cp "$exe_src" "$prog/jacassine"
cp "$grammar_src" "$prog/jacassine.gra"
printf '[Tirage]\nIntervalle=300\n[Police]\ncouleur=65280\ntaille=20\nnom=Arial\n' >"$prog/jacassine.ini"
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
chmod 700 "$work/run"
unset QT_QPA_PLATFORM XSCREENSAVER_WINDOW

start_xvfb "$work/display"

# $1 runs as nobody in a MATE session of its own (its bus, its settings), with the module's folder
# replaced by the test's.
in_mate_session() {
  unshare --mount --propagation private bash -c '
    mount --bind "$1" /usr/libexec/xscreensaver
    shift
    exec setpriv --reuid=65534 --regid=65534 --clear-groups "$@"' _ "$work/libexec" \
    env -i HOME="$work/home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$work/run" XDG_CURRENT_DESKTOP=MATE \
    XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_DIRS="$work/share:/usr/share" \
    GSETTINGS_BACKEND=keyfile PATH=/usr/bin:/bin dbus-run-session -- bash -c "$1"
}
# Waits up to 15 s for our program running with --root; prints its process id.
our_saver() {
  local p
  for _ in $(seq 300); do
    for p in /proc/[0-9]*; do
      [ "$(readlink "$p/exe" 2>/dev/null)" = "$prog/jacassine" ] &&
        tr '\0' ' ' <"$p/cmdline" | grep -q -- '--root' && { basename "$p"; return 0; }
    done
    sleep 0.05
  done
  return 1
}
# Waits up to 10 s for more than $1 green pixels on screen (the sentences' colour, smoothed at the
# preview's small size); prints the last count.
greens() {
  for _ in $(seq 20); do
    import -window root -depth 8 "$work/shot.png"
    green=$(convert "$work/shot.png" -format %c histogram:info:- |
      awk '/\( *0, *[0-9]+, *0\)/ && !/\( *0, *0, *0\)/ { s += $1 } END { print s + 0 }')
    [ "${green:-0}" -gt "$1" ] && break
    sleep 0.5
  done
  echo "${green:-0}"
}

echo "== mate-screensaver --activate runs Jacassine, and its sentences show"
in_mate_session '
  mate-screensaver --no-daemon --debug >"'"$work"'/daemon.log" 2>&1 &
  for _ in $(seq 300); do mate-screensaver-command --query >/dev/null 2>&1 && break; sleep 0.05; done
  mate-screensaver-command --activate
  read -r _ <"'"$work"'/go"
  mate-screensaver-command --deactivate
  sleep 1
  kill %1' >"$work/session.log" 2>&1 &
session=$!
pids+=("$session")
mkfifo "$work/go"
if saver=$(our_saver); then
  ok "the daemon runs $(tr '\0' ' ' <"/proc/$saver/cmdline")"
  tr '\0' '\n' <"/proc/$saver/environ" | grep -q '^XSCREENSAVER_WINDOW=' &&
    ok "with its window in XSCREENSAVER_WINDOW" || fail "no XSCREENSAVER_WINDOW"
  green=$(greens 50)
  [ "$green" -gt 50 ] && ok "sentences on screen ($green green pixels)" || fail "no sentence on screen (${green:-0})"
  cp "$work/shot.png" "${JACASSINE_E2E_SHOTS:-/nonexistent}/mate-activate.png" 2>/dev/null || true
else
  fail "the daemon did not run Jacassine: $(grep 'Setting command' "$work/daemon.log" || tail -n5 "$work/daemon.log")"
fi
echo >"$work/go"
if wait_end "$session" 20000; then ok "the daemon ended"; else fail "the daemon's session outlived the test"; fi
[ -n "${saver:-}" ] && for _ in $(seq 200); do alive "$saver" || break; sleep 0.05; done
[ -n "${saver:-}" ] && alive "$saver" && fail "Jacassine outlived the deactivation" || ok "deactivation ends it"

echo "== mate-screensaver-preferences lists Jacassine and previews it"
in_mate_session '
  mate-screensaver-preferences >"'"$work"'/prefs.log" 2>&1 &
  read -r _ <"'"$work"'/go"
  kill %1' >"$work/session.log" 2>&1 &
session=$!
pids+=("$session")
if saver=$(our_saver); then
  ok "the preferences run $(tr '\0' ' ' <"/proc/$saver/cmdline")"
  green=$(greens 50)
  [ "$green" -gt 50 ] && ok "its preview shows sentences ($green green pixels)" || fail "an empty preview (${green:-0})"
  cp "$work/shot.png" "${JACASSINE_E2E_SHOTS:-/nonexistent}/mate-preferences.png" 2>/dev/null || true
else
  fail "the preferences did not preview Jacassine: $(tail -n5 "$work/prefs.log")"
fi
echo >"$work/go"
wait_end "$session" 20000 || fail "the preferences' session outlived the test"

finish_checks "mate-screensaver: every check passed"
