"""Where the font checks find the built fonts and the repository.

CTest passes ORVANA_SOURCE_DIR (the repository), ORVANA_FONTS_DIR (the
build's font folder, which also holds the generated fonts.conf) and
ORVANA_NOTO_DIR (where the source fonts are).
"""

import os
import sys

_HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.environ.get("ORVANA_SOURCE_DIR", os.path.dirname(os.path.dirname(_HERE)))
FONTS_DIR = os.environ.get("ORVANA_FONTS_DIR", "")
NOTO_DIR = os.environ.get("ORVANA_NOTO_DIR", "/usr/share/fonts/truetype/noto")
DISPLAY_TEXT = os.path.join(SOURCE_DIR, "tests", "data", "display-text.tsv")
TOOLS_DIR = os.path.join(SOURCE_DIR, "fonts", "tools")
EDITIONS_DIR = os.path.join(SOURCE_DIR, "editions")

for folder in (TOOLS_DIR, EDITIONS_DIR):
    if folder not in sys.path:
        sys.path.insert(0, folder)


def fontFile(family, weight):
    return os.path.join(FONTS_DIR, f"{family}-{weight}.ttf")


def fontsConf():
    return os.path.join(FONTS_DIR, "fonts.conf")
