"""What a screen reader hears from the real program.

Starts demo_hindi on a virtual display with a session bus and the
accessibility bus, and reads the names of the main window's buttons over
AT-SPI, the way a screen reader finds them. They must be the Unicode readings
of their display-font captions from the caption file, not the bytes. Then
types "Baart" into the typing box with xdotool, key by key, and listens for
the text inserted, as a screen reader does to echo each key: it must be
Devanagari, ending with the box read as भारत, never the Latin letters typed.
It chooses the Info menu's Version item through its accessible action
and checks that the window it shows is announced as a dialog, by its title.
It checks that the typing box is named by its heading, which it is labelled
by, and offers editable text, and that the photograph is an image named by
its caption line. Last it reads the speed prompt's state, presses Start
through its action and checks that the prompt is then known as visible as
well as showing: a screen reader that met it hidden keeps its states, and
would otherwise leave it out of what it reviews.

Every process this starts is ended by its process id: the program and the
accessibility bus by the part that runs inside the session bus, the session
bus and Xvfb by the part that starts them. The outer part is also the
subreaper of everything below it, so that nothing started on the way can
outlive the test, and ends whatever is left by process id.

Usage: ORVANA_BUILD_DIR=<build dir> screenreader.py   (reads demo_hindi of that build)
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from harness import processes
from harness.editions import BUILD_DIR, SOURCE_DIR
from harness.session_bus import PYTHON, run_in_private_session, start_accessibility_bus, wait_for

BUTTONS = ("cmdStart", "cmdLaunch", "cmdQuit")
TYPED = "Baart"
TYPED_READING = "भारत"
TIMEOUT = 90.0


def say(message):
    print(message, flush=True)


def expected_names(caption_file):
    names = {}
    with open(caption_file, encoding="utf-8") as captions:
        for line in captions:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 5 and fields[0] == "devanagari" and fields[1] == "orvana":
                names[fields[2]] = fields[4]
    return {button: names[button] for button in BUTTONS}


def menu_reading(caption_file, item):
    with open(caption_file, encoding="utf-8") as captions:
        for line in captions:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 5 and fields[:3] == ["devanagari", "menu", item]:
                return fields[4]
    raise KeyError(item)


def has_latin_letter(text):
    return any("a" <= char.lower() <= "z" for char in text)


def outside(program, caption_file):
    """Runs the reading on a display and session bus of its own."""
    runtime = tempfile.mkdtemp(prefix="orvana-a11y-")
    try:
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
        for name in ("WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS"):
            env.pop(name, None)
        return run_in_private_session(
            [PYTHON, "-B", os.path.abspath(__file__), "--inside", program, caption_file],
            env, TIMEOUT, "the reading")
    finally:
        shutil.rmtree(runtime, ignore_errors=True)


def inside(program, caption_file, seconds):
    """Inside the session bus: the accessibility bus, the program, the reading."""
    deadline = time.monotonic() + float(seconds) - 5.0
    expected = expected_names(caption_file)
    started = []
    try:
        started.append(start_accessibility_bus(deadline).pid)
        from gi.repository import GLib

        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        demo = subprocess.Popen([program], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        started.append(demo.pid)

        import pyatspi

        name = os.path.basename(program)

        def button_names():
            for application in pyatspi.Registry.getDesktop(0):
                if application is None or application.name != name:
                    continue
                buttons = pyatspi.findAllDescendants(
                    application, lambda node: node.getRole() == pyatspi.ROLE_PUSH_BUTTON)
                names = [button.name for button in buttons]
                if len(names) >= len(expected):
                    return names
            return None

        names = wait_for(button_names, f"the buttons of {name}", deadline)
        passed = failed = 0
        for button, reading in expected.items():
            if reading in names:
                passed += 1
                say(f"{button}: read as {reading!r}")
            else:
                failed += 1
                say(f"{button}: expected {reading!r}; the buttons read {names!r}")
        if echo_is_read(pyatspi, GLib, name, deadline):
            passed += 1
        else:
            failed += 1
        if version_window_is_a_dialog(pyatspi, name, menu_reading(caption_file, "version"),
                                      deadline):
            passed += 1
        else:
            failed += 1
        for check in (named_by_captions, prompt_becomes_visible):
            if check(pyatspi, GLib, name, expected["cmdStart"], deadline):
                passed += 1
            else:
                failed += 1
        say(f"screenreader: {passed} passed, {failed} failed")
        return 0 if failed == 0 else 1
    except TimeoutError as error:
        say(str(error))
        return 1
    finally:
        for pid in started[::-1]:
            processes.end_tree(pid)


def echo_is_read(pyatspi, GLib, name, deadline):
    """Types into the typing box and checks the text each key is echoed as."""

    def typing_box():
        for application in pyatspi.Registry.getDesktop(0):
            if application is None or application.name != name:
                continue
            boxes = pyatspi.findAllDescendants(
                application, lambda node: node.getRole() == pyatspi.ROLE_TEXT
                and node.getState().contains(pyatspi.STATE_MULTI_LINE))
            if boxes:
                return boxes[0]
        return None

    box = wait_for(typing_box, "the typing box", deadline)
    inserted = []

    def on_insert(event):
        if event.source == box:
            inserted.append(event.any_data)

    pyatspi.Registry.registerEventListener(on_insert, "object:text-changed:insert")
    context = GLib.MainContext.default()

    def pump(seconds):
        until = min(deadline, time.monotonic() + seconds)
        while time.monotonic() < until:
            while context.iteration(False):
                pass
            time.sleep(0.02)

    def box_text():
        return box.queryText().getText(0, -1)

    try:
        extents = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x = extents.x + extents.width // 2
        y = extents.y + extents.height // 2
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)
        pump(0.5)
        subprocess.run(["xdotool", "type", "--delay", "120", TYPED], check=True)
        until = time.monotonic() + 10.0
        while time.monotonic() < min(until, deadline) and box_text() != TYPED_READING:
            pump(0.1)
        pump(0.5)
    finally:
        pyatspi.Registry.deregisterEventListener(on_insert, "object:text-changed:insert")

    text = box_text()
    if (text == TYPED_READING and inserted and inserted[-1] == TYPED_READING[-1]
            and not any(has_latin_letter(piece) for piece in inserted)):
        say(f"typing {TYPED!r}: echoed as {inserted!r}, read as {text!r}")
        return True
    say(f"typing {TYPED!r}: expected Devanagari echoes ending in {TYPED_READING[-1]!r} "
        f"and the box read as {TYPED_READING!r}; echoed {inserted!r}, read as {text!r}")
    return False


def version_window_is_a_dialog(pyatspi, name, item_reading, deadline):
    """Opens the Version window from the Info menu, as a screen reader user
    would, and checks that it is announced as a dialog named by its title."""

    def application():
        for candidate in pyatspi.Registry.getDesktop(0):
            if candidate is not None and candidate.name == name:
                return candidate
        return None

    def version_item():
        found = application()
        return found and pyatspi.findDescendant(
            found, lambda node: node.getRole() == pyatspi.ROLE_MENU_ITEM
            and node.name == item_reading)

    wait_for(version_item, "the Version item of the Info menu", deadline).queryAction().doAction(0)

    def version_window():
        found = application()
        for window in (found or []):
            if window is not None and window.name == "Version":
                return window
        return None

    window = wait_for(version_window, "a window named Version", deadline)
    role = window.getRoleName()
    if window.getRole() == pyatspi.ROLE_DIALOG:
        say(f"Version window: role {role!r}, named {window.name!r}")
        return True
    say(f"Version window: expected the role dialog, found {role!r}")
    return False


def application_named(pyatspi, name):
    for candidate in pyatspi.Registry.getDesktop(0):
        if candidate is not None and candidate.name == name:
            return candidate
    return None


def labelled_by(pyatspi, node):
    return [relation.getTarget(0) for relation in node.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY]


def named_by_captions(pyatspi, _GLib, name, _start, deadline):
    """The typing box and the photograph are named by the captions that
    label them, and the typing box can be edited."""
    main = wait_for(lambda: application_named(pyatspi, name), name, deadline)
    box = pyatspi.findDescendant(main, lambda node: node.getRole() == pyatspi.ROLE_TEXT
                                 and node.getState().contains(pyatspi.STATE_MULTI_LINE))
    photograph = pyatspi.findDescendant(main, lambda node: node.getRole() == pyatspi.ROLE_IMAGE
                                        and node.name)
    fine = True
    for what, node in (("typing box", box), ("photograph", photograph)):
        labels = labelled_by(pyatspi, node) if node else []
        if not node or not node.name or has_latin_letter(node.name) or \
                [label.name for label in labels] != [node.name]:
            say(f"{what}: expected a name read from the caption it is labelled by; found "
                f"{node and node.name!r} labelled by {[label.name for label in labels]!r}")
            fine = False
        else:
            say(f"{what}: named {node.name!r} by its caption")
    try:
        box.queryEditableText()
    except NotImplementedError:
        say("typing box: no editable text")
        fine = False
    return fine


def prompt_becomes_visible(pyatspi, GLib, name, start_reading, deadline):
    """Start shows the speed prompt, and it becomes both showing and visible
    to a client that met it hidden. The client runs its event loop, as a
    screen reader does: only then does it keep the states it has read, and
    learn of changes to them only from the program's events."""
    main = wait_for(lambda: application_named(pyatspi, name), name, deadline)
    prompt = pyatspi.findDescendant(main, lambda node: node.getRole() == pyatspi.ROLE_NOTIFICATION)
    start = pyatspi.findDescendant(main, lambda node: node.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                   and node.name == start_reading)
    if not prompt or not start:
        say(f"speed prompt: expected a notification and the Start button; found {prompt!r}, {start!r}")
        return False
    until = min(deadline, time.monotonic() + 10.0)
    outcome = {}

    def known_states():
        state = prompt.getState()
        return state.contains(pyatspi.STATE_SHOWING), state.contains(pyatspi.STATE_VISIBLE)

    def press_start():
        outcome["before"] = known_states()
        start.queryAction().doAction(0)
        GLib.timeout_add(100, look)
        return False

    def look():
        outcome["after"] = known_states()
        if outcome["after"] == (True, True) or time.monotonic() > until:
            pyatspi.Registry.stop()
            return False
        return True

    # A screen reader listens for state changes; the program reports them
    # only to a client that does.
    def on_state_change(_event):
        pass

    pyatspi.Registry.registerEventListener(on_state_change, "object:state-changed")
    GLib.idle_add(press_start)
    try:
        pyatspi.Registry.start()
    finally:
        pyatspi.Registry.deregisterEventListener(on_state_change, "object:state-changed")
    before, after = outcome.get("before"), outcome.get("after")
    if before != (False, False) or after != (True, True):
        say(f"speed prompt: (showing, visible) before Start {before!r}, after {after!r}; "
            "expected (False, False) and (True, True)")
        return False
    say(f"speed prompt: showing and visible after Start, read as {prompt.name!r}")
    return True


PROGRAM = os.path.join(BUILD_DIR, "demo_hindi")
CAPTIONS = os.path.join(SOURCE_DIR, "tests", "data", "display-text.tsv")


class ScreenReader(unittest.TestCase):
    def test_what_a_screen_reader_hears(self):
        self.assertEqual(outside(PROGRAM, CAPTIONS), 0)


if __name__ == "__main__":
    # The same script runs again inside the private session bus.
    if len(sys.argv) == 5 and sys.argv[1] == "--inside":
        sys.exit(inside(*sys.argv[2:]))
    unittest.main()
