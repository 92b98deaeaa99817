#!/usr/bin/env bash
# The Windows zip as a user unpacks it: the saver, the sample grammar and the grammar authors' tool,
# nothing else, and the tool works from there under Wine.
# Usage: zip_test.sh ZIP, with a Wine prefix and wineserver ready (scripts/wine-env.sh).
set -euo pipefail
zip=$1
: "${WINEPREFIX:?a Wine prefix: source scripts/wine-env.sh first}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

unzip -q "$zip" -d "$work"
listed=$(cd "$work" && find . -type f -printf '%P\n' | sort | tr '\n' ' ')
[ "$listed" = "jacassine-grammar.exe jacassine.gra jacassine.scr " ] || fail "the zip holds: $listed"
sentence=$(cd "$work" && timeout 120 wine jacassine-grammar.exe sample jacassine.gra --seed 1 \
  </dev/null 2>"$work/errors" | tr -d '\r') || fail "jacassine-grammar.exe sample failed: $(head -n3 "$work/errors")"
[[ "$sentence" =~ [[:alpha:]]{3} && "$sentence" != *jacassine-grammar:* ]] || fail "jacassine-grammar.exe gave no sentence: $sentence"
[ "$failures" -eq 0 ] || exit 1
echo "ok: the zip holds the saver, the grammar and the tool, which gives: $sentence"
