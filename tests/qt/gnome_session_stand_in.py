#!/usr/bin/env python3
"""What the idle tests need of gnome-session and of GNOME's shell on a bus of the test's own,
where neither can run headless: org.gnome.SessionManager's idle inhibitors (Inhibit, Uninhibit,
IsInhibited, InhibitorAdded/InhibitorRemoved) and org.gnome.ScreenSaver's lock state (GetActive,
SetActive, ActiveChanged), with the same names, paths and signatures. Prints "ready" once both
names are owned."""
import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

SESSION = "org.gnome.SessionManager"
SHELL = "org.gnome.ScreenSaver"


class SessionManager(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/gnome/SessionManager")
        self.inhibitors = {}
        self.next = 1

    @dbus.service.method(SESSION, in_signature="susu", out_signature="u")
    def Inhibit(self, app_id, toplevel, reason, flags):
        cookie = self.next
        self.next += 1
        self.inhibitors[cookie] = int(flags)
        self.InhibitorAdded(self.path(cookie))
        return cookie

    @dbus.service.method(SESSION, in_signature="u")
    def Uninhibit(self, cookie):
        if self.inhibitors.pop(int(cookie), None) is not None:
            self.InhibitorRemoved(self.path(cookie))

    @dbus.service.method(SESSION, in_signature="u", out_signature="b")
    def IsInhibited(self, flags):
        return any(f & int(flags) for f in self.inhibitors.values())

    @dbus.service.signal(SESSION, signature="o")
    def InhibitorAdded(self, path):
        pass

    @dbus.service.signal(SESSION, signature="o")
    def InhibitorRemoved(self, path):
        pass

    @staticmethod
    def path(cookie):
        return dbus.ObjectPath("/org/gnome/SessionManager/Inhibitor%d" % cookie)


class ScreenSaver(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/gnome/ScreenSaver")
        self.active = False

    @dbus.service.method(SHELL, out_signature="b")
    def GetActive(self):
        return self.active

    @dbus.service.method(SHELL, in_signature="b")
    def SetActive(self, active):
        self.active = bool(active)
        self.ActiveChanged(self.active)

    @dbus.service.signal(SHELL, signature="b")
    def ActiveChanged(self, active):
        pass


DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
names = [dbus.service.BusName(SESSION, bus), dbus.service.BusName(SHELL, bus)]
objects = [SessionManager(bus), ScreenSaver(bus)]
print("ready", flush=True)
GLib.MainLoop().run()
