#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Skelvo as a screen reader meets it: the program is started on a small catalogue with the
accessibility bus on, and read back over AT-SPI (tools/accessibility_dump.py). The selectors
report the numbers the user sees and tell what the number stands for, every control on display
has a name, one control at a time reports the focus, a value set through AT-SPI moves a selector
as the user would and is told of once, and the help captions can be pressed.

Then, started again, it is heard as a screen reader hears it (accessibility_dump.CachingReader,
which keeps libatspi's cache of names, descriptions and states) while the keyboard moves through
indicators, degrees of damage and the fine-tune bar (X keys, xdotool): each step tells the new
description once, the fine-tune bar tells the speed and the rating, and the lines drawn over the
photo are in no list.

    tst_atspi.py SKELVO

Runs on an X server (DISPLAY) inside a D-Bus session (dbus-run-session), as scripts/test-xcb
runs it.
"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import accessibility_dump  # noqa: E402
import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

MAIN_TITLE = "Skelvo - Enhanced Fujita Scale Damage Assessment Toolkit"

# Three indicators: Garden shed with two degrees of damage, Board fence with one, Carport with two.
CATALOGUE = [
    "Garden shed", "GS", "Small shed of wood or sheet metal,", "set on a concrete slab.", "",
    "Door blown in", "70, 60, 85",
    "Shed rolled over", "90, 75, 105", "",
    "Board fence", "BF", "---", "Boards blown out", "75, 65, 90", "",
    "Carport", "CP", "---", "Roof panels lost", "80, 65, 95", "Posts bent", "100, 85, 115", "",
    "====",
]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message)


def wait_for(condition, timeout=30.0):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    return True


def showing(window):
    """(object, entry) for everything showing in the window."""
    return [(accessible, entry) for _, accessible, entry in accessibility_dump.walk(window)
            if entry["showing"]]


def named(window, role, name):
    for accessible, entry in showing(window):
        if entry["role"] == role and entry["name"] == name:
            return accessible, entry
    return None, None


def check_selector(window, name, value, minimum, maximum, description=None):
    _, entry = named(window, "scroll bar", name)
    check(entry is not None, "a scroll bar named %r" % name)
    if entry is not None:
        shown = (entry["value"], entry["minimum"], entry["maximum"])
        check(shown == (value, minimum, maximum),
              "%s reports %s, the user sees %s" % (name, shown, (value, minimum, maximum)))
        if description is not None:
            check(entry["description"] == description,
                  "%s tells %r, not %r" % (name, entry["description"], description))


def check_one_focused(window, name):
    focused = [entry["name"] for _, _, entry in accessibility_dump.walk(window)
               if entry["focused"]]
    check(focused == [name], "only %r reports the focus: %r" % (name, focused))


class ValueEvents:
    """Counts the value events of each object, as a screen reader receives them."""

    def __init__(self):
        self.counts = {}
        pyatspi.Registry.registerEventListener(self.received,
                                               "object:property-change:accessible-value")

    def received(self, event):
        name = event.source.name if event.source is not None else ""
        self.counts[name] = self.counts.get(name, 0) + 1

    def pump(self, seconds):
        """Takes in the events that arrive within the time."""
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while context.pending():
                context.iteration(False)
            time.sleep(0.02)

    def close(self):
        pyatspi.Registry.deregisterEventListener(self.received,
                                                 "object:property-change:accessible-value")


def check_every_control_named(window):
    for accessible, entry in showing(window):
        if entry["role"] in ("label",):
            continue  # a caption is its text
        check(entry["name"] != "", "a showing %s without a name (%r)"
              % (entry["role"], entry.get("text", "")))


def main():
    skelvo = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "Skelvo.cfg"), "w", newline="") as configuration:
            configuration.write("\r\n".join(CATALOGUE) + "\r\n")
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           QT_QPA_PLATFORM="xcb")
        for checks in (run_checks, run_as_reader):
            program = subprocess.Popen([skelvo], cwd=folder, env=environment)
            try:
                checks()
            finally:
                program.terminate()
                program.wait(10)
    if failures:
        print("%d failures" % len(failures))
        return 1
    print("AT-SPI checks passed")
    return 0


def find_main_window():
    """The main window of the Skelvo on the bus, once it is there."""
    application = accessibility_dump.find_application("Skelvo", 60)
    check(application is not None, "Skelvo on the accessibility bus")
    if application is None:
        return None, None

    def main_window():
        for index in range(application.childCount):
            window = application.getChildAtIndex(index)
            if window is not None and window.name == MAIN_TITLE:
                return window
        return None

    check(wait_for(lambda: main_window() is not None), "the main window on the bus")
    return application, main_window()


def press(keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", keys], check=True)


def run_as_reader():
    _, window = find_main_window()
    if window is None:
        return
    reader = accessibility_dump.CachingReader()
    reader.run(reader_steps(window, reader))


def reader_steps(window, reader):
    """A blind surveyor's round, read as the reader reads: from its cache."""
    until = accessibility_dump.until
    selectors = {}
    for accessible, entry in showing(window):
        if entry["role"] == "scroll bar":
            selectors[entry["name"]] = accessible
    check(set(selectors) == {"Damage Indicator", "Degree of Damage"},
          "the indicator and degree selectors show: %r" % sorted(selectors))
    indicator, degree = selectors.get("Damage Indicator"), selectors.get("Degree of Damage")
    if indicator is None or degree is None:
        return

    def focused(accessible):
        return accessible.getState().contains(pyatspi.STATE_FOCUSED)

    def step(keys, accessible, description, what):
        """Presses keys; accessible then tells description, having told it once."""
        name = accessible.name
        before = reader.count("accessible-description", name)
        press(keys)
        heard = yield from until(lambda: accessible.description == description)
        check(heard, "%s: the reader hears %r, not %r" % (what, accessible.description,
                                                           description))
        # Later events of the same step would come within this pause.
        yield 0.5
        told = reader.count("accessible-description", name) - before
        check(told == 1, "%s: the new description told once, not %d times" % (what, told))

    description, _ = named(window, "text", "Description")
    check(description is not None and (yield from until(lambda: focused(description))),
          "the description box has the focus")
    press("Tab")
    check((yield from until(lambda: focused(indicator))), "Tab: on the indicator selector")
    yield from step("Up", indicator, "2 of 3: Board fence", "Up on the indicator selector")
    yield from step("Up", indicator, "3 of 3: Carport", "Up again")
    press("Tab")
    check((yield from until(lambda: focused(degree))), "Tab: on the degree selector")
    check(degree.description == "0 of 2: overview of the indicator",
          "the degree selector tells %r" % degree.description)
    press("shift+Tab")
    check((yield from until(lambda: focused(indicator))), "Shift+Tab: back on the indicator")
    check(indicator.description == "3 of 3: Carport",
          "back on the indicator selector it tells %r" % indicator.description)
    press("Tab")
    check((yield from until(lambda: focused(degree))), "Tab: on the degree selector again")
    yield from step("Up", degree, "1 of 2: Roof panels lost", "Up on the degree selector")

    tune = None
    for accessible, entry in showing(window):
        if entry["role"] == "scroll bar" and entry["name"] == "Fine Tune":
            tune = accessible
    check(tune is not None, "the fine-tune bar shows at a degree of damage")
    if tune is None:
        return
    check(tune.description == "80 mph, EF0, the expected speed",
          "the fine-tune bar tells %r" % tune.description)
    for _ in range(3):
        press("Tab")
    check((yield from until(lambda: focused(tune))), "three Tabs on: the fine-tune bar")
    yield from step("Up", tune, "81 mph, EF0, 1 mph above the expected 80 mph",
                    "Up on the fine-tune bar")
    yield from step("Page_Up", tune, "86 mph, EF1, 6 mph above the expected 80 mph",
                    "Page Up on the fine-tune bar")

    # The whole window as the reader holds it: one picture (the photo area), no lines.
    entries = [entry for _, _, entry in accessibility_dump.walk(window)]
    images = [entry["name"] for entry in entries if entry["role"] == "image"]
    check(images == ["Carport, DOD 1: no photo"], "the only picture is the photo: %r" % images)
    check(not any(entry["name"].startswith(("Arrow", "Help line")) for entry in entries),
          "no line over the photo in the tree")
    print("\n".join(accessibility_dump.line(depth, entry)
                    for depth, _, entry in accessibility_dump.walk(window) if entry["showing"]))


def run_checks():
    application, window = find_main_window()
    if window is None:
        return
    titles = [application.getChildAtIndex(i).name for i in range(application.childCount)]
    check(titles == [MAIN_TITLE], "the program's only window is the main window: %r" % titles)
    check(window.getRoleName() == "frame", "the main window is a frame: %s" % window.getRoleName())

    # Indicator 1's overview, the focus in the description box.
    check_selector(window, "Damage Indicator", 1, 1, 3, "1 of 3: Garden shed")
    check_selector(window, "Degree of Damage", 0, 0, 2, "0 of 2: overview of the indicator")
    check(wait_for(lambda: named(window, "text", "Description")[1]["focused"]),
          "the description box has the focus")
    check_one_focused(window, "Description")
    check(named(window, "text", "Description")[1] is not None, "the description box is named")
    check(named(window, "image", "Garden shed: no overview photo")[1] is not None,
          "the photo area tells what it shows")
    check_every_control_named(window)

    # A screen reader sets the DOD selector to 1: the fine-tune and result panels show, and the
    # change is told once.
    events = ValueEvents()
    events.pump(0.5)
    events.counts.clear()
    dod, _ = named(window, "scroll bar", "Degree of Damage")
    if dod is not None:
        dod.queryValue().currentValue = 1.0
    check(wait_for(lambda: named(window, "scroll bar", "Fine Tune")[1] is not None),
          "the fine-tune bar shows after the DOD was set")
    events.pump(1.5)
    check(events.counts.get("Degree of Damage") == 1,
          "one value event for the DOD selector's change: %r" % events.counts)
    events.close()
    check_selector(window, "Degree of Damage", 1, 0, 2, "1 of 2: Door blown in")
    check_selector(window, "Fine Tune", 70, 60, 85)
    wind = named(window, "text", "Wind Speed (mph)")[1]
    check(wind is not None and wind.get("text") == "70", "the wind speed box: %r" % (wind,))
    rating = named(window, "text", "EF rating")[1]
    check(rating is not None and rating.get("text") == "EF0", "the EF rating box: %r" % (rating,))
    check(named(window, "image", "Garden shed, DOD 1: no photo")[1] is not None,
          "the photo area tells the DOD")
    check_every_control_named(window)

    # And the fine-tune bar to its top end: the speed follows.
    tune, _ = named(window, "scroll bar", "Fine Tune")
    if tune is not None:
        tune.queryValue().currentValue = 85.0
    check(wait_for(lambda: (named(window, "text", "Wind Speed (mph)")[1] or {}).get("text")
                   == "85"), "the wind speed follows the fine-tune bar set over AT-SPI")
    check_selector(window, "Fine Tune", 85, 60, 85)

    # The help captions are pressed as buttons are: Help shows them, and "Next Damage
    # Indicator" steps to indicator 2.
    help_button, _ = named(window, "push button", "Help")
    check(help_button is not None, "the Help button")
    if help_button is not None:
        help_button.queryAction().doAction(0)
    check(wait_for(lambda: named(window, "label", "Next Damage Indicator")[1] is not None),
          "the help captions show after Help was pressed")
    caption, _ = named(window, "label", "Next Damage Indicator")
    if caption is not None:
        action = caption.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        check("Press" in names, "the caption can be pressed: %r" % names)
        if "Press" in names:
            action.doAction(names.index("Press"))
    check(wait_for(lambda: (named(window, "scroll bar", "Damage Indicator")[1] or {})
                   .get("value") == 2), "the pressed caption stepped to indicator 2")
    check_selector(window, "Damage Indicator", 2, 1, 3, "2 of 3: Board fence")

    print("\n".join(accessibility_dump.line(depth, entry)
                    for depth, _, entry in accessibility_dump.walk(window) if entry["showing"]))


if __name__ == "__main__":
    sys.exit(main())
