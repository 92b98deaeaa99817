#!/usr/bin/python3
"""Another X client beside the saver, for its end-to-end tests (python3-xlib).

  x11_rival.py window X Y W H   maps a white top-level window there, gives it the focus, prints
                                "mapped ID"; raises it on each line "raise" of its standard input
                                (printing "raised") and keeps it until that input closes
  x11_rival.py grabs            tries the keyboard and the pointer grab once, releases what it
                                got, prints "keyboard=STATUS pointer=STATUS"
  x11_rival.py hold-keyboard    takes the keyboard grab (waiting for it), prints "held", keeps it
                                until a line or the end of its standard input, releases it, then
                                prints "taken after MS ms" once another client holds it (or
                                "not taken" after 5 s)
  x11_rival.py act ACTION ID [X Y]
                                does ACTION to another client's window ID: unmap, destroy, lower,
                                move (to X Y); prints "done"
  x11_rival.py fight SECONDS SAVER
                                maps a white window at 400,300 300x200 and, for SECONDS, raises it
                                again the moment anything covers it; then prints "raises=N
                                answers=M" (its raises, and the restackings of window SAVER, or of
                                its frame, seen)
                                and keeps the window until its standard input closes
"""
import sys
import time

from Xlib import X, display

STATUS = {X.GrabSuccess: "Success", X.AlreadyGrabbed: "AlreadyGrabbed", X.GrabInvalidTime: "InvalidTime",
          X.GrabNotViewable: "NotViewable", X.GrabFrozen: "Frozen"}


def grab_keyboard(root):
    return root.grab_keyboard(False, X.GrabModeAsync, X.GrabModeAsync, X.CurrentTime)


def grab_pointer(root):
    return root.grab_pointer(False, X.ButtonPressMask | X.PointerMotionMask, X.GrabModeAsync,
                             X.GrabModeAsync, X.NONE, X.NONE, X.CurrentTime)


def window(d, x, y, w, h):
    screen = d.screen()
    win = screen.root.create_window(x, y, w, h, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
                                    background_pixel=screen.white_pixel,
                                    event_mask=X.StructureNotifyMask | X.ExposureMask)
    win.set_wm_name("rival")
    win.map()
    while d.next_event().type != X.MapNotify:
        pass
    win.set_input_focus(X.RevertToParent, X.CurrentTime)
    d.sync()
    print("mapped", win.id, flush=True)
    for line in sys.stdin:
        if line.strip() == "raise":
            win.raise_window()
            d.sync()
            print("raised", flush=True)


def grabs(d):
    root = d.screen().root
    keyboard = grab_keyboard(root)
    pointer = grab_pointer(root)
    d.ungrab_keyboard(X.CurrentTime)
    d.ungrab_pointer(X.CurrentTime)
    d.sync()
    print(f"keyboard={STATUS.get(keyboard, keyboard)} pointer={STATUS.get(pointer, pointer)}", flush=True)


def hold_keyboard(d):
    root = d.screen().root
    while grab_keyboard(root) != X.GrabSuccess:
        time.sleep(0.05)
    print("held", flush=True)
    sys.stdin.readline()
    d.ungrab_keyboard(X.CurrentTime)
    d.sync()
    released = time.monotonic()
    while time.monotonic() - released < 5:
        if grab_keyboard(root) == X.AlreadyGrabbed:
            print(f"taken after {(time.monotonic() - released) * 1000:.0f} ms", flush=True)
            return
        d.ungrab_keyboard(X.CurrentTime)
        d.sync()
        time.sleep(0.02)
    print("not taken", flush=True)


def act(d, action, window_id, *place):
    win = d.create_resource_object("window", window_id)
    if action == "unmap":
        win.unmap()
    elif action == "destroy":
        win.destroy()
    elif action == "lower":
        win.configure(stack_mode=X.Below)
    elif action == "move":
        win.configure(x=int(place[0]), y=int(place[1]))
    d.sync()
    print("done", flush=True)


def fight(d, seconds, saver):
    screen = d.screen()
    # Under a window manager the saver's restackings are its frame's.
    parent = d.create_resource_object("window", saver).query_tree().parent
    while parent.id != screen.root.id:
        saver = parent.id
        parent = parent.query_tree().parent
    screen.root.change_attributes(event_mask=X.SubstructureNotifyMask)
    win = screen.root.create_window(400, 300, 300, 200, 0, screen.root_depth, X.InputOutput,
                                    X.CopyFromParent, background_pixel=screen.white_pixel,
                                    event_mask=X.StructureNotifyMask | X.VisibilityChangeMask)
    win.set_wm_name("rival")
    win.map()
    raises = answers = 0
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while d.pending_events():
            event = d.next_event()
            if event.type == X.ConfigureNotify and event.window.id == saver:
                answers += 1
            elif event.type == X.VisibilityNotify and event.state != X.VisibilityUnobscured:
                win.raise_window()
                raises += 1
        d.flush()
        time.sleep(0.001)
    print(f"raises={raises} answers={answers}", flush=True)
    sys.stdin.read()


def main():
    d = display.Display()
    command = sys.argv[1]
    if command == "window":
        window(d, *map(int, sys.argv[2:6]))
    elif command == "grabs":
        grabs(d)
    elif command == "hold-keyboard":
        hold_keyboard(d)
    elif command == "act":
        act(d, sys.argv[2], int(sys.argv[3], 0), *sys.argv[4:])
    elif command == "fight":
        fight(d, float(sys.argv[2]), int(sys.argv[3], 0))
    else:
        sys.exit(f"x11_rival.py: unknown command {command}")


main()
