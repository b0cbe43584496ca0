"""Reads captions back from the screen with an OCR engine: the main
window's display-font captions, to tell whether they are drawn in the
edition's display font (in any other font the bytes show as Latin letters,
which read as nothing like the script), and the English captions of a
window, to tell whether each is whole (a font wider than the one designed
for pushes a caption's last line out of its box)."""

import json
import math
import os
import re
import subprocess
import tempfile
import unicodedata

from harness import editions
from harness.fonts import edit_distance
from harness.main_window import TWIPS_PER_PIXEL

# Two one-line captions: the heading, set large, and the Start button.
CONTROLS = ("Label2", "cmdStart")
# The engine misreads some letters even of a clean rendering; a caption in
# the wrong font reads as no letter of the script at all.
MAX_ERROR_RATE = 0.35
# An English caption in a clean sans reads almost letter for letter; a lost
# line of the longest caption costs more than this.
MAX_ENGLISH_ERROR_RATE = 0.08
SCALE = 3
FRAME = 3
# The message whose last words a font measured wider than designed pushes
# onto a line its box cuts off.
MESSAGE = "lblMessageHindi"


def table(path):
    with open(path, encoding="utf-8") as file:
        for line in file:
            if line.startswith("#") or not line.strip():
                continue
            yield line.rstrip("\n").split("\t")


def px(twips, scale):
    """Twips in a window drawn at this scale as pixels on the screen."""
    return round(twips * scale / TWIPS_PER_PIXEL)


def expected(source, edition, controls=CONTROLS):
    """{control: (geometry in twips, reading)} of the main window's captions."""
    data = os.path.join(source, "tests", "data")
    geometry = {row[2]: tuple(int(n) for n in row[3].split(","))
                for row in table(os.path.join(data, "layout.tsv"))
                if row[0] == edition and row[1] == "orvana"}
    readings = {row[2]: row[4] for row in table(os.path.join(data, "display-text.tsv"))
                if row[0] == edition and row[1] == "orvana"}
    return {control: (geometry[control], readings[control]) for control in controls}


def english_captions(source, edition, window):
    """{control: (geometry in twips, caption)} of the English captions of a
    window, the maker's texts (written "@name") filled in."""
    data = os.path.join(source, "tests", "data")
    with open(os.path.join(source, "editions", "product.json"), encoding="utf-8") as file:
        maker = json.load(file)["maker"]
    found = {}
    for row in table(os.path.join(data, "layout.tsv")):
        if row[0] != edition or row[1] != window or not row[4].startswith("english"):
            continue
        caption = re.sub(r"\{([0-9A-F]{2})\}", lambda m: chr(int(m.group(1), 16)), row[5])
        if caption.startswith("@"):
            caption = maker[caption[1:]]
        found[row[2]] = (tuple(int(n) for n in row[3].split(",")), caption)
    return found


def letters(text):
    """The letters, marks and single spaces of a text: stray punctuation the
    engine sees in a frame's edge is not what is checked."""
    kept = "".join(c if unicodedata.category(c)[0] in "LMN" else " " for c in text)
    return " ".join(kept.split())


def recognise(image, model, layout="7"):
    """The text the engine reads in the image: one line (layout 7), or a
    block of lines (layout 6)."""
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "caption.png")
        image.save(path)
        result = subprocess.run(["tesseract", path, "stdout", "-l", model, "--psm", layout],
                                capture_output=True, text=True)
        return " ".join(result.stdout.split())


def caption_image(screen, main, geometry, inset=0):
    """The caption's box on the screen, enlarged for the engine."""
    left, top, width, height = geometry
    x = main.x + px(left, main.scale) + inset
    y = main.client_top + px(top, main.scale) + inset
    box = (x, y, x + px(width, main.scale) - 2 * inset, y + px(height, main.scale) - 2 * inset)
    image = screen.crop(box).convert("L")
    return image.resize((image.width * SCALE, image.height * SCALE))


def read_captions(desktop, main, source, build, program):
    """True when every chosen caption reads as its text; prints what it read."""
    data = editions.by_program(build)[program]
    edition, model = data["edition"], data["ocrLanguage"]
    screen = desktop.screenshot(program + "-captions")
    ok = True
    for control, (geometry, reading) in expected(source, edition).items():
        # Inside the control's frame and focus ring, which the engine would
        # read as brackets and bars; both are drawn scaled with the window.
        inset = math.ceil(FRAME * main.scale)
        text = letters(recognise(caption_image(screen, main, geometry, inset), model))
        want = letters(reading)
        rate = edit_distance(text, want) / max(1, len(want))
        print("%s %s: read %r, expected %r, error rate %.2f" % (program, control, text, want, rate))
        ok = ok and rate <= MAX_ERROR_RATE
    return ok


def reads_to_the_end(text, reading):
    """Whether what was read ends as the reading does: its last two words,
    read with no more misreadings than the engine makes of a clean caption."""
    ending = " ".join(reading.split()[-2:])
    tail = text[-len(ending):]
    return edit_distance(tail, ending) / max(1, len(ending)) <= MAX_ERROR_RATE


def read_message(desktop, main, source, build, program, shot):
    """True when the main window's message in the display font shows its
    last words; prints what it read."""
    data = editions.by_program(build)[program]
    (geometry, reading), = expected(source, data["edition"], (MESSAGE,)).values()
    # With a margin around the label's box, a line drawn to the box's very
    # edge reads whole whichever pixel the calibration lands on; the label
    # draws nothing outside its box, so a line it cut off stays cut off.
    margin = math.ceil(FRAME * main.scale)
    image = caption_image(desktop.screenshot(shot), main, geometry, -margin)
    text = letters(recognise(image, data["ocrLanguage"], "6"))
    want = letters(reading)
    print("%s %s: read %r, expected it to end %r" % (program, MESSAGE, text, want[-20:]))
    return reads_to_the_end(text, want)


def words(text):
    return re.findall(r"[a-z0-9]+", text.lower())


def read_english(desktop, left, top, source, build, program, window, shot, scale=1):
    """True when every English caption of the window, whose client area
    starts at (left, top) on the screen and is drawn at this scale, reads as
    its whole text: no more than a few letters misread, and its last words
    there. Prints what it read."""
    edition = editions.by_program(build)[program]["edition"]
    screen = desktop.screenshot(shot)
    ok = True
    for control, ((x, y, width, height), caption) in english_captions(source, edition, window).items():
        box = (left + px(x, scale), top + px(y, scale), left + px(x + width, scale),
               top + px(y + height, scale))
        image = screen.crop(box).convert("L")
        image = image.resize((image.width * SCALE, image.height * SCALE))
        read = " ".join(words(recognise(image, "eng", "6")))
        want = " ".join(words(caption))
        rate = edit_distance(read, want) / max(1, len(want))
        ending = " ".join(words(caption)[-2:])
        print("%s %s: read %r, error rate %.2f" % (program, control, read, rate))
        ok = ok and rate <= MAX_ENGLISH_ERROR_RATE and read.endswith(ending)
    return ok
