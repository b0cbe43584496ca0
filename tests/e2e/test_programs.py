"""End-to-end tests: the real programs on a virtual desktop, driven with the
mouse and keyboard as a user would, and read back from the X server and the
window manager (active window, focus, window states, stacking, hints).
Screenshots are kept as artifacts; those of every window are compared with
the references in tests/e2e/references/, pixel for pixel.

usage: ORVANA_BUILD_DIR=<build dir> test_programs.py [Programs.test_<case>...]"""

import os
import time
import unittest

import Xlib.display
from Xlib import X

from harness import editions
from harness.desktop import Desktop
from harness.main_window import TYPED_TEXTS, MainWindowOnScreen, px
from harness.pictures import compare_with_reference, differing_pixels, region_changed, settled
from harness.processes import end, expect_exit, wait_exit

BUILD = os.environ["ORVANA_BUILD_DIR"]
FONTS_CONF = os.path.join(BUILD, "fonts", "fonts.conf")


def program(name):
    return os.path.join(BUILD, name)


def start(desktop, name, scale=1):
    fontconfig = FONTS_CONF if os.path.exists(FONTS_CONF) else None
    env = {"QT_SCALE_FACTOR": str(scale)} if scale != 1 else None
    process = desktop.start(program(name), fontconfig, env)
    return process, MainWindowOnScreen(desktop, process, scale=scale)


def rocket_top(display, main):
    """The top of the rocket's red bar on the screen, read straight from the
    X server (a screenshot of the whole screen takes longer than several
    frames), or None where no part of it shows."""
    left, _top, right, bottom = main.box("imgRocket")
    width, height = right - left, bottom - main.client_top
    image = display.screen().root.get_image(left, main.client_top, width, height,
                                            X.ZPixmap, 0xFFFFFFFF)
    pixels = image.data
    for y in range(height):
        row = pixels[y * width * 4:(y + 1) * width * 4]
        for x in range(0, width * 4, 4):
            blue, green, red = row[x], row[x + 1], row[x + 2]
            if red > 180 and green < 80 and blue < 80:
                return main.client_top + y
    return None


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


def expect_keyboard_in_main(desktop, main, what):
    """The main window is active, holds the keyboard focus, and typing
    reaches it: Return presses Start, which holds the focus there, and the
    speed prompt appears."""
    expect_active(desktop, main.window, what)
    before = desktop.screenshot("before-return")
    desktop.key("Return")
    desktop.wait_for(lambda: prompt_shown(desktop, main, before),
                     what + ": Return to reach the main window", timeout=5)


def on_screen(desktop, window):
    """Whether the whole window, its title bar and border included, lies on
    the screen."""
    x, y, width, height = desktop.settled_geometry(window)
    left, right, top, bottom = desktop.frame_extents(window)
    return (x - left >= 0 and y - top >= 0 and x + width + right <= desktop.size[0] and
            y + height + bottom <= desktop.size[1])


def scroll_to_end(desktop, bar, button, strip, what):
    """Turns the mouse wheel (button 5 forward, 4 back) over a scroll bar
    until the strip of the screen it moves stops changing; returns the
    screenshot then. The strip keeps clear of the rocket, which may be
    flying."""
    desktop.run(["xdotool", "mousemove", "--sync", str(bar[0]), str(bar[1])])
    before = desktop.screenshot(what)

    def settled():
        nonlocal before
        desktop.run(["xdotool", "click", "--repeat", "3", "--delay", "30", button])
        after = desktop.screenshot(what)
        unchanged = not region_changed(before, after, strip)
        before = after
        return after if unchanged else None
    return desktop.wait_for(settled, what + ": scrolling to stop", timeout=30, interval=0.2)


def shift(before, after, strip, vertical):
    """How far the picture moved along a strip one pixel wide (a column when
    vertical) between two screenshots: the distance at which the start of
    the strip after matches the strip before."""
    left, top, right, bottom = strip
    length = 200
    if vertical:
        old = [before.getpixel((left, y)) for y in range(top, bottom)]
        new = [after.getpixel((left, y)) for y in range(top, top + length)]
    else:
        old = [before.getpixel((x, top)) for x in range(left, right)]
        new = [after.getpixel((x, top)) for x in range(left, left + length)]
    found = [distance for distance in range(len(old) - length + 1)
             if old[distance:distance + length] == new]
    assert len(found) == 1, "no single shift of the picture matches: %r" % (found,)
    return found[0]


def ring(before, after, box):
    """The pixels that differ around a button between two screenshots."""
    left, top, right, bottom = box
    return differing_pixels(before, after, (left - 3, top - 3, right + 3, bottom + 3))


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


def selection_text(desktop, selection, target):
    return desktop.run(["xclip", "-o", "-selection", selection, "-t", target])


class Programs(unittest.TestCase):
    """One test a case; each on a desktop of its own, its screenshots kept
    in artifacts/e2e/<case>/ of the build tree."""

    def setUp(self):
        self.artifacts = os.path.join(BUILD, "artifacts", "e2e", self._testMethodName[len("test_"):])

    def test_quit_and_close(self):
        with Desktop(self.artifacts) as desktop:
            process, main = start(desktop, "demo_hindi")
            assert main.width >= 1200, "the main window is not maximised: %r" % (main.width,)
            desktop.screenshot("demo_hindi-start")
            main.click("cmdQuit")
            expect_exit(process, "Quit")

            process, main = start(desktop, "demo_hindi")
            main.close_from_title_bar()
            expect_exit(process, "title-bar close")

    def test_restore(self):
        with Desktop(self.artifacts) as desktop:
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

    def test_flight(self):
        with Desktop(self.artifacts) as desktop:
            process, main = start(desktop, "demo_hindi")
            main.launch("200")
            main.wait_for_flight("flight", "the rocket to move", timeout=5, interval=0.05)
            assert process.poll() is None, "the program ended during the flight"
            main.click("cmdQuit")
            expect_exit(process, "Quit during the flight")

    def test_flight_followed(self):
        """At speed 50 the climb can be followed by eye: sampled every few
        frames, the rocket is always on the screen and rises a little each time,
        never faster than one step of the speed per frame of the screen."""
        step = 50 / 15  # pixels per pass
        with Desktop(self.artifacts) as desktop:
            process, main = start(desktop, "demo_hindi")
            display = Xlib.display.Display(desktop.env["DISPLAY"])
            try:
                main.launch("50")
                samples = []
                started = time.monotonic()
                while time.monotonic() - started < 1.5:
                    samples.append((time.monotonic(), rocket_top(display, main)))
                    time.sleep(0.05)
            finally:
                display.close()
            assert all(top is not None for _, top in samples), \
                "the rocket was not on the screen in every sample: %r" % samples
            climbed = wraps = 0
            for (then, before), (now, after) in zip(samples, samples[1:]):
                if after > before:
                    # Back on the pad after passing the top of the window, which
                    # a climb from the pad takes longer than the samples to reach.
                    wraps += 1
                    assert wraps <= 1, "the rocket jumped down more than once: %r" % samples
                    continue
                rate = (before - after) / (now - then)
                assert rate <= 2.5 * 60 * step, \
                    "the rocket rose %d px in %.0f ms: faster than one step a frame" % (
                        before - after, 1000 * (now - then))
                climbed += before - after
            assert climbed >= 10 * step, "the rocket hardly climbed: %d px" % climbed
            print("%d samples, the rocket climbed %d px in view" % (len(samples), climbed))
            main.click("cmdQuit")
            expect_exit(process, "Quit")

    def test_info_windows(self):
        with Desktop(self.artifacts) as desktop:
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

    def test_screens(self):
        """Every window of every program, equal in every pixel to its reference
        picture: the main window, the Version window over it, and the "How to
        get it?" window over both, each on the whole screen once it has stopped
        changing."""
        differences = []
        with Desktop(self.artifacts) as desktop:
            for name in editions.programs(BUILD):
                process, main = start(desktop, name)
                differences.append(compare_with_reference(settled(desktop, "shot"), name + "-main",
                                                          self.artifacts))
                main.click_menu(12)
                desktop.window("Version", pid=process.pid)
                differences.append(compare_with_reference(settled(desktop, "shot"), name + "-version",
                                                          self.artifacts))
                main.click_menu(39)
                desktop.window("How to get it?", pid=process.pid)
                differences.append(compare_with_reference(settled(desktop, "shot"),
                                                          name + "-how-to-get", self.artifacts))
                main.click("cmdQuit")
                expect_exit(process, name + " Quit", within=5)
        differences = [difference for difference in differences if difference]
        assert not differences, "\n".join(differences)

    def test_keys(self):
        with Desktop(self.artifacts) as desktop:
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

    def test_close_secondary(self):
        with Desktop(self.artifacts) as desktop:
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

    def test_bring_back(self):
        with Desktop(self.artifacts) as desktop:
            process, main = start(desktop, "demo_hindi")
            # A minimised Version window comes back, in front and focused.
            main.click_menu(12)
            version = desktop.window("Version", pid=process.pid)
            desktop.minimise(version, "the Version window")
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
            desktop.minimise(frame, "the frame")
            main.click_menu(39)
            desktop.wait_for(lambda: desktop.wm_state(frame) == 1, "the frame to restore")
            desktop.wait_for(lambda: on_top(desktop, frame, main.window),
                             "the restored frame to be in front")
            main.click("cmdQuit")
            expect_exit(process, "Quit")

    def test_minimised_main(self):
        with Desktop(self.artifacts) as desktop:
            process, main = start(desktop, "demo_hindi")
            # The window manager offers a minimise button the main window did not
            # ask for. With the main window minimised, the Version window's button
            # must bring it back: it has no taskbar entry to come back by.
            main.click_menu(12)
            version = desktop.window("Version", pid=process.pid)
            expect_active(desktop, version, "Version item")
            desktop.minimise(main.window, "the main window")
            expect_active(desktop, version, "main window minimised")
            desktop.key("Return")
            desktop.wait_for(lambda: not desktop.is_visible("Version"), "the Version window to hide")
            desktop.wait_for(lambda: desktop.wm_state(main.window) == 1,
                             "the main window to come back")
            main.refresh(maximised=True)
            expect_keyboard_in_main(desktop, main, "the Version window's button, main minimised")
            main.click("cmdQuit")
            expect_exit(process, "Quit")

    def test_minimised_main_alone(self):
        with Desktop(self.artifacts) as desktop:
            process, main = start(desktop, "demo_hindi")
            # With no other window to hand the keyboard back from, a minimised
            # main window would be lost: it has no taskbar entry.
            desktop.run(["xdotool", "windowminimize", "--sync", main.window])
            desktop.wait_for(lambda: desktop.wm_state(main.window) == 1,
                             "the main window to come back", timeout=5)
            main.refresh(maximised=True)
            expect_keyboard_in_main(desktop, main, "the main window minimised alone")
            main.click("cmdQuit")
            expect_exit(process, "Quit")

    def test_minimised_secondary(self):
        with Desktop(self.artifacts) as desktop:
            process, main = start(desktop, "demo_hindi")
            # The window manager hands the keyboard to no window when the active
            # one is minimised and the one below has no taskbar entry.
            main.click_menu(12)
            version = desktop.window("Version", pid=process.pid)
            expect_active(desktop, version, "Version item")
            desktop.minimise(version, "the Version window")
            expect_active(desktop, main.window, "Version window minimised")

            main.click_menu(39)
            frame = desktop.window("How to get it?", pid=process.pid)
            desktop.run(["xdotool", "windowactivate", "--sync", frame])
            expect_active(desktop, frame, "the frame activated")
            desktop.minimise(frame, "the frame")
            expect_keyboard_in_main(desktop, main, "frame minimised")
            main.click("cmdQuit")
            expect_exit(process, "Quit")

    def test_shown_again_on_screen(self):
        with Desktop(self.artifacts) as desktop:
            process, main = start(desktop, "demo_hindi")
            for corner, (x, y) in (("bottom right", (3000, 2000)), ("top left", (-2000, -1500))):
                main.click_menu(12)
                version = desktop.window("Version", pid=process.pid)
                expect_active(desktop, version, "Version item")
                # Moved as a window manager lets a user move it, past the edge.
                desktop.run(["xdotool", "windowmove", version, str(x), str(y)])
                desktop.wait_for(lambda: not on_screen(desktop, version),
                                 "the Version window to leave the screen past the " + corner)
                desktop.key("Return")
                desktop.wait_for(lambda: not desktop.is_visible("Version"),
                                 "the Version window to hide")
                main.click_menu(12)
                desktop.wait_for(lambda: desktop.is_visible("Version"),
                                 "the Version window to come back")
                desktop.screenshot("shown-again-" + corner.replace(" ", "-"))
                assert on_screen(desktop, version), "shown again off the screen past the %s: %r" % (
                    corner, desktop.geometry(version))
                print("moved past the %s and shown again: on the screen at %r" % (
                    corner, desktop.geometry(version)))
                expect_active(desktop, version, "Version window shown again")
                desktop.key("Return")
                desktop.wait_for(lambda: not desktop.is_visible("Version"),
                                 "the Version window to hide")
            main.click("cmdQuit")
            expect_exit(process, "Quit")

    def test_small_screen(self):
        # 1024x768 at twice the size is a screen of 512x384 for the program,
        # smaller than the main window's controls.
        with Desktop(self.artifacts, width=1024, height=768) as desktop:
            width, height = desktop.size
            process, main = start(desktop, "demo_hindi", scale=2)
            assert main.box("imgRocket")[3] > height, "the controls fit: %r" % (main.box("imgRocket"),)
            # A column through the texts and a row through Start and the typing
            # box, both clear of the rocket.
            column_x = main.box("Label3")[0] + main.px(1200)
            column = (column_x, main.client_top, column_x + 1, main.client_top + 600)
            row_y = main.box("cmdStart")[1] + main.px(200)
            row = (main.x, row_y, main.x + 600, row_y + 1)
            vertical_bar = (width - 6, (main.client_top + height) // 2)
            horizontal_bar = (width // 2, height - 6)
            top_left = desktop.screenshot("small-screen")

            # Down to the end: Launch and Quit come into sight, and work.
            down = scroll_to_end(desktop, vertical_bar, "5", column, "small-screen-down")
            dy = shift(top_left, down, column, vertical=True)
            main.scrolled = (0, dy)
            for name in ("cmdLaunch", "cmdQuit"):
                left, top, right, bottom = main.box(name)
                assert left >= 0 and top >= main.client_top and right <= width and bottom <= height, \
                    "%s is off the screen: %r" % (name, main.box(name))
            desktop.key("Return", "BackSpace")
            desktop.type("200")
            main.click("cmdLaunch")

            # Across to the end: the rocket, flying, and the end of the English
            # note come into sight.
            across = scroll_to_end(desktop, horizontal_bar, "5", row, "small-screen-across")
            main.scrolled = (shift(down, across, row, vertical=False), dy)
            print("scrolled to the end: %r pixels" % (main.scrolled,))
            left, top, right, bottom = main.box("imgRocket")
            assert left >= 0 and right <= width and bottom <= height, \
                "the rocket is off the screen: %r" % (main.box("imgRocket"),)
            assert main.box("Label5")[2] <= width, "the English note runs off the screen"
            main.wait_for_flight("small-screen-flight", "Launch to fly the rocket", timeout=5,
                                 interval=0.05)

            # The secondary windows open with their buttons on the screen, and
            # the buttons hide them.
            for name, offset, button, title in (
                    ("Version", 12, (2640, 1920, 1335, 495), "Version"),
                    ("frame", 39, (2520, 3360, 1335, 495), "How to get it?")):
                main.click_menu(offset)
                window = desktop.window(title, pid=process.pid)
                x, y, window_width, window_height = desktop.settled_geometry(window)
                desktop.screenshot("small-screen-" + name)
                inside = x >= 0 and y >= 0 and x + window_width <= width and \
                    y + window_height <= height
                assert inside, "%s: %r off the screen" % (name, (x, y, window_width, window_height))
                left, top, button_width, button_height = (main.px(value) for value in button)
                desktop.click(x + left + button_width // 2, y + top + button_height // 2)
                desktop.wait_for(lambda: not desktop.is_visible(title), name + "'s button to hide it")
                print("%s at %r: its button on the screen hides it" % (
                    name, (x, y, window_width, window_height)))

            # Back to the left, where Quit ends the program.
            scroll_to_end(desktop, horizontal_bar, "4", row, "small-screen-back")
            main.scrolled = (0, dy)
            main.click("cmdQuit")
            expect_exit(process, "Quit", within=5.0)

    def test_focus_ring(self):
        with Desktop(self.artifacts) as desktop:
            process, main = start(desktop, "demo_hindi")
            # Start has the focus at start-up; with the Version window active the
            # main window has no focused control, and once the Version window's
            # button hands the focus back Start has it again.
            at_start = desktop.screenshot("ring-at-start")
            main.click_menu(12)
            version = desktop.window("Version", pid=process.pid)
            expect_active(desktop, version, "Version item")
            x, y, _width, _height = desktop.settled_geometry(version)
            ok = (x + px(2640), y + px(1920), x + px(2640 + 1335), y + px(1920 + 495))
            version_active = desktop.screenshot("ring-version-active")
            # The main window takes the keyboard without coming to the front.
            desktop.run(["xdotool", "windowfocus", "--sync", main.window])
            expect_active(desktop, main.window, "main window focused")
            version_inactive = desktop.screenshot("ring-version-inactive")
            desktop.run(["xdotool", "windowactivate", "--sync", version])
            expect_active(desktop, version, "Version window activated")
            desktop.click((ok[0] + ok[2]) // 2, (ok[1] + ok[3]) // 2)
            expect_active(desktop, main.window, "Version window's button")
            desktop.wait_for(lambda: not desktop.is_visible("Version"), "the Version window to hide")
            handed_back = desktop.screenshot("ring-handed-back")
            # A Tab moves the focus on to Quit (Launch is disabled) and draws
            # the ring every style draws after a Tab: the yardstick.
            desktop.key("Tab")
            desktop.wait_for(lambda: ring(handed_back, desktop.screenshot("ring-after-tab"),
                                          main.box("cmdQuit")) > 0, "Tab to move the focus")
            after_tab = desktop.screenshot("ring-after-tab")
            yardstick = ring(handed_back, after_tab, main.box("cmdQuit"))
            rings = {
                "Start at start-up": ring(at_start, version_active, main.box("cmdStart")),
                "Start handed back": ring(handed_back, after_tab, main.box("cmdStart")),
                "Version window's button": ring(version_active, version_inactive, ok),
            }

            # The frame, brought to the front and then activated.
            main.click_menu(39)
            frame = desktop.window("How to get it?", pid=process.pid)
            desktop.run(["xdotool", "windowactivate", "--sync", frame])
            expect_active(desktop, frame, "the frame activated")
            x, y, _width, _height = desktop.settled_geometry(frame)
            done = (x + px(2520), y + px(3360), x + px(2520 + 1335), y + px(3360 + 495))
            frame_active = desktop.screenshot("ring-frame-active")
            desktop.run(["xdotool", "windowfocus", "--sync", main.window])
            expect_active(desktop, main.window, "main window focused")
            frame_inactive = desktop.screenshot("ring-frame-inactive")
            rings["frame's button"] = ring(frame_active, frame_inactive, done)

            print("ring pixels after a Tab: %d; %s" % (yardstick, ", ".join(
                "%s: %d" % item for item in rings.items())))
            assert yardstick >= 50, "a Tab drew no ring: %d pixels" % yardstick
            # Without a ring nothing differs at all; the buttons' sizes and
            # backgrounds differ, so a ring counts once it has a third of the
            # pixels of the one after a Tab.
            for what, count in rings.items():
                assert count >= yardstick // 3, "%s: %d ring pixels, %d after a Tab" % (
                    what, count, yardstick)
            main.click("cmdQuit")
            expect_exit(process, "Quit")

    def test_escape(self):
        with Desktop(self.artifacts) as desktop:
            process, main = start(desktop, "demo_hindi")
            main.click_menu(12)
            version = desktop.window("Version", pid=process.pid)
            expect_active(desktop, version, "Version item")
            desktop.key("Escape")
            desktop.wait_for(lambda: not desktop.is_visible("Version"),
                             "Escape to hide the Version window")
            expect_active(desktop, main.window, "Escape on the Version window")

            main.click_menu(39)
            frame = desktop.window("How to get it?", pid=process.pid)
            desktop.run(["xdotool", "windowactivate", "--sync", frame])
            expect_active(desktop, frame, "the frame activated")
            desktop.key("Escape")
            desktop.wait_for(lambda: not desktop.is_visible("How to get it?"),
                             "Escape to hide the frame")
            expect_keyboard_in_main(desktop, main, "Escape on the frame")
            # Hidden, not closed: both come back as they were.
            main.click_menu(12)
            assert desktop.window("Version", pid=process.pid) == version, "a new Version window"
            main.click_menu(39)
            assert desktop.window("How to get it?", pid=process.pid) == frame, "a new frame"
            main.click("cmdQuit")
            expect_exit(process, "Quit")

    def test_clipboard(self):
        """In each edition, text typed in the script leaves for other programs as
        the script, on the clipboard and in the primary selection, and the script
        pasted from another program draws exactly what typing its keys draws."""
        with Desktop(self.artifacts) as desktop:
            for name in editions.programs(BUILD):
                lines, reading, script = TYPED_TEXTS[name]
                process, main = start(desktop, name)
                box = main.box("txtHindi")
                main.type_lines(lines)
                # Out of the box, so that no caret blinks in the pictures compared.
                desktop.key("Tab")
                typed = desktop.screenshot(name + "-typed")

                main.click("txtHindi")
                desktop.key("ctrl+a", "ctrl+c")
                for selection in ("clipboard", "primary"):
                    for target in ("UTF8_STRING", "text/plain"):
                        text = desktop.wait_for(lambda: selection_text(desktop, selection, target),
                                                "the %s to hold text" % selection)
                        assert text == reading, "%s: %s as %s: %r" % (name, selection, target, text)
                targets = selection_text(desktop, "clipboard", "TARGETS").split()
                assert "application/x-orvana-%s-text" % script in targets, \
                    "%s: targets offered: %r" % (name, targets)
                print("%s copied: both selections hold the reading" % name)

                desktop.key("Delete")
                desktop.offer_clipboard(reading.encode())
                desktop.key("ctrl+v", "Tab")
                pasted = desktop.screenshot(name + "-pasted")
                changed = differing_pixels(typed, pasted, box, threshold=0)
                assert changed == 0, "%s: the pasted script draws differently from the typed " \
                    "keys: %d pixels differ" % (name, changed)
                print("%s pasted: the box draws what typing drew" % name)
                desktop.end_clipboard()
                main.click("cmdQuit")
                expect_exit(process, name + " Quit")

    def test_window_manager_gone(self):
        """A window manager killed outright leaves its check on the root window,
        naming a window that is gone. The program must see that nobody manages
        its windows, and fill the screen itself rather than ask for a maximised
        state nobody acts on."""
        with Desktop(self.artifacts) as desktop:
            window_manager = desktop.processes[1]
            window_manager.kill()
            window_manager.wait()
            assert "window id" in desktop.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]), \
                "the window manager's check went with it: nothing stale to test against"
            fontconfig = FONTS_CONF if os.path.exists(FONTS_CONF) else None
            process = desktop.start(program("demo_hindi"), fontconfig)
            window = desktop.window("Orvan 1.5", pid=process.pid)
            geometry = desktop.settled_geometry(window)
            desktop.screenshot("window-manager-gone")
            assert geometry[2:] == desktop.size, "the main window is %dx%d on a %dx%d screen" % (
                geometry[2], geometry[3], *desktop.size)
            print("without a window manager the main window fills the screen: %r" % (geometry,))
            end(process)


if __name__ == "__main__":
    unittest.main()
