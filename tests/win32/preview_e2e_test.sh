#!/usr/bin/env bash
# The shell's preview under Wine, with a real host window of another process (preview_host.exe):
# what the preview shows and where, its end with the host window, a saver started meanwhile, and
# /p with a handle that is no window.
# Usage: preview_e2e_test.sh JACASSINE_SCR GRAMMAR PREVIEW_HOST SOURCE_DIR
source "$4/tests/support/e2e_lib.sh"
e2e_begin
cp "$3" "$work/preview_host.exe"
use_wine_program "$1" "$2"
cleanups+=("exec 5>&-")
printf '[Tirage]\r\nIntervalle=1000\r\n[Police]\r\ncouleur=65280\r\ntaille=20\r\nnom=Arial\r\n' >jacassine.ini
# The host's rectangle: 152x112 at 200,150.
host_area=152x112+200+150

# Each preview: the host reads commands on fd 5 and answers in host.out.
start_host() {
  rm -f host.in host.out
  mkfifo host.in
  wine ./preview_host.exe jacassine.scr "$1" <host.in >host.out 2>/dev/null &
  pids+=($!)
  exec 5>host.in
  wait_until 30 grep -q started host.out 2>/dev/null
}
stop_host() {
  echo quit >&5
  exec 5>&-
}
# The host's children, asked again until the preview's child is there (a busy machine starts it
# late): "CLASS STYLE WIDTHxHEIGHT" of the last listing, empty when none came within 30 s.
host_child() { child=; wait_until 30 _child_listed; }
_child_listed() {
  local listings
  listings=$(grep -c '^end' host.out || true)
  echo children >&5
  wait_until 5 _listed_after "$listings" || true
  child=$(tr -d '\r' <host.out | awk '/^child/ {c = $2 " " $3 " " $4 " " $5} /^end/ {last = c; c = ""} END {print last}')
  [ -n "$child" ]
}
_listed_after() { [ "$(grep -c '^end' host.out || true)" -gt "$1" ]; }
# Waits until the host says the preview ended or still runs after its window went.
host_told_end() { wait_until 10 grep -qE 'ended|running' host.out || true; }

echo "== /p <hwnd>: a child window of its own class filling the host; nothing drawn outside"
if ! start_host /p; then
  fail "the host did not start the preview"
else
  host_child || true
  sleep 1  # a sentence or two drawn
  # WS_CHILD | WS_VISIBLE is 0x50000000; no other style bit is asked for.
  [ "$child" = "Jacassine preview 50000000 152x112" ] && ok "child: $child" || fail "the host's children: [$child]"
  shot shot.png
  inside=$(histogram shot.png "$host_area")
  green_in=$(pixels green <<<"$inside")
  other_in=$(pixels other <<<"$inside")
  # Wine 8 shows nothing of a child window whose top-level window belongs to another process: it
  # paints child windows through their top-level window's surface, which lives in the host's
  # process, and gives the preview's device contexts no X drawable instead (WINEDEBUG=+x11drv
  # shows "SET_DRAWABLE ... drawable 0"). The drawing is checked in one process by the adapter
  # tests (hosted_window_test.cpp); where Wine shows it, it is checked here too.
  if [ "$green_in" -gt 0 ]; then
    [ "$other_in" = 0 ] && ok "inside the host: black and green only ($green_in green)" ||
      fail "$other_in pixels of other colours inside the host"
  else
    echo "note: Wine shows no pixel of the preview inside the host: $(tr '\n' ' ' <<<"$inside")"
  fi
  green_out=$(histogram_outside shot.png "$host_area" | pixels green)
  [ "$green_out" = 0 ] && ok "nothing drawn outside the host" || fail "$green_out green pixels outside"
  cp shot.png "${JACASSINE_E2E_SHOT:-/dev/null}" 2>/dev/null || true

  echo "== /S while the preview runs: the saver, not a recall"
  start_saver 640 512
  find_window Jacassine 30 1280x1024 >/dev/null && ok "/S shows the full-screen saver" ||
    fail "/S showed no saver while the preview runs"
  xdotool mousemove 900 900
  wait_end "$saver" 20 || fail "the saver did not end on a move"
  xdotool mousemove 640 512

  echo "== the host window destroyed: the preview ends"
  echo destroy >&5
  host_told_end
  ended=$(tr -d '\r' <host.out | awk '/^ended/ {print $2}')
  destroyed=$(tr -d '\r' <host.out | awk '/^destroyed/ {print $2}')
  # Within a second as a rule (the preview looks at its parent every 100 ms); the bound leaves
  # room for a busy machine, and the time is printed.
  if [ -n "$ended" ] && [ "$ended" -lt 3000 ]; then
    ok "the preview ended ${ended} ms after its host window was destroyed (DestroyWindow took ${destroyed} ms)"
  else
    fail "the preview after its host window: $(tail -n1 host.out)"
  fi
  stop_host
fi

echo "== /p:<hwnd> works too"
if ! start_host /p:; then
  fail "the host did not start the /p: preview"
else
  host_child && [ "${child% *}" = "Jacassine preview 50000000" ] && ok "/p:<hwnd> makes the child window" ||
    fail "/p:<hwnd> made no child: [$child]"
  echo destroy >&5
  host_told_end
  grep -q ended host.out && ok "and ends with it" || fail "/p: preview kept running"
  stop_host
fi

echo "== /p with a handle that is no window ends at once"
# The windows of the cases above gone first, so that what is seen after is this start's.
no_window() { [ -z "$(xdotool search --onlyvisible --name 'Jacassine' 2>/dev/null || true)" ]; }
wait_until 10 no_window || true
start=$(date +%s%N)
wine ./jacassine.scr /p 1234 >/dev/null 2>&1 || true
elapsed=$((($(date +%s%N) - start) / 1000000))
[ "$elapsed" -lt 10000 ] && ok "/p 1234 ended (${elapsed} ms, Wine's start included)" || fail "/p 1234 took ${elapsed} ms"
no_window && ok "nothing shown" ||
  fail "/p 1234 showed a window"

finish_checks "all preview checks passed"
