"""The Windows programs and their installers, run under Wine on a virtual
desktop with a window manager and driven as a user would.

usage: ORVANA_BUILD_DIR=<build dir> test_wine.py Wine.test_<case>
       (Wine.test_program runs the program named in ORVANA_WINE_PROGRAM)

setup makes a base Wine prefix (Windows 10, Wine's fonts and no others);
every case works in a copy of it, so that each starts from a machine without
Orvana, and ends every Wine process of its copy before it returns. The
installer cases are installers (each installer silently, then the installed
program and the uninstaller), installer_pages (the installer's own pages,
with the program running), installer_folder (a second run finds the folder
the first was given), installer_font (a display font the user installed
stays the user's) and command (orvana-text.exe in each folder, on files with
names outside any ANSI code page)."""

import json
import os
import re
import shutil
import signal
import time
import unicodedata
import unittest

import shipped
from harness import caption_ocr, editions
from harness.desktop import Desktop
from harness.dictionaries import malformation
from harness.editions import BUILD_DIR, SOURCE_DIR
from harness.main_window import TYPED_TEXTS, settled_wine_window
from harness.processes import expect_exit, processor_shares, wait_exit
from harness.wine_prefix import WinePrefix

SOURCE, BUILD = SOURCE_DIR, BUILD_DIR
WINE_ROOT = os.path.join(BUILD, "wine")
BASE_PREFIX = os.path.join(WINE_ROOT, "base")
MAIN_TITLE = "Orvan 1.5"
FRAME_TITLE = "How to get it?"
FONTS_KEY = r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts"
# The status an installer or uninstaller ends with when the program runs.
STATUS_PROGRAM_RUNNING = 3
# The display scales most Windows screens run at besides 100 %, as dots per
# inch, with the scale Qt draws the windows at.
SCALES = {120: 1.25, 144: 1.5}
# A generous bound on the program's share of one processor while the rocket
# flies: a launch loop that waits for the next frame stays far below it,
# one that does not wait or restarts a timer for every frame does not.
FLIGHT_SHARE = 0.25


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


def window_icon(desktop, window):
    return desktop.run(["xprop", "-id", window, "-notype", "_NET_WM_ICON"]).partition("=")[2].strip()


def expect_running(process, what):
    status, _ = wait_exit(process, 1.0)
    assert status is None, "%s ended the program (status %s)" % (what, status)
    print("%s: the program still runs" % what)


def close_and_reopen(desktop, main, process, title, menu_offset, program):
    """Closes a secondary window from its title bar, then with the window
    manager's close request; after each the program runs on and the menu
    brings the window back."""
    window = desktop.window(title)
    for how in ("its title bar", "the window manager"):
        if how == "its title bar":
            desktop.close_from_title_bar(window)
        else:
            desktop.run(["wmctrl", "-i", "-c", window])
        desktop.wait_for(lambda: not desktop.is_visible(title), "%s to close from %s" % (title, how))
        expect_running(process, "%s: %s closed from %s" % (program, title, how))
        assert desktop.is_visible(MAIN_TITLE), "%s: the main window went with %s" % (program, title)
        main.click_menu(menu_offset)
        window = desktop.window(title)
        print("%s: %s came back from the menu" % (program, title))
    return window


def start_and_fly(desktop, prefix, executable, program, scale=1):
    """Starts the program and checks its main window: maximised, without a
    taskbar button, its captions drawn in the display font, the message in
    the display font and every English caption whole.
    Then flies the rocket and checks that the program waits between frames.
    Returns the process and the window."""
    process = prefix.start(desktop, executable)
    main = settled_wine_window(desktop, scale)
    state = window_state(desktop, main.window)
    assert "_NET_WM_STATE_MAXIMIZED_VERT" in state and "_NET_WM_STATE_MAXIMIZED_HORZ" in state, \
        "the main window is not maximised: " + state.strip()
    # Wine tells the window manager that a window has no taskbar button
    # when Windows would show none.
    assert "_NET_WM_STATE_SKIP_TASKBAR" in state, "the main window has a taskbar button: " + state.strip()
    desktop.wait_for(lambda: caption_ocr.read_captions(desktop, main, SOURCE, BUILD, program),
                     "the captions to be drawn in the display font", timeout=20, interval=0.5)
    desktop.wait_for(lambda: caption_ocr.read_message(desktop, main, SOURCE, BUILD, program,
                                                      program + "-message"),
                     "the message in the display font to keep its last words", timeout=20,
                     interval=0.5)
    desktop.wait_for(lambda: caption_ocr.read_english(desktop, main.x, main.client_top, SOURCE,
                                                     BUILD, program, "orvana", program + "-english",
                                                     scale),
                     "the English captions to be whole", timeout=20, interval=0.5)

    main.launch("200")
    main.wait_for_flight(program + "-flight", "the rocket to move", timeout=10, interval=0.1)
    share, = processor_shares([process.pid], 3.0)
    print("%s: %.1f %% of a processor while the rocket flies" % (program, 100 * share))
    assert share < FLIGHT_SHARE, \
        "%s: %.0f %% of a processor while the rocket flies" % (program, 100 * share)
    return process, main


def use_program(desktop, prefix, executable, program):
    """Start, look, fly the rocket, open, close and reopen the Version window
    and the frame, and Quit."""
    process, main = start_and_fly(desktop, prefix, executable, program)

    main.click_menu(12)
    version = desktop.window("Version")
    assert "_NET_WM_STATE_SKIP_TASKBAR" in window_state(desktop, version), \
        "the Version window has a taskbar button"
    desktop.screenshot(program + "-version")
    close_and_reopen(desktop, main, process, "Version", 12, program)

    main.click_menu(39)
    frame = desktop.window(FRAME_TITLE)
    frame_icon, main_icon = window_icon(desktop, frame), window_icon(desktop, main.window)
    assert frame_icon and frame_icon != main_icon, \
        "%s: the frame shows the program's icon, not the plain window icon" % program
    x, y, _width, _height = desktop.settled_geometry(frame)
    desktop.wait_for(lambda: caption_ocr.read_english(desktop, x, y, SOURCE, BUILD, program,
                                                     "MDIhow_to_get", program + "-frame-english"),
                     "the frame's English caption to be whole", timeout=20, interval=0.5)
    close_and_reopen(desktop, main, process, FRAME_TITLE, 39, program)

    # Copied out of the typing box, the text reaches other programs as the
    # script: Wine hands the Windows clipboard's Unicode text on to the X
    # clipboard.
    lines, reading, _script = TYPED_TEXTS[program]
    main.type_lines(lines)
    desktop.key("ctrl+a", "ctrl+c")
    copied = desktop.wait_for(
        lambda: desktop.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"]),
        "the clipboard to hold text", timeout=10)
    assert copied.replace("\r\n", "\n") == reading, "%s: copied %r" % (program, copied)
    print("%s: copied as %r" % (program, copied))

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


def cleanup():
    for name in os.listdir(WINE_ROOT) if os.path.isdir(WINE_ROOT) else []:
        prefix = WinePrefix(os.path.join(WINE_ROOT, name), os.environ)
        prefix.shutdown()
    shutil.rmtree(WINE_ROOT, ignore_errors=True)


def program_case(program):
    entry = deliverables()[program]
    with Desktop(os.path.join(BUILD, "artifacts", "wine", program)) as desktop:
        prefix = fresh_prefix(program, desktop.env)
        try:
            prefix.install_display_fonts(entry["folder"], entry["family"])
            use_program(desktop, prefix, os.path.join(entry["folder"], program + ".exe"), program)
        finally:
            prefix.shutdown()


def scaled_case(program, dpi):
    """The main window at a display scale above 100 %: its captions whole,
    the rocket flying with the processor idle between frames, and Quit."""
    entry = deliverables()[program]
    name = "%s-%d" % (program, dpi)
    with Desktop(os.path.join(BUILD, "artifacts", "wine", name)) as desktop:
        prefix = fresh_prefix(name, desktop.env)
        try:
            prefix.install_display_fonts(entry["folder"], entry["family"])
            prefix.set_dpi(dpi)
            process, main = start_and_fly(desktop, prefix, os.path.join(entry["folder"], program + ".exe"),
                                          program, SCALES[dpi])
            main.click("cmdQuit")
            expect_exit(process, program + " Quit", within=10)
        finally:
            prefix.shutdown()


# The installer and uninstaller read what follows /D= and _?= as the rest of
# their command line, spaces and all, and do not read it at all when it is
# quoted, as Wine quotes an argument with a space. Handed over word by word,
# the path reaches them unquoted.
def raw_tail(option, windows_path):
    return (option + windows_path).split(" ")


def uninstall_key(entry):
    return r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\%s" % entry["appId"]


def default_folder(prefix, program):
    return os.path.join(prefix.drive_c, "Program Files", "Orvana", program)


def install(prefix, entry, *arguments):
    result = prefix.run(prefix.windows_path(entry["installer"]), "/S", *arguments, timeout=300)
    return result.returncode, result.stderr


def uninstall(prefix, folder):
    """Runs the uninstaller in place, which waits for it, and waits for
    every process it may have left behind."""
    result = prefix.run(os.path.join(folder, "uninstall.exe"), "/S",
                        *raw_tail("_?=", prefix.windows_path(folder)), timeout=120)
    return result.returncode, result.stderr


def font_path(prefix, entry, weight="Regular"):
    return os.path.join(prefix.fonts_folder, "%s-%s.ttf" % (entry["family"], weight))


def expect_installed(prefix, entry, folder, searched):
    program = entry["program"]
    for name in (program + ".exe", "orvana-text.exe", "platforms/qwindows.dll", "uninstall.exe",
                 "README.txt", "LICENSE.txt"):
        assert os.path.isfile(os.path.join(folder, name)), "%s: %s was not installed" % (program, name)
    # The uninstaller is the installer's own stub, under the zlib licence,
    # which asks for no notice in a program it is part of.
    problems = shipped.licence_problems(folder, program, exempt={"uninstall.exe"})
    assert not problems, "%s installed: %s" % (program, "; ".join(problems))
    for name, path in shipped.shipped_files(folder).items():
        with open(path, "rb") as file:
            hits = shipped.path_hits(file.read(), searched)
        assert not hits, "%s installed: %s names %s" % (program, name, ", ".join(hits))
    key = uninstall_key(entry)
    location = prefix.registry_value(key, "InstallLocation") or ""
    assert location.lower() == windows_folder(prefix, folder).lower(), \
        "%s: InstallLocation %r" % (program, location)
    size = int(prefix.registry_value(key, "EstimatedSize") or "0", 0)
    total = sum(os.path.getsize(path) for path in shipped.shipped_files(folder).values())
    assert size * 1024 <= total < (size + 1) * 1024, \
        "%s: EstimatedSize %d KiB, but %d bytes were installed" % (program, size, total)


def windows_folder(prefix, folder):
    """The C: path of a folder inside the prefix's drive_c."""
    return "C:\\" + os.path.relpath(folder, prefix.drive_c).replace("/", "\\")


def expect_uninstalled(prefix, entry, folder, font_removed):
    program = entry["program"]
    # Run in place, the uninstaller cannot remove itself.
    left = [name for name in os.listdir(folder) if name != "uninstall.exe"] if os.path.isdir(folder) else []
    assert not left, "%s: the uninstaller left %r" % (program, left)
    assert prefix.registry_value(uninstall_key(entry), "DisplayName") is None, \
        "%s: the Add/Remove entry stayed" % program
    prefix.wait_until_idle()
    assert os.path.exists(font_path(prefix, entry)) != font_removed, \
        "%s: the display font was %s" % (program, "kept" if font_removed else "removed")
    registered = prefix.registry_value(FONTS_KEY, entry["family"] + " (TrueType)")
    assert (registered is None) == font_removed, \
        "%s: the font's registration was %s" % (program, "kept" if font_removed else "removed")


def written_outside_prefix(prefix, since):
    """Files that Wine's menu builder wrote for this prefix into the desktop
    menus of the user running the tests since the time given. Each names the
    prefix it starts the program in; other Wine prefixes of the machine are
    not this test's business."""
    found = []
    for folder in ("~/.local/share/applications/wine", "~/.local/share/desktop-directories",
                   "~/.config/menus/applications-merged"):
        for root, _dirs, files in os.walk(os.path.expanduser(folder)):
            for name in files:
                path = os.path.join(root, name)
                if os.path.getmtime(path) < since:
                    continue
                with open(path, encoding="utf-8", errors="replace") as file:
                    if prefix.path in file.read():
                        found.append(path)
    return found


def installers_case():
    """Each installer installs silently into a machine without Orvana: the
    program, its README and licences, a Start-menu entry with a
    description, the Add/Remove entry with its size, and the display font,
    without which the installed program would show Latin letters (Wine sees
    no font of the host). The uninstaller removes what was installed."""
    entries = deliverables()
    searched = shipped.needles(shipped.build_paths(SOURCE, BUILD))
    started = time.time()
    with Desktop(os.path.join(BUILD, "artifacts", "wine", "installers")) as desktop:
        prefix = fresh_prefix("installers", desktop.env)
        try:
            for program, entry in entries.items():
                status, errors = install(prefix, entry)
                assert status == 0, "%s installer: status %d %s" % (program, status, errors)
                folder = default_folder(prefix, program)
                expect_installed(prefix, entry, folder, searched)
                font = entry["family"] + "-Regular.ttf"
                assert os.path.isfile(os.path.join(prefix.fonts_folder, font)), font + " not installed"
                assert prefix.registry_value(FONTS_KEY, entry["family"] + " (TrueType)") == font
                menu = os.path.join(prefix.drive_c, "ProgramData", "Microsoft", "Windows",
                                    "Start Menu", "Programs", "Orvana")
                shortcut = os.path.join(menu, entry["displayName"] + ".lnk")
                assert os.path.isfile(shortcut), "%s: no Start-menu entry %s" % (program, shortcut)
                with open(shortcut, "rb") as file:
                    assert entry["summary"].encode("utf-16-le") in file.read(), \
                        "%s: the Start-menu entry lacks the program's description" % program
            written = written_outside_prefix(prefix, started)
            assert not written, "Wine wrote the Start-menu entries outside the prefix: %r" % written

            program = "demo_gujarati"
            use_program(desktop, prefix, os.path.join(default_folder(prefix, program), program + ".exe"),
                        program)

            for program, entry in entries.items():
                status, errors = uninstall(prefix, default_folder(prefix, program))
                assert status == 0, "%s uninstaller: status %d %s" % (program, status, errors)
                expect_uninstalled(prefix, entry, default_folder(prefix, program), font_removed=True)
        finally:
            prefix.shutdown()


def installer_window(desktop, title, heading, what, timeout=60):
    """The installer's (or uninstaller's) window with this title once it
    shows a page or message with this heading, read with the OCR engine."""
    shot = "installer-" + what
    # The pages after the first add a blank to the title.
    search = ["xdotool", "search", "--all", "--onlyvisible", "--name", "^%s *$" % re.escape(title)]

    def showing():
        found = desktop.run(search).split()
        if not found:
            return None
        window = found[0]
        x, y, width, height = desktop.geometry(window)
        image = desktop.screenshot(shot).crop((x, y, x + width, y + height)).convert("L")
        image = image.resize((image.width * 2, image.height * 2))
        text = " ".join(caption_ocr.recognise(image, "eng", "3").split())
        return window if heading.lower() in text.lower() else None
    return desktop.wait_for(showing, "the installer to show " + what, timeout=timeout, interval=1)


def press(desktop, window, key):
    desktop.run(["xdotool", "windowactivate", "--sync", window])
    desktop.key(key)


def installer_pages_case():
    """A user installs over a running program: the installer's welcome page
    waits until the program is closed; the licence page shows the program's
    licence, the finish page follows. Installing or uninstalling silently
    while the program runs changes nothing and ends with a message and
    status 3; so does the uninstaller's own window when the user cancels."""
    entry = deliverables()["demo_hindi"]
    program = entry["program"]
    with Desktop(os.path.join(BUILD, "artifacts", "wine", "installer_pages")) as desktop:
        prefix = fresh_prefix("installer_pages", desktop.env)
        try:
            status, errors = install(prefix, entry)
            assert status == 0, "installer: status %d %s" % (status, errors)
            folder = default_folder(prefix, program)
            executable = os.path.join(folder, program + ".exe")
            running = prefix.start(desktop, executable)
            main = settled_wine_window(desktop)
            # A file the user lost: an installer that wrote anything would
            # write it again.
            readme = os.path.join(folder, "README.txt")
            os.remove(readme)
            before = sorted(shipped.shipped_files(folder))

            status, errors = install(prefix, entry)
            assert status == STATUS_PROGRAM_RUNNING and "is running" in errors, \
                "silent installer over the running program: status %d, %r" % (status, errors)
            status, errors = uninstall(prefix, folder)
            assert status == STATUS_PROGRAM_RUNNING and "is running" in errors, \
                "silent uninstaller with the program running: status %d, %r" % (status, errors)
            uninstaller = prefix.start(desktop, os.path.join(folder, "uninstall.exe"),
                                       *raw_tail("_?=", prefix.windows_path(folder)))
            message = installer_window(desktop, entry["displayName"] + " Uninstall", "is running",
                                       "uninstall-running")
            press(desktop, message, "Escape")
            status, _ = wait_exit(uninstaller, 30)
            assert status == STATUS_PROGRAM_RUNNING, "cancelled uninstaller: status %s" % status
            assert sorted(shipped.shipped_files(folder)) == before, \
                "files were written or removed while the program ran"
            assert prefix.registry_value(uninstall_key(entry), "DisplayName") == entry["displayName"], \
                "the Add/Remove entry went while the program ran"
            expect_running(running, "installing and uninstalling")

            title = entry["displayName"] + " Setup"
            installer = prefix.start(desktop, prefix.windows_path(entry["installer"]))
            message = installer_window(desktop, title, "is running", "install-running")
            main.click("cmdQuit")
            expect_exit(running, program + " Quit", within=10)
            press(desktop, message, "Return")
            for heading, what in (("Welcome", "welcome"), ("Permission is hereby granted", "licence"),
                                  ("Destination Folder", "folder")):
                page = installer_window(desktop, title, heading, what)
                press(desktop, page, "Return")
            page = installer_window(desktop, title, "Completing", "finish", timeout=180)
            press(desktop, page, "Return")
            expect_exit(installer, "the installer's Finish", within=30)
            assert os.path.isfile(readme), "the installer's pages installed nothing"
        finally:
            prefix.shutdown()


def installer_folder_case():
    """Installed into a folder the user chose, a second run installs into
    that folder again, and into no other."""
    entry = deliverables()["demo_punjabi"]
    program = entry["program"]
    with Desktop(os.path.join(BUILD, "artifacts", "wine", "installer_folder")) as desktop:
        prefix = fresh_prefix("installer_folder", desktop.env)
        try:
            chosen = os.path.join(prefix.drive_c, "My Programs", program)
            status, errors = install(prefix, entry, *raw_tail("/D=", windows_folder(prefix, chosen)))
            assert status == 0, "installer into a chosen folder: status %d %s" % (status, errors)
            readme = os.path.join(chosen, "README.txt")
            os.remove(readme)
            status, errors = install(prefix, entry)
            assert status == 0, "second installer: status %d %s" % (status, errors)
            assert not os.path.exists(default_folder(prefix, program)), \
                "the second run installed a second copy in the default folder"
            assert os.path.isfile(readme), "the second run did not install into the chosen folder"
            status, errors = uninstall(prefix, chosen)
            assert status == 0, "uninstaller: status %d %s" % (status, errors)
            expect_uninstalled(prefix, entry, chosen, font_removed=True)
        finally:
            prefix.shutdown()


def installer_font_case():
    """A display font the user installed from the zip before is left as it
    is by the installer, and by the uninstaller, which did not install it."""
    entry = deliverables()["demo_gujarati"]
    program = entry["program"]
    with Desktop(os.path.join(BUILD, "artifacts", "wine", "installer_font")) as desktop:
        prefix = fresh_prefix("installer_font", desktop.env)
        try:
            prefix.install_display_fonts(entry["folder"], entry["family"])
            # An older copy of the font, which a reinstalled one would replace.
            os.utime(font_path(prefix, entry), (1e9, 1e9))
            status, errors = install(prefix, entry)
            assert status == 0, "installer: status %d %s" % (status, errors)
            assert os.path.getmtime(font_path(prefix, entry)) == 1e9, "the installer replaced the user's font"
            status, errors = uninstall(prefix, default_folder(prefix, program))
            assert status == 0, "uninstaller: status %d %s" % (status, errors)
            expect_uninstalled(prefix, entry, default_folder(prefix, program), font_removed=False)
            assert os.path.getmtime(font_path(prefix, entry)) == 1e9
        finally:
            prefix.shutdown()


def windows_copies(prefix, program):
    """The Windows processes of the program that run in this prefix: under
    Wine a program's process names its .exe (by a Unix or a Windows path)
    first on its command line."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as file:
                command = file.read().split(b"\0")[0].decode("utf-8", "replace")
            with open(f"/proc/{entry}/environ", "rb") as file:
                environment = file.read().split(b"\0")
        except OSError:
            continue
        if re.split(r"[\\/]", command)[-1].lower() == program + ".exe" and \
                ("WINEPREFIX=" + prefix.path).encode() in environment:
            found.append(int(entry))
    return found


def running_copy_case():
    """Started again while it runs, the program brings its main window back
    in front of another program's and the new start ends with status 0; one
    copy runs. Killed outright, it does not block the next start."""
    entry = deliverables()["demo_hindi"]
    program = entry["program"]
    executable = os.path.join(entry["folder"], program + ".exe")
    with Desktop(os.path.join(BUILD, "artifacts", "wine", "running_copy")) as desktop:
        prefix = fresh_prefix("running_copy", desktop.env)
        try:
            first = prefix.start(desktop, executable)
            main = settled_wine_window(desktop)
            prefix.start(desktop, "notepad")
            notepad = desktop.window("Untitled - Notepad")
            desktop.wait_for(lambda: desktop.active_window() == notepad,
                             "Notepad to be the active window", timeout=10)

            again = prefix.start(desktop, executable)
            expect_exit(again, "the second start", within=20)
            # This Wine raises the window the program brings to the
            # foreground, but does not ask the window manager to activate
            # it, which Windows does: the activation is checked on Linux.
            desktop.wait_for(lambda: desktop.stacking()[-1:] == [main.window],
                             "the running copy's main window to come to the front", timeout=2)
            copies = windows_copies(prefix, program)
            assert copies == [first.pid], "%s copies run: %r" % (program, copies)
            desktop.screenshot("brought-back")

            os.kill(first.pid, signal.SIGKILL)
            first.wait()
            second = prefix.start(desktop, executable)
            main = settled_wine_window(desktop)
            assert windows_copies(prefix, program) == [second.pid], "no new copy after the killed one"
            main.click("cmdQuit")
            expect_exit(second, program + " Quit", within=10)
        finally:
            prefix.shutdown()


def captions_of(edition):
    """(bytes, reading) of every caption of an edition, from the tests' data."""
    rows = []
    with open(os.path.join(SOURCE, "tests", "data", "display-text.tsv"), encoding="utf-8") as file:
        lines = [line.rstrip("\n") for line in file if line.strip() and not line.startswith("#")]
    header = lines[0].split("\t")
    for line in lines[1:]:
        row = dict(zip(header, line.split("\t")))
        if row["edition"] == edition:
            stored = re.sub(r"\{([0-9A-Fa-f]{2})\}", lambda match: chr(int(match[1], 16)),
                            row["caption"]).encode("latin-1")
            rows.append((stored, row["reading"]))
    return rows


def command_case():
    """Each folder's orvana-text.exe, on files whose names are outside any
    ANSI code page: the captions read, the well-spelt readings typed and read
    back, CR LF kept, and a failure that names the file and leaves the output
    file as it was."""
    by_edition = {edition["program"]: edition["edition"] for edition in editions.editions(BUILD)}
    # Wine takes the command line and file names in the locale's encoding.
    prefix = fresh_prefix("command", dict(os.environ, LC_ALL="C.UTF-8"))
    try:
        for program, entry in deliverables().items():
            command = os.path.join(entry["folder"], "orvana-text.exe")
            folder = os.path.join(prefix.drive_c, "पाठ ਪਾਠ " + program)
            os.makedirs(folder)
            path = lambda name: os.path.join(folder, name)
            rows = captions_of(by_edition[program])
            assert len(rows) > 10, f"{program}: too few captions"

            def convert(*arguments):
                windows = [prefix.windows_path(path(argument)) if argument.endswith(".txt")
                           else argument for argument in arguments]
                return prefix.run(command, *windows, "--font", entry["family"], timeout=120)

            with open(path("कैप्शन.txt"), "wb") as file:
                file.write(b"".join(stored + b"\r\n" for stored, _ in rows))
            result = convert("read", "कैप्शन.txt", "-o", "यूनिकोड.txt")
            assert result.returncode == 0, f"{program} read: {result.returncode} {result.stderr}"
            with open(path("यूनिकोड.txt"), "rb") as file:
                read = file.read().decode("utf-8")
            assert read == "".join(reading + "\r\n" for _, reading in rows), \
                f"{program} read: {read!r}"

            spelt = [reading for _, reading in rows if malformation(reading) is None]
            with open(path("शुद्ध.txt"), "wb") as file:
                file.write("".join(reading + "\n" for reading in spelt).encode("utf-8"))
            typed = convert("type", "शुद्ध.txt", "-o", "टाइप.txt")
            assert typed.returncode == 0, f"{program} type: {typed.returncode} {typed.stderr}"
            back = convert("read", "टाइप.txt", "-o", "वापस.txt")
            with open(path("वापस.txt"), "rb") as file:
                assert file.read().decode("utf-8") == "".join(
                    unicodedata.normalize("NFC", reading) + "\n" for reading in spelt), \
                    f"{program}: typed captions read back otherwise ({back.stderr})"

            with open(path("लैटिन.txt"), "wb") as file:
                file.write(b"abc\r\n")
            with open(path("टाइप.txt"), "rb") as file:
                before = file.read()
            names = sorted(os.listdir(folder))
            failed = convert("type", "लैटिन.txt", "-o", "टाइप.txt")
            assert failed.returncode == 1, f"{program} failed type: {failed.returncode}"
            assert re.fullmatch(r".*\\लैटिन\.txt:1:1: cannot be typed in "
                                + re.escape(entry["family"]) + r": abc .*\n", failed.stderr,
                                re.S), f"{program} failed type: {failed.stderr!r}"
            with open(path("टाइप.txt"), "rb") as file:
                assert file.read() == before, f"{program}: a failed run changed its output file"
            assert sorted(os.listdir(folder)) == names, \
                f"{program}: a failed run left {sorted(set(os.listdir(folder)) - set(names))}"
    finally:
        prefix.shutdown()


class Wine(unittest.TestCase):
    def test_setup(self):
        setup()

    def test_cleanup(self):
        cleanup()

    def test_program(self):
        program_case(os.environ["ORVANA_WINE_PROGRAM"])

    def test_running_copy(self):
        running_copy_case()

    def test_scaled(self):
        scaled_case(os.environ["ORVANA_WINE_PROGRAM"], int(os.environ["ORVANA_WINE_DPI"]))

    def test_installers(self):
        installers_case()

    def test_installer_pages(self):
        installer_pages_case()

    def test_installer_folder(self):
        installer_folder_case()

    def test_installer_font(self):
        installer_font_case()

    def test_command(self):
        command_case()


if __name__ == "__main__":
    unittest.main()
