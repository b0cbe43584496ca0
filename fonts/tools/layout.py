"""Reading the display-font data files: families, key layouts, the glyph lock.

This module only parses and checks the tab-separated files under fonts/ and
works out which Unicode strings have to be looked up in the source fonts for
each key. It draws nothing and never runs HarfBuzz; building the fonts and
resolving glyph names live in buildfonts.py and resolveglyphs.py.
"""

import csv
import os
from dataclasses import dataclass, field

FONTS_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

CLASSES = frozenset({
    "consonant", "half", "stem", "prebase", "reph", "below", "sign",
    "nukta", "vowel", "cluster", "punct", "digit", "space",
})

# Classes whose glyph is looked up as the source font draws it after the
# script's base consonant, and the one class looked up before it.
AFTER_BASE = frozenset({"stem", "prebase", "below", "sign", "nukta"})
BEFORE_BASE = frozenset({"reph"})

WEIGHTS = (("Regular", 400), ("Bold", 700))

VIRAMA = {"devanagari": "\u094d", "gurmukhi": "\u0a4d", "gujarati": "\u0acd"}
ZWJ = "\u200d"

# Bytes a text engine treats specially: C1 controls and the soft hyphen.
RESERVED_BYTES = frozenset(range(0x80, 0xA0)) | {0xAD}


class LayoutError(Exception):
    """A data file that cannot be built from; not a failure of the build tools."""


@dataclass(frozen=True)
class Family:
    """One row of families.tsv: a display font and its source; not its glyphs."""

    script: str
    family: str
    source: str
    base: str
    scale: float = 1.0
    headroom: int = 0
    gap: int = 0

    def sourceFile(self, sourceDir, weight):
        return os.path.join(sourceDir, f"{self.source}-{weight}.ttf")


@dataclass
class Key:
    """One row of a layout file, parsed; it holds no outline or metrics."""

    byte: int
    key: str
    text: str
    cls: str
    options: dict = field(default_factory=dict)

    @property
    def narrow(self):
        return "narrow" in self.options


def _rows(path):
    """Yields the data rows of a tab-separated file as dicts, skipping comments."""
    with open(path, encoding="utf-8", newline="") as handle:
        lines = [line for line in handle if line.strip() and not line.startswith("#")]
    reader = csv.DictReader(lines, delimiter="\t", quoting=csv.QUOTE_NONE)
    for number, row in enumerate(reader, start=2):
        if None in row or any(value is None for value in row.values()):
            raise LayoutError(f"{path}: data row {number - 1} has the wrong number of columns")
        yield row


def parseText(field):
    """The text column: literal characters, or U+XXXX code points separated by spaces."""
    if field.startswith("U+"):
        return "".join(chr(int(part[2:], 16)) for part in field.split())
    return field


def parseOptions(field):
    options = {}
    for token in field.split():
        name, _, value = token.partition("=")
        options[name] = value
    return options


def readFamilies(path=None):
    path = path or os.path.join(FONTS_DIR, "families.tsv")
    return [Family(r["script"], r["family"], r["source"], r["base"], float(r["scale"]),
                   int(r["headroom"]), int(r["gap"])) for r in _rows(path)]


def readLayout(script, path=None):
    path = path or os.path.join(FONTS_DIR, "layouts", f"{script}.tsv")
    keys = []
    seen = set()
    for row in _rows(path):
        byte = int(row["byte"], 16)
        if byte in seen:
            raise LayoutError(f"{path}: byte {byte:02X} appears twice")
        if byte in RESERVED_BYTES or byte < 0x20 or byte == 0x7F or byte > 0xFF:
            raise LayoutError(f"{path}: byte {byte:02X} may not be used")
        if row["class"] not in CLASSES:
            raise LayoutError(f"{path}: byte {byte:02X} has unknown class {row['class']!r}")
        seen.add(byte)
        keys.append(Key(byte, row["key"], parseText(row["text"]), row["class"],
                        parseOptions(row["options"])))
    return keys


def readCompositions(path=None):
    """Maps script -> {(first, second): result}."""
    path = path or os.path.join(FONTS_DIR, "layouts", "compose.tsv")
    table = {}
    for row in _rows(path):
        table.setdefault(row["script"], {})[(row["first"], row["second"])] = row["result"]
    return table


def stemKey(keys):
    stems = [key for key in keys if key.cls == "stem"]
    if len(stems) != 1:
        raise LayoutError("a layout needs exactly one stem key")
    return stems[0]


@dataclass(frozen=True)
class Lookup:
    """One string to shape with the source font, and which of its glyphs to keep.

    keep is "all", or a half-open range of character indices: only glyphs whose
    cluster lies in that range are kept. A raw lookup ignores the offsets the
    source font would add when positioning a mark on a particular base: the
    mark keeps the position its outline was drawn at.
    """
    text: str
    keep: object = "all"
    raw: bool = False


def lookupsFor(key, family):
    """The lookups that together describe the glyph of one key.

    Returns a dict with "main" and, where needed, "minus" (contours to take
    away from main) and "full" (the complete consonant a narrowed half form
    is measured against).
    """
    script = family.script
    if "shape" in key.options:
        lookups = {"main": Lookup(key.options["shape"])}
        if "minus" in key.options:
            lookups["minus"] = Lookup(key.options["minus"])
        return lookups
    if "minus" in key.options:
        raise LayoutError(f"byte {key.byte:02X}: minus= needs shape=")
    if key.cls == "half":
        text = key.text
        if not text.endswith(VIRAMA[script]):
            raise LayoutError(f"byte {key.byte:02X}: a half form must end with the virama")
        lookups = {"main": Lookup(text + ZWJ, (0, len(text)))}
        if key.narrow:
            lookups["full"] = Lookup(text[:-1])
        return lookups
    base = key.options.get("base", family.base)
    if key.cls in AFTER_BASE:
        return {"main": Lookup(base + key.text, (len(base), len(base) + len(key.text)), raw=True)}
    if key.cls in BEFORE_BASE:
        return {"main": Lookup(key.text + base, (0, len(key.text)), raw=True)}
    return {"main": Lookup(key.text)}


def allLookups(family, keys):
    texts = set()
    for key in keys:
        for lookup in lookupsFor(key, family).values():
            texts.add(lookup.text)
    return texts


# The lock file records, for each source font and each looked-up string, the
# glyphs HarfBuzz shaped it to: name, cluster, x/y offset and x advance.

def encodeText(text):
    return " ".join(f"U+{ord(ch):04X}" for ch in text)


@dataclass(frozen=True)
class ShapedGlyph:
    """One glyph of a recorded shaping result; a name, not an outline."""

    name: str
    cluster: int
    dx: int
    dy: int
    advance: int


def formatGlyphs(glyphs):
    return " ".join(f"{g.name}:{g.cluster}:{g.dx}:{g.dy}:{g.advance}" for g in glyphs)


def parseGlyphs(field):
    glyphs = []
    for item in field.split():
        name, cluster, dx, dy, advance = item.rsplit(":", 4)
        glyphs.append(ShapedGlyph(name, int(cluster), int(dx), int(dy), int(advance)))
    return glyphs


def lockPath():
    return os.path.join(FONTS_DIR, "glyphs.lock")


def readLock(path=None):
    """Maps (source font stem, text) -> [ShapedGlyph]."""
    lock = {}
    for row in _rows(path or lockPath()):
        lock[(row["font"], parseText(row["text"]))] = parseGlyphs(row["glyphs"])
    return lock
