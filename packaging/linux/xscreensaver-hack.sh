#!/bin/sh
# xscreensaver's module: draws into the window the daemon names in XSCREENSAVER_WINDOW (or the
# root window). The daemon passes --root itself; a bare start gets it too.
[ $# -eq 0 ] && set -- --root
exec /usr/bin/jacassine "$@"
