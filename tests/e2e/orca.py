"""What Orca itself says about the real program.

Starts demo_hindi on a virtual display with a window manager, a session bus
and the accessibility bus, with Orca as the screen reader and a private
speech-dispatcher that synthesises with espeak-ng into nothing, so that no
sound card is needed. Orca writes every utterance into its debug log; the
test drives the program from the keyboard with xdotool and checks, step by
step, what Orca said:

1. the window opening: the focused Start button by its Unicode reading;
2. a full round of Tab from Start: every control by its reading, and the
   typing box by the name of its heading, as an editable text;
3. typing "Baart" into the typing box key by key: each letter echoed in
   Devanagari, nothing Latin;
4. Orca's command to read the current line: the line reads भारत;
5. Home, then Right arrow: each press speaks the next letter, once;
6. Start pressed: what is said for the speed box it shows and focuses;
7. the Info menu's "How to get it?" item: the window it opens is read as a
   dialog, its notice with it.

Orca's settings, speech-dispatcher's configuration and everything else the
processes write live in a temporary folder; nothing of the user's is read or
written. Every process started is ended by its process id, as in
screenreader.py, whose helpers this uses.

Usage: ORVANA_BUILD_DIR=<build dir> orca.py   (reads demo_hindi of that build)
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from harness import processes
from harness.editions import BUILD_DIR, SOURCE_DIR
from harness.desktop import wait_until_windows_are_managed
from harness.session_bus import PYTHON, run_in_private_session, start_accessibility_bus, wait_for
from screenreader import has_latin_letter, say

EDITION = "devanagari"
TYPED = "Baart"
TYPED_READING = "भारत"
# The letter a user must hear as each of these keys of TYPED is typed, by
# the key's place in TYPED. The first stem completes the half letter before
# it and the second is the vowel sign, so neither brings a letter of its own.
ECHOED = {0: "भ", 3: "र", 4: "त"}
TIMEOUT = 200.0
# How long Orca's log must stay unchanged before what a key made Orca say is
# taken as complete.
QUIET = 1.5
# How long a key may take to reach Orca.
KEY_WAIT = 15.0

SPEECH_LINE = re.compile(
    r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(?P<text>.*)'(?: voice=\w+)? ?(?:\{.*\}|\[.*\]|None)$",
    re.DOTALL)
TIMESTAMPED = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ")
SPEECH_MARK = " - SPEECH OUTPUT: "
# Orca indents the further lines of a multi-line log entry under its text.
CONTINUED = " " * 18

# Runs Orca's own command, with two changes: it does not refuse to start,
# nor call itself "orca", when another Orca runs on the machine (another
# user's or another test's), so neither can end or block the other; and its
# debug log is written line by line, so that the test reads each utterance
# as soon as it is made.
ORCA_BOOTSTRAP = """
import importlib.machinery, importlib.util, sys
log, prefs = sys.argv[1:3]
loader = importlib.machinery.SourceFileLoader("orca_command", "/usr/bin/orca")
command = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
loader.exec_module(command)
command.otherOrcas = lambda: []
command.setProcessName = lambda name: False
from orca import debug
debug.debugLevel = debug.LEVEL_INFO
debug.debugFile = open(log, "w", encoding="utf-8", buffering=1)
sys.argv = ["orca", "--user-prefs", prefs]
sys.exit(command.main())
"""

# Orca reads this from its preferences folder before its first start and
# keeps it as the user's settings. Echo by character is how a user of the
# typing box hears what the display font shows; key echo would speak the
# Latin names of the keys, which is not what the program can change.
ORCA_CUSTOMIZATIONS = """
import orca.settings as settings
settings.enableKeyEcho = False
settings.enableEchoByCharacter = True
settings.enableEchoByWord = False
settings.enableBraille = False
settings.enableSound = False
settings.enableMouseReview = False
"""

SPEECHD_CONF = """
CommunicationMethod "unix_socket"
SocketPath "{socket}"
LogLevel 3
LogDir "{logs}"
AudioOutputMethod "libao"
DefaultModule "silent-espeak-ng"
AddModule "silent-espeak-ng" "sd_generic" "silent-espeak-ng.conf"
DefaultLanguage "hi"
"""

# espeak-ng synthesises every message, and the sound goes nowhere.
SPEECHD_MODULE = r"""
GenericExecuteSynth \
"printf %s \'$DATA\' | espeak-ng -v $VOICE -s $RATE -p $PITCH --stdin --stdout > /dev/null"
GenericCmdDependency "espeak-ng"
GenericLanguage "hi" "hi" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "hi" "MALE1" "hi"
AddVoice "en" "MALE1" "en"
DefaultVoice "hi"
GenericRateAdd 160
GenericPitchAdd 50
GenericRateMultiply 160
GenericPitchMultiply 50
GenericRateForceInteger 1
GenericPitchForceInteger 1
"""


class OrcaLog:
    """Orca's debug log, read as it grows. Positions are line numbers."""

    def __init__(self, path):
        self.path = path
        self.lines = []
        self._offset = 0
        self._partial = b""

    def read(self):
        try:
            with open(self.path, "rb") as log:
                log.seek(self._offset)
                data = log.read()
        except FileNotFoundError:
            return
        self._offset += len(data)
        *complete, self._partial = (self._partial + data).split(b"\n")
        self.lines.extend(line.decode("utf-8", errors="replace") for line in complete)

    def mark(self):
        self.read()
        return len(self.lines)

    def utterances(self, start, stop=None):
        """What Orca said in lines start..stop. A multi-line utterance goes
        on over lines indented under the first; one whose form is not
        recognised is kept whole rather than lost."""
        said = []
        lines = self.lines[start:stop]
        number = 0
        while number < len(lines):
            entry = lines[number]
            number += 1
            if SPEECH_MARK not in entry or not TIMESTAMPED.match(entry):
                continue
            while (not SPEECH_LINE.match(entry) and number < len(lines)
                   and lines[number].startswith(CONTINUED)):
                entry += "\n" + lines[number][len(CONTINUED):]
                number += 1
            match = SPEECH_LINE.match(entry)
            said.append(match.group("text") if match else entry.split(SPEECH_MARK, 1)[1])
        return said

    def find(self, start, predicate):
        """The number of the first line from start that meets predicate."""
        self.read()
        for number in range(start, len(self.lines)):
            if predicate(self.lines[number]):
                return number
        return None

    def wait_for(self, start, predicate, what, deadline):
        return wait_for(lambda: self.find(start, predicate) is not None or None, what, deadline)

    def wait_for_key(self, start, keysym, deadline):
        """Waits until Orca has taken in the press of the key; False if it
        has not within KEY_WAIT seconds."""

        def pressed(number):
            return ("KEYBOARD_EVENT:  type=ATSPI_KEY_PRESSED_EVENT" in self.lines[number]
                    and any(f"keyval_name=({keysym})" in line
                            for line in self.lines[number:number + 8]))

        def seen():
            self.read()
            return any(pressed(number) for number in range(start, len(self.lines))) or None

        try:
            wait_for(seen, f"Orca to take in the key {keysym}",
                     min(deadline, time.monotonic() + KEY_WAIT))
        except TimeoutError:
            return False
        return True

    def settle(self, deadline):
        """Waits until the log has not grown for QUIET seconds."""
        size = -1
        since = time.monotonic()
        while time.monotonic() < deadline:
            self.read()
            if self._offset != size:
                size = self._offset
                since = time.monotonic()
            elif time.monotonic() - since >= QUIET:
                return
            time.sleep(0.1)


def captions(caption_file):
    """The edition's captions: (window, control) -> (bytes, reading)."""
    found = {}
    with open(caption_file, encoding="utf-8") as rows:
        for line in rows:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 5 and fields[0] == EDITION:
                found[(fields[1], fields[2])] = (fields[3], fields[4])
    return found


def byte_words(caption_table):
    """The words of the byte captions that contain a Latin letter, each
    {XX} turned into the character of that byte, as the program holds it."""
    words = set()
    for caption, _reading in caption_table.values():
        caption = re.sub(r"\{([0-9A-Fa-f]{2})\}", lambda byte: chr(int(byte.group(1), 16)),
                         caption)
        for word in caption.split():
            if has_latin_letter(word):
                words.add(word)
    return words


def byte_words_in(text, words):
    found = []
    for word in sorted(words):
        if re.search(r"(?<![A-Za-z])" + re.escape(word) + r"(?![A-Za-z])", text):
            found.append(word)
    return found


def private_environment(work):
    """Home, settings and runtime folders of the session, all under work."""
    env = dict(os.environ)
    for name in ("home", "config", "data", "cache", "state", "runtime"):
        os.makedirs(os.path.join(work, name), mode=0o700, exist_ok=True)
    env.update(HOME=os.path.join(work, "home"),
               XDG_CONFIG_HOME=os.path.join(work, "config"),
               XDG_DATA_HOME=os.path.join(work, "data"),
               XDG_CACHE_HOME=os.path.join(work, "cache"),
               XDG_STATE_HOME=os.path.join(work, "state"),
               XDG_RUNTIME_DIR=os.path.join(work, "runtime"),
               GSETTINGS_BACKEND="memory")
    for name in ("WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS",
                 "SPEECHD_ADDRESS", "SPEECHD_SOCK"):
        env.pop(name, None)
    return env


def outside(program, caption_file):
    """Runs the test on a display and session bus of its own."""
    work = tempfile.mkdtemp(prefix="orvana-orca-")
    try:
        return run_in_private_session(
            [PYTHON, "-B", os.path.abspath(__file__), "--inside", program, caption_file, work],
            private_environment(work), TIMEOUT, "the test")
    finally:
        # Orca's whole log is kept beside the build's other artifacts, for
        # reading what it did when a check fails.
        artifacts = os.path.join(os.path.dirname(os.path.abspath(program)), "artifacts", "e2e", "orca")
        os.makedirs(artifacts, exist_ok=True)
        if os.path.exists(os.path.join(work, "orca-debug.log")):
            shutil.copy(os.path.join(work, "orca-debug.log"), artifacts)
        shutil.rmtree(work, ignore_errors=True)


class Session:
    """The processes inside the session bus, and what the test does to them."""

    def __init__(self, program, work, deadline):
        self.program = program
        self.work = work
        self.deadline = deadline
        self.started = []
        self.log = OrcaLog(os.path.join(work, "orca-debug.log"))

    def start(self, command, output=subprocess.DEVNULL, **options):
        process = subprocess.Popen(command, stdout=output, stderr=output, **options)
        self.started.append(process.pid)
        return process

    def end(self):
        for pid in self.started[::-1]:
            processes.end_tree(pid)

    def accessibility_bus(self):
        self.started.append(start_accessibility_bus(self.deadline).pid)

    def window_manager(self):
        self.start(["openbox"])

        def managed():
            check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                   capture_output=True, text=True)
            return "window id" in check.stdout

        wait_for(managed, "the window manager", self.deadline)
        wait_until_windows_are_managed(os.environ["DISPLAY"])

    def speech(self):
        """speech-dispatcher with its own configuration, socket and logs."""
        folder = os.path.join(self.work, "speech-dispatcher")
        logs = os.path.join(folder, "logs")
        modules = os.path.join(folder, "modules")
        os.makedirs(logs)
        os.makedirs(modules)
        socket = os.path.join(folder, "speechd.sock")
        with open(os.path.join(folder, "speechd.conf"), "w", encoding="utf-8") as conf:
            conf.write(SPEECHD_CONF.format(socket=socket, logs=logs))
        with open(os.path.join(modules, "silent-espeak-ng.conf"), "w", encoding="utf-8") as conf:
            conf.write(SPEECHD_MODULE)
        # libao's null output takes the sound.
        with open(os.path.join(os.environ["HOME"], ".libao"), "w", encoding="utf-8") as conf:
            conf.write("default_driver=null\n")
        self.start(["speech-dispatcher", "--run-single", "--timeout", "0",
                    "--config-dir", folder, "--socket-path", socket,
                    "--log-dir", logs, "--pid-file", os.path.join(folder, "pid")])
        wait_for(lambda: os.path.exists(socket), "speech-dispatcher's socket", self.deadline)
        return socket

    def orca(self, socket):
        prefs = os.path.join(self.work, "orca")
        os.makedirs(prefs)
        with open(os.path.join(prefs, "orca-customizations.py"), "w", encoding="utf-8") as custom:
            custom.write(ORCA_CUSTOMIZATIONS)
        env = dict(os.environ, SPEECHD_ADDRESS="unix_socket:" + socket,
                   # No second speech-dispatcher is started behind the test's back.
                   SPEECHD_CMD="/bin/false",
                   # Orca's own words (roles, states) in English, whatever the
                   # machine's language.
                   LANG="C.UTF-8", LC_ALL="C.UTF-8", LANGUAGE="")
        output_path = os.path.join(self.work, "orca-output.txt")
        with open(output_path, "wb") as output:
            orca = self.start([PYTHON, "-I", "-B", "-c", ORCA_BOOTSTRAP, self.log.path, prefs],
                              output=output, env=env, cwd=self.work)

        def started():
            if self.log.find(0, lambda line: "ORCA: Startup complete" in line) is not None:
                return True
            if orca.poll() is not None:
                with open(output_path, encoding="utf-8", errors="replace") as output:
                    raise RuntimeError(f"Orca ended with {orca.returncode} before it was up; "
                                       "it wrote:\n" + output.read()[-2000:])
            return None

        wait_for(started, "Orca to start", self.deadline)
        if self.log.find(0, lambda line: "SPEECH: Using speech server factory" in line) is None:
            raise RuntimeError("Orca did not reach speech-dispatcher")
        self.log.settle(self.deadline)

    def demo(self):
        # Orca switches accessibility on through a setting that this session
        # keeps in memory, out of the program's sight, so the program is told
        # directly.
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        self.start([self.program], env=env)

    def press(self, keysym, then=None):
        """Presses and releases a key and returns what Orca said about it:
        once Orca has taken the key in, and then has seen a log line that
        meets then (if given), and its log has come to rest."""
        start = self.log.mark()
        subprocess.run(["xdotool", "key", keysym], check=True)
        if self.log.wait_for_key(start, keysym, self.deadline) and then:
            try:
                self.log.wait_for(start, then, f"Orca to see what {keysym} did",
                                  min(self.deadline, time.monotonic() + KEY_WAIT))
            except TimeoutError:
                pass
        self.log.settle(self.deadline)
        return self.log.utterances(start)


class Program:
    """The program as AT-SPI shows it to the test."""

    def __init__(self, name):
        import pyatspi
        self.pyatspi = pyatspi
        self.name = name

    def application(self):
        for application in self.pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == self.name:
                return application
        return None

    def active_window(self):
        application = self.application()
        for window in application or []:
            if window is not None and window.getState().contains(self.pyatspi.STATE_ACTIVE):
                return window.name
        return None

    def focus(self):
        """(kind, name) of the focused control; kind is "button", "typing
        box", "speed box" or the name of its role."""
        pyatspi = self.pyatspi
        application = self.application()
        node = application and pyatspi.findDescendant(
            application, lambda node: node.getState().contains(pyatspi.STATE_FOCUSED))
        if not node:
            return None
        role = node.getRole()
        if role == pyatspi.ROLE_PUSH_BUTTON:
            return ("button", node.name)
        if role == pyatspi.ROLE_TEXT:
            multi_line = node.getState().contains(pyatspi.STATE_MULTI_LINE)
            return ("typing box" if multi_line else "speed box", node.name)
        return (node.getRoleName(), node.name)


class Checks:
    """Counts and prints the checks as they are made; a failure names its
    step and shows what was heard. It does not stop the steps after it."""

    def __init__(self, words):
        self.words = words
        self.passed = 0
        self.failed = []

    def check(self, step, what, ok, detail=""):
        if ok:
            self.passed += 1
            say(f"  PASS {step}: {what}")
        else:
            self.failed.append(f"{step}: {what}")
            say(f"  FAIL {step}: {what}" + (f"\n       {detail}" if detail else ""))

    def no_byte_caption(self, step, said):
        found = sorted({word for text in said for word in byte_words_in(text, self.words)})
        self.check(step, "no word of a byte caption is spoken", not found,
                   f"heard the byte words {found}")


def focused(line):
    return "OBJECT EVENT: object:state-changed:focused (1," in line


def caret_moved(line):
    return "OBJECT EVENT: object:text-caret-moved" in line


def text_changed(line):
    return "OBJECT EVENT: object:text-changed" in line


def show(label, said):
    say(f"  {label}: " + (" | ".join(repr(text) for text in said) or "(nothing)"))


def spoken(line):
    return SPEECH_MARK in line


def inside(program, caption_file, work, seconds):
    """Inside the session bus: the desktop, speech, Orca, the program, the steps."""
    deadline = time.monotonic() + float(seconds) - 8.0
    table = captions(caption_file)
    reading = {control: text for (window, control), (_, text) in table.items()
               if window == "orvana"}
    session = Session(program, work, deadline)
    checks = Checks(byte_words(table))
    try:
        session.accessibility_bus()
        session.window_manager()
        socket = session.speech()
        session.orca(socket)
        say("Orca started and said: " + repr(session.log.utterances(0)))
        demo = Program(os.path.basename(program))
        opening(session, demo, checks, reading)
        tab_round(session, demo, checks, reading)
        typing(session, demo, checks)
        current_line(session, checks)
        arrowing(session, checks)
        speed_box(session, demo, checks, reading)
        how_to_get(session, demo, checks, table[("menu", "how_to_get")][1])
    except (TimeoutError, RuntimeError, subprocess.CalledProcessError) as error:
        checks.failed.append(str(error))
        say(f"  FAIL: {error}")
    finally:
        session.end()
    say(f"orca: {checks.passed} passed, {len(checks.failed)} failed")
    for failure in checks.failed:
        say(f"  failed: {failure}")
    return 0 if not checks.failed else 1


def opening(session, demo, checks, reading):
    step = "1 window opening"
    say(f"Step {step}")
    start = session.log.mark()
    session.demo()
    start_reading = reading["cmdStart"]
    # Orca speaks once the window manager has activated the window and the
    # program has put the focus on Start, which can take a while on a busy
    # machine.
    try:
        session.log.wait_for(start, lambda line: spoken(line) and start_reading in line,
                             "Orca to speak the Start button",
                             min(session.deadline, time.monotonic() + 60))
    except TimeoutError:
        pass
    session.log.settle(session.deadline)
    said = session.log.utterances(start)
    show("Orca said", said)
    window = demo.active_window()
    checks.check(step, f"the main window is announced by its title {window!r}",
                 bool(window) and any(window in text for text in said))
    checks.check(step, f"the focused Start button is spoken as {start_reading!r}",
                 any(start_reading in text for text in said))
    checks.no_byte_caption(step, said)


def tab_round(session, demo, checks, reading):
    step = "2 tab round"
    say(f"Step {step}")
    buttons = {reading[control] for control in ("cmdStart", "cmdLaunch", "cmdQuit")}
    first = demo.focus()
    say(f"  focus at the start: {first}")
    presses = []
    while len(presses) < 10:
        said = session.press("Tab", then=focused)
        control = demo.focus()
        presses.append((control, said))
        show(f"Tab to {control}", said)
        if control == first:
            break
    route = [control for control, _ in presses]
    checks.check(step, "Tab comes back round to where it started", route[-1] == first,
                 f"focus went {route}")
    checks.check(step, "every Tab makes Orca speak", all(said for _, said in presses),
                 "silent on " + repr([control for control, said in presses if not said]))
    checks.no_byte_caption(step, [text for _, said in presses for text in said])
    for control, said in presses:
        if control and control[0] == "button":
            checks.check(step, f"the button named {control[1]!r} is one of the program's "
                         "and Orca speaks that reading",
                         control[1] in buttons and any(control[1] in text for text in said),
                         "heard " + repr(said))
        if control and control[0] == "speed box":
            checks.check(step, f"the speed box is spoken as {reading['Label4']!r}",
                         any(reading["Label4"] in text for text in said), "heard " + repr(said))
    if not any(control and control[0] == "speed box" for control in route):
        say("  the speed box is not in the round; it is heard after Start, below")

    typing_box = [said for control, said in presses if control and control[0] == "typing box"]
    said = typing_box[0] if typing_box else []
    checks.check(step + ", typing box name",
                 f"the typing box is announced as {reading['Label3']!r}, an editable text",
                 any(reading["Label3"] in text and re.search(r"\b(text|editable)\b", text)
                     for text in said),
                 "heard " + repr(said) if typing_box else f"Tab never reached it: {route}")


def tab_to(session, demo, step, what, wanted):
    """Tabs on until wanted(focused control) holds."""
    for _ in range(8):
        control = demo.focus()
        if control and wanted(control):
            return control
        session.press("Tab", then=focused)
    raise RuntimeError(f"{step}: Tab did not reach {what}; the focus is on {demo.focus()}")


def typing(session, demo, checks):
    step = "3 typing"
    say(f"Step {step}")
    tab_to(session, demo, step, "the typing box", lambda control: control[0] == "typing box")
    heard = []
    for key in TYPED:
        said = session.press(key, then=text_changed)
        heard.append(said)
        show(f"key {key!r}", said)
    for index, letter in ECHOED.items():
        checks.check(step, f"the key {TYPED[index]!r} is echoed as {letter!r}",
                     any(letter in text for text in heard[index]), "heard " + repr(heard[index]))
    everything = [text for said in heard for text in said]
    checks.check(step, "nothing Latin is heard",
                 not any(has_latin_letter(text) for text in everything),
                 "heard " + repr(everything))


def current_line(session, checks):
    step = "4 current line"
    say(f"Step {step}")
    # Orca's desktop layout reads the current line with the keypad's 8 while
    # NumLock is off, when that key gives KP_Up, as on the virtual display.
    # The laptop layout's command needs Caps Lock taken over as Orca's key,
    # which on a virtual keyboard is more to go wrong.
    said = session.press("KP_Up", then=spoken)
    show("KP_Up", said)
    checks.check(step, f"the line is read as {TYPED_READING!r}",
                 any(TYPED_READING in text for text in said), "heard " + repr(said))
    checks.no_byte_caption(step, said)


def arrowing(session, checks):
    step = "5 arrowing"
    say(f"Step {step}")
    presses = [("Home", session.press("Home", then=caret_moved))]
    show("Home", presses[-1][1])
    # One Right arrow per letter after the first is enough however finely
    # the letters are cut; a press that speaks nothing or a letter again
    # leaves the word unfinished.
    while len(presses) < len(TYPED_READING):
        if "".join(said[0] for _, said in presses if said) == TYPED_READING:
            break
        presses.append(("Right", session.press("Right", then=caret_moved)))
        show("Right", presses[-1][1])
    silent = [number for number, (_, said) in enumerate(presses) if not said]
    checks.check(step, "every press speaks", not silent,
                 f"silent presses (0 is Home): {silent}")
    more = [said for _, said in presses if len(said) > 1]
    checks.check(step, "every press speaks one thing", not more,
                 f"presses that spoke more than once: {more}")
    letters = [said[0] for _, said in presses if said]
    repeated = sorted({letter for letter in letters if letters.count(letter) > 1})
    checks.check(step, "no letter is spoken twice", not repeated, f"repeated: {repeated}")
    checks.check(step, f"the presses spell {TYPED_READING!r}, each the next letter",
                 "".join(letters) == TYPED_READING, f"heard {letters}")


def speed_box(session, demo, checks, reading):
    step = "6 speed box after Start"
    say(f"Step {step}")
    tab_to(session, demo, step, "the Start button",
           lambda control: control == ("button", reading["cmdStart"]))
    said = session.press("space", then=focused)
    control = demo.focus()
    show(f"Start pressed, focus on {control}", said)
    checks.check(step, f"the prompt is spoken as {reading['lblPrompt']!r}",
                 any(reading["lblPrompt"] in text for text in said), "heard " + repr(said))
    checks.check(step, f"the speed box is spoken as {reading['Label4']!r}",
                 control is not None and control[0] == "speed box"
                 and any(reading["Label4"] in text for text in said),
                 f"focus on {control}, heard {said!r}")
    checks.no_byte_caption(step, said)


def product_notice():
    """The maker's notice, which the "How to get it?" window shows."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "editions",
                        "product.json")
    with open(path, encoding="utf-8") as product:
        return json.load(product)["maker"]["notice"]


def how_to_get(session, demo, checks, item_reading):
    step = "7 How to get it? window"
    say(f"Step {step}")
    pyatspi = demo.pyatspi
    application = demo.application()
    item = application and pyatspi.findDescendant(
        application, lambda node: node.getRole() == pyatspi.ROLE_MENU_ITEM
        and node.name == item_reading)
    if not item:
        checks.check(step, f"the Info menu has the item {item_reading!r}", False)
        return
    start = session.log.mark()
    item.queryAction().doAction(0)
    title = "How to get it?"
    try:
        session.log.wait_for(start, lambda line: spoken(line) and title in line,
                             "Orca to speak the window", min(session.deadline, time.monotonic() + 30))
    except TimeoutError:
        pass
    session.log.settle(session.deadline)
    said = session.log.utterances(start)
    show("Opened", said)
    heard = " ".join(said)
    checks.check(step, f"the window is announced as the dialog {title!r}",
                 any(title in text and "dialog" in text for text in said), "heard " + repr(said))
    # The notice's first sentence, which a dialog's reading starts with.
    first_sentence = product_notice().split(". ")[0]
    checks.check(step, "its notice is read as it opens", first_sentence in heard,
                 "heard " + repr(said))
    checks.no_byte_caption(step, said)


PROGRAM = os.path.join(BUILD_DIR, "demo_hindi")
CAPTIONS = os.path.join(SOURCE_DIR, "tests", "data", "display-text.tsv")


class Orca(unittest.TestCase):
    def test_what_orca_speaks(self):
        self.assertEqual(outside(PROGRAM, CAPTIONS), 0)


if __name__ == "__main__":
    # The same script runs again inside the private session bus.
    if len(sys.argv) == 6 and sys.argv[1] == "--inside":
        sys.exit(inside(*sys.argv[2:]))
    unittest.main()
