#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what a running program tells assistive technology, read over AT-SPI as a screen reader
reads it: every accessible object of the program's windows with its role, name, description,
value with minimum and maximum, and whether it is showing and focused.

    tools/accessibility_dump.py [--all] [--timeout SECONDS] [--listen SECONDS] [NAME]

NAME is the program's name on the accessibility bus (default: Skelvo). Objects that are not
showing are left out unless --all is given. With --listen, it then hears the program for that
long as a screen reader does (CachingReader) and prints each change it is told of, with the name
or description it then holds. Skelvo tells the bus about itself when assistive
technology is on or QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 is set; the bus needs a D-Bus session
(for instance dbus-run-session) and at-spi2-core. Uses Debian's python3-pyatspi.
"""

import argparse
import sys
import time

import pyatspi
from gi.repository import GLib

# What a screen reader listens to: the changes of the names, descriptions and values it holds,
# of the focus, and of text.
READER_EVENTS = (
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:property-change:accessible-value",
    "object:state-changed:focused",
    "object:text-changed",
)


class CachingReader:
    """Hears a program as a screen reader (Orca) does: inside libatspi's event loop, where
    libatspi keeps each object's name, description, role and states and changes them only as
    the program's events tell it. A reading made here is what a reader says, stale where the
    program told nothing.

    run(steps) runs the generator steps in that loop: each value it yields is a pause in
    seconds, during which events come in. self.events lists (event type, source name) as they
    arrived."""

    def __init__(self):
        self.events = []
        self.told = []  # for each event, the new name, description or text it carries, if any
        self._failure = None

    def received(self, event):
        try:
            name = event.source.name if event.source is not None else ""
        except Exception:  # an object gone meanwhile
            name = ""
        self.events.append((event.type, name))
        told = event.any_data if isinstance(event.any_data, str) else None
        if event.type.endswith("accessible-description"):
            try:
                told = event.source.description  # as the cache holds it now
            except Exception:  # an object gone meanwhile
                told = None
        self.told.append(told)

    def run(self, steps):
        def advance():
            try:
                pause = next(steps)
            except StopIteration:
                pyatspi.Registry.stop()
                return False
            except BaseException as failure:  # noqa: B902: carried out of the event loop
                self._failure = failure
                pyatspi.Registry.stop()
                return False
            GLib.timeout_add(max(1, int(pause * 1000)), advance)
            return False

        pyatspi.Registry.registerEventListener(self.received, *READER_EVENTS)
        try:
            GLib.idle_add(advance)
            pyatspi.Registry.start(gil=False)
        finally:
            pyatspi.Registry.deregisterEventListener(self.received, *READER_EVENTS)
        if self._failure is not None:
            raise self._failure

    def count(self, kind, name):
        """How many events of the kind (the end of the event type) came from objects so named."""
        return sum(1 for event, source in self.events if event.endswith(kind) and source == name)


def until(condition, timeout=20.0):
    """Within a CachingReader's steps: waits, letting events in, until condition() holds or the
    time is up (yield from until(...) gives whether it held)."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            return False
        yield 0.05
    return True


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
    parser.add_argument("--listen", type=float, default=0.0, metavar="SECONDS",
                        help="then print what a screen reader is told for that long")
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
    if arguments.listen > 0:
        listen(arguments.listen)
    return 0


def listen(seconds):
    reader = CachingReader()

    def steps():
        deadline = time.monotonic() + seconds
        printed = 0
        while time.monotonic() < deadline:
            yield 0.1
            for (event, source), told in zip(reader.events[printed:], reader.told[printed:]):
                print("%s: %r" % (event, source) + (": %r" % told if told else ""))
            printed = len(reader.events)

    reader.run(steps())


if __name__ == "__main__":
    sys.exit(main())
