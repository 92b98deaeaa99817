#!/usr/bin/env bash
# The Debian package as a user gets it: its file list, lintian and its desktop entry; then, in CI
# (CI=true) or when asked (JACASSINE_TEST_INSTALL=1) only, since it changes the machine's packages:
# installed with dpkg, the saver and the dialog run from /usr/bin with a scratch home on a display
# of the test's own, and purged.
# Usage: deb_test.sh PACKAGE.deb   (installing needs root or sudo for dpkg)
source "$(dirname "$0")/../support/e2e_lib.sh"
deb=$(realpath "$1")
e2e_begin

# 1. The file list.
expected="/usr/bin/jacassine
/usr/bin/jacassine-grammar
/usr/libexec/xscreensaver/jacassine
/usr/libexec/xsecurelock/saver_jacassine
/usr/share/applications/jacassine.desktop
/usr/share/applications/screensavers/jacassine.desktop
/usr/share/doc/jacassine/changelog.gz
/usr/share/doc/jacassine/copyright
/usr/share/icons/hicolor/48x48/apps/jacassine.png
/usr/share/jacassine/jacassine.gra
/usr/share/lintian/overrides/jacassine
/usr/share/man/man1/jacassine-grammar.1.gz
/usr/share/man/man1/jacassine.1.gz
/usr/share/xscreensaver/config/jacassine.xml"
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\.||' | sort)
[ "$files" = "$expected" ] && ok "file list" || fail "file list:
$(diff <(echo "$expected") <(echo "$files") || true)"
arch=$(dpkg-deb -f "$deb" Architecture)
[ "$arch" = amd64 ] && ok "architecture amd64" || fail "architecture $arch"

# 2. lintian: no error and no warning (informational tags are printed, not failed on).
changes=$(ls "$(dirname "$deb")"/*.changes 2>/dev/null | head -n1 || true)
if lintian --display-info --fail-on error,warning "${changes:-$deb}" >"$work/lintian.log" 2>&1; then
  ok "lintian: no error, no warning"
else
  fail "lintian"
fi
grep -v 'running with root privileges' "$work/lintian.log" || true

# 3. What the menu and xscreensaver read.
dpkg-deb -x "$deb" "$work/pkg"
desktop-file-validate "$work/pkg/usr/share/applications/jacassine.desktop" && ok "desktop entry valid" || fail "desktop-file-validate"
grep -qx 'Exec=jacassine /C' "$work/pkg/usr/share/applications/jacassine.desktop" && ok "desktop entry opens /C" || fail "desktop entry's Exec"
mate=$work/pkg/usr/share/applications/screensavers/jacassine.desktop
desktop-file-validate "$mate" && grep -qx 'Exec=/usr/libexec/xscreensaver/jacassine --root' "$mate" && grep -qx 'Categories=Screensaver;' "$mate" &&
  ok "MATE's saver description: valid, runs the xscreensaver module with --root" || fail "MATE's saver description"
xml=$work/pkg/usr/share/xscreensaver/config/jacassine.xml
if python3 - "$xml" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == "screensaver" and root.get("name") == "jacassine" and root.get("_label") == "Jacassine"
assert root.find("command").get("arg") == "--root"
assert "phrases françaises" in root.find("_description").text
PY
then ok "xscreensaver description: name, command, French description"; else fail "xscreensaver description"; fi

# 4. Installed on this machine. A jacassine package already there is the machine's own: it is
# left alone, and so are the checks that would replace it.
if [ "${CI:-}" != true ] && [ "${JACASSINE_TEST_INSTALL:-0}" != 1 ]; then
  echo "skip: the install test (dpkg -i, the installed programs, dpkg --purge) changes this machine's packages; run it with JACASSINE_TEST_INSTALL=1 (CI=true runs it)"
  finish_checks "all package checks passed but the install test"
  exit 0
fi
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo -n)
if dpkg-query -W -f='${Status}' jacassine 2>/dev/null | grep -q 'ok installed'; then
  echo "skip: a jacassine package is installed already ($(dpkg-query -W -f='${Version}' jacassine)); not replacing it"
  finish_checks "the package checks passed"
  exit 0
fi
if ! "${sudo[@]}" true 2>/dev/null; then
  echo "skip: installing needs root"
  finish_checks "the package checks passed"
  exit 0
fi

# The folders the package would make, as they are now, to see that the purge leaves them so.
dirs=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep '/$' | sed 's|^\.||; s|/$||' | grep . | sort)
absent_before=$(for d in $dirs; do if [ ! -e "$d" ]; then echo "$d"; fi; done)

installed=
cleanups+=('[ -z "$installed" ] || "${sudo[@]}" dpkg --purge jacassine')

if "${sudo[@]}" dpkg -i "$deb" >"$work/dpkg.log" 2>&1; then
  installed=1; ok "dpkg -i"
else
  cat "$work/dpkg.log"; fail "dpkg -i"; exit 1
fi
touch "$work/stamp"
sleep 1

use_display 1280x1024
export HOME=$work/home
mkdir -p "$HOME"
unset XDG_CONFIG_HOME XDG_DATA_DIRS QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
ini=$HOME/.config/jacassine/jacassine.ini

program=(/usr/bin/jacassine)
# Runs the installed saver until its first sentence replaces the caption it opens with; prints
# "PIXELS WIDTH" of the red (the default colour) in the sentence's shot, the width of the box
# around them.
run_saver() {
  local win
  start_saver 300 300
  win=$(find_window Jacassine) || { fail "no saver window"; return 0; }
  local shown=yes
  wait_first_sentence "$work/$1.png" 30 || shown=
  xdotool windowfocus --sync "$win" key a
  wait_end "$saver" 5 && [ "$status" = 0 ] || { fail "a key did not end the saver"; stop_saver; }
  if [ -z "$shown" ]; then
    echo "$1: no sentence replaced the caption within 30 s" >&2
    echo "0 0"
    return 0
  fi
  echo "$(red_pixels "$work/$1.png") $(convert "$work/$1.png" -fuzz 25% -fill black +opaque red -trim -format '%w' info: 2>/dev/null)"
}
# The check that run_saver $1 shows a sentence whose width passes the test $2 $3 (as -gt 80); $4
# says what that means.
check_sentence() {
  local pixels width
  read -r pixels width <<<"$(run_saver "$1")"
  if [ "$pixels" -gt 20 ] && [ "$width" "$2" "$3" ]; then ok "$4 ($pixels red pixels, ${width} px wide)"
  else fail "$4: $pixels red pixels, ${width} px wide"; fi
}

# The saver with the sample grammar and no settings file: red sentences.
check_sentence sample -gt 80 "the installed saver shows the sample's sentences"
[ ! -e "$HOME/.config" ] && ok "the saver wrote nothing" || fail "the saver wrote $(find "$HOME/.config")"

# The dialog from the desktop entry's command: Enter saves in the home's configuration folder.
if open_dialog; then
  xdotool windowfocus --sync "$dwin" key Return
  wait_end "$dialog" 5 && [ "$status" = 0 ] && ok "/C: Enter closes the dialog" || { fail "/C did not close"; kill "$dialog"; }
else
  fail "/C opened no dialog"; kill "$dialog"
fi
grep -q '^Intervalle=4000' "$ini" 2>/dev/null && grep -q '^nom=Arial' "$ini" &&
  ok "settings saved in ~/.config/jacassine/jacassine.ini" || fail "no settings in $ini: $(ls -R "$HOME")"

# A grammar of the user's own replaces the sample: its one-letter sentence is a narrow red box.
printf '[Phrase]\n "W"\n; fin\n' >"$HOME/.config/jacassine/jacassine.gra"
check_sentence user -lt 40 "the user's grammar replaces the sample"

# The tool and the manual pages.
/usr/bin/jacassine-grammar check /usr/share/jacassine/jacassine.gra >/dev/null && ok "jacassine-grammar check on the sample" || fail "jacassine-grammar check"
[ "$(/usr/bin/jacassine-grammar sample /usr/share/jacassine/jacassine.gra -n 3 | wc -l)" = 3 ] && ok "jacassine-grammar sample" || fail "jacassine-grammar sample"
for page in jacassine jacassine-grammar; do
  man -w "$page" >/dev/null 2>&1 && ok "man $page" || fail "no manual page $page"
done

# Nothing the package installed changed, and nothing was added beside it.
changed=$("${sudo[@]}" dpkg --verify jacassine 2>&1 || true)
newer=$(find /usr/bin /usr/share/jacassine /usr/libexec/xscreensaver /usr/libexec/xsecurelock -newer "$work/stamp" 2>/dev/null || true)
[ -z "$changed$newer" ] && ok "nothing under /usr changed" || fail "under /usr: $changed $newer"

[ -n "${JACASSINE_DEB_SHOTS:-}" ] && cp "$work"/*.png "$JACASSINE_DEB_SHOTS"/ 2>/dev/null

# 5. Purged: no file of the package and no folder it made remain.
if "${sudo[@]}" dpkg --purge jacassine >/dev/null 2>&1; then installed=; ok "dpkg --purge"; else fail "dpkg --purge"; fi
left=$(for f in $files $absent_before; do if [ -e "$f" ]; then echo "$f"; fi; done)
[ -z "$left" ] && ok "the purge leaves nothing behind" || fail "left after the purge: $left"
dpkg-query -W jacassine >/dev/null 2>&1 && fail "dpkg still knows jacassine" || true

finish_checks "all package checks passed"
