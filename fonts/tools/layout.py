"""Reading the display-font data: families, key layouts, the glyph lock.

This module only parses and checks the data (each edition's display font, in
its editions/<edition>.json, and the tab-separated files under fonts/) and
works out which Unicode strings have to be looked up in the source fonts for
each key. It draws nothing and never runs HarfBuzz; building the fonts and
resolving glyph names live in build_fonts.py and resolve_glyphs.py.
"""

import functools
import json
import os
from dataclasses import dataclass, field

FONTS_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOT_DIR = os.path.dirname(FONTS_DIR)

# The build's list of editions (editions.json in the build tree), which names
# every display font; the build hands it to each tool through this variable.
EDITION_LIST_VARIABLE = "ORVANA_EDITION_LIST"

CLASSES = frozenset({
    "consonant", "half", "stem", "prebase", "reph", "below", "sign",
    "nukta", "vowel", "cluster", "punct", "digit", "space",
})

# Classes whose glyph is looked up as the source font draws it after the
# script's base consonant, and the one class looked up before it.
AFTER_BASE = frozenset({"stem", "prebase", "below", "sign", "nukta"})
BEFORE_BASE = frozenset({"reph"})

WEIGHTS = (("Regular", 400), ("Bold", 700))

ZWJ = "\u200d"

# Bytes a text engine treats specially: C1 controls and the soft hyphen.
RESERVED_BYTES = frozenset(range(0x80, 0xA0)) | {0xAD}


class LayoutError(Exception):
    """A data file that cannot be built from; not a failure of the build tools."""


@dataclass(frozen=True)
class Family:
    """One edition's display font and its source; not its glyphs.

    script   the edition's name, which names its script and its layout file
    family   the family name the program asks for
    source   the Noto Sans font the glyphs are taken from (without -Weight.ttf)
    base     a plain consonant of the script; vowel signs and marks are looked
             up as the source font draws them after this consonant, which
             puts them where they sit over or under a consonant's stem
    virama   the script's virama, which ends every half letter's text
    scale    how large the source's drawings are made in the display font
    headroom units of the 1000-unit em between the highest mark and the
             ascent, where a line's box begins
    gap      units between the lowest mark of one line and the highest of the
             next, on top of what the marks themselves need
    """

    script: str
    family: str
    source: str
    base: str
    virama: str
    scale: float = 1.0
    headroom: int = 0
    gap: int = 0

    def source_file(self, source_dir, weight):
        return os.path.join(source_dir, f"{self.source}-{weight}.ttf")


@dataclass
class Key:
    """One row of a layout file, parsed; it holds no outline or metrics."""

    byte: int
    key: str
    text: str
    cls: str
    options: dict = field(default_factory=dict)
    where: str = ""

    @property
    def narrow(self):
        return "narrow" in self.options


def _rows(path):
    """Yields (file:line, row) for the data rows of a tab-separated file.

    Comment lines and blank lines are skipped; the first other line names the
    columns, and every data row must have exactly those columns.
    """
    header = None
    with open(path, encoding="utf-8", newline="") as handle:
        for number, line in enumerate(handle, start=1):
            line = line.rstrip("\r\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if header is None:
                header = fields
                continue
            where = f"{path}:{number}"
            if len(fields) != len(header):
                raise LayoutError(f"{where}: {len(fields)} columns where the header has "
                                  f"{len(header)} ({', '.join(header)})")
            yield where, dict(zip(header, fields))


def parse_text(field, where="text"):
    """The text column: literal characters, or U+XXXX code points separated by spaces.

    The reader keeps each character as one UTF-16 code unit, so characters
    outside the Basic Multilingual Plane are refused.
    """
    if field.startswith("U+"):
        parts = field.split()
        try:
            if not all(part.startswith("U+") for part in parts):
                raise ValueError(field)
            text = "".join(chr(int(part[2:], 16)) for part in parts)
        except (ValueError, OverflowError):
            raise LayoutError(f"{where}: unreadable code points {field!r}") from None
    else:
        text = field
    if not text:
        raise LayoutError(f"{where}: empty text")
    for char in text:
        if ord(char) > 0xFFFF or 0xD800 <= ord(char) <= 0xDFFF:
            raise LayoutError(f"{where}: {char!r} is not one UTF-16 code unit")
    return text


def parse_options(field):
    options = {}
    for token in field.split():
        name, _, value = token.partition("=")
        options[name] = value
    return options


def edition_list_path():
    """The build's list of editions: as the build hands it over, or the
    default build tree's."""
    return os.environ.get(EDITION_LIST_VARIABLE) or os.path.join(ROOT_DIR, "build", "editions.json")


def read_families(path=None):
    """Every edition's display font, in the order the build adds the editions."""
    return list(_readFamilies(path or edition_list_path()))


@functools.lru_cache(maxsize=None)
def _readFamilies(path):
    try:
        with open(path, encoding="utf-8") as handle:
            editions = json.load(handle)
    except FileNotFoundError:
        raise LayoutError(f"{path}: no list of editions; configure the build tree first, "
                          f"or name the list in {EDITION_LIST_VARIABLE}") from None
    except ValueError as error:
        raise LayoutError(f"{path}: {error}") from None
    families = []
    for edition in editions:
        where = f"{path}: edition {edition.get('edition')!r}"
        try:
            font = edition["font"]
            family = Family(edition["edition"], font["family"], font["source"], font["base"],
                            font["virama"], float(font["scale"]), int(font["headroom"]),
                            int(font["gap"]))
        except (KeyError, TypeError, ValueError) as error:
            raise LayoutError(f"{where}: missing or bad font data ({error!r})") from None
        if len(family.virama) != 1:
            raise LayoutError(f"{where}: the virama is one character")
        families.append(family)
    return tuple(families)


def viramas():
    """The virama of each script: script -> character."""
    return {family.script: family.virama for family in read_families()}


def scripts():
    """The scripts with a display font and a key layout, in the order of the
    program's Script enumeration. Everything that goes through all layouts
    takes the list from here."""
    return [family.script for family in read_families()]


def layout_path(script):
    return os.path.join(FONTS_DIR, "layouts", f"{script}.tsv")


def _byteOf(field, where):
    if len(field) != 2 or any(ch not in "0123456789abcdefABCDEF" for ch in field):
        raise LayoutError(f"{where}: {field!r} is not a byte (two hex digits)")
    byte = int(field, 16)
    if byte in RESERVED_BYTES or byte < 0x20 or byte == 0x7F:
        raise LayoutError(f"{where}: byte {byte:02X} may not be used "
                          "(a control byte or the soft hyphen)")
    return byte


def _keyOf(row, where, script):
    byte = _byteOf(row["byte"], where)
    cls = row["class"]
    if cls not in CLASSES:
        raise LayoutError(f"{where}: byte {byte:02X} has unknown class {cls!r}")
    text = parse_text(row["text"], where)
    options = parse_options(row["options"])
    virama = viramas().get(script)
    if cls == "half" and (virama is None or not text.endswith(virama)):
        raise LayoutError(f"{where}: byte {byte:02X} is a half letter but its text does not "
                          f"end with the {script} virama")
    if "minus" in options and "shape" not in options:
        raise LayoutError(f"{where}: byte {byte:02X}: minus= needs shape=")
    return Key(byte, row["key"], text, cls, options, where)


def read_layout(script, path=None):
    """The keys of one script's layout file, in file order.

    Every row is checked as the font builder and the reader both need it; a
    bad row raises LayoutError naming its file and line.
    """
    path = path or layout_path(script)
    keys = []
    seen = {}
    for where, row in _rows(path):
        key = _keyOf(row, where, script)
        if key.byte in seen:
            raise LayoutError(f"{where}: byte {key.byte:02X} is listed twice "
                              f"(first at line {seen[key.byte].rsplit(':', 1)[1]})")
        seen[key.byte] = where
        keys.append(key)
    stems = [key for key in keys if key.cls == "stem"]
    if len(stems) != 1:
        raise LayoutError(f"{path}: a layout needs exactly one stem key, it has {len(stems)}")
    return keys


def read_joins(path, table=None):
    """A table of pairs that read as one letter: script -> {(first, second): result}.

    Used for layouts/compose.tsv and for the reader's own habit joins; given
    the table read from another file, adds to it and refuses pairs it has.
    """
    known = set(scripts())
    table = {script: {} for script in known} if table is None else table
    for where, row in _rows(path):
        if set(row) != {"script", "first", "second", "result"}:
            raise LayoutError(f"{where}: expected the columns script, first, second and result")
        if row["script"] not in known:
            raise LayoutError(f"{where}: unknown script {row['script']!r}")
        pieces = [parse_text(row[column], where) for column in ("first", "second", "result")]
        if any(len(piece) != 1 for piece in pieces):
            raise LayoutError(f"{where}: each piece of a join must be one character")
        pair = (pieces[0], pieces[1])
        pairs = table.setdefault(row["script"], {})
        if pair in pairs:
            raise LayoutError(f"{where}: the pair is listed twice")
        pairs[pair] = pieces[2]
    return table


def read_compositions(path=None):
    """Maps script -> {(first, second): result}: the pieces the fonts draw as one letter."""
    return read_joins(path or os.path.join(FONTS_DIR, "layouts", "compose.tsv"))


def stem_key(keys):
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


def lookups_for(key, family):
    """The lookups that together describe the glyph of one key.

    Returns a dict with "main" and, where needed, "minus" (contours to take
    away from main) and "full" (the complete consonant a narrowed half form
    is measured against).
    """
    if "shape" in key.options:
        lookups = {"main": Lookup(key.options["shape"])}
        if "minus" in key.options:
            lookups["minus"] = Lookup(key.options["minus"])
        return lookups
    if key.cls == "half":
        text = key.text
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


def all_lookups(family, keys):
    texts = set()
    for key in keys:
        for lookup in lookups_for(key, family).values():
            texts.add(lookup.text)
    return texts


# The lock file records, for each source font and each looked-up string, the
# glyphs HarfBuzz shaped it to: name, cluster, x/y offset and x advance.

def encode_text(text):
    return " ".join(f"U+{ord(ch):04X}" for ch in text)


@dataclass(frozen=True)
class ShapedGlyph:
    """One glyph of a recorded shaping result; a name, not an outline."""

    name: str
    cluster: int
    dx: int
    dy: int
    advance: int


def format_glyphs(glyphs):
    return " ".join(f"{g.name}:{g.cluster}:{g.dx}:{g.dy}:{g.advance}" for g in glyphs)


def parse_glyphs(field):
    glyphs = []
    for item in field.split():
        name, cluster, dx, dy, advance = item.rsplit(":", 4)
        glyphs.append(ShapedGlyph(name, int(cluster), int(dx), int(dy), int(advance)))
    return glyphs


def lock_path():
    return os.path.join(FONTS_DIR, "glyphs.lock")


def read_lock(path=None):
    """Maps (source font stem, text) -> [ShapedGlyph]."""
    lock = {}
    for _, row in _rows(path or lock_path()):
        lock[(row["font"], parse_text(row["text"]))] = parse_glyphs(row["glyphs"])
    return lock


def write_keys(output):
    """Writes every script's keys as rows of script, byte (two hex digits) and
    text (UTF-8), for tests not written in Python, which then need no reader
    of the layout files of their own."""
    lines = ["script\tbyte\ttext"]
    for script in scripts():
        lines += [f"{script}\t{key.byte:02X}\t{key.text}" for key in read_layout(script)]
    with open(output, "w", encoding="utf-8", newline="\n") as handle:
        handle.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    import sys

    if len(sys.argv) != 3 or sys.argv[1] != "--keys":
        sys.exit("usage: layout.py --keys OUTPUT")
    try:
        write_keys(sys.argv[2])
    except LayoutError as error:
        sys.exit(f"layout.py: {error}")
