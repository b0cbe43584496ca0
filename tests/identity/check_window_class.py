"""Checks that a dock or launcher groups each program's window with its
desktop entry.

A desktop matches a running X11 window to the entry that started it by the
window's WM_CLASS, whose class must be the entry's StartupWMClass. The
toolkit makes WM_CLASS from the program's file name and its application
name, so nothing in the entry alone shows whether they agree: this installs
each program's component into a scratch prefix, starts the program on a
virtual desktop by its entry's Exec line, found on PATH as an installed
program is, and reads WM_CLASS off the main window with xprop.

Usage: ORVANA_BUILD_DIR=<build dir> ORVANA_CMAKE=<cmake> check_window_class.py
"""

import configparser
import os
import re
import shlex
import subprocess
import tempfile
import unittest

from harness import editions
from harness.desktop import Desktop
from harness.editions import BUILD_DIR
from harness.main_window import MAIN_TITLE
from harness.processes import end
from harness.testing import TestCase

def desktop_entry(path):
    entry = configparser.ConfigParser(interpolation=None, strict=True)
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    return dict(entry["Desktop Entry"])


def wm_class(desktop, window):
    """The instance and class names of WM_CLASS, as xprop prints them."""
    output = desktop.run(["xprop", "-id", window, "WM_CLASS"])
    return re.findall(r'"((?:[^"\\]|\\.)*)"', output)


class WindowClass(TestCase):
    def test_entry_finds_running_window(self):
        editions.require_tools("xprop", package="x11-utils")
        cmake = os.environ["ORVANA_CMAKE"]
        identities = editions.identities(BUILD_DIR)
        self.assertTrue(identities, "the build adds no edition")
        artifacts = os.path.join(BUILD_DIR, "artifacts", "identity", "window-class")
        with tempfile.TemporaryDirectory(prefix="orvana-install-") as root, Desktop(artifacts) as desktop:
            prefix = os.path.join(root, "usr")
            for edition in identities:
                subprocess.run([cmake, "--install", BUILD_DIR, "--component", edition.program,
                                "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
            for edition in identities:
                entry = desktop_entry(os.path.join(prefix, "share", "applications",
                                                   edition.app_id + ".desktop"))
                path = os.path.join(prefix, "bin") + os.pathsep + os.environ["PATH"]
                process = desktop.start(shlex.split(entry["Exec"]), env={"PATH": path})
                try:
                    window = desktop.window(MAIN_TITLE, pid=process.pid)
                    names = wm_class(desktop, window)
                    self.equal(len(names), 2, f"{edition.program}: WM_CLASS {names}")
                    self.equal(entry.get("StartupWMClass"), names[-1] if names else None,
                               f"{edition.program}: StartupWMClass against the window's class")
                finally:
                    end(process)


if __name__ == "__main__":
    unittest.main()
