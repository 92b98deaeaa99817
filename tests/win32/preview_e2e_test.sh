#!/usr/bin/env bash
# The shell's preview under Wine, with a real host window of another process (preview_host.exe):
# what the preview shows and where, its end with the host window, a saver started meanwhile, and
# /p with a handle that is no window.
# Usage: preview_e2e_test.sh JACASSINE_SCR GRAMMAR PREVIEW_HOST SOURCE_DIR
set -euo pipefail
scr=$1
grammar=$2
host_exe=$3
source_dir=$4

source "$source_dir/tests/win32/e2e_lib.sh"
cp "$host_exe" "$work/preview_host.exe"
printf '[Tirage]\r\nIntervalle=1000\r\n[Police]\r\ncouleur=65280\r\ntaille=20\r\nnom=Arial\r\n' >jacassine.ini
# The histogram of the screen, or of the host's rectangle (152x112 at 200,150) with "inside", or of
# everything but it with "outside".
histogram() {
  import -window root -depth 8 "$work/shot.png"
  case $1 in
    inside) convert "$work/shot.png" -crop 152x112+200+150 +repage -format %c histogram:info:- ;;
    outside) convert "$work/shot.png" -fill black -draw 'rectangle 200,150 351,261' -format %c histogram:info:- ;;
  esac
}
# Pixels of a histogram whose colour is green alone (any shade), and those with red or blue.
greens() { awk '/\( *0, *[0-9]+, *0\)/ && !/\( *0, *0, *0\)/ { s += $1 } END { print s + 0 }'; }
others() { awk '!/\( *0, *[0-9]+, *0\)/ { s += $1 } END { print s + 0 }'; }

# Each preview: the host reads commands on fd 5 and answers in host.out.
start_host() {
  rm -f host.in host.out
  mkfifo host.in
  wine ./preview_host.exe jacassine.scr "$1" <host.in >host.out 2>/dev/null &
  pids+=($!)
  exec 5>host.in
  for _ in $(seq 300); do grep -q started host.out 2>/dev/null && return 0; sleep 0.1; done
  return 1
}
# The host's children, asked again until the preview's child is there (a busy machine starts it
# late): "CLASS STYLE WIDTHxHEIGHT" of the last listing, empty when none came within 30 s.
host_child() {
  local listings
  for _ in $(seq 60); do
    listings=$(grep -c '^end' host.out || true)
    echo children >&5
    for _ in $(seq 50); do [ "$(grep -c '^end' host.out || true)" -gt "$listings" ] && break; sleep 0.1; done
    child=$(tr -d '\r' <host.out | awk '/^child/ {c = $2 " " $3 " " $4 " " $5} /^end/ {last = c; c = ""} END {print last}')
    [ -n "$child" ] && return 0
    sleep 0.5
  done
  return 1
}

echo "== /p <hwnd>: a child window of its own class filling the host; nothing drawn outside"
if start_host /p; then
  host_child || true
  sleep 1  # a sentence or two drawn
  # WS_CHILD | WS_VISIBLE is 0x50000000; no other style bit is asked for.
  [ "$child" = "Jacassine preview 50000000 152x112" ] && pass "child: $child" || fail "the host's children: [$child]"
  inside=$(histogram inside)
  green_in=$(greens <<<"$inside")
  other_in=$(others <<<"$inside")
  # Wine 8 shows nothing of a child window whose top-level window belongs to another process: it
  # paints child windows through their top-level window's surface, which lives in the host's
  # process, and gives the preview's device contexts no X drawable instead (WINEDEBUG=+x11drv
  # shows "SET_DRAWABLE ... drawable 0"). The drawing is checked in one process by the adapter
  # tests (hosted_window_test.cpp); where Wine shows it, it is checked here too.
  if [ "$green_in" -gt 0 ]; then
    [ "$other_in" = 0 ] && pass "inside the host: black and green only ($green_in green)" ||
      fail "$other_in pixels of other colours inside the host"
  else
    echo "note: Wine shows no pixel of the preview inside the host: $(tr '\n' ' ' <<<"$inside")"
  fi
  green_out=$(histogram outside | greens)
  [ "$green_out" = 0 ] && pass "nothing drawn outside the host" || fail "$green_out green pixels outside"
  cp shot.png "${JACASSINE_E2E_SHOT:-/dev/null}" 2>/dev/null || true

  echo "== /S while the preview runs: the saver, not a recall"
  xdotool mousemove 640 512
  wine ./jacassine.scr /S >/dev/null 2>&1 &
  saver=$!
  pids+=("$saver")
  shown=
  for _ in $(seq 300); do
    w=$(xdotool search --onlyvisible --name '^Jacassine$' 2>/dev/null | head -n1 || true)
    [ -n "$w" ] && [ "$(xdotool getwindowgeometry "$w" | awk '/Geometry/ {print $2}')" = 1280x1024 ] && { shown=1; break; }
    sleep 0.1
  done
  [ -n "$shown" ] && pass "/S shows the full-screen saver" || fail "/S showed no saver while the preview runs"
  xdotool mousemove 900 900
  ends_within "$saver" 20 || fail "the saver did not end on a move"
  xdotool mousemove 640 512

  echo "== the host window destroyed: the preview ends"
  echo destroy >&5
  for _ in $(seq 100); do grep -qE 'ended|running' host.out && break; sleep 0.1; done
  ended=$(tr -d '\r' <host.out | awk '/^ended/ {print $2}')
  destroyed=$(tr -d '\r' <host.out | awk '/^destroyed/ {print $2}')
  # Within a second as a rule (the preview looks at its parent every 100 ms); the bound leaves
  # room for a busy machine, and the time is printed.
  if [ -n "$ended" ] && [ "$ended" -lt 3000 ]; then
    pass "the preview ended ${ended} ms after its host window was destroyed (DestroyWindow took ${destroyed} ms)"
  else
    fail "the preview after its host window: $(tail -n1 host.out)"
  fi
  echo quit >&5
  exec 5>&-
else
  fail "the host did not start the preview"
fi

echo "== /p:<hwnd> works too"
if start_host /p:; then
  host_child && [ "${child% *}" = "Jacassine preview 50000000" ] && pass "/p:<hwnd> makes the child window" ||
    fail "/p:<hwnd> made no child: [$child]"
  echo destroy >&5
  for _ in $(seq 100); do grep -qE 'ended|running' host.out && break; sleep 0.1; done
  grep -q ended host.out && pass "and ends with it" || fail "/p: preview kept running"
  echo quit >&5
  exec 5>&-
else
  fail "the host did not start the /p: preview"
fi

echo "== /p with a handle that is no window ends at once"
# The windows of the cases above gone first, so that what is seen after is this start's.
for _ in $(seq 100); do
  [ -z "$(xdotool search --onlyvisible --name 'Jacassine' 2>/dev/null)" ] && break
  sleep 0.1
done
start=$(date +%s%N)
wine ./jacassine.scr /p 1234 >/dev/null 2>&1 || true
elapsed=$((($(date +%s%N) - start) / 1000000))
[ "$elapsed" -lt 10000 ] && pass "/p 1234 ended (${elapsed} ms, Wine's start included)" || fail "/p 1234 took ${elapsed} ms"
[ -z "$(xdotool search --onlyvisible --name 'Jacassine' 2>/dev/null)" ] && pass "nothing shown" ||
  fail "/p 1234 showed a window"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all preview checks passed"
