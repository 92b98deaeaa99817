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
# The first program under a new server starts Wine's own background processes, which keep its
# output open as long as the server lives; started here with no output to hold, they do not keep
# a test listing's pipe open (ctest would wait on it until its timeout).
wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
JACASSINE_CLEANUP+=("wineserver -k")
