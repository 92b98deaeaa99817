#!/usr/bin/env bash
# scripts/check-layers.sh on a small tree of its own (no git: it reads the folders): three layers,
# low <- mid <- top, linked in their CMakeLists.txt as the real ones are. An include down the links
# passes; one up a layer, one across that the links do not reach, a toolkit header outside its
# front end and a circle of links each fail, named.
# Usage: check_layers_test.sh SOURCE_DIR
source "$1/tests/support/e2e_lib.sh"
e2e_begin
tree=$work/tree
mkdir -p "$tree/scripts" "$tree/src/low" "$tree/src/mid" "$tree/src/top" "$tree/src/side"
cp "$1/scripts/check-layers.sh" "$tree/scripts/"
echo 'add_library(jacassine_low STATIC low.cpp)' >"$tree/src/low/CMakeLists.txt"
printf 'add_library(jacassine_mid STATIC mid.cpp)\ntarget_link_libraries(jacassine_mid\n  PUBLIC jacassine_low  # the floor\n  PRIVATE jacassine_warnings)\n' >"$tree/src/mid/CMakeLists.txt"
printf 'add_library(jacassine_top STATIC top.cpp)\ntarget_link_libraries(jacassine_top PUBLIC jacassine_mid)\n' >"$tree/src/top/CMakeLists.txt"
echo 'add_library(jacassine_side STATIC side.cpp)' >"$tree/src/side/CMakeLists.txt"
for layer in low mid top side; do echo "int $layer;" >"$tree/src/$layer/$layer.hpp"; done
echo '#include "low/low.hpp"' >"$tree/src/mid/mid.cpp"
echo '#include "low/low.hpp"' >"$tree/src/top/top.cpp"  # through mid
echo '#include "mid/mid.hpp"' >>"$tree/src/top/top.cpp"
: >"$tree/src/low/low.cpp"
: >"$tree/src/side/side.cpp"

check() { (cd "$tree" && bash scripts/check-layers.sh) >"$work/out" 2>&1; }
if check; then ok "includes down the links pass"; else fail "a tree that keeps its layers: $(cat "$work/out")"; fi

# Each case: a file, the line added to it, and the message that must name it.
while IFS='|' read -r file line expected; do
  cp "$tree/$file" "$work/saved"
  echo "$line" >>"$tree/$file"
  if check; then
    fail "$file with $line passed"
  elif grep -qF "$expected" "$work/out"; then
    ok "$file with $line: $expected"
  else
    fail "$file with $line: $(cat "$work/out")"
  fi
  cp "$work/saved" "$tree/$file"
done <<'CASES'
src/low/low.cpp|#include "mid/mid.hpp"|src/low/low.cpp: includes "mid/mid.hpp" from mid, not below low
src/top/top.cpp|#include "side/side.hpp"|src/top/top.cpp: includes "side/side.hpp" from side, not below top
src/mid/mid.cpp|#include <QWidget>|src/mid/mid.cpp: includes <QWidget>, which belongs to frontends/qt
src/low/CMakeLists.txt|target_link_libraries(jacassine_low PUBLIC jacassine_top)|links back to itself
CASES

finish_checks "the layer check follows the links"
