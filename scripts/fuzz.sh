#!/usr/bin/env bash
# Builds the fuzz preset and runs every libFuzzer target, side by side, for SECONDS each (default
# 60). Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (targets: grammar elision ...)
# JACASSINE_FUZZ_FORK=N runs N worker processes per target (libFuzzer's -fork), for long runs.
# Each target's corpus grows in build/fuzz/corpus/<target>, seeded from fuzz/seeds/<target>, its
# kept crashers and, for grammars, data/ (build/fuzz/inputs/<target>.txt lists them); a crashing
# input is written to build/fuzz/artifacts/ and fails the script.
# Keep every crasher as a regression: copy it into fuzz/regressions/<target>/, which ctest replays.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
fork=${JACASSINE_FUZZ_FORK:-0}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JACASSINE_FUZZ_JOBS:-$(nproc)}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in build/fuzz/bin/*_fuzz; do targets+=("$(basename "$exe" _fuzz)"); done
fi

mkdir -p build/fuzz/artifacts build/fuzz/logs
pids=()
for t in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$t
  mkdir -p "$corpus"
  # The seeds' folders, as the fuzz build lists them (cmake/JacassineFuzzTargets.cmake).
  mapfile -t seeds <build/fuzz/inputs/"$t".txt
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix=build/fuzz/artifacts/"$t"-)
  [ -f fuzz/"$t".dict ] && options+=(-dict=fuzz/"$t".dict)
  [ "$fork" -gt 0 ] && options+=(-fork="$fork" -ignore_crashes=0)
  build/fuzz/bin/"$t"_fuzz "${options[@]}" "$corpus" "${seeds[@]}" >build/fuzz/logs/"$t".log 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then status=ok; else status=FAILED; failed=1; fi
  log=build/fuzz/logs/$t.log
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || true)
  [ -n "$execs" ] || execs=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#' || true)
  echo "fuzz $t: $status, ${execs:-?} executions in ${seconds} s (log: $log)"
  if [ "$status" = FAILED ]; then
    tail -n 40 "$log"
    ls build/fuzz/artifacts/"$t"-* 2>/dev/null || true
  fi
done
exit $failed
