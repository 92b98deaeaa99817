#!/usr/bin/env bash
# Builds the Debian package from a copy of the sources in build/deb/, so dpkg-buildpackage's files
# (which it writes beside the source folder) stay in the build folder.
# Gives build/deb/jacassine_<version>_amd64.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
out=build/deb
src=$out/jacassine-$version
rm -rf "$out"
mkdir -p "$src"
tar --exclude=./build --exclude=./.git -cf - . | tar -xf - -C "$src"
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6
# The test suite runs elsewhere (scripts/test.sh); the package build makes only what it ships.
(cd "$src" && DEB_BUILD_OPTIONS="nocheck noddebs parallel=$jobs" dpkg-buildpackage -us -uc -b >../build.log 2>&1) || {
  tail -n 40 "$out/build.log"
  exit 1
}
ls "$out"/*.deb
