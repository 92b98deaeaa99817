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
# Start the prefix's own services now, with no pipe to inherit: started by the first test process
# instead, they would keep its output pipe open and stall whoever waits on it (test discovery).
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
JACASSINE_CLEANUP+=("wineserver -k")
