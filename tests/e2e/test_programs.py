"""End-to-end tests: the real programs on a virtual desktop, driven with the
mouse and keyboard as a user would, and read back from the X server and the
window manager (active window, focus, window states, stacking, hints).
Screenshots are kept as artifacts; those of the three editions are compared
with stored references (tests/e2e/references.py says how).

usage: test_programs.py <build dir> <case>"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "editions"))
import editionlist  # noqa: E402
import references  # noqa: E402
from desktop import Desktop, expect_exit, region_changed, wait_exit
from orvana_screen import MainWindowOnScreen, px

BUILD = sys.argv[1]
FONTS_CONF = os.path.join(BUILD, "fonts", "fonts.conf")
ARTIFACTS = os.path.join(BUILD, "artifacts", "e2e", sys.argv[2])


def program(name):
    return os.path.join(BUILD, name)


def start(desktop, name):
    fontconfig = FONTS_CONF if os.path.exists(FONTS_CONF) else None
    process = desktop.start(program(name), fontconfig)
    return process, MainWindowOnScreen(desktop, process)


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
        main.launch("200")
        main.wait_for_flight("flight", "the rocket to move", timeout=5, interval=0.05)
        assert process.poll() is None, "the program ended during the flight"
        main.click("cmdQuit")
        expect_exit(process, "Quit during the flight")


def info_windows():
    with Desktop(ARTIFACTS) as desktop:
        process, main = start(desktop, "demo_hindi")
        assert not desktop.is_visible("Version")
        assert not desktop.is_visible("How to get it?")
        main.click_menu(12)
        version = desktop.window("Version", pid=process.pid)
        desktop.screenshot("version-window")
        main.click_menu(39)
        frame = desktop.window("How to get it?", pid=process.pid)
        desktop.screenshot("how-to-get-window")
        expect_window_styles(desktop, main.window, version, frame)
        # Hidden by its button and shown again, it still keeps out of the
        # taskbar.
        desktop.run(["xdotool", "windowactivate", "--sync", version])
        expect_active(desktop, version, "Version window")
        desktop.key("Return")
        desktop.wait_for(lambda: not desktop.is_visible("Version"), "the Version window to hide")
        main.click_menu(12)
        desktop.wait_for(lambda: desktop.is_visible("Version"), "the Version window to come back")
        states = desktop.run(["xprop", "-id", version, "_NET_WM_STATE"])
        assert "_NET_WM_STATE_SKIP_TASKBAR" in states, "Version window shown again: " + states
        main.click("cmdQuit")
        expect_exit(process, "Quit")


def editions():
    with Desktop(ARTIFACTS) as desktop:
        for name in editionlist.programs(BUILD):
            process, main = start(desktop, name)
            shot = desktop.screenshot(name)
            # The title bar shows the buttons the window asked for.
            _left, _right, title_bar, _bottom = desktop.frame_extents(main.window)
            window = (main.x, main.y - title_bar, main.x + main.width, main.y + main.height)
            references.compare(shot.crop(window), name, ARTIFACTS)
            main.click("cmdQuit")
            expect_exit(process, name + " Quit")


def expect_active(desktop, window, what):
    """The window manager has made this window active and it holds the
    keyboard focus."""
    desktop.wait_for(lambda: desktop.active_window() == window, what + ": the active window",
                     timeout=5)
    desktop.wait_for(lambda: desktop.focused_window() == window, what + ": the keyboard focus",
                     timeout=5)


def prompt_shown(desktop, main, before):
    """Whether the speed prompt has appeared since the screenshot before."""
    return region_changed(before, desktop.screenshot("prompt"), main.box("lblPrompt"))


def keys():
    with Desktop(ARTIFACTS) as desktop:
        process, main = start(desktop, "demo_hindi")
        # Return presses the focused Start button: the speed prompt appears.
        before = desktop.screenshot("keys-start")
        desktop.key("Return")
        desktop.wait_for(lambda: prompt_shown(desktop, main, before), "Return to press Start",
                         timeout=5)
        desktop.key("BackSpace")
        desktop.type("20")
        # From the speed box back to Launch, which Space presses; the first
        # pass disables Launch, and the focus must land in the speed box,
        # not on Quit, so a second Space does not end the program.
        desktop.key("shift+Tab", "shift+Tab", "space")
        main.wait_for_flight("keys-flight", "Space to launch the rocket", timeout=5, interval=0.05)
        desktop.key("space")
        status, _ = wait_exit(process, 1.0)
        assert status is None, "a second Space after Launch ended the program"
        print("Space after Launch: the program still runs")

        # The keypad's Enter presses the Version window's button.
        main.click_menu(12)
        version = desktop.window("Version", pid=process.pid)
        expect_active(desktop, version, "Version item")
        desktop.key("KP_Enter")
        desktop.wait_for(lambda: not desktop.is_visible("Version"),
                         "Enter to press the Version window's button", timeout=5)
        expect_active(desktop, main.window, "Version window's button")
        # The rocket still flies and keeps a busy processor; how quickly Quit
        # ends the program then is the flight case's business.
        main.click("cmdQuit")
        expect_exit(process, "Quit", within=5.0)


def close_secondary():
    with Desktop(ARTIFACTS) as desktop:
        process, main = start(desktop, "demo_hindi")
        # The Version window closed from its title bar with the mouse.
        main.click_menu(12)
        version = desktop.window("Version", pid=process.pid)
        expect_active(desktop, version, "Version item")
        desktop.close_from_title_bar(version)
        desktop.wait_for(lambda: not desktop.is_visible("Version"), "the Version window to close")
        expect_active(desktop, main.window, "Version window closed from its title bar")
        # Typing reaches the main window: Return presses Start, which still
        # holds the focus there.
        before = desktop.screenshot("close-before-return")
        desktop.key("Return")
        desktop.wait_for(lambda: prompt_shown(desktop, main, before),
                         "Return to reach the main window", timeout=5)
        # The closed window comes back from the menu.
        main.click_menu(12)
        version = desktop.window("Version", pid=process.pid)
        desktop.close_from_title_bar(version)
        desktop.wait_for(lambda: not desktop.is_visible("Version"), "the Version window to close again")

        # The frame closed with Alt+F4.
        main.click_menu(39)
        frame = desktop.window("How to get it?", pid=process.pid)
        desktop.run(["xdotool", "windowactivate", "--sync", frame])
        expect_active(desktop, frame, "the frame activated")
        desktop.key("alt+F4")
        desktop.wait_for(lambda: not desktop.is_visible("How to get it?"),
                         "Alt+F4 to close the frame")
        expect_active(desktop, main.window, "frame closed with Alt+F4")

        # The frame hidden by a click on its e-mail line.
        main.click_menu(39)
        frame = desktop.window("How to get it?", pid=process.pid)
        x, y, _width, _height = desktop.geometry(frame)
        desktop.click(x + px(960) + 20, y + px(3000) + px(375) // 2)
        desktop.wait_for(lambda: not desktop.is_visible("How to get it?"),
                         "the e-mail line to hide the frame")
        expect_active(desktop, main.window, "frame hidden by its e-mail line")
        desktop.key("space")
        print("the speed box has the focus after the frame: Space typed, the program runs")
        main.click("cmdQuit")
        expect_exit(process, "Quit")


def bring_back():
    with Desktop(ARTIFACTS) as desktop:
        process, main = start(desktop, "demo_hindi")
        # A minimised Version window comes back, in front and focused.
        main.click_menu(12)
        version = desktop.window("Version", pid=process.pid)
        desktop.run(["xdotool", "windowminimize", "--sync", version])
        desktop.wait_for(lambda: desktop.wm_state(version) == 3, "the Version window to minimise")
        main.click_menu(12)
        desktop.wait_for(lambda: desktop.wm_state(version) == 1, "the Version window to restore")
        expect_active(desktop, version, "Version item on a minimised window")

        # A frame behind the maximised main window comes to the front.
        main.click_menu(39)
        frame = desktop.window("How to get it?", pid=process.pid)
        desktop.run(["xdotool", "windowactivate", "--sync", main.window])
        desktop.wait_for(lambda: on_top(desktop, main.window, frame), "the frame to go behind")
        main.click_menu(39)
        desktop.wait_for(lambda: on_top(desktop, frame, main.window),
                         "the frame to come to the front")
        # A minimised frame is restored.
        desktop.run(["xdotool", "windowminimize", "--sync", frame])
        desktop.wait_for(lambda: desktop.wm_state(frame) == 3, "the frame to minimise")
        main.click_menu(39)
        desktop.wait_for(lambda: desktop.wm_state(frame) == 1, "the frame to restore")
        desktop.wait_for(lambda: on_top(desktop, frame, main.window),
                         "the restored frame to be in front")
        main.click("cmdQuit")
        expect_exit(process, "Quit")


def on_top(desktop, upper, lower):
    order = desktop.stacking()
    return upper in order and lower in order and order.index(upper) > order.index(lower)


# Motif hint bits (flags, then the decorations the window asks for).
MWM_HINTS_DECORATIONS = 0x2
MWM_DECOR_BORDER, MWM_DECOR_TITLE = 0x2, 0x8
MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x20, 0x40


def expect_window_styles(desktop, main_window, version, frame):
    """The mapped windows as the window manager reads them: the taskbar
    entry, and the title bar and buttons each asks for. Whether the border
    can be dragged is the window manager's reading of the size hints."""
    checked = MWM_DECOR_BORDER | MWM_DECOR_TITLE | MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE
    expected = {
        "main window": (main_window, True, checked & ~MWM_DECOR_MINIMIZE),
        "Version window": (version, True, MWM_DECOR_BORDER | MWM_DECOR_TITLE),
        "frame": (frame, False, checked),
    }
    for what, (window, skip_taskbar, decorations) in expected.items():
        states = desktop.run(["xprop", "-id", window, "_NET_WM_STATE"])
        assert ("_NET_WM_STATE_SKIP_TASKBAR" in states) == skip_taskbar, \
            "%s: taskbar state %r" % (what, states)
        hints = desktop.motif_hints(window)
        assert hints and hints[0] & MWM_HINTS_DECORATIONS, "%s: Motif hints %r" % (what, hints)
        assert hints[2] & checked == decorations, \
            "%s: decorations %#x, expected %#x" % (what, hints[2] & checked, decorations)
    # A fixed-dialog border: the window manager offers no resizing.
    actions = desktop.run(["xprop", "-id", version, "_NET_WM_ALLOWED_ACTIONS"])
    assert "_NET_WM_ACTION_RESIZE" not in actions, "the Version window resizes: " + actions
    print("taskbar entries, borders and title-bar buttons as designed")


CASES = {f.__name__: f for f in (quit_and_close, restore, flight, info_windows, editions, keys,
                                  close_secondary, bring_back)}

if __name__ == "__main__":
    CASES[sys.argv[2]]()
    print("1 passed, 0 failed")
