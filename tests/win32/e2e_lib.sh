# Sourced by the Win32 end-to-end tests, with $scr, $grammar and $source_dir set: a scratch folder
# holding the saver and the grammar (the current folder from then on), a display of its own kept
# across clients (-noreset, so the pointer stays where it was put), the Wine environment, and the
# checks' counters. What a test starts goes into `pids`, stopped on exit.
work=$(mktemp -d)
pids=()
cleanup() {
  exec 5>&- 2>/dev/null || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
if [ -z "${WINEPREFIX:-}" ]; then
  JACASSINE_CLEANUP=()
  source "$source_dir/scripts/wine-env.sh"
fi
export WINEDEBUG=-all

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
