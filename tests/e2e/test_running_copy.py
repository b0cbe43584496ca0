"""One copy per edition: starting a program that already runs brings its
running copy's main window back to the user, on a real window manager, and
the new start ends; a copy that was killed does not block the next start;
each edition is a program of its own.

usage: ORVANA_BUILD_DIR=<build dir> test_running_copy.py [RunningCopy.test_<case>...]"""

import os
import signal
import time
import unittest

import Xlib.display
from Xlib import X

from harness.desktop import Desktop
from harness.main_window import TYPED_TEXTS, MainWindowOnScreen
from harness.processes import alive, expect_exit

BUILD = os.environ["ORVANA_BUILD_DIR"]
FONTS_CONF = os.path.join(BUILD, "fonts", "fonts.conf")


def program(name):
    return os.path.join(BUILD, name)


def start(desktop, name):
    fontconfig = FONTS_CONF if os.path.exists(FONTS_CONF) else None
    return desktop.start(program(name), fontconfig)


def copies_on(desktop, name):
    """The processes of the program that run on this desktop's display."""
    path = os.path.realpath(program(name))
    display = ("DISPLAY=" + desktop.env["DISPLAY"]).encode()
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            if os.readlink(f"/proc/{entry}/exe") != path:
                continue
            with open(f"/proc/{entry}/environ", "rb") as environment:
                if display not in environment.read().split(b"\0"):
                    continue
        except OSError:
            continue
        if alive(int(entry)):
            found.append(int(entry))
    return found


class StartupMessages:
    """Listens on the root window for startup notification messages, which
    launchers read to know when a start they show as under way is over."""

    def __init__(self, desktop):
        self.display = Xlib.display.Display(desktop.env["DISPLAY"])
        self.display.screen().root.change_attributes(event_mask=X.PropertyChangeMask)
        self.begin = self.display.intern_atom("_NET_STARTUP_INFO_BEGIN")
        self.more = self.display.intern_atom("_NET_STARTUP_INFO")
        self.display.sync()

    def received(self, seconds):
        """The messages received within the time given, each whole."""
        texts, pending = [], {}
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if not self.display.pending_events():
                time.sleep(0.01)
                continue
            event = self.display.next_event()
            if event.type != X.ClientMessage or event.client_type not in (self.begin, self.more):
                continue
            _format, data = event.data
            if event.client_type == self.begin:
                pending[event.window.id] = b""
            text = pending.get(event.window.id, b"") + bytes(data)
            if b"\0" in text:
                texts.append(text.split(b"\0")[0].decode("utf-8", "replace"))
                pending.pop(event.window.id, None)
            else:
                pending[event.window.id] = text
        return texts

    def close(self):
        self.display.close()


def start_again(desktop, name, main_window, startup_id=None):
    """Starts the program once more: that start ends with status 0, and the
    running copy's main window is the active one within a second."""
    fontconfig = FONTS_CONF if os.path.exists(FONTS_CONF) else None
    env = {"DESKTOP_STARTUP_ID": startup_id} if startup_id else None
    again = desktop.start(program(name), fontconfig, env)
    expect_exit(again, "the second start of " + name, within=5)
    desktop.wait_for(lambda: desktop.active_window() == main_window,
                     "the running copy's main window to be active", timeout=1)
    desktop.wait_for(lambda: desktop.focused_window() == main_window,
                     "the keyboard focus in the running copy's main window", timeout=1)


def typing_box_reading(desktop):
    """What the focused typing box holds, read as a user would take it: all
    of it copied, as Unicode."""
    desktop.key("ctrl+a", "ctrl+c")
    return desktop.run(["xclip", "-o", "-selection", "clipboard"])


class RunningCopy(unittest.TestCase):
    """Each case on a desktop of its own, its screenshots kept in
    artifacts/e2e/running_copy/ of the build tree."""

    def setUp(self):
        self.artifacts = os.path.join(BUILD, "artifacts", "e2e", "running_copy")

    def test_second_start_brings_back(self):
        with Desktop(self.artifacts) as desktop:
            first = start(desktop, "demo_hindi")
            main = MainWindowOnScreen(desktop, first)
            lines, reading, _script = TYPED_TEXTS["demo_hindi"]
            main.type_lines(lines)

            # Another program's window covers it and takes the keyboard: the
            # Punjabi edition, which runs beside it as a program of its own.
            other = start(desktop, "demo_punjabi")
            other_main = MainWindowOnScreen(desktop, other)
            desktop.wait_for(lambda: desktop.active_window() == other_main.window,
                             "the other program's window to be active", timeout=5)
            self.assertEqual(len(copies_on(desktop, "demo_punjabi")), 1)

            start_again(desktop, "demo_hindi", main.window)
            order = desktop.stacking()
            self.assertGreater(order.index(main.window), order.index(other_main.window),
                               "the main window is not in front of the other program's")
            self.assertEqual(copies_on(desktop, "demo_hindi"), [first.pid])
            desktop.screenshot("brought-back")
            # The keyboard is where it was, in the typing box, whose text stays.
            self.assertEqual(typing_box_reading(desktop), reading)

            main.click("cmdQuit")
            expect_exit(first, "Quit")
            self.assertTrue(alive(other.pid), "the other program ended with this one")

    def test_minimised_comes_back(self):
        with Desktop(self.artifacts) as desktop:
            first = start(desktop, "demo_hindi")
            main = MainWindowOnScreen(desktop, first)
            # With the Version window holding the keyboard, a minimised main
            # window stays minimised until something brings it back.
            main.click_menu(12)
            desktop.window("Version", pid=first.pid)
            desktop.minimise(main.window, "the main window")
            # Started from a launcher, which shows the start as under way
            # until it hears that the start is over.
            messages = StartupMessages(desktop)
            try:
                startup_id = "launcher-%d-test_TIME%d" % (os.getpid(), 1)
                start_again(desktop, "demo_hindi", main.window, startup_id)
                self.assertIn('remove: ID="%s"' % startup_id, messages.received(1.0))
            finally:
                messages.close()
            self.assertEqual(desktop.wm_state(main.window), 1, "the main window is still minimised")
            main.refresh(maximised=True)
            desktop.screenshot("restored")
            main.click("cmdQuit")
            expect_exit(first, "Quit")

    def test_other_user_runs_own_copy(self):
        if os.geteuid() != 0:
            self.skipTest("starting a copy as another user needs root")
        with Desktop(self.artifacts) as desktop:
            first = start(desktop, "demo_hindi")
            MainWindowOnScreen(desktop, first)
            # The user "nobody", on the same display, with no runtime folder
            # of its own: its start must not reach our copy.
            other = desktop.start(
                ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--reset-env",
                 "env", "DISPLAY=" + desktop.env["DISPLAY"], "DBUS_SESSION_BUS_ADDRESS=disabled:",
                 program("demo_hindi")])
            desktop.window("Orvan 1.5", pid=other.pid)
            self.assertIsNone(other.poll(), "the other user's start ended")
            self.assertTrue(alive(first.pid))

    def test_killed_copy_does_not_block(self):
        with Desktop(self.artifacts) as desktop:
            first = start(desktop, "demo_hindi")
            MainWindowOnScreen(desktop, first)
            os.kill(first.pid, signal.SIGKILL)
            first.wait()
            started = time.monotonic()
            second = start(desktop, "demo_hindi")
            main = MainWindowOnScreen(desktop, second)
            print("a new copy showed %.1f s after the killed one" % (time.monotonic() - started))
            self.assertEqual(copies_on(desktop, "demo_hindi"), [second.pid])
            main.click("cmdQuit")
            expect_exit(second, "Quit")


if __name__ == "__main__":
    unittest.main()
