# Sourced: a Wine prefix made once and reused, one wineserver kept for the whole run (each test
# process then starts in a fraction of a second), and no Mono or Gecko installer prompts.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEPREFIX=${WINEPREFIX:-$HOME/.cache/jacassine/wine}
mkdir -p "$WINEPREFIX"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix $WINEPREFIX"
  wineboot -i </dev/null >/dev/null 2>&1 || true
  wineserver -w 2>/dev/null || true
fi
wineserver -p
# Start Wine's background services now, detached from any pipe: the first Wine process of a
# session starts them, they inherit its output, and a caller reading that output to its end (as
# CMake's test discovery does) would otherwise wait for them until it times out.
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
JACASSINE_CLEANUP+=("wineserver -k")
