#!/usr/bin/env python3
"""Input into a Mutter of the test's own through its remote-desktop interface
(org.gnome.Mutter.RemoteDesktop), as a real keyboard and mouse give it: a session of this client's
(Mutter ends it when its creator leaves the bus), started, then one command a line on standard
input, "ok COMMAND" once Mutter has it:
  key     press and release the A key (evdev keycode 30)
  move    move the pointer by 5 pixels
Prints "ready" once the session runs."""
import sys

import dbus

RD = "org.gnome.Mutter.RemoteDesktop"

bus = dbus.SessionBus()
remote = dbus.Interface(bus.get_object(RD, "/org/gnome/Mutter/RemoteDesktop"), RD)
session = dbus.Interface(bus.get_object(RD, remote.CreateSession()), RD + ".Session")
session.Start()
print("ready", flush=True)
for line in sys.stdin:
    command = line.strip()
    if command == "key":
        session.NotifyKeyboardKeycode(dbus.UInt32(30), True)
        session.NotifyKeyboardKeycode(dbus.UInt32(30), False)
    elif command == "move":
        session.NotifyPointerMotionRelative(dbus.Double(5.0), dbus.Double(0.0))
    else:
        continue
    print("ok " + command, flush=True)
session.Stop()
