"""A display and a session bus of a test's own, with the accessibility bus on
it, for the screen-reader tests.

The test runs in two parts: the outer part starts Xvfb and, inside a
session bus on that display, the inner part (the same script again). The
outer part is the subreaper of everything below it, so that nothing started
on the way can outlive the test, and ends whatever is left by process id."""

import os
import subprocess
import time

from harness import processes

PYTHON = "/usr/bin/python3"
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def wait_for(condition, what, deadline):
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    raise TimeoutError(f"timed out waiting for {what}")


def run_in_private_session(command, env, timeout, what):
    """Starts Xvfb, then command inside a session bus of its own on that
    display, with env and DISPLAY, and the seconds left of the timeout as its
    last argument; returns its exit status. Ends everything started below,
    first what the session bus left, then the bus itself and Xvfb."""
    processes.become_subreaper()
    deadline = time.monotonic() + timeout
    started = []
    try:
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        started.append(xvfb.pid)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            display = pipe.readline().strip()
        if not display:
            print("Xvfb did not start", flush=True)
            return 1
        session = subprocess.Popen(
            ["dbus-run-session", "--"] + command + [str(deadline - time.monotonic())],
            env=dict(env, DISPLAY=":" + display))
        started.append(session.pid)
        try:
            return session.wait(timeout=max(1.0, deadline - time.monotonic()))
        except subprocess.TimeoutExpired:
            print(f"{what} did not finish in time", flush=True)
            return 1
    finally:
        for pid in started[::-1]:
            processes.end_tree(pid)
        processes.end_pids(processes.descendants_of(os.getpid()))


def start_accessibility_bus(deadline):
    """Starts the accessibility bus inside the session bus and waits until it
    answers; returns its launcher's process."""
    launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    import gi
    gi.require_version("Gio", "2.0")
    from gi.repository import Gio, GLib

    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def up():
        # Asking for the owner does not start a second bus by activation.
        reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus", "NameHasOwner",
                              GLib.Variant("(s)", ("org.a11y.Bus",)),
                              GLib.VariantType("(b)"), Gio.DBusCallFlags.NONE, -1, None)
        return reply.unpack()[0]

    try:
        wait_for(up, "the accessibility bus", deadline)
    except TimeoutError:
        processes.end_tree(launcher.pid)
        raise
    return launcher
