# Sourced: what the Windows tests run in. A virtual display of the tests' own (xvfb.sh), the Wine
# prefix (wine-prefix.sh), and one wineserver kept for the whole session (each test process then
# starts in a fraction of a second), started on that display: Wine takes the screen's size from the
# display its wineserver started on, so a server left from an earlier session, on another display,
# is ended first.
# The tests that open windows run on Wine desktops, one test at a time on each and several side by
# side (ctest hands them out as the resource "wine_desktop" of cmake/wine-desktops.json): each
# desktop is an X display, a copy of the prefix and a wineserver of its own, so that no test takes
# another's foreground, pointer or saver window. JACASSINE_WINE_DESKTOP_<id> holds "DISPLAY PREFIX".
_wine_env_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$_wine_env_dir/xvfb.sh"
source "$_wine_env_dir/wine-prefix.sh"
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
wineserver -p
# Start Wine's background services now, detached from any pipe: the first Wine process of a
# session starts them, they inherit its output, and a caller reading that output to its end would
# otherwise wait for them.
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
JACASSINE_CLEANUP+=("wineserver -k")

_wine_desktops=$(mktemp -d "${TMPDIR:-/tmp}/jacassine-wine-desktops.XXXXXX")
_wine_desktop_starts=()
for _id in $(grep -o '"id": *"[0-9]*"' "$_wine_env_dir/../cmake/wine-desktops.json" | grep -o '[0-9]*'); do
  mkdir "$_wine_desktops/$_id" "$_wine_desktops/$_id/prefix"
  start_display 1280x1024 || { echo "wine-env.sh: no display for Wine desktop $_id" >&2; return 1 2>/dev/null || exit 1; }
  JACASSINE_CLEANUP+=("kill $display_pid")
  wine_prefix_copy "$_wine_desktops/$_id/prefix"
  JACASSINE_CLEANUP+=("env WINEPREFIX=$_wine_desktops/$_id/prefix wineserver -k")
  JACASSINE_CLEANUP+=("wine_prefix_copy_remove $_wine_desktops/$_id/prefix")
  export "JACASSINE_WINE_DESKTOP_$_id=$display $_wine_desktops/$_id/prefix"
  # Each desktop's server and services started side by side.
  (export DISPLAY=$display WINEPREFIX=$_wine_desktops/$_id/prefix
   wineserver -p && wine cmd /c exit </dev/null >/dev/null 2>&1) &
  _wine_desktop_starts+=($!)
done
JACASSINE_CLEANUP+=("rm -rf $_wine_desktops")
wait "${_wine_desktop_starts[@]}" || { echo "wine-env.sh: a Wine desktop did not start" >&2; return 1 2>/dev/null || exit 1; }
