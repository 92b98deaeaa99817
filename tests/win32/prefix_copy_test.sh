#!/usr/bin/env bash
# The Wine prefix copy every Windows test starts from, with the temporary folder on a file system
# of its own (a tmpfs /tmp, a separate /home): here a tmpfs mounted in a mount namespace of the
# test's own, as TMPDIR. Hard links cannot reach it: the copy must still be a working prefix of its
# own, take next to no room there, and go when its test is done with it. Needs root (unshare -m).
# Usage: prefix_copy_test.sh SOURCE_DIR, with WINEPREFIX the tests' prefix (scripts/wine-env.sh).
set -euo pipefail
source_dir=$1
if [ "${2:-}" != --inside ]; then
  [ "$(id -u)" -eq 0 ] || { echo "skipped: a tmpfs of the test's own needs root"; exit 77; }
  # A chroot whose root is no mount point cannot have a private mount namespace made in it.
  unshare -m --propagation private true 2>/dev/null ||
    { echo "skipped: no private mount namespace here (a chroot?)"; exit 77; }
  exec unshare -m --propagation private bash "$0" "$source_dir" --inside
fi
source "$source_dir/tests/support/e2e_lib.sh"
set -E
trap '_step_status=$?; echo "FAIL: line $LINENO of $(basename "$0"): \`$BASH_COMMAND\` ended with status $_step_status"' ERR
TMPDIR=$(mktemp -d)
mount -t tmpfs -o size=64m jacassine-test "$TMPDIR"
export TMPDIR
unset DISPLAY WAYLAND_DISPLAY
source "$source_dir/scripts/wine-prefix.sh"
shared=$WINEPREFIX
stopped=()
cleanup() {
  for p in "${stopped[@]}"; do WINEPREFIX=$p wineserver -k 2>/dev/null || true; done
  for p in "${stopped[@]}"; do if [ -L "$p" ]; then wine_prefix_copy_remove "$p"; fi; done
  umount "$TMPDIR" && rmdir "$TMPDIR"
}
trap cleanup EXIT

failures=0

# Made as a test makes it: an empty folder in the temporary folder, then the copy.
copy_into() {
  mkdir -p "$1"
  stopped+=("$1")
  if ! wine_prefix_copy "$1" >"$TMPDIR/copy.log" 2>&1 || [ -s "$TMPDIR/copy.log" ]; then
    echo "FAIL: wine_prefix_copy $1 failed or complained: $(head -n3 "$TMPDIR/copy.log")"
    exit 1
  fi
}
copy_into "$TMPDIR/first/prefix"
[ "$(stat -c %d "$shared/.")" != "$(stat -c %d "$TMPDIR/.")" ] || fail "TMPDIR is on the prefix's file system"
used_kb=$(df -k --output=used "$TMPDIR" | tail -n1 | tr -d " ")
[ "$used_kb" -lt 1024 ] && ok "the copy takes ${used_kb} KB of the tmpfs" ||
  fail "the copy takes ${used_kb} KB of the tmpfs (the prefix holds $(du -sk "$shared" | cut -f1) KB)"

# A prefix of its own: what Wine writes there stays there.
key='HKCU\Software\JacassinePrefixCopyTest'
export WINEPREFIX=$TMPDIR/first/prefix
if timeout 60 wine reg add "$key" /v seen /d yes </dev/null >/dev/null 2>&1 &&
  timeout 60 wine reg query "$key" </dev/null 2>/dev/null | grep -q 'seen.*yes'; then
  ok "Wine runs in the copy"
else
  fail "Wine does not run in the copy"
fi
timeout 30 wineserver -w || fail "the copy's wineserver did not end"
export WINEPREFIX=$shared
grep -q JacassinePrefixCopyTest "$TMPDIR/first/prefix/user.reg" || fail "the key is not in the copy's registry"
! grep -q JacassinePrefixCopyTest "$shared/user.reg" && ok "the shared prefix's registry is untouched" ||
  fail "the key reached the shared prefix's registry"

# A copy whose test has removed its folder, and the link with it, is left while it may be in use
# in a mount namespace of its own, as this one is, and goes at a later copy after an hour.
first=$(readlink -f "$TMPDIR/first/prefix")
rm -rf "$TMPDIR/first"
copy_into "$TMPDIR/second/prefix"
[ -d "$first" ] || fail "a copy used an instant ago was removed, its link being out of sight"
touch -d '2 hours ago' "$first"
copy_into "$TMPDIR/third/prefix"
[ ! -e "$first" ] && ok "a copy left an hour ago is removed at the next copy" ||
  fail "$first is left an hour after its folder was removed"
[ -f "$TMPDIR/second/prefix/system.reg" ] || fail "the second copy has no registry"
# Removed at once by the test that made it.
second=$(readlink -f "$TMPDIR/second/prefix")
wine_prefix_copy_remove "$TMPDIR/second/prefix"
[ ! -e "$second" ] && [ ! -e "$TMPDIR/second/prefix" ] && ok "wine_prefix_copy_remove removes the copy and its link" ||
  fail "wine_prefix_copy_remove left $second or its link"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
