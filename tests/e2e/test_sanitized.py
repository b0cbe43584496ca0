"""The three programs, built with AddressSanitizer and
UndefinedBehaviorSanitizer, driven on a virtual desktop through what a user
does in a long session: Start, speeds of every kind (a 100 KB paste among
them), Launch, Start again mid-flight, both secondary windows opened from the
menu and closed by their buttons and title bars many times while the rocket
flies, typing, and Quit. Any sanitizer report fails the test, and so does a
leak: a sanitizer build checks for leaks when the program ends.

usage: ORVANA_BUILD_DIR=<sanitizer build dir> test_sanitized.py"""

import glob
import os
import subprocess
import unittest

from harness import editions
from harness.desktop import Desktop
from harness.editions import BUILD_DIR
from harness.main_window import MainWindowOnScreen, px
from harness.processes import wait_exit

HERE = os.path.dirname(os.path.abspath(__file__))

# Where the close buttons sit, in twips within their window's client area:
# as designed, and where an edition moves the Version window's.
VERSION_OK = (2640, 1920, 1335, 495)
VERSION_OK_MOVED = {"demo_punjabi": (2760, 2160, 1335, 495)}
CONTACT_DONE = (2520, 3360, 1335, 495)

# Speeds typed over the whole text: a valid one, a negative one, huge ones,
# exponents, letters, a lone sign; the 100 KB paste follows them.
SPEEDS = ("250", "-5", "99999999999999999999999999", "1E400", "5D2", "1e-400", "abc", "-",
          "12abc", "1000.5", "&H7F")
PASTE = b"1" + b"0" * (100 * 1024 - 1)


def sanitizer_environment(reports):
    options = "halt_on_error=1:log_path=%s:print_stacktrace=1" % reports
    return {
        "ASAN_OPTIONS": options + ":detect_leaks=1:check_initialization_order=1"
                                  ":strict_init_order=1:detect_stack_use_after_return=1",
        "UBSAN_OPTIONS": options,
        "LSAN_OPTIONS": "suppressions=%s:print_suppressions=1"
                        % os.path.join(HERE, "lsan.supp"),
    }


def centre_in(desktop, window, box):
    x, y, _w, _h = desktop.settled_geometry(window)
    left, top, width, height = box
    return x + px(left + width / 2), y + px(top + height / 2)


class Session:
    """One run of a program; its output and sanitizer reports are kept under
    the tag's name, fresh for each run."""

    def __init__(self, desktop, build, name, tag):
        self.desktop = desktop
        self.name = name
        self.reports = os.path.join(desktop.artifacts, tag + "-sanitizer")
        self.log = os.path.join(desktop.artifacts, tag + ".log")
        for stale in glob.glob(self.reports + ".*") + [self.log]:
            if os.path.exists(stale):
                os.remove(stale)
        self.process = desktop.start(os.path.join(build, name),
                                     os.path.join(build, "fonts", "fonts.conf"),
                                     env=sanitizer_environment(self.reports), log=tag + ".log")
        self.main = MainWindowOnScreen(desktop, self.process)

    def alive(self, what):
        assert self.process.poll() is None, \
            "%s: %s ended the program (status %s)" % (self.name, what, self.process.poll())

    def replace_speed(self, keys):
        self.desktop.key("ctrl+a")
        self.desktop.type(keys)
        self.alive("typing the speed %r" % keys)

    def paste_into(self, control):
        self.main.click(control)
        self.desktop.key("ctrl+a", "ctrl+v")
        self.alive("a 100 KB paste into " + control)

    def window_under_pointer(self):
        shell = self.desktop.run(["xdotool", "getmouselocation", "--shell"])
        return dict(line.split("=", 1) for line in shell.split()).get("WINDOW")

    def move_to(self, point):
        if self.desktop.pointer() != point:
            self.desktop.run(["xdotool", "mousemove", "--sync"] + [str(v) for v in point])

    def open_from_menu(self, title, offset):
        """Chooses an Info item. A busy program opens the menu late; each
        click waits for the menu to open, then to close, so that no click
        lands on a menu that is not there yet or still there."""
        main = self.main
        item = (main.x + 50, main.client_top + offset)
        self.move_to(item)
        below = self.window_under_pointer()
        self.desktop.click(main.x + 30, (main.y + main.client_top) // 2)
        self.move_to(item)
        try:
            menu = self.desktop.wait_for(
                lambda: self.window_under_pointer() not in (below, None) and
                self.window_under_pointer(), "the Info menu to open", timeout=30)
            self.desktop.click(*item)
            self.desktop.wait_for(lambda: self.window_under_pointer() != menu,
                                  "the Info menu to close", timeout=30)
        except AssertionError:
            self.desktop.screenshot("%s-menu" % self.name)
            raise
        return self.desktop.window(title)

    def wait_hidden(self, title):
        try:
            self.desktop.wait_for(lambda: not self.desktop.is_visible(title),
                                  "%s to be hidden" % title, timeout=30)
        except AssertionError:
            self.desktop.screenshot("%s-%s-not-hidden" % (self.name, title))
            raise

    def secondary_windows(self, rounds):
        for _ in range(rounds):
            # Version: its button, the menu while it is open, its title bar.
            window = self.open_from_menu("Version", 12)
            self.desktop.click(*centre_in(self.desktop, window, VERSION_OK_MOVED.get(self.name, VERSION_OK)))
            self.wait_hidden("Version")
            self.open_from_menu("Version", 12)
            window = self.open_from_menu("Version", 12)
            self.desktop.close_from_title_bar(window)
            self.wait_hidden("Version")
            # "How to get it?": its button, then its title bar.
            window = self.open_from_menu("How to get it?", 39)
            self.desktop.click(*centre_in(self.desktop, window, CONTACT_DONE))
            self.wait_hidden("How to get it?")
            window = self.open_from_menu("How to get it?", 39)
            self.desktop.close_from_title_bar(window)
            self.wait_hidden("How to get it?")
            self.alive("opening and closing the secondary windows")

    def quit(self, how):
        how()
        status, seconds = wait_exit(self.process, 120)
        assert status is not None, "%s: still running 120 s after ending it" % self.name
        print("%s: ended with status %s after %.1f s" % (self.name, status, seconds))
        return status


def check_reports(name, status, reports, log):
    """Fails on any sanitizer report. The leak check writes the table of the
    suppressions it used to the same place; that table alone is no report."""
    findings = []
    for path in sorted(glob.glob(reports + ".*")):
        with open(path, errors="replace") as report:
            text = report.read()
        print("---- %s ----\n%s" % (path, text.strip()))
        if text.replace("-", "").split("Suppressions used:")[0].strip():
            findings.append(path)
    assert not findings, "%s: sanitizer reports: %s" % (name, ", ".join(findings))
    with open(log, errors="replace") as output:
        text = output.read()
    for mark in ("Sanitizer", "runtime error:"):
        assert mark not in text, "%s: %r in its output:\n%s" % (name, mark, text[-4000:])
    assert status == 0, "%s: exit status %s" % (name, status)


def run(build, name, rounds, desktop):
    session = Session(desktop, build, name, name)
    main = session.main
    main.click("cmdStart")
    for speed in SPEEDS:
        session.replace_speed(speed)
    desktop.offer_clipboard(PASTE)
    session.paste_into("txtSpeed")
    session.replace_speed("400")
    main.click("cmdLaunch")
    session.alive("Launch")
    main.click("cmdStart")
    session.replace_speed("300")
    main.click("cmdLaunch")
    session.secondary_windows(rounds)
    main.click("cmdStart")
    session.replace_speed("1000")
    main.click("txtHindi")
    desktop.type("Baart kroM")
    desktop.key("Return")
    session.paste_into("txtHindi")
    desktop.end_clipboard()
    session.secondary_windows(1)
    desktop.screenshot(name + "-sanitized")
    status = session.quit(lambda: main.click("cmdQuit"))
    check_reports(name, status, session.reports, session.log)


def close_main_from_title_bar(build, desktop):
    """The other way out: the main window's title bar, during a flight with
    both secondary windows opened once."""
    name = "demo_hindi"
    session = Session(desktop, build, name, name + "-titlebar")
    session.main.click("cmdStart")
    session.replace_speed("50")
    session.main.click("cmdLaunch")
    session.secondary_windows(1)
    status = session.quit(session.main.close_from_title_bar)
    check_reports(name + " (title bar)", status, session.reports, session.log)


def expect_instrumented(path):
    """A program of the sanitizer build must carry both sanitizers' run-time
    libraries, or a clean session would prove nothing."""
    dynamic = subprocess.run(["readelf", "--dynamic", path], capture_output=True, text=True,
                             check=True).stdout
    for library in ("libasan.so", "libubsan.so"):
        assert library in dynamic, "%s is not built with %s" % (path, library)


ROUNDS = 4


class Sanitized(unittest.TestCase):
    def test_long_session(self):
        build = os.path.abspath(BUILD_DIR)
        programs = editions.programs(build)
        for name in programs:
            expect_instrumented(os.path.join(build, name))
        artifacts = os.path.join(build, "artifacts", "e2e", "sanitized")
        with Desktop(artifacts) as desktop:
            for name in programs:
                run(build, name, ROUNDS, desktop)
            close_main_from_title_bar(build, desktop)


if __name__ == "__main__":
    unittest.main()
