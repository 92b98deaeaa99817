#!/usr/bin/env bash
# Fails when a C++ file of the tree is not as clang-format (.clang-format at the top) writes it, and
# names each such file. The fix: clang-format -i on the files named.
set -euo pipefail
cd "$(dirname "$0")/.."

format=$(command -v clang-format || true)
if [ -z "$format" ]; then
  echo "check-format: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard -- '*.cpp' '*.hpp' '*.h'
  else
    find src tools tests fuzz bench -name '*.cpp' -o -name '*.hpp' -o -name '*.h'
  fi
}

unformatted=()
while IFS= read -r file; do
  [ -f "$file" ] || continue
  "$format" --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done < <(sources)

if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'check-format: not formatted: %s\n' "${unformatted[@]}" >&2
  echo "check-format: run clang-format -i on the files above" >&2
  exit 1
fi
echo "check-format: every C++ file is formatted"
