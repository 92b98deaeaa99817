# Sourced: a Wine prefix made once and reused, one wineserver kept for the whole run (each test
# process then starts in a fraction of a second), and no Mono or Gecko installer prompts.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEPREFIX=${WINEPREFIX:-$HOME/.cache/jacassine/wine}
mkdir -p "$WINEPREFIX"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix $WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
fi
wineserver -w 2>/dev/null || true
wineserver -p
# The first Wine process of a server starts Wine's own services, which inherit its output; start
# them here, on /dev/null, or a build or ctest that reads a test's output waits on them until its
# timeout.
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
JACASSINE_CLEANUP+=("wineserver -k")
