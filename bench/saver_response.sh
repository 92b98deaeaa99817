#!/usr/bin/env bash
# How soon the Linux saver ends on a key while it shows the longest sentences a grammar can make:
# one alternative as big as the grammar file may be, and a 1 KB grammar whose rules double each
# other. Each runs on a virtual display of its own at one sentence a second for 6 s; then a key.
# Figures, not pass or fail. Usage: bench/saver_response.sh [JACASSINE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build/linux/bin/jacassine}
work=$(mktemp -d)
xvfb=
saver=
cleanup() {
  for pid in $saver $xvfb; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

unset WAYLAND_DISPLAY QT_QPA_PLATFORM
Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")" XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
cp "$exe" "$work/jacassine"
printf '[Tirage]\nIntervalle=1000\n' >"$work/jacassine.ini"

measure() {
  xdotool mousemove 300 300
  "$work/jacassine" /S &
  saver=$!
  sleep 6
  local cpu peak start took
  cpu=$(ps -o pcpu= -p "$saver" | tr -d ' ')
  peak=$(awk '/VmHWM/ {print int($2 / 1024)}' "/proc/$saver/status")
  start=$(date +%s%N)
  xdotool key a
  while kill -0 "$saver" 2>/dev/null; do sleep 0.01; done
  took=$((($(date +%s%N) - start) / 1000000))
  wait "$saver" 2>/dev/null || true
  saver=
  printf '%-58s %6s ms  cpu %5s%%  peak %5s MB\n' "$1" "$took" "$cpu" "$peak"
}

python3 - "$work/jacassine.gra" <<'EOF'
import sys
literal = b"x le/l' 'homme " * (((16 << 20) - 64) // 15)
open(sys.argv[1], "wb").write(b'[Phrase]\n "' + literal + b'"\n;')
EOF
measure "one alternative of 16 MB (the file's limit)"

{
  printf '[Phrase]\n [D0]\n'
  for i in $(seq 0 29); do printf '[D%d]\n [D%d]+[D%d]\n' "$i" $((i + 1)) $((i + 1)); done
  printf '[D30]\n "mot "\n;\n'
} >"$work/jacassine.gra"
measure "a 1 KB grammar of rules doubling each other"

cp "$root/data/jacassine.gra" "$work/jacassine.gra"
measure "the sample grammar"
