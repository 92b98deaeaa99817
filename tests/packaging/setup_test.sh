#!/usr/bin/env bash
# The Windows setup program under Wine, in a Wine prefix of its own (a new user's profile): a
# silent install, its files and registry values, the installed saver and dialog, then a silent
# uninstall that leaves nothing of ours; and an uninstall that keeps another screen saver chosen
# since.
# Usage: setup_test.sh jacassine-VERSION-setup.exe   (needs a display or Xvfb)
source "$(dirname "$0")/../support/e2e_lib.sh"
setup=$(realpath "$1")
# The version its name carries, as the release target names it.
version=${setup##*/jacassine-}
version=${version%-setup.exe}
here=$(cd "$(dirname "$0")" && pwd)

e2e_begin
# A new user's profile: a copy of the tests' fresh prefix.
use_wine_desktop

desktop='HKCU\Control Panel\Desktop'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Jacassine'
# The data of value $2 of key $1, or nothing when there is no such value.
reg_value() {
  { wine reg query "$1" /v "$2" 2>/dev/null || true; } | tr -d '\r' |
    awk -v v="$2" '$1 == v { sub(/^[ \t]*[^ \t]+[ \t]+REG_[A-Z_]+[ \t]+/, ""); print }'
}
has_key() { wine reg query "$1" >/dev/null 2>&1; }
# Runs $@ under Wine with a time limit, its output dropped.
run() { timeout 60 wine "$@" </dev/null >/dev/null 2>&1; }

local_appdata=$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
install_win="$local_appdata\\Programs\\Jacassine"
install_dir=$(winepath -u "$install_win" 2>/dev/null)
# A timeout of the user's own, which the install must leave as it is.
wine reg add "$desktop" /v ScreenSaveTimeOut /d 600 /f >/dev/null 2>&1
timeout_before=$(reg_value "$desktop" ScreenSaveTimeOut)

# 1. A silent install: the files, the screen saver setting, the Uninstall entry.
run "$setup" /S && ok "silent install ends with status 0" || fail "silent install failed"
files=$(ls "$install_dir" 2>/dev/null | sort | tr '\n' ' ')
[ "$files" = "desinstaller.exe jacassine.gra jacassine.scr " ] && ok "files in $install_win: $files" ||
  fail "files in $install_dir: [$files]"
cmp -s "$here/../../data/jacassine.gra" "$install_dir/jacassine.gra" && ok "the sample grammar" || fail "jacassine.gra differs"

[ "$(reg_value "$desktop" SCRNSAVE.EXE)" = "$install_win\\jacassine.scr" ] && ok "SCRNSAVE.EXE = $install_win\\jacassine.scr" ||
  fail "SCRNSAVE.EXE = [$(reg_value "$desktop" SCRNSAVE.EXE)]"
[ "$(reg_value "$desktop" ScreenSaveActive)" = 1 ] && ok "ScreenSaveActive = 1" || fail "ScreenSaveActive = [$(reg_value "$desktop" ScreenSaveActive)]"
[ "$(reg_value "$desktop" ScreenSaveTimeOut)" = "$timeout_before" ] && ok "the timeout left as it was ([$timeout_before])" ||
  fail "ScreenSaveTimeOut changed to [$(reg_value "$desktop" ScreenSaveTimeOut)]"
entry=$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r' || true)
for expected in "DisplayName REG_SZ Jacassine" "DisplayVersion REG_SZ $version" \
    "DisplayIcon REG_SZ $install_win\\jacassine.scr,0" \
    "UninstallString REG_SZ \"$install_win\\desinstaller.exe\"" \
    "QuietUninstallString REG_SZ \"$install_win\\desinstaller.exe\" /S"; do
  awk '{$1 = $1; print}' <<<"$entry" | grep -qxF "$expected" && ok "Uninstall entry: $expected" || fail "Uninstall entry lacks [$expected]"
done
size=$(reg_value "$uninstall_key" EstimatedSize)
[ $((size)) -gt 100 ] && ok "Uninstall entry: EstimatedSize $((size)) KB" || fail "EstimatedSize [$size]"
grep -q Publisher <<<"$entry" && fail "a Publisher value" || true

# 2. The installed saver shows sentences; its dialog's Enter writes jacassine.ini beside it.
program=(wine "$install_win\\jacassine.scr")
start_saver 640 512
win=$(find_window Jacassine 15) || fail "no saver window"
# The first sentence replaces the caption the window opens with, after the 4 s interval.
wait_first_sentence "$work/saver.png" 15 && ok "the installed saver shows a sentence ($(red_pixels "$work/saver.png") red pixels)" ||
  fail "no sentence shown"
xdotool windowfocus --sync "$win" key a 2>/dev/null || true
wait_end "$saver" 5 || fail "a key did not end the saver"
[ ! -e "$install_dir/jacassine.ini" ] && ok "the saver wrote nothing" || fail "the saver wrote jacassine.ini"

open_dialog || fail "/C opened no dialog"
xdotool windowfocus --sync "$dwin" key Return 2>/dev/null || true
wait_end "$dialog" 5 || fail "Enter did not close the dialog"
tr -d '\r' <"$install_dir/jacassine.ini" 2>/dev/null | grep -qx 'Intervalle=4000' &&
  ok "/C + Enter wrote jacassine.ini in $install_win" || fail "no jacassine.ini in $install_dir"
[ -n "${JACASSINE_SETUP_SHOTS:-}" ] && cp "$work"/*.png "$JACASSINE_SETUP_SHOTS"/ 2>/dev/null

# The uninstaller starts a copy of itself and ends; the copy does the work.
uninstall_silently() {
  run "$install_dir/desinstaller.exe" /S || fail "silent uninstall failed"
  wait_until 20 test ! -e "$install_dir" || true
}

# 3. A silent uninstall: no file, folder or key of ours.
uninstall_silently
[ ! -e "$install_dir" ] && ok "the folder is gone" || fail "left in $install_dir: $(ls -A "$install_dir")"
has_key "$uninstall_key" && fail "the Uninstall entry is left" || ok "the Uninstall entry is gone"
[ -z "$(reg_value "$desktop" SCRNSAVE.EXE)" ] && ok "SCRNSAVE.EXE is gone" || fail "SCRNSAVE.EXE left: $(reg_value "$desktop" SCRNSAVE.EXE)"

# 4. Another screen saver chosen after the install stays chosen after the uninstall.
run "$setup" /S
other='C:\windows\system32\autre.scr'
wine reg add "$desktop" /v SCRNSAVE.EXE /d "$other" /f >/dev/null 2>&1
uninstall_silently
[ "$(reg_value "$desktop" SCRNSAVE.EXE)" = "$other" ] && ok "another saver's SCRNSAVE.EXE is kept" ||
  fail "SCRNSAVE.EXE after uninstalling: [$(reg_value "$desktop" SCRNSAVE.EXE)]"
[ ! -e "$install_dir" ] && ! has_key "$uninstall_key" && ok "uninstalled again" || fail "second uninstall left files or keys"

finish_checks "all setup checks passed"
