#!/usr/bin/env bash
# Fails when a file includes from a layer above its own, or from a front end other than its own.
# Reads the #include "..." lines of src/, tools/, tests/, fuzz/ and bench/; a name is looked up
# beside the including file first, then under src/ (the folder every library puts on the path).
# Toolkit headers (<windows.h>, <Q...>) count as their front end's: only the front end, its tests
# and the settings' Windows file code (the profile API) may include them.
set -euo pipefail
cd "$(dirname "$0")/.."

# What each layer of src/ may include, itself included.
declare -A allowed=(
  [platform]="platform"
  [generator]="generator"
  [settings]="settings"
  [app]="app platform generator"
  [display]="display app settings platform generator"
  [saver]="saver display app settings platform generator"
  [settings_dialog]="settings_dialog app settings platform generator"
  [hosted]="hosted display app settings platform generator"
  [startup]="startup hosted saver display settings_dialog app settings platform generator"
  [idle]="idle settings"
  [frontends/qt]="frontends/qt idle startup hosted saver display settings_dialog app settings platform generator"
  [frontends/win32]="frontends/win32 startup hosted saver display settings_dialog app settings platform generator"
)
core="idle startup hosted saver display settings_dialog app settings platform generator"

# The layer a file belongs to, from its path.
layer_of() {
  case "$1" in
    src/frontends/qt/*) echo frontends/qt ;;
    src/frontends/win32/*) echo frontends/win32 ;;
    src/*/*) local rest=${1#src/}; echo "${rest%%/*}" ;;
    tools/*) echo tools ;;
    tests/generator/*) echo test:generator ;;
    tests/settings/*) echo test:settings ;;
    tests/tools/*) echo test:tools ;;
    tests/qt/*) echo test:qt ;;
    tests/win32/*) echo test:win32 ;;
    tests/*) echo test:core ;;
    fuzz/*) echo fuzz ;;
    bench/*) echo bench ;;
    *) echo unknown ;;
  esac
}

# What a layer outside src/ may include.
allowed_for() {
  case "$1" in
    tools) echo "generator" ;;
    test:generator) echo "generator" ;;
    test:settings) echo "settings" ;;
    test:tools) echo "generator" ;;
    test:qt) echo "frontends/qt $core" ;;
    test:win32) echo "frontends/win32 $core" ;;
    test:core | fuzz) echo "$core" ;;
    bench) echo "generator" ;;
    *) echo "${allowed[$1]:-}" ;;
  esac
}

# Every include line as "file:line": from git when this is a work tree (untracked files too, build
# output left out), else from the folders themselves (a source tarball).
include_lines() {
  local pattern='^[[:space:]]*#[[:space:]]*include'
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git grep --untracked -I -E "$pattern" -- 'src/*.[ch]' 'src/*.[ch]pp' 'tools/*.[ch]pp' \
      'tests/*.[ch]pp' 'fuzz/*.[ch]pp' 'bench/*.[ch]pp'
  else
    grep -r -H -E "$pattern" --include='*.[ch]' --include='*.[ch]pp' src tools tests fuzz bench
  fi
}

failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}
# One pass over every include line: "file:line".
while IFS= read -r entry; do
  file=${entry%%:*}
  line=${entry#*:}
  if [[ $file != "${current:-}" ]]; then
    current=$file
    layer=$(layer_of "$file")
    permitted=" $(allowed_for "$layer") "
  fi
  if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
    name=${BASH_REMATCH[1]}
    # A neighbour of the file, or a name outside src/ (tests/support, the tool's own folders).
    [[ -e ${file%/*}/$name || ! -e src/$name || $name != */* ]] && continue
    target=${name%%/*}
    if [[ $target == frontends ]]; then
      target=${name#frontends/}
      target=frontends/${target%%/*}
    fi
    [[ $permitted == *" $target "* ]] || fail "$file: includes \"$name\" from $target, not below $layer"
  elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(windows\.h|commctrl\.h|commdlg\.h|Q[A-Za-z]*)\> ]]; then
    header=${BASH_REMATCH[1]}
    toolkit=frontends/win32
    [[ $header == Q* ]] && toolkit=frontends/qt
    case "$layer:$toolkit" in
      frontends/qt:frontends/qt | test:qt:frontends/qt) ;;
      frontends/win32:frontends/win32 | test:win32:frontends/win32) ;;
      # The settings' file code on Windows: the profile API and the atomic replace, and its tests.
      settings:frontends/win32 | test:settings:frontends/win32) ;;
      *) fail "$file: includes <$header>, which belongs to $toolkit" ;;
    esac
  fi
done < <(include_lines)

if ((failures > 0)); then
  echo "check-layers: $failures include(s) go up or across" >&2
  exit 1
fi
echo "check-layers: every include goes down"
