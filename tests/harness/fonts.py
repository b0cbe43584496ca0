"""Where the font checks find the built fonts and the source fonts, and how
far a reading is from what it should be.

CTest passes ORVANA_FONTS_DIR (the build's font folder, which also holds the
generated fonts.conf) and ORVANA_NOTO_DIR (where the source fonts are)."""

import os

from harness.editions import SOURCE_DIR

FONTS_DIR = os.environ.get("ORVANA_FONTS_DIR", "")
NOTO_DIR = os.environ.get("ORVANA_NOTO_DIR", "/usr/share/fonts/truetype/noto")
DISPLAY_TEXT = os.path.join(SOURCE_DIR, "tests", "data", "display-text.tsv")
TOOLS_DIR = os.path.join(SOURCE_DIR, "fonts", "tools")


def font_file(family, weight):
    return os.path.join(FONTS_DIR, f"{family}-{weight}.ttf")


def fonts_conf():
    return os.path.join(FONTS_DIR, "fonts.conf")


def edit_distance(a, b):
    """How many characters must be inserted, removed or replaced to make a b."""
    previous = list(range(len(b) + 1))
    for i, ca in enumerate(a, start=1):
        current = [i]
        for j, cb in enumerate(b, start=1):
            current.append(min(previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (ca != cb)))
        previous = current
    return previous[-1]
