#!/usr/bin/env bash
# Runs one Windows test program under Wine: ctest's emulator in the cross build. Only on the tests'
# own display (scripts/wine-env.sh), never on the user's. The program's output goes through files,
# so Wine's background services, which inherit it, hold no pipe of ctest's open. Every test
# program prints something (GoogleTest its banner or its list), so a run that fails with no output
# at all is a start Wine lost: it is started once more, and its log says so.
# A test given a Wine desktop by ctest (the resource wine_desktop) runs on that desktop's display
# and wineserver; the others on the session's.
# Usage: wine-test-run.sh PROGRAM.exe [ARGUMENTS...]
set -uo pipefail
if [ -n "${CTEST_RESOURCE_GROUP_0_WINE_DESKTOP:-}" ]; then
  desktop=${CTEST_RESOURCE_GROUP_0_WINE_DESKTOP#id:}
  desktop=JACASSINE_WINE_DESKTOP_${desktop%%,*}
  [ -n "${!desktop:-}" ] || { echo "wine-test-run.sh: no $desktop; run 'source scripts/wine-env.sh' first" >&2; exit 1; }
  read -r JACASSINE_TEST_DISPLAY WINEPREFIX <<<"${!desktop}"
  export DISPLAY=$JACASSINE_TEST_DISPLAY WINEPREFIX
fi
if [ -z "${JACASSINE_TEST_DISPLAY:-}" ] || [ "${DISPLAY:-}" != "$JACASSINE_TEST_DISPLAY" ] ||
   [ -z "${WINEPREFIX:-}" ]; then
  echo "wine-test-run.sh: no Wine session of the tests' own; run 'source scripts/wine-env.sh' first" >&2
  exit 1
fi
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
note=
for attempt in 1 2; do
  wine "$@" </dev/null >"$out" 2>"$err"
  status=$?
  if [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ] || [ "$attempt" = 2 ]; then break; fi
  note="wine-test-run.sh: $(basename "$1") ended with status $status and no output (Wine lost the start); started again"
done
[ -n "$note" ] && echo "$note"
cat "$out"
cat "$err" >&2
exit "$status"
