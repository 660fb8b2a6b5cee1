#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what a running program tells assistive technology, read over AT-SPI as a screen reader
reads it: every accessible object of the program's windows with its role, name, description,
value with minimum and maximum, and whether it is showing and focused.

    tools/accessibility_dump.py [--all] [--timeout SECONDS] [NAME]

NAME is the program's name on the accessibility bus (default: Skelvo). Objects that are not
showing are left out unless --all is given. Skelvo tells the bus about itself when assistive
technology is on or QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 is set; the bus needs a D-Bus session
(for instance dbus-run-session) and at-spi2-core. Uses Debian's python3-pyatspi.
"""

import argparse
import sys
import time

import pyatspi


def find_application(name, timeout):
    """The application called name on the desktop, waiting up to timeout seconds for it."""
    deadline = time.monotonic() + timeout
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is not None and application.name == name:
                return application
        if time.monotonic() > deadline:
            return None
        time.sleep(0.1)


def describe(accessible):
    """A dict of what an object tells: role, name, description, states, value (if any)."""
    states = accessible.getState()
    entry = {
        "role": accessible.getRoleName(),
        "name": accessible.name or "",
        "description": accessible.description or "",
        "showing": states.contains(pyatspi.STATE_SHOWING),
        "focused": states.contains(pyatspi.STATE_FOCUSED),
    }
    try:
        value = accessible.queryValue()
    except NotImplementedError:
        pass
    else:
        entry["value"] = value.currentValue
        entry["minimum"] = value.minimumValue
        entry["maximum"] = value.maximumValue
    try:
        text = accessible.queryText()
    except NotImplementedError:
        pass
    else:
        entry["text"] = text.getText(0, min(text.characterCount, 200))
    return entry


def walk(accessible, depth=0):
    """Yields (depth, object, description) for the object and everything below it."""
    yield depth, accessible, describe(accessible)
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from walk(child, depth + 1)


def line(depth, entry):
    parts = ["  " * depth + "[" + entry["role"] + "]", repr(entry["name"])]
    if entry["description"]:
        parts.append("description=" + repr(entry["description"]))
    if "value" in entry:
        parts.append("value=%g min=%g max=%g" % (entry["value"], entry["minimum"],
                                                   entry["maximum"]))
    if entry.get("text") and entry["text"] != entry["name"]:
        parts.append("text=" + repr(entry["text"]))
    if entry["focused"]:
        parts.append("focused")
    if not entry["showing"]:
        parts.append("(not showing)")
    return " ".join(parts)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("name", nargs="?", default="Skelvo")
    parser.add_argument("--all", action="store_true", help="also objects that are not showing")
    parser.add_argument("--timeout", type=float, default=10.0)
    arguments = parser.parse_args()

    application = find_application(arguments.name, arguments.timeout)
    if application is None:
        print("accessibility_dump: no application %r on the accessibility bus" % arguments.name,
              file=sys.stderr)
        return 1
    for index in range(application.childCount):
        window = application.getChildAtIndex(index)
        if window is None:
            continue
        for depth, _, entry in walk(window):
            if arguments.all or entry["showing"]:
                print(line(depth, entry))
    return 0


if __name__ == "__main__":
    sys.exit(main())
