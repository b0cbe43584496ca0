"""A throw-away X desktop for end-to-end tests: a virtual display with a
window manager, the program under test, and what a user does to it (clicks,
keys, screenshots). Every process it starts is ended by its process id."""

import os
import re
import signal
import subprocess
import time

import Xlib.X
import Xlib.display
from PIL import Image

from harness.processes import end, start


def _interrupted(signum, _frame):
    raise SystemExit("ended by signal %d" % signum)


def wait_until_windows_are_managed(display_name, timeout=30.0):
    """Waits until the window manager of the display manages new windows. It
    announces itself (_NET_SUPPORTING_WM_CHECK) before it has finished
    starting, and a window shown in between is never managed: it stays
    unmapped. So a probe window is shown, again every half second, until the
    window manager manages it."""
    display = Xlib.display.Display(display_name)
    try:
        screen = display.screen()
        probe = screen.root.create_window(0, 0, 10, 10, 0, screen.root_depth)
        wm_state = display.intern_atom("WM_STATE")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            probe.map()
            display.sync()
            shown = time.monotonic()
            while time.monotonic() - shown < 0.5:
                if probe.get_full_property(wm_state, Xlib.X.AnyPropertyType):
                    probe.destroy()
                    display.sync()
                    return
                time.sleep(0.01)
            probe.unmap()
            display.sync()
        raise AssertionError("timed out waiting for the window manager to manage windows")
    finally:
        display.close()


class Desktop:
    """Xvfb with openbox. Use as a context manager; every process it starts
    ends when the context is left, also through an exception or SIGTERM,
    SIGINT or SIGHUP."""

    def __init__(self, artifacts, width=1280, height=800):
        self.artifacts = artifacts
        self.size = (width, height)
        self.processes = []
        os.makedirs(artifacts, exist_ok=True)

    def __enter__(self):
        self._previous_handlers = {
            number: signal.signal(number, _interrupted)
            for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)}
        try:
            return self._start_desktop()
        except BaseException:
            self.__exit__()
            raise

    def _start_desktop(self):
        read_end, write_end = os.pipe()
        xvfb = start(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             "%dx%dx24" % self.size, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.processes.append(xvfb)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + number, QT_QPA_PLATFORM="xcb",
                        DBUS_SESSION_BUS_ADDRESS="disabled:")
        self.env.pop("WAYLAND_DISPLAY", None)
        wm = start(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
        self.processes.append(wm)
        self.wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]), "the window manager", timeout=30)
        wait_until_windows_are_managed(":" + number)
        return self

    def __exit__(self, *exc):
        # A second signal while ending must not cut the ending short.
        for number in self._previous_handlers:
            signal.signal(number, signal.SIG_IGN)
        try:
            for process in reversed(self.processes):
                end(process)
        finally:
            for number, handler in self._previous_handlers.items():
                signal.signal(number, handler)

    def run(self, command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True).stdout

    def wait_for(self, condition, what, timeout=10.0, interval=0.01):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            result = condition()
            if result:
                return result
            time.sleep(interval)
        raise AssertionError("timed out waiting for " + what)

    def start(self, command, fontconfig=None, env=None, log="programs.log"):
        """Starts a program (a path, or a list of the path and arguments),
        with these variables added to the desktop's environment."""
        env = dict(self.env, **(env or {}))
        if fontconfig:
            env["FONTCONFIG_FILE"] = fontconfig
        command = [command] if isinstance(command, str) else command
        with open(os.path.join(self.artifacts, log), "ab") as output:
            process = start(command, env=env, stdout=output, stderr=output)
        self.processes.append(process)
        return process

    def offer_clipboard(self, data):
        """Puts the bytes on the clipboard, served until end_clipboard() or
        the end of the desktop."""
        self.end_clipboard()
        self.clipboard = start(
            ["xclip", "-quiet", "-selection", "clipboard", "-loops", "0"], env=self.env,
            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(self.clipboard)
        self.clipboard.stdin.write(data)
        self.clipboard.stdin.close()
        self.wait_for(lambda: len(self.run(["xclip", "-o", "-selection", "clipboard"])) > 0,
                      "the clipboard to be offered")

    def end_clipboard(self):
        if getattr(self, "clipboard", None):
            end(self.clipboard)
            self.clipboard = None

    def window(self, title, visible=True, pid=None):
        """The id of the window with exactly this title (and of this process,
        if given), once it is mapped."""
        # Without --all, xdotool takes a window that meets any one condition.
        command = ["xdotool", "search", "--all"] + (["--onlyvisible"] if visible else []) + \
            (["--pid", str(pid)] if pid else []) + ["--name", "^%s$" % re.escape(title)]
        try:
            found = self.wait_for(lambda: self.run(command).split(), "a window titled " + title,
                                  timeout=30)
        except AssertionError:
            self.keep_window_tree("no-window-" + re.sub(r"\W+", "-", title))
            raise
        return found[0]

    def keep_window_tree(self, name):
        """Keeps the X server's window tree and which of our processes still
        run among the artifacts, for a window that never came."""
        running = ["%s %s" % (process.args, "running" if process.poll() is None else
                              "ended with %s" % process.returncode) for process in self.processes]
        with open(os.path.join(self.artifacts, name + ".txt"), "w", encoding="utf-8") as record:
            record.write("\n".join(running) + "\n\n")
            record.write(self.run(["xwininfo", "-root", "-tree"]))

    def is_visible(self, title):
        return bool(self.run(["xdotool", "search", "--onlyvisible", "--name",
                              "^%s$" % re.escape(title)]).split())

    def geometry(self, window):
        """Position on the screen and size of the window's X window (inside
        the window manager's frame)."""
        text = self.run(["xwininfo", "-id", window])
        value = lambda label: int(re.search(label + r":\s+(-?\d+)", text).group(1))
        return (value("Absolute upper-left X"), value("Absolute upper-left Y"),
                value("Width"), value("Height"))

    def settled_geometry(self, window):
        """The window's geometry once the window manager has stopped moving it."""
        def settled():
            before = self.geometry(window)
            time.sleep(0.05)
            return before if self.geometry(window) == before else None
        return self.wait_for(settled, "the window to settle")

    def frame_extents(self, window):
        text = self.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"])
        numbers = [int(n) for n in re.findall(r"\d+", text.split("=")[-1])] if "=" in text else []
        return tuple(numbers) if len(numbers) == 4 else (0, 0, 0, 0)

    def motif_hints(self, window):
        """The _MOTIF_WM_HINTS of a window as (flags, functions, decorations)."""
        text = self.run(["xprop", "-id", window, "_MOTIF_WM_HINTS"])
        numbers = [int(value, 0) for value in re.findall(r"0x[0-9a-f]+|\d+", text.split("=")[-1])]
        return tuple(numbers[:3]) if "=" in text and len(numbers) >= 3 else None

    def active_window(self):
        """The window the window manager has made active, as a decimal id."""
        text = self.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"])
        found = re.search(r"window id # (0x[0-9a-f]+)", text)
        return str(int(found.group(1), 16)) if found else None

    def focused_window(self):
        """The X window holding the keyboard focus, as a decimal id."""
        return self.run(["xdotool", "getwindowfocus", "-f"]).strip()

    def minimise(self, window, what):
        """Asks the window manager to minimise the window and waits until it
        is iconified."""
        self.run(["xdotool", "windowminimize", "--sync", window])
        self.wait_for(lambda: self.wm_state(window) == 3, what + " to minimise")

    def wm_state(self, window):
        """1 for a normal window, 3 for an iconified one (ICCCM WM_STATE)."""
        text = self.run(["xprop", "-id", window, "WM_STATE"])
        found = re.search(r"window state: (\w+)", text)
        return {"Normal": 1, "Iconic": 3, "Withdrawn": 0}.get(found.group(1)) if found else None

    def stacking(self):
        """The managed windows from bottom to top, as decimal ids."""
        text = self.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"])
        return [str(int(found, 16)) for found in re.findall(r"0x[0-9a-f]+", text)]

    def close_from_title_bar(self, window):
        """Clicks the close button at the right end of the window's title bar."""
        x, y, width, _height = self.settled_geometry(window)
        _left, right, top, _bottom = self.frame_extents(window)
        self.click(x + width + right - 11, y - top // 2)

    def pointer(self):
        shell = self.run(["xdotool", "getmouselocation", "--shell"])
        values = dict(line.split("=", 1) for line in shell.split())
        return int(values["X"]), int(values["Y"])

    def click(self, x, y):
        # "mousemove --sync" waits for the pointer to move, for ever when it
        # is already there.
        if self.pointer() == (x, y):
            self.run(["xdotool", "click", "1"])
        else:
            self.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"])

    def key(self, *keys):
        self.run(["xdotool", "key", "--delay", "20"] + list(keys))

    def type(self, text):
        self.run(["xdotool", "type", "--delay", "20", text])

    def screenshot(self, name):
        path = os.path.join(self.artifacts, name + ".png")
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True,
                       capture_output=True)
        return Image.open(path).convert("RGB")

