"""Soak runs of the real program on a virtual desktop; they print figures and
set no pass or fail on them, except when the program dies or stops responding.

usage: bench/soak [--build DIR] windows [--cycles N]   (default 10000)
       bench/soak [--build DIR] clicks  [--clicks N]   (default 100000)
       bench/soak [--build DIR] flight  [--passes N]   (default 10000000)

windows: opens each secondary window from the Info menu and closes it from
  its title bar, N cycles each; resident memory after the first 100 cycles
  and after the last.
clicks: one flight of demo_hindi; N rounds of an edit of the speed followed
  by a click on Launch, sent through the X server as a user's would be;
  resident memory, the stack's size and the main thread's frame count (read
  with gdb) after the first 1000 rounds and after the last. Then the same
  number of clicks on an enabled Launch inside the real window by
  bench_soak_flight, which measures the launch loop's stack depth exactly.
flight: bench_soak_flight flies the real window N passes and prints resident
  memory every 100,000 passes up to a million, then every million.

The input is sent with the X test extension and every step waits for the X
server to show its effect, so a cycle takes milliseconds, not a process
start per step."""

import argparse
import os
import re
import subprocess
import time

from Xlib import X, XK, display as xdisplay
from Xlib.ext import xtest

from harness.desktop import Desktop
from harness.editions import SOURCE_DIR as ROOT
from harness.main_window import MainWindowOnScreen


def status_kib(pid, field):
    with open("/proc/%d/status" % pid) as status:
        return int(re.search(r"^%s:\s+(\d+)" % field, status.read(), re.MULTILINE).group(1))


def frame_count(pid):
    """The number of frames on the main thread's stack now, read with gdb."""
    out = subprocess.run(["gdb", "-p", str(pid), "-batch", "-nx", "-ex", "thread 1", "-ex", "bt"],
                         capture_output=True, text=True).stdout
    return len(re.findall(r"^#\d+\s", out, re.MULTILINE))


class Screen:
    """The X server seen directly: input through the test extension, and the
    window manager's list of managed windows."""

    def __init__(self, name, process):
        self.process = process
        self.display = xdisplay.Display(name)
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.PropertyChangeMask | X.SubstructureNotifyMask)
        self.client_list = self.display.intern_atom("_NET_CLIENT_LIST")
        self.titles = {}

    def click(self, x, y):
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        xtest.fake_input(self.display, X.ButtonPress, 1)
        xtest.fake_input(self.display, X.ButtonRelease, 1)
        self.display.sync()

    def key(self, keysym_name, *modifiers):
        codes = [self.display.keysym_to_keycode(XK.string_to_keysym(name))
                 for name in modifiers + (keysym_name,)]
        for code in codes:
            xtest.fake_input(self.display, X.KeyPress, code)
        for code in reversed(codes):
            xtest.fake_input(self.display, X.KeyRelease, code)

    def title(self, window):
        if window not in self.titles:
            try:
                name = self.display.create_resource_object("window", window).get_wm_name()
            except Exception:  # the window went away meanwhile
                name = None
            self.titles[window] = name
        return self.titles[window]

    def managed(self, title):
        ids = self.root.get_full_property(self.client_list, X.AnyPropertyType)
        return [w for w in (ids.value if ids else []) if self.title(w) == title]

    def wait(self, condition, what, timeout=20.0):
        """Handles the X server's events until condition() holds."""
        deadline = time.monotonic() + timeout
        while not condition():
            if self.process.poll() is not None:
                raise SystemExit("the program ended (status %s) waiting for %s"
                                 % (self.process.poll(), what))
            if time.monotonic() > deadline:
                raise SystemExit("timed out waiting for " + what)
            while self.display.pending_events():
                self.display.next_event()
            time.sleep(0.001)

    def popup_mapped(self):
        """Waits for an override-redirect window (the menu) to be mapped."""
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            event = self.display.next_event()
            if event.type == X.MapNotify and event.override:
                return
        raise SystemExit("timed out waiting for the menu")


def start(desktop, build):
    process = desktop.start(os.path.join(build, "demo_hindi"),
                            os.path.join(build, "fonts", "fonts.conf"))
    return process, MainWindowOnScreen(desktop, process)


def windows(desktop, build, cycles):
    process, main = start(desktop, build)
    screen = Screen(desktop.env["DISPLAY"], process)
    menu = (main.x + 30, (main.y + main.client_top) // 2)
    for title, offset in (("Version", 12), ("How to get it?", 39)):
        item = (main.x + 50, main.client_top + offset)
        close = None
        rss = {}
        started = time.monotonic()
        for cycle in range(1, cycles + 1):
            screen.click(*menu)
            screen.popup_mapped()
            screen.click(*item)
            screen.wait(lambda: screen.managed(title), "%s to open (cycle %d)" % (title, cycle))
            if close is None:
                window = desktop.window(title)
                x, y, width, _ = desktop.settled_geometry(window)
                _left, right, top, _bottom = desktop.frame_extents(window)
                close = (x + width + right - 11, y - top // 2)
            screen.click(*close)
            screen.wait(lambda: not screen.managed(title),
                        "%s to close (cycle %d)" % (title, cycle))
            if cycle in (100, cycles) or cycle % 1000 == 0:
                rss[cycle] = status_kib(process.pid, "VmRSS")
                print("%-15s cycle %6d: resident %6d KiB" % (title, cycle, rss[cycle]), flush=True)
        seconds = time.monotonic() - started
        first = rss.get(100, rss[min(rss)])
        print("%s: %d cycles in %.0f s; resident after 100: %d KiB, after %d: %d KiB, "
              "growth %+d KiB" % (title, cycles, seconds, first, cycles, rss[cycles],
                                  rss[cycles] - first), flush=True)
    main.click("cmdQuit")


def clicks(desktop, build, rounds, edit_every):
    process, main = start(desktop, build)
    screen = Screen(desktop.env["DISPLAY"], process)
    main.click("cmdStart")
    desktop.key("ctrl+a")
    desktop.type("5")
    main.click("cmdLaunch")
    speed = main.centre("txtSpeed")
    launch = main.centre("cmdLaunch")

    def sample(done):
        time.sleep(0.2)
        depth = max(frame_count(process.pid) for _ in range(3))
        print("after %6d rounds: resident %6d KiB, stack mapping %4d KiB, main thread %d frames "
              "(deepest of 3 samples)" % (done, status_kib(process.pid, "VmRSS"),
                                       status_kib(process.pid, "VmStk"), depth), flush=True)

    started = time.monotonic()
    for done in range(1, rounds + 1):
        # Focus the speed box, replace its text (an edit, which enables
        # Launch), click Launch; all queued together, so that the pump may
        # take the click while Launch is still enabled. Every edit also adds
        # to the speed box's undo history, so --edit-every 0 (clicks alone)
        # tells the clicks' share of the memory from the edits'.
        if edit_every and done % edit_every == 0:
            screen.click(*speed)
            screen.key("a", "Control_L")
            screen.key("6" if done // edit_every % 2 else "7")
        screen.click(*launch)
        if done % 100 == 0:
            # Let the program catch up: the menu opens only once it has
            # handled everything sent before.
            screen.click(main.x + 30, (main.y + main.client_top) // 2)
            screen.popup_mapped()
            screen.key("Escape")
            screen.display.sync()
        if done in (1000, rounds) or done % 10000 == 0:
            sample(done)
    print("%d rounds in %.0f s" % (rounds, time.monotonic() - started), flush=True)
    assert process.poll() is None, "the program ended during the clicks"
    main.click("cmdQuit")

    print("clicks on an enabled Launch inside the real window (bench_soak_flight):", flush=True)
    soak = os.path.join(build, "bench", "bench_soak_flight")
    # One click in each of the first passes, then as many passes again without.
    env = dict(desktop.env, FONTCONFIG_FILE=os.path.join(build, "fonts", "fonts.conf"))
    subprocess.run([soak, str(2 * rounds), str(rounds)], env=env, check=True)


def flight(desktop, build, passes):
    soak = os.path.join(build, "bench", "bench_soak_flight")
    env = dict(desktop.env, FONTCONFIG_FILE=os.path.join(build, "fonts", "fonts.conf"))
    started = time.monotonic()
    subprocess.run([soak, str(passes)], env=env, check=True)
    print("%d passes in %.0f s" % (passes, time.monotonic() - started))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    commands = parser.add_subparsers(dest="command", required=True)
    commands.add_parser("windows").add_argument("--cycles", type=int, default=10000)
    clicking = commands.add_parser("clicks")
    clicking.add_argument("--clicks", type=int, default=100000)
    clicking.add_argument("--edit-every", type=int, default=1,
                          help="edit the speed before every K-th click (0: never)")
    commands.add_parser("flight").add_argument("--passes", type=int, default=10_000_000)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    subprocess.run(["cmake", "--build", build, "--target", "demo_hindi", "bench_soak_flight",
                    "orvana_fonts"], check=True, stdout=subprocess.DEVNULL)
    with Desktop(os.path.join(build, "artifacts", "soak")) as desktop:
        if args.command == "windows":
            windows(desktop, build, args.cycles)
        elif args.command == "clicks":
            clicks(desktop, build, args.clicks, args.edit_every)
        else:
            flight(desktop, build, args.passes)


if __name__ == "__main__":
    main()
