#!/usr/bin/env bash
# Installs, with apt-get, every Debian package the build and the tests need (a minimal Debian 12
# root included); quick when all are there already. With --saver, only what building and showing
# the Linux saver takes (scripts/run-saver.sh; with --virtual-display too, the virtual display it
# runs on when there is none). With --bench, the programs bench/compare.py measures ours against
# instead (it calls this itself when they are missing).
set -euo pipefail

# The `jacassine` target, configured without the tests, and what it runs on.
saver=(
  g++ cmake ninja-build
  # Qt front end, on X11 and natively on Wayland; Qt's own dialogs in French
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-wayland qt6-translations-l10n
  # the hosted mode asks the X server for its host window directly; the idle watcher its screen
  # saver extension and the session bus
  libxcb1-dev libx11-dev libxcb-screensaver0-dev
  # the idle watcher: the Wayland idle protocols on a connection of its own, GNOME's on the bus
  pkg-config libwayland-dev wayland-protocols plasma-wayland-protocols
)
# A virtual display, a pointer move and a screenshot, for a saver shown where there is no display.
virtual_display=(xvfb xauth xdotool imagemagick fonts-dejavu-core)

case "${1:-}" in
--bench)
  # PolyGen from Debian; Tracery comes from npm, which Debian's nodejs lacks.
  packages=(polygen nodejs)
  command -v npm >/dev/null 2>&1 || packages+=(npm)
  ;;
--saver)
  packages=("${saver[@]}")
  [ "${2:-}" != --virtual-display ] || packages+=("${virtual_display[@]}")
  ;;
*)
packages=(
  "${saver[@]}" "${virtual_display[@]}"
  # build (dpkg-buildpackage checks for build-essential itself); the sanitizers, the fuzz targets
  build-essential clang libclang-rt-14-dev
  # the formatting check (scripts/check-format.sh)
  clang-format
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # Windows cross build, run under Wine
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools wine wine64 zip unzip
  # real windows on a virtual display (several monitors: xrandr), and screenshots of them
  x11-utils x11-apps x11-xserver-utils fonts-liberation
  # the Debian package (scripts/build-deb.sh) and its checks; the Windows installer
  dpkg-dev debhelper fakeroot lintian desktop-file-utils man-db python3 nsis
  # a real host for the hosted mode: the screen saver daemon
  xscreensaver
  # the idle watcher's tests: a session bus of their own, clients that inhibit the screen saver
  # (on the bus, and through the X server's extension), MATE's screen saver daemon
  dbus-daemon dbus-bin python3-dbus libxss1 mate-screensaver
  # the dialog's autostart entry launched as desktops launch it (gio)
  libglib2.0-bin
  # the idle watcher on GNOME's compositor and KWin: what they offer (wayland-info), calls on the
  # bus (gdbus), the stand-in for gnome-session (python3-gi)
  mutter kwin-wayland wayland-utils python3-gi
  # a real Wayland compositor (headless sway), its idle daemon, screenshots and keyboard input
  sway swayidle grim wtype
  # the saver beside other X clients (its grabs and stacking): a client of the test's, a window manager
  python3-xlib openbox
  # the test command's own: flock for the Wine prefix, setpriv for the daemon's user, unshare
  util-linux
  # a benchmark script's figures: each run's time and peak memory (GNU time)
  time
)
  ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
