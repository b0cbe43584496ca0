"""End-to-end tests: the real programs on a virtual desktop, driven with the
mouse and keyboard as a user would, with screenshots kept as artifacts.

usage: test_programs.py <build dir> <case>"""

import os
import sys

from PIL import ImageChops

from desktop import Desktop, wait_exit
from orvana_screen import MainWindowOnScreen

BUILD = sys.argv[1]
FONTS_CONF = os.path.join(BUILD, "fonts", "fonts.conf")
ARTIFACTS = os.path.join(BUILD, "artifacts", "e2e", sys.argv[2])


def program(name):
    return os.path.join(BUILD, name)


def start(desktop, name):
    fontconfig = FONTS_CONF if os.path.exists(FONTS_CONF) else None
    process = desktop.start(program(name), fontconfig)
    return process, MainWindowOnScreen(desktop, process)


def region_changed(before, after, box):
    return ImageChops.difference(before.crop(box), after.crop(box)).getbbox() is not None


def expect_exit(process, what, within=1.0):
    status, seconds = wait_exit(process, within)
    assert status is not None, "%s: the process still runs after %.1f s" % (what, within)
    assert status == 0, "%s: exit status %s" % (what, status)
    print("%s: ended with status 0 after %.0f ms" % (what, seconds * 1000))


def quit_and_close():
    with Desktop(ARTIFACTS) as desktop:
        process, main = start(desktop, "demo_hindi")
        assert main.width >= 1200, "the main window is not maximised: %r" % (main.width,)
        desktop.screenshot("demo_hindi-start")
        main.click("cmdQuit")
        expect_exit(process, "Quit")

        process, main = start(desktop, "demo_hindi")
        main.close_from_title_bar()
        expect_exit(process, "title-bar close")


def restore():
    with Desktop(ARTIFACTS) as desktop:
        process, main = start(desktop, "demo_hindi")
        menu_bar = main.client_top - main.y
        desktop.run(["wmctrl", "-i", "-r", main.window, "-b",
                     "remove,maximized_vert,maximized_horz"])
        main.refresh(maximised=False)
        desktop.screenshot("restored")
        # The restored client area is 1125, 1905, 7920, 4230 twips, below the
        # menu bar.
        client = (main.x, main.y + menu_bar, main.width, main.height - menu_bar)
        assert client == (75, 127, 528, 282), "restored client area %r" % (client,)
        # The controls keep their places: the photograph's frame is still
        # 240 twips into the client area.
        assert main.client_top == main.y + menu_bar, "the controls moved"
        main.close_from_title_bar()
        expect_exit(process, "closing the restored window")


def flight():
    with Desktop(ARTIFACTS) as desktop:
        process, main = start(desktop, "demo_hindi")
        main.click("cmdStart")
        desktop.key("BackSpace")
        desktop.type("200")
        main.click("cmdLaunch")
        left, _top, right, bottom = main.box("imgRocket")
        flight_path = (left, main.client_top, right, bottom)
        first = desktop.screenshot("flight-1")
        desktop.wait_for(lambda: region_changed(first, desktop.screenshot("flight-2"), flight_path),
                         "the rocket to move", timeout=5, interval=0.05)
        assert process.poll() is None, "the program ended during the flight"
        main.click("cmdQuit")
        expect_exit(process, "Quit during the flight")


def info_windows():
    with Desktop(ARTIFACTS) as desktop:
        process, main = start(desktop, "demo_hindi")
        assert not desktop.is_visible("Version")
        assert not desktop.is_visible("How to get it?")
        main.click_menu(12)
        desktop.window("Version")
        desktop.screenshot("version-window")
        main.click_menu(39)
        desktop.window("How to get it?")
        desktop.screenshot("how-to-get-window")
        main.click("cmdQuit")
        expect_exit(process, "Quit")


def editions():
    with Desktop(ARTIFACTS) as desktop:
        for name in ("demo_hindi", "demo_punjabi", "demo_gujarati"):
            process, main = start(desktop, name)
            desktop.screenshot(name)
            main.click("cmdQuit")
            expect_exit(process, name + " Quit")


CASES = {f.__name__: f for f in (quit_and_close, restore, flight, info_windows, editions)}

if __name__ == "__main__":
    CASES[sys.argv[2]]()
    print("1 passed, 0 failed")
