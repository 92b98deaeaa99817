#!/usr/bin/env bash
# Sentences per second of `jacassine-grammar sample -n N --raw` into /dev/null, finishing included,
# best of three runs. Usage: bench/sample_throughput.sh [TOOL] [GRAMMAR] [N]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=${1:-$root/build/linux/bin/jacassine-grammar}
grammar=${2:-$root/data/jacassine.gra}
n=${3:-1000000}
best=
for run in 1 2 3; do
  start=$(date +%s.%N)
  "$tool" sample "$grammar" -n "$n" --raw --seed "$run" > /dev/null
  end=$(date +%s.%N)
  best=$(echo "$start $end $best" | awk '{t = $2 - $1; if ($3 == "" || t < $3) print t; else print $3}')
done
echo "$n sentences from $grammar in $best s (best of 3): $(echo "$n $best" | awk '{printf "%.0f", $1 / $2}') sentences/s"
