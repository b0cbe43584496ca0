#!/usr/bin/python3
"""Writes the keyboard tables of fonts/README.md from the layout files.

The tables go between two marker lines in the README and replace whatever
stood there, so the README never lists a key the layouts do not have. The
layouts themselves are not changed.
"""

import argparse
import os
import unicodedata

import layout

BEGIN = "<!-- key tables: written by tools/key_tables.py -->"
END = "<!-- end of key tables -->"
DOTTED_CIRCLE = "\u25cc"
ZERO_WIDTH_CLASSES = {"sign", "nukta", "below", "reph", "stem", "prebase"}


def key_label(key):
    if key.key in ("space", "nbsp"):
        return key.key
    if key.key in "|`\\":
        return f"<code>{key.key}</code>" if key.key != "|" else "<code>&#124;</code>"
    return f"`{key.key}`"


def glyph_label(key):
    text = key.text
    if not text.strip():
        return ""
    # Marks are shown on a dotted circle, as a reader would expect to see a
    # sign that has no consonant of its own.
    if key.cls in ZERO_WIDTH_CLASSES and unicodedata.category(text[0]) in ("Mn", "Mc"):
        if key.cls == "prebase":
            return text + DOTTED_CIRCLE
        return DOTTED_CIRCLE + text
    return text.replace("|", "&#124;")


def unicode_names(text):
    return " + ".join(unicodedata.name(ch, f"U+{ord(ch):04X}").title() for ch in text)


def table(family):
    keys = layout.read_layout(family.script)
    lines = [f"### {family.family} ({family.script.capitalize()})", "",
             "| Key | Byte | Glyph | Unicode | Class |", "| --- | --- | --- | --- | --- |"]
    for key in keys:
        lines.append(f"| {key_label(key)} | {key.byte:02X} | {glyph_label(key)} | "
                     f"{unicode_names(key.text)} | {key.cls} |")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--readme", default=os.path.join(layout.FONTS_DIR, "README.md"))
    args = parser.parse_args()

    with open(args.readme, encoding="utf-8") as handle:
        readme = handle.read()
    start, end = readme.find(BEGIN), readme.find(END)
    if start < 0 or end < start:
        raise SystemExit(f"{args.readme} has no key table markers")
    tables = "\n\n".join(table(family) for family in layout.read_families())
    readme = readme[:start + len(BEGIN)] + "\n\n" + tables + "\n\n" + readme[end:]
    with open(args.readme, "w", encoding="utf-8") as handle:
        handle.write(readme)


if __name__ == "__main__":
    main()
