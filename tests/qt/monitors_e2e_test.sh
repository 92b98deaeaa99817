#!/usr/bin/env bash
# The Linux saver on two monitors side by side (1920x1080 primary, 1280x1024 to its right), as
# processes on a virtual X server of their own: both black, sentences on each and never cut at a
# monitor's edge, input over the second monitor, and a monitor removed or added while it runs.
# Usage: monitors_e2e_test.sh JACASSINE GRAMMAR SOURCE_DIR
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e_lib.sh"
e2e_begin "$1" "$2"
unset WAYLAND_DISPLAY
read -r DISPLAY display_pid < <("$3/scripts/xvfb-monitors.sh" 1920x1080 1280x1024)
pids+=("$display_pid")
export DISPLAY
second_monitor() { xrandr --setmonitor M1 1280/338x1024/270+1920+0 none >/dev/null; }

ms_since() { echo $((($(date +%s%N) - $1) / 1000000)); }

# The saver's windows ("Jacassine"), as "X,Y WxH" lines, sorted; unmapped ones too, so a window
# merely hidden would show. (Qt's 1x1 client leader window, never mapped, is left out.)
windows() {
  local id
  for id in $(xdotool search --name '^Jacassine$' 2>/dev/null); do
    xdotool getwindowgeometry "$id" 2>/dev/null |
      awk '/Position/ {p=$2} /Geometry/ && $2 != "1x1" {print p " " $2}'
  done | sort
}
# Waits up to 5 s until windows() prints $1; prints the ms since $start (now when unset).
wait_windows() {
  local since=${start:-$(date +%s%N)}
  wait_until 5 windows_are "$1" && ms_since "$since"
}
windows_are() { [ "$(windows)" = "$1" ]; }
both=$'0,0 1920x1080\n1920,0 1280x1024'
primary_only='0,0 1920x1080'

# Starts the saver with the pointer over the second monitor; waits for the windows $1.
start_over_second() {
  start_saver 2300 500
  wait_windows "$1" >/dev/null || fail "windows at the start: [$(windows)]"
}

# Where the green text is in shot $1: the bounding box on each monitor ("0x0..." when none), and
# the box of whatever lies outside both monitors (below the second). Only the sentences count: the
# caption the windows open with, in the default red, is blacked out first.
boxes() {
  convert "$1" -channel RB -evaluate set 0 +channel \( +clone -crop 1920x1080+0+0 +repage -format '%@ ' -write info: +delete \) \
    \( +clone -crop 1280x1024+1920+0 +repage -format '%@ ' -write info: +delete \) \
    -crop 1280x56+1920+1024 +repage -format '%@\n' info: 2>/dev/null
}
# A box "WxH+X+Y" that shows text, and whether it reaches the last column or row of a monitor of
# $2 x $3: a sentence across two monitors would be cut there.
# Takes $1 shots 150 ms apart, then reads them side by side (each takes ImageMagick a while);
# prints "I BOXES" for each shot I.
shots() {
  local i readers=()
  for i in $(seq "$1"); do xwd -root -silent >"$work/shot$i.xwd"; sleep 0.15; done
  for i in $(seq "$1"); do boxes "$work/shot$i.xwd" >"$work/shot$i.boxes" & readers+=($!); done
  wait "${readers[@]}"
  for i in $(seq "$1"); do echo "$i $(cat "$work/shot$i.boxes")"; done
  rm -f "$work"/shot*.xwd "$work"/shot*.boxes
}
has_text() { [[ $1 != 0x0* ]]; }
cut_at_edge() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$1"
  [ $((x + w)) -ge "$2" ] || [ $((y + h)) -ge "$3" ]
}

printf '[Tirage]\nIntervalle=100\n[Police]\ncouleur=65280\ntaille=20\nnom=Arial\n' >"$work/jacassine.ini"

# 1. Both monitors black, each with a window of its own; only black and green pixels.
start_over_second "$both"
ok "a window on each monitor: $(windows | tr '\n' ' ')"
sleep 0.5
shot "$work/monitors.png"
for crop in 1920x1080+0+0 1280x1024+1920+0; do
  histogram=$(histogram "$work/monitors.png" "$crop")
  black=$(pixels '#000000' <<<"$histogram")
  others=$(pixels other <<<"$histogram")
  size=${crop%%+*}
  if [ "$black" -gt $((${size%x*} * ${size#*x} * 9 / 10)) ] && [ "$others" = 0 ]; then
    ok "monitor $crop is black"
  else
    fail "monitor $crop: black=$black others=$others"
  fi
done

# 2. Over a run of sentences every 100 ms: some on each monitor, none cut at a monitor's edge,
# nothing outside the monitors.
# Shots in batches of 8 until both monitors were seen with text (4 batches at most).
first=0; second=0; shots=0
for batch in 1 2 3 4; do
  while read -r i m0 m1 outside; do
    has_text "$m0" && first=$((first + 1))
    has_text "$m1" && second=$((second + 1))
    if (has_text "$m0" && cut_at_edge "$m0" 1920 1080) || (has_text "$m1" && cut_at_edge "$m1" 1280 1024) ||
       has_text "$outside"; then
      fail "batch $batch, shot $i: text at an edge or outside the monitors ($m0 $m1 $outside)"
    fi
  done < <(shots 8)
  shots=$((shots + 8))
  [ "$first" -gt 0 ] && [ "$second" -gt 0 ] && break
done
[ "$first" -gt 0 ] && [ "$second" -gt 0 ] && ok "sentences on both monitors ($first and $second of $shots shots)" ||
  fail "sentences on the first monitor in $first shots, on the second in $second, of $shots"

# 3. Moves over the second monitor: 5 px keep it, 6 px end it.
xdotool mousemove 2305 505; sleep 0.2
xdotool mousemove 2295 495; sleep 0.2
alive "$saver" && ok "5 px moves over the second monitor keep the saver" || fail "a 5 px move ended the saver"
xdotool mousemove 2306 500
check_end "$saver" 5 "a 6 px move over the second monitor"
[ -z "$(windows)" ] && ok "no window left" || fail "windows left: [$(windows)]"

# 4. A key in the second monitor's window ends it.
start_over_second "$both"
xdotool windowfocus --sync "$(xdotool search --name '^Jacassine$' | while read -r id; do
  xdotool getwindowgeometry "$id" | grep -q 'Position: 1920,0' && echo "$id"; done | head -n1)"
xdotool key a
check_end "$saver" 5 "a key over the second monitor"

# 5. The second monitor removed while it runs: its window closes, the sentences stay on the first,
# and input still ends the saver.
start_over_second "$both"
start=$(date +%s%N)
xrandr --delmonitor M1 >/dev/null
if took=$(wait_windows "$primary_only"); then ok "monitor removed: its window closed $took ms after xrandr started"; else fail "after removal: [$(windows)]"; fi
unset start
sleep 0.3
while read -r i m0 m1 outside; do
  if has_text "$m1" || has_text "$outside" || (has_text "$m0" && cut_at_edge "$m0" 1920 1080); then
    fail "after removal, shot $i: $m0 $m1 $outside"
  fi
done < <(shots 4)
alive "$saver" && ok "the saver runs on, sentences on the first monitor only" || fail "the saver ended when the monitor went"
# The virtual screen keeps its size: the pointer is brought back onto the remaining monitor, as a
# real server would keep it there.
xdotool mousemove 1000 500
check_end "$saver" 5 "a 6 px move after the removal"

# 6. A monitor added while it runs gets its window, and sentences come to it.
start_over_second "$primary_only"
start=$(date +%s%N)
second_monitor
if took=$(wait_windows "$both"); then ok "monitor added: its window opened $took ms after xrandr started"; else fail "after adding: [$(windows)]"; fi
unset start
seen=
for _ in $(seq 10); do
  xwd -root -silent >"$work/added.xwd"
  read -r _ m1 _ <<<"$(boxes "$work/added.xwd")"
  has_text "$m1" && { seen=1; break; }
  sleep 0.1
done
[ -n "$seen" ] && ok "sentences on the added monitor" || fail "no sentence on the added monitor"
alive "$saver" && ok "the saver runs on" || fail "the saver ended when a monitor came"
xdotool mousemove 2306 500
check_end "$saver" 5 "a move after the monitor came"

# 7. Sharp on each: with the second monitor at scale 2, Qt draws its window at that device pixel
# ratio, so the same one-word sentence is twice as tall in pixels there.
printf '[Phrase]\n "Hé"\n;\n' >"$work/jacassine.gra"
QT_SCREEN_SCALE_FACTORS='M0=1;M1=2' start_saver 2300 500
wait_windows "$both" >/dev/null || fail "scaled: windows [$(windows)]"
h0=; h1=
for batch in 1 2 3; do
  while read -r _ m0 m1 _; do
    has_text "$m0" && { IFS='x+' read -r _ h0 _ _ <<<"$m0"; }
    has_text "$m1" && { IFS='x+' read -r _ h1 _ _ <<<"$m1"; }
  done < <(shots 8)
  [ -n "$h0" ] && [ -n "$h1" ] && break
done
if [ -n "$h0" ] && [ -n "$h1" ] && [ $((h1 * 10)) -ge $((h0 * 18)) ] && [ $((h1 * 10)) -le $((h0 * 22)) ]; then
  ok "at scale 2 the text is ${h1} px high against ${h0} px at scale 1"
else
  fail "text heights at scale 1 and 2: [${h0}] [${h1}]"
fi
stop_saver

[ -n "${JACASSINE_E2E_SHOTS:-}" ] && cp "$work"/*.png "$JACASSINE_E2E_SHOTS"/ 2>/dev/null
finish_checks "all multi-monitor checks passed"
