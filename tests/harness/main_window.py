"""Where the main window's controls are on the screen, found the way a person
would: from the window's position and the photograph's frame under the menu.
A program run with QT_SCALE_FACTOR draws everything that many times larger
on the screen; give the same scale here."""

import time
import types

from harness.pictures import region_changed

TWIPS_PER_PIXEL = 15  # at 96 dots per inch, which Xvfb reports
# The title of every program's main window.
MAIN_TITLE = "Orvan 1.5"


def px(twips):
    return round(twips / TWIPS_PER_PIXEL)


# Control geometry in twips (left, top, width, height) within the client area.
CONTROLS = {
    "cmdStart": (240, 4320, 1455, 495),
    "cmdLaunch": (240, 5040, 1455, 495),
    "cmdQuit": (240, 5760, 1455, 495),
    "txtSpeed": (960, 3720, 495, 375),
    "lblPrompt": (360, 3000, 1935, 615),
    "txtHindi": (2040, 4320, 4695, 2055),
    "Picture1": (240, 240, 2685, 2130),
    "imgRocket": (7800, 5760, 1275, 660),
    "Label3": (2520, 3840, 4455, 495),
    "Label5": (6240, 0, 2895, 975),
}

# For each program: lines typed into its typing box, what they read as, and
# the script its own characters travel under on the clipboard.
TYPED_TEXTS = {
    "demo_hindi": (("Baart", "ihndI"), "भारत\nहिन्दी", "devanagari"),
    "demo_punjabi": (("pMjabI",), "ਪੰਜਾਬੀ", "gurmukhi"),
    "demo_gujarati": (("gaujratI", "Baart"), "ગુજરાતી\nભારત", "gujarati"),
}


class MainWindowOnScreen:
    def __init__(self, desktop, process, title=MAIN_TITLE, scale=1):
        self.desktop = desktop
        self.scale = scale
        # Where the client area has been scrolled to, in screen pixels.
        self.scrolled = (0, 0)
        self.window = desktop.window(title, pid=process.pid)
        # The window manager maximises the window once it is mapped; find the
        # controls only after that.
        self.refresh(maximised=True)

    def refresh(self, maximised):
        """Finds the window and its controls again, once it is (or is no
        longer) maximised and has stopped moving."""
        self.x, self.y, self.width, self.height = self.desktop.wait_for(
            lambda: self._settled_geometry(maximised), "the main window to settle")
        self.client_top = self.desktop.wait_for(self._find_client_top,
                                                "the main window to be drawn")

    def _settled_geometry(self, maximised):
        before = self.desktop.geometry(self.window)
        time.sleep(0.05)
        if (before[2] >= 0.9 * self.desktop.size[0]) != maximised:
            return None
        return before if self.desktop.geometry(self.window) == before else None

    def _find_client_top(self):
        # The photograph's frame is the first dark line below the menu bar in
        # a column that crosses it.
        image = self.desktop.screenshot("calibration")
        column = self.x + self.px(240) + round(60 * self.scale)
        for y in range(self.y, self.y + round(200 * self.scale)):
            if max(image.getpixel((column, y))) < 200:
                return y - self.px(240)
        return None

    def px(self, twips):
        """Twips in the window as pixels on the screen."""
        return round(twips * self.scale / TWIPS_PER_PIXEL)

    def centre(self, name):
        left, top, right, bottom = self.box(name)
        return ((left + right) // 2, (top + bottom) // 2)

    def box(self, name):
        """The control's box on the screen, where the client area is
        scrolled to now."""
        left, top, width, height = CONTROLS[name]
        x = self.x + self.px(left) - self.scrolled[0]
        y = self.client_top + self.px(top) - self.scrolled[1]
        return (x, y, x + self.px(width), y + self.px(height))

    def click(self, name):
        self.desktop.click(*self.centre(name))

    def launch(self, speed):
        """Start, the speed typed into the emptied speed box, Launch."""
        self.click("cmdStart")
        self.desktop.key("BackSpace")
        self.desktop.type(speed)
        self.click("cmdLaunch")

    def wait_for_flight(self, name, what, timeout, interval):
        """Waits until the rocket has moved anywhere on its way up from its pad
        since this was called; the screenshots are name-1 and name-2."""
        first = self.desktop.screenshot(name + "-1")
        left, _top, right, bottom = self.box("imgRocket")
        path = (left, self.client_top, right, bottom)
        self.desktop.wait_for(lambda: region_changed(first, self.desktop.screenshot(name + "-2"), path),
                              what, timeout=timeout, interval=interval)

    def type_lines(self, lines):
        """Types the lines into the typing box, one after another."""
        self.click("txtHindi")
        for number, line in enumerate(lines):
            if number:
                self.desktop.key("Return")
            self.desktop.type(line)

    def click_menu(self, *offsets):
        """Clicks the menu bar's first menu, then items by their offset below it."""
        menu_y = (self.y + self.client_top) // 2
        self.desktop.click(self.x + round(30 * self.scale), menu_y)
        for offset in offsets:
            self.desktop.click(self.x + round(50 * self.scale),
                               self.client_top + round(offset * self.scale))

    def close_from_title_bar(self):
        self.desktop.close_from_title_bar(self.window)


def settled_wine_window(desktop, scale=1):
    """The main window of a Windows program under Wine once it is maximised
    and drawn where it stays: Wine may show the window's old picture for a
    moment after the window manager has moved it."""
    # Wine's windows carry the process id of the Windows process, not of
    # the wine command started: find the window by its title alone.
    main = MainWindowOnScreen(desktop, types.SimpleNamespace(pid=None), scale=scale)
    seen = []

    def unchanged():
        main.refresh(maximised=True)
        seen.append((main.x, main.y, main.width, main.height, main.client_top))
        return len(seen) > 1 and seen[-1] == seen[-2]
    desktop.wait_for(unchanged, "the main window to stay in place", timeout=30, interval=0.5)
    return main
