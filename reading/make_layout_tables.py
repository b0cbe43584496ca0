"""Writes the reader's layout tables as C++ from the key layouts.

The key layouts in fonts/layouts are the one description of what each byte of
a display font stands for; the reader must never keep a copy of its own. This
script runs at build time and turns them, together with compose.tsv and the
reader's own habitjoins.tsv, into a C++ source defining layoutTable().
A layout row the reader could not use stops the build with the row's place.

Usage: make_layout_tables.py LAYOUT_DIR HABIT_JOINS OUTPUT
"""

import sys
from pathlib import Path

# The scripts, in the order of the Script enumeration, by layout file name.
SCRIPTS = {"devanagari": "Devanagari", "gurmukhi": "Gurmukhi", "gujarati": "Gujarati"}

CLASSES = {
    "consonant": "Consonant", "half": "Half", "stem": "Stem", "prebase": "Prebase",
    "reph": "Reph", "below": "Below", "sign": "Sign", "nukta": "Nukta", "vowel": "Vowel",
    "cluster": "Cluster", "punct": "Punct", "digit": "Digit", "space": "Space",
}

# A half letter is its consonant and a virama; the stem key takes the virama off.
VIRAMAS = {"\u094D", "\u0A4D", "\u0ACD"}


class LayoutError(Exception):
    pass


def rows(path):
    """The data rows of a tab-separated file: no comments, no column header."""
    header_seen = False
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        if not header_seen:
            header_seen = True
            continue
        yield number, line.split("\t")


def text_of(field, where):
    """A text column: U+XXXX code points separated by spaces, or the characters."""
    if field.startswith("U+"):
        try:
            text = "".join(chr(int(part[2:], 16)) for part in field.split())
        except ValueError:
            raise LayoutError(f"{where}: unreadable code points {field!r}") from None
    else:
        text = field
    if not text:
        raise LayoutError(f"{where}: empty text")
    for char in text:
        if ord(char) > 0xFFFF or 0xD800 <= ord(char) <= 0xDFFF:
            raise LayoutError(f"{where}: {char!r} is not one UTF-16 code unit")
    return text


def read_layout(path):
    keys = {}
    for number, fields in rows(path):
        where = f"{path}:{number}"
        if len(fields) < 4:
            raise LayoutError(f"{where}: expected byte, key, text and class")
        try:
            byte = int(fields[0], 16)
        except ValueError:
            raise LayoutError(f"{where}: {fields[0]!r} is not a byte") from None
        if not 0 <= byte <= 255 or len(fields[0]) != 2:
            raise LayoutError(f"{where}: {fields[0]!r} is not two hex digits")
        if byte in keys:
            raise LayoutError(f"{where}: byte {fields[0]} is listed twice")
        key_class = fields[3].strip()
        if key_class not in CLASSES:
            raise LayoutError(f"{where}: unknown class {key_class!r}")
        text = text_of(fields[2], where)
        if key_class == "half" and text[-1] not in VIRAMAS:
            raise LayoutError(f"{where}: a half letter must end with a virama")
        keys[byte] = (CLASSES[key_class], text)
    return keys


def read_joins(path, joins):
    for number, fields in rows(path):
        where = f"{path}:{number}"
        if len(fields) != 4 or fields[0] not in SCRIPTS:
            raise LayoutError(f"{where}: expected script, first, second and result")
        pieces = [text_of(field, where) for field in fields[1:]]
        if any(len(piece) != 1 for piece in pieces):
            raise LayoutError(f"{where}: each piece of a join must be one character")
        pair = (pieces[0], pieces[1])
        if pair in joins[fields[0]]:
            raise LayoutError(f"{where}: the pair is listed twice")
        joins[fields[0]][pair] = pieces[2]


def literal(text):
    units = "".join(f"\\x{ord(char):04X}" for char in text)
    return f'std::u16string_view(u"{units}", {len(text)})'


def table_source(name, keys, joins):
    lines = [f"constexpr std::array<Join, {len(joins)}> {name}Joins{{{{"]
    for (first, second), result in joins.items():
        lines.append(f"    {{u'\\x{ord(first):04X}', u'\\x{ord(second):04X}', "
                     f"u'\\x{ord(result):04X}'}},")
    lines.append("}};")
    lines.append(f"constexpr LayoutTable {name}Table{{{{{{")
    for byte in range(256):
        key_class, text = keys.get(byte, ("None", chr(byte)))
        lines.append(f"    Key{{K::{key_class}, {literal(text)}}}, // {byte:02X}")
    lines.append(f"}}}}, {name}Joins}};")
    return "\n".join(lines)


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    layout_dir, habit_joins, output = Path(argv[1]), Path(argv[2]), Path(argv[3])
    try:
        layouts = {script: read_layout(layout_dir / f"{script}.tsv") for script in SCRIPTS}
        joins = {script: {} for script in SCRIPTS}
        read_joins(layout_dir / "compose.tsv", joins)
        read_joins(habit_joins, joins)
    except (LayoutError, OSError) as error:
        sys.stderr.write(f"make_layout_tables.py: {error}\n")
        return 1

    parts = [
        "// Made by reading/make_layout_tables.py from fonts/layouts and",
        "// reading/habitjoins.tsv at build time.",
        '#include "reading/layouttable.h"',
        "",
        "namespace orvana::layout {",
        "",
        "namespace {",
        "",
        "using K = KeyClass;",
        "",
    ]
    for script in SCRIPTS:
        parts.append(table_source(script, layouts[script], joins[script]))
        parts.append("")
    parts += ["} // namespace", "", "const LayoutTable &layoutTable(Script script)", "{",
              "    switch (script) {"]
    for script, enumerator in SCRIPTS.items():
        parts.append(f"    case Script::{enumerator}:")
        parts.append(f"        return {script}Table;")
    parts += ["    }", "    return devanagariTable;", "}", "", "} // namespace orvana::layout", ""]

    source = "\n".join(parts)
    output.parent.mkdir(parents=True, exist_ok=True)
    if not output.exists() or output.read_text(encoding="utf-8") != source:
        output.write_text(source, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
