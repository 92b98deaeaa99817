# Sourced by the Win32 end-to-end tests, with $scr, $grammar and $source_dir set: a scratch folder
# holding the saver and the grammar (the current folder from then on), a display of its own kept
# across clients (-noreset, so the pointer stays where it was put), a Wine prefix and wineserver of
# its own started on that display (Wine takes the screen's size from the display its server started
# on, and a shared server would let one test's saver answer another's second start), and the
# checks' counters. What a test starts goes into `pids`, stopped on exit. A step that fails says so.
work=$(mktemp -d)
pids=()
cleanup() {
  exec 5>&- 2>/dev/null || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  [ -d "$work/prefix" ] && WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
  [ -e "$work/prefix" ] && wine_prefix_copy_remove "$work/prefix" || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
source "$source_dir/tests/support/failed_step.sh"

unset WAYLAND_DISPLAY
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb gave no display within 10 s"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

source "$source_dir/scripts/wine-prefix.sh"
mkdir "$work/prefix"
wine_prefix_copy "$work/prefix" || { echo "FAIL: no Wine prefix copied from $WINEPREFIX"; exit 1; }
export WINEPREFIX=$work/prefix WINEDEBUG=-all
wineserver -p
# Its services started before the first check, detached from any pipe.
wine cmd /c exit </dev/null >/dev/null 2>&1 || { echo "FAIL: Wine does not start in $WINEPREFIX"; exit 1; }

cp "$scr" "$work/jacassine.scr"
cp "$grammar" "$work/jacassine.gra"
cd "$work"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
alive() { [ -e "/proc/$1" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }
# Waits up to $2 seconds for process $1 to end.
ends_within() {
  for _ in $(seq $(($2 * 10))); do alive "$1" || return 0; sleep 0.1; done
  return 1
}
