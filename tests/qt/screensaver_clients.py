#!/usr/bin/python3
"""What video players and browsers do to keep the screen saver away, for the idle watcher's tests.

  screensaver_clients.py suspend      XScreenSaverSuspend on $DISPLAY (libXss, through ctypes:
                                      python3-xlib has no binding for it), prints "suspended",
                                      keeps the suspension until its standard input closes
  screensaver_clients.py inhibit PATH org.freedesktop.ScreenSaver.Inhibit at PATH on the session
                                      bus (python3-dbus), prints "inhibited COOKIE"; a line
                                      "uninhibit" calls UnInhibit (prints "uninhibited") and a
                                      line "inhibit" inhibits again; the end of its standard input
                                      leaves the bus without a word
"""
import ctypes
import sys


def suspend():
    x11 = ctypes.CDLL("libX11.so.6")
    xss = ctypes.CDLL("libXss.so.1")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xss.XScreenSaverSuspend.argtypes = [ctypes.c_void_p, ctypes.c_int]
    connection = x11.XOpenDisplay(None)
    if not connection:
        sys.exit("no display")
    xss.XScreenSaverSuspend(connection, 1)
    x11.XSync(connection, 0)
    print("suspended", flush=True)
    sys.stdin.read()


def inhibit(path):
    import dbus

    saver = dbus.Interface(dbus.SessionBus().get_object("org.freedesktop.ScreenSaver", path),
                           "org.freedesktop.ScreenSaver")
    cookie = saver.Inhibit("screensaver_clients.py", "a test video")
    print("inhibited", int(cookie), flush=True)
    for line in sys.stdin:
        if line.strip() == "uninhibit":
            saver.UnInhibit(cookie)
            print("uninhibited", flush=True)
        elif line.strip() == "inhibit":
            cookie = saver.Inhibit("screensaver_clients.py", "a test video")
            print("inhibited", int(cookie), flush=True)


if __name__ == "__main__":
    if sys.argv[1] == "suspend":
        suspend()
    else:
        inhibit(sys.argv[2])
