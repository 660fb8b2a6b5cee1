#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The main window's X11 window class is the one the desktop menu entry names
(StartupWMClass), so that a dock or task bar groups the window with its launcher: Skelvo is
started on the shipped catalogue and its main window read back through the X server
(python3-xlib).

    tst_window_class.py SKELVO DESKTOP_ENTRY CATALOGUE_FOLDER

Runs on an X server (DISPLAY), as scripts/test-xcb runs it.
"""

import os
import subprocess
import sys
import time

from Xlib import display

MAIN_TITLE = "Skelvo - Enhanced Fujita Scale Damage Assessment Toolkit"


def entry_value(path, key):
    with open(path, encoding="utf-8") as entry:
        for line in entry:
            if line.startswith(key + "="):
                return line.rstrip("\n").split("=", 1)[1]
    return None


def window_classes(screen, title):
    """The WM_CLASS (instance, class) of each window with the title."""
    names = screen.intern_atom("_NET_WM_NAME")
    text = screen.intern_atom("UTF8_STRING")
    found = []

    def walk(window):
        name = window.get_full_property(names, text)
        if name is not None and name.value.decode("utf-8", "replace") == title:
            found.append(window.get_wm_class())
        for child in window.query_tree().children:
            walk(child)

    walk(screen.screen().root)
    return found


def main():
    skelvo, desktop_entry, catalogue = sys.argv[1:4]
    wanted = entry_value(desktop_entry, "StartupWMClass")
    if not wanted:
        print("FAIL: the menu entry names no StartupWMClass")
        return 1
    screen = display.Display()
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([skelvo, catalogue], env=environment)
    try:
        deadline = time.monotonic() + 60
        classes = []
        while not classes and time.monotonic() < deadline:
            time.sleep(0.1)
            classes = window_classes(screen, MAIN_TITLE)
    finally:
        program.terminate()
        program.wait(10)
    if len(classes) != 1 or classes[0] is None:
        print("FAIL: one main window with a WM_CLASS, not %r" % classes)
        return 1
    if classes[0][1] != wanted:
        print("FAIL: the main window's class is %r, the menu entry names %r"
              % (classes[0][1], wanted))
        return 1
    print("the main window's WM_CLASS %r matches StartupWMClass=%s" % (classes[0], wanted))
    return 0


if __name__ == "__main__":
    sys.exit(main())
