#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Skelvo while a long load runs: the program is started on a catalogue whose photos take
about half a minute to decode, one after another, and read back through the X server with
python3-xlib.

- The test asks the splash window whether it is alive (_NET_WM_PING, as a window manager
  does), again and again while the photos decode, and the splash answers each time.
- Under metacity, the test then asks metacity to close the splash window, as its close button
  does; metacity checks that the window is alive and shows its "not responding" dialog if the
  answer does not come. No such dialog comes up. Without a window manager, the test sends the
  splash what a window manager sends on a click of its close button.
- Either way the close ends the program within half a second, a photo's decode broken off, and
  with exit status 0; the main window never shows.

    tst_loading.py SKELVO

Runs on an X server (DISPLAY), with or without metacity, as scripts/test-xcb runs it.
"""

import os
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from Xlib import X, display, protocol

MAIN_TITLE = "Skelvo - Enhanced Fujita Scale Damage Assessment Toolkit"
PHOTOS = 26  # per degree of damage, two degrees
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message)
    return condition


def slow_photo(path):
    """A PNG of 7000 x 7000 pixels of one colour: small on disk, slow to decode (Qt's reader,
    at full size, then scaled down), held small."""
    width = height = 7000

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    row = b"\x00" + bytes([90, 120, 160]) * width
    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(row * height, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as out:
        out.write(png)


def write_catalogue(folder):
    lines = ["Slow shed", "SS", "A shed whose photos take long to decode.", "",
             "Door blown in", "70, 60, 85", "Roof gone", "90, 75, 105", "", "===="]
    with open(os.path.join(folder, "Skelvo.cfg"), "w", newline="") as configuration:
        configuration.write("\r\n".join(lines) + "\r\n")
    examples = os.path.join(folder, "Examples")
    os.mkdir(examples)
    original = os.path.join(folder, "photo.png")
    slow_photo(original)
    # Hard links: one photo on disk under every name.
    for dod in (1, 2):
        for index in range(PHOTOS):
            os.link(original, os.path.join(examples, "SS_%02d_%02d.jpg" % (dod, index)))


class Screen:
    def __init__(self):
        self.display = display.Display()
        self.root = self.display.screen().root
        self.atom = self.display.intern_atom
        # Replies to liveness checks go to the root window.
        self.root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
        self.display.sync()

    def windows(self):
        """(window, title) of every viewable window on the screen with a title."""
        found = []

        def walk(window):
            try:
                title = window.get_full_property(self.atom("_NET_WM_NAME"),
                                                 self.atom("UTF8_STRING"))
                attributes = window.get_attributes()
                children = window.query_tree().children
            except Exception:  # a window that went away meanwhile
                return
            if title is not None and attributes.map_state == X.IsViewable:
                found.append((window, title.value.decode("utf-8", "replace")))
            for child in children:
                walk(child)
        walk(self.root)
        return found

    def window_titled(self, title):
        for window, name in self.windows():
            if name == title:
                return window
        return None

    def ping(self, window, stamp):
        """Sends _NET_WM_PING; True when the answer comes within 3 seconds (to the root window,
        where the structure of the screen's windows is watched)."""
        protocols = self.atom("WM_PROTOCOLS")
        ping = self.atom("_NET_WM_PING")
        event = protocol.event.ClientMessage(
            window=window, client_type=protocols,
            data=(32, [ping, stamp, window.id, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        self.display.flush()
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline:
            self.display.sync()  # a round trip reads in what has arrived
            while self.display.pending_events():
                answer = self.display.next_event()
                if (answer.type == X.ClientMessage and answer.client_type == protocols
                        and answer.data[1][0] == ping and answer.data[1][1] == stamp):
                    return True
            time.sleep(0.02)
        return False

    def window_manager(self):
        return self.root.get_full_property(self.atom("_NET_SUPPORTING_WM_CHECK"),
                                           X.AnyPropertyType) is not None

    def delete(self, window):
        """What a window manager sends a window whose close button was clicked."""
        event = protocol.event.ClientMessage(
            window=window, client_type=self.atom("WM_PROTOCOLS"),
            data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        self.display.flush()

    def ask_to_close(self, window):
        """What a close button asks of the window manager (_NET_CLOSE_WINDOW)."""
        event = protocol.event.ClientMessage(
            window=window, client_type=self.atom("_NET_CLOSE_WINDOW"),
            data=(32, [X.CurrentTime, 2, 0, 0, 0]))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask
                             | X.SubstructureNotifyMask)
        self.display.flush()


def wait_for(condition, timeout):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.05)


def main():
    skelvo = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        write_catalogue(folder)
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", SKELVO_DECODE_THREADS="1")
        screen = Screen()
        started = time.monotonic()
        program = subprocess.Popen([skelvo], cwd=folder, env=environment)
        try:
            run_checks(screen, program, started)
        finally:
            if program.poll() is None:
                program.kill()
                program.wait(10)
    if failures:
        print("%d failures" % len(failures))
        return 1
    print("loading checks passed")
    return 0


def run_checks(screen, program, started):
    splash = wait_for(lambda: screen.window_titled("Skelvo"), 20)
    if not check(splash is not None, "the splash window shows"):
        return

    # Answered at once, again and again, while the photos decode.
    for stamp in (1, 2, 3):
        check(screen.ping(splash, stamp), "the splash window answers liveness check %d" % stamp)
        time.sleep(1)
    managed = screen.window_manager()
    check(program.poll() is None and screen.window_titled("Skelvo") is not None,
          "still loading (the load takes about half a minute)")
    if managed:
        # Metacity checks the window is alive when it is asked to close it.
        screen.ask_to_close(splash)
    else:
        screen.delete(splash)
    closed_at = time.monotonic()
    try:
        status = program.wait(15)
    except subprocess.TimeoutExpired:
        status = None
    ended_after = time.monotonic() - closed_at
    check(status == 0, "a close of the splash window ends the program with status 0: %r"
          % (status,))
    # The photo decoding breaks off; under the sanitizers their leak check runs at the end.
    bound = 5.0 if "ASAN_OPTIONS" in os.environ else 0.5
    check(ended_after < bound, "the program ends within %.1f s of the close: %.2f s"
          % (bound, ended_after))
    print("ended %.3f s after the close" % ended_after)
    titles = [name for _, name in screen.windows()]
    check(not any("respond" in name.lower() for name in titles),
          "no 'not responding' dialog: %r" % titles)
    check(MAIN_TITLE not in titles, "the main window never showed: %r" % titles)
    print("closed after %.1f s of loading" % (closed_at - started))


if __name__ == "__main__":
    sys.exit(main())
