"""The Windows programs and their installers, run under Wine on a virtual
desktop with a window manager and driven as a user would.

usage: test_wine.py SOURCE_DIR BUILD_DIR setup|cleanup|program <name>|installer

setup makes a base Wine prefix (Windows 10, Wine's fonts); every case works
in a copy of it, so that each starts from a machine without Orvana, and ends
every Wine process of its copy before it returns."""

import json
import os
import re
import shutil
import sys
import types

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from desktop import Desktop, expect_exit  # noqa: E402
from orvana_screen import MainWindowOnScreen  # noqa: E402

from wineprefix import WinePrefix  # noqa: E402
import captionocr  # noqa: E402

SOURCE, BUILD = sys.argv[1:3]
WINE_ROOT = os.path.join(BUILD, "wine")
BASE_PREFIX = os.path.join(WINE_ROOT, "base")
MAIN_TITLE = "Orvan 1.5"


def deliverables():
    with open(os.path.join(BUILD, "deliverables", "deliverables.json"), encoding="utf-8") as file:
        return {entry["program"]: entry for entry in json.load(file)}


def fresh_prefix(name, desktop_env):
    if not os.path.isdir(BASE_PREFIX):
        raise AssertionError("no base prefix: run the wine_prefix_setup test first")
    path = os.path.join(WINE_ROOT, name)
    shutil.rmtree(path, ignore_errors=True)
    shutil.copytree(BASE_PREFIX, path, symlinks=True)
    return WinePrefix(path, desktop_env)


def window_state(desktop, window):
    return desktop.run(["xprop", "-id", window, "_NET_WM_STATE"])


def settled_main_window(desktop):
    """The main window once it is maximised and drawn where it stays: Wine
    may show the window's old picture for a moment after the window manager
    has moved it."""
    # Wine's windows carry the process id of the Windows process, not of
    # the wine command started here: find the window by its title alone.
    main = MainWindowOnScreen(desktop, types.SimpleNamespace(pid=None), title=MAIN_TITLE)
    seen = []

    def unchanged():
        main.refresh(maximised=True)
        seen.append((main.x, main.y, main.width, main.height, main.client_top))
        return len(seen) > 1 and seen[-1] == seen[-2]
    desktop.wait_for(unchanged, "the main window to stay in place", timeout=30, interval=0.5)
    return main


def use_program(desktop, prefix, executable, program):
    """Start, look, fly the rocket, open the Version window and Quit."""
    process = prefix.start(desktop, executable)
    main = settled_main_window(desktop)
    state = window_state(desktop, main.window)
    assert "_NET_WM_STATE_MAXIMIZED_VERT" in state and "_NET_WM_STATE_MAXIMIZED_HORZ" in state, \
        "the main window is not maximised: " + state.strip()
    # Wine tells the window manager that a window has no taskbar button
    # when Windows would show none.
    assert "_NET_WM_STATE_SKIP_TASKBAR" in state, "the main window has a taskbar button: " + state.strip()
    desktop.wait_for(lambda: captionocr.read_captions(desktop, main, SOURCE, BUILD, program),
                     "the captions to be drawn in the display font", timeout=20, interval=0.5)

    main.launch("200")
    main.wait_for_flight(program + "-flight", "the rocket to move", timeout=10, interval=0.1)

    main.click_menu(12)
    version = desktop.window("Version")
    assert "_NET_WM_STATE_SKIP_TASKBAR" in window_state(desktop, version), \
        "the Version window has a taskbar button"
    desktop.screenshot(program + "-version")
    main.click("cmdQuit")
    expect_exit(process, program + " Quit", within=10)


def setup():
    os.makedirs(WINE_ROOT, exist_ok=True)
    with Desktop(os.path.join(BUILD, "artifacts", "wine", "setup")) as desktop:
        prefix = WinePrefix(BASE_PREFIX, desktop.env)
        try:
            prefix.create()
        finally:
            prefix.shutdown()
    print("1 passed, 0 failed")


def cleanup():
    for name in os.listdir(WINE_ROOT) if os.path.isdir(WINE_ROOT) else []:
        prefix = WinePrefix(os.path.join(WINE_ROOT, name), os.environ)
        prefix.shutdown()
    shutil.rmtree(WINE_ROOT, ignore_errors=True)
    print("1 passed, 0 failed")


def program_case(program):
    entry = deliverables()[program]
    with Desktop(os.path.join(BUILD, "artifacts", "wine", program)) as desktop:
        prefix = fresh_prefix(program, desktop.env)
        try:
            for weight, suffix in (("Regular", ""), ("Bold", " Bold")):
                prefix.install_font(os.path.join(entry["folder"], "font",
                                                 "%s-%s.ttf" % (entry["family"], weight)),
                                    entry["family"] + suffix)
            use_program(desktop, prefix, os.path.join(entry["folder"], program + ".exe"), program)
        finally:
            prefix.shutdown()
    print("1 passed, 0 failed")


def installer_case():
    """Each installer installs silently into a machine without Orvana; the
    installed program starts from the Start-menu target with its font; the
    uninstaller removes what was installed."""
    entries = deliverables()
    with Desktop(os.path.join(BUILD, "artifacts", "wine", "installer")) as desktop:
        prefix = fresh_prefix("installer", desktop.env)
        try:
            for program, entry in entries.items():
                result = prefix.run(prefix.windows_path(entry["installer"]), "/S", timeout=300)
                assert result.returncode == 0, "%s installer: status %d" % (program, result.returncode)
                installed = os.path.join(prefix.drive_c, "Program Files", "Orvana", program)
                assert os.path.isfile(os.path.join(installed, program + ".exe")), \
                    "%s was not installed in %s" % (program, installed)
                assert os.path.isfile(os.path.join(installed, "platforms", "qwindows.dll"))
                assert os.path.isfile(os.path.join(installed, "uninstall.exe"))
                font = entry["family"] + "-Regular.ttf"
                assert os.path.isfile(os.path.join(prefix.fonts_folder, font)), font + " not installed"
                assert prefix.registry_value(r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts",
                                             entry["family"] + " (TrueType)") == font
                menu = os.path.join(prefix.drive_c, "ProgramData", "Microsoft", "Windows",
                                    "Start Menu", "Programs", "Orvana")
                shortcuts = os.listdir(menu) if os.path.isdir(menu) else []
                assert any(re.search(r"\(.*\)\.lnk$", name) for name in shortcuts), \
                    "no Start-menu entry: %r" % (shortcuts,)

            program = "demo_gujarati"
            installed = os.path.join(prefix.drive_c, "Program Files", "Orvana", program)
            use_program(desktop, prefix, os.path.join(installed, program + ".exe"), program)

            for program in entries:
                installed = os.path.join(prefix.drive_c, "Program Files", "Orvana", program)
                # The uninstaller copies itself away and returns at once;
                # _?= makes it run in place and wait.
                result = prefix.run(os.path.join(installed, "uninstall.exe"), "/S",
                                    "_?=" + prefix.windows_path(installed), timeout=120)
                assert result.returncode == 0, "%s uninstaller: status %d" % (program, result.returncode)
                left = [name for name in os.listdir(installed) if name != "uninstall.exe"] \
                    if os.path.isdir(installed) else []
                assert not left, "%s: the uninstaller left %r" % (program, left)
                assert not os.path.exists(os.path.join(prefix.fonts_folder,
                                                       entries[program]["family"] + "-Regular.ttf"))
        finally:
            prefix.shutdown()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    case = sys.argv[3]
    if case == "setup":
        setup()
    elif case == "cleanup":
        cleanup()
    elif case == "program":
        program_case(sys.argv[4])
    elif case == "installer":
        installer_case()
    else:
        sys.exit("unknown case " + case)
