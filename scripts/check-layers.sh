#!/usr/bin/env bash
# Fails when a file includes from a layer its layer's library does not link (directly or through
# the layers it links), which catches an include that goes up a layer or across to the other front
# end, and when the links make a circle.
# Reads the #include "..." lines of src/, tools/, tests/, fuzz/ and bench/; a name is looked up
# beside the including file first, then under src/ (the folder every library puts on the path).
# Toolkit headers (<windows.h>, <Q...>) count as their front end's: only the front end, its tests
# and the settings' Windows file code (the profile API) may include them.
set -euo pipefail
cd "$(dirname "$0")/.."

failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}

# The rule is the layers' link graph: each folder of src/ is a layer whose CMakeLists.txt links the
# layers right below it, and a layer may include what its links reach. Read from those files: the
# folder of every target they define, and the targets each folder links.
declare -A target_folder links
shopt -s nullglob
for list in src/*/CMakeLists.txt src/frontends/*/CMakeLists.txt; do
  folder=${list#src/}
  folder=${folder%/CMakeLists.txt}
  text=$(sed 's/#.*//' "$list" | tr '\n' ' ')
  for target in $(grep -oE 'add_(library|executable)\( *[A-Za-z0-9_-]+' <<<"$text" | sed -E 's/.*\( *//'); do
    target_folder[$target]=$folder
  done
  links[$folder]=$(grep -oE 'target_link_libraries\([^)]*\)' <<<"$text" | grep -oE 'jacassine_[A-Za-z0-9_]+' || true)
done
shopt -u nullglob

# below[folder]: " the layers it reaches, itself included ", each computed once; a circle fails.
declare -A below
visiting=" "
reach() {
  local folder=$1 target next layer all
  [[ -n ${below[$folder]:-} ]] && return
  if [[ $visiting == *" $folder "* ]]; then
    fail "check-layers: $folder links back to itself:$visiting"
    below[$folder]=" $folder "
    return
  fi
  visiting+="$folder "
  all=" $folder "
  for target in ${links[$folder]}; do
    next=${target_folder[$target]:-}
    [[ -z $next || $next == "$folder" ]] && continue
    reach "$next"
    for layer in ${below[$next]}; do
      [[ $all == *" $layer "* ]] || all+="$layer "
    done
  done
  visiting=${visiting% "$folder" }" "
  below[$folder]=$all
}
for folder in "${!links[@]}"; do
  reach "$folder"
done

# The layer a file belongs to, from its path; outside src/, the layer each area stands on.
layer_of() {
  case "$1" in
    src/frontends/qt/* | tests/qt/*) echo frontends/qt ;;
    src/frontends/win32/* | tests/win32/*) echo frontends/win32 ;;
    src/*/*) local rest=${1#src/}; echo "${rest%%/*}" ;;
    tests/base/*) echo base ;;
    tests/core/idle_watch_test.cpp | tests/core/idle_setting_test.cpp) echo idle ;;
    tests/settings/*) echo settings ;;
    tools/* | tests/generator/* | tests/tools/* | bench/*) echo generator ;;
    tests/* | fuzz/*) echo startup ;;
    *) echo unknown ;;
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

# One pass over every include line: "file:line".
while IFS= read -r entry; do
  file=${entry%%:*}
  line=${entry#*:}
  if [[ $file != "${current:-}" ]]; then
    current=$file
    layer=$(layer_of "$file")
    permitted=${below[$layer]:-" "}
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
      frontends/qt:frontends/qt | frontends/win32:frontends/win32) ;;
      # The settings' file code on Windows: the profile API and the atomic replace, and its tests.
      settings:frontends/win32) ;;
      *) fail "$file: includes <$header>, which belongs to $toolkit" ;;
    esac
  fi
done < <(include_lines)

if ((failures > 0)); then
  echo "check-layers: $failures include(s) or link(s) go up or across" >&2
  exit 1
fi
echo "check-layers: every include goes down"
