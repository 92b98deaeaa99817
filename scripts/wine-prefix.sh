# Sourced: the Wine environment without a display: no debug output, no Mono or Gecko installer
# prompts, and the tests' Wine prefix (WINEPREFIX, by default ~/.cache/jacassine/wine), made once
# and reused. Making it takes a lock, so that test processes started side by side on a new prefix
# wait for one wineboot instead of each using a half-made prefix; a prefix is whole once marked
# (.jacassine-ready), or when it has a registry and was not made here (an older one).
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEPREFIX=${WINEPREFIX:-$HOME/.cache/jacassine/wine}
mkdir -p "$(dirname "$WINEPREFIX")"
_wine_prefix_ready() {
  [ -f "$WINEPREFIX/.jacassine-ready" ] || { [ -f "$WINEPREFIX/system.reg" ] && [ ! -e "$WINEPREFIX.lock" ]; }
}
if ! _wine_prefix_ready; then
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.jacassine-ready" ]; then
      echo "Creating the Wine prefix $WINEPREFIX"
      rm -rf "$WINEPREFIX"
      mkdir -p "$WINEPREFIX"
      # Its own wineserver, ended before the prefix is used: its services then start afresh.
      wineboot -i </dev/null >/dev/null 2>&1 || true
      wineserver -w 2>/dev/null || true
      [ -f "$WINEPREFIX/system.reg" ] || { echo "wineboot made no prefix in $WINEPREFIX" >&2; exit 1; }
      touch "$WINEPREFIX/.jacassine-ready"
    fi
  ) 9>"$WINEPREFIX.lock" || { echo "no Wine prefix" >&2; return 1 2>/dev/null || exit 1; }
fi

# Makes the empty folder $1 a Wine prefix of its own, from the tests' one in a fraction of a second:
# hard links to its files, but copies of what Wine rewrites in place (the registry, .ini files). A
# wineserver of its own then starts on the display of the moment, and sees nothing another test
# left in the shared one. Hard links cannot cross file systems (a tmpfs temporary folder, a home
# of its own), and a whole copy would take the prefix's size each time, in memory on a tmpfs: then
# the copy is made beside the prefix, in $WINEPREFIX.copies/, and $1 becomes a link to it. Such a
# copy names its link (.jacassine-copy-for); wine_prefix_copy_remove removes it, and one left
# behind goes at a later copy (see _wine_prefix_copies_sweep).
wine_prefix_copy() {
  local copy=$1
  if [ "$(stat -c %d "$WINEPREFIX/.")" != "$(stat -c %d "$1/.")" ]; then
    local link
    link=$(cd "$1" && pwd) || return 1
    _wine_prefix_copies_sweep
    mkdir -p "$WINEPREFIX.copies" && copy=$(mktemp -d "$WINEPREFIX.copies/XXXXXX") || return 1
    rmdir "$link" && ln -s "$copy" "$link" || return 1
    printf '%s\n' "$link" >"$copy/.jacassine-copy-for"
  fi
  cp -al "$WINEPREFIX/." "$copy/" || return 1
  rm -f "$copy/.jacassine-ready"
  local file
  while IFS= read -r -d '' file; do
    rm -f "$copy/$file" && cp -p "$WINEPREFIX/$file" "$copy/$file" || return 1
  done < <(cd "$WINEPREFIX" && find . \( -name '*.reg' -o -iname '*.ini' \) -type f -print0)
}
# Removes the prefix copy $1 that wine_prefix_copy made, once its wineserver has ended, wherever
# the copy was made (a copy beside the prefix names its link, so WINEPREFIX may name the copy now).
wine_prefix_copy_remove() {
  WINEPREFIX=$1 wineserver -w 2>/dev/null || true
  if [ -L "$1" ]; then
    local copy link
    copy=$(readlink "$1")
    link=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
    if [ "$(cat "$copy/.jacassine-copy-for" 2>/dev/null)" = "$link" ]; then
      _wine_prefix_copy_delete "$copy"
    fi
    rm -f "$1"
  else
    rm -rf "$1"
  fi
}
# Removes the copies beside the prefix that their tests left (a test removes its folder, and the
# link with it). A copy whose link no longer leads to it goes once nothing has changed in it for
# an hour: a test in a mount namespace of its own has a link that no other process can see, and
# one being made has none yet. One whose removal was cut short goes at once.
_wine_prefix_copies_sweep() {
  local copy link
  for copy in "$WINEPREFIX.copies"/*; do
    [ -d "$copy" ] || continue
    if [[ $copy != *.gone.* ]]; then
      [ -n "$(find "$copy" -maxdepth 0 -mmin +60 2>/dev/null)" ] || continue
      link=$(cat "$copy/.jacassine-copy-for" 2>/dev/null) &&
        [ "$(readlink "$link" 2>/dev/null)" = "$copy" ] && continue
    fi
    _wine_prefix_copy_delete "$copy"
  done
}
# Renamed first, so that a removal cut short is seen as such, and two sweeps do not both remove it.
_wine_prefix_copy_delete() {
  local gone=${1%%.gone.*}.gone.$$
  mv "$1" "$gone" 2>/dev/null && rm -rf "$gone"
}
