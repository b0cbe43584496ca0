"""Writes the reader's layout tables as C++ from the key layouts.

The key layouts in fonts/layouts are the one description of what each byte of
a display font stands for; the reader must never keep a copy of its own. This
script runs at build time and turns them, together with compose.tsv and the
reader's own habitjoins.tsv, into a C++ source defining layoutTable().
A layout row the reader could not use stops the build with the row's place.

The layout files are parsed and checked by fonts/tools/layout.py, the same
module the font builder uses, so the reader and the fonts cannot disagree on
what a row means.

Usage: make_layout_tables.py LAYOUT_DIR HABIT_JOINS OUTPUT
(with fonts/tools on PYTHONPATH, as the build runs it)
"""

import sys
from pathlib import Path

import layout


def read_layout(script, path):
    """Byte -> (KeyClass enumerator, text, drawn after) for one script; the
    enumerators are the class names capitalised. What a glyph was drawn after
    is the text its outline was cut from (the minus= option)."""
    return {key.byte: (key.cls.capitalize(), key.text, key.options.get("minus", ""))
            for key in layout.read_layout(script, path)}


def literal(text):
    if not text:
        return "std::u16string_view()"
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
        key_class, text, drawn_after = keys.get(byte, ("None", chr(byte), ""))
        lines.append(f"    Key{{K::{key_class}, {literal(text)}, {literal(drawn_after)}}},"
                     f" // {byte:02X}")
    lines.append(f"}}}}, {name}Joins}};")
    return "\n".join(lines)


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    layout_dir, habit_joins, output = Path(argv[1]), Path(argv[2]), Path(argv[3])
    try:
        scripts = layout.scripts()
        layouts = {script: read_layout(script, layout_dir / f"{script}.tsv")
                   for script in scripts}
        joins = layout.read_joins(habit_joins, layout.read_joins(layout_dir / "compose.tsv"))
    except (layout.LayoutError, OSError) as error:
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
    for script in scripts:
        parts.append(table_source(script, layouts[script], joins[script]))
        parts.append("")
    parts += ["} // namespace", "", "const LayoutTable &layoutTable(Script script)", "{",
              "    switch (script) {"]
    for script in scripts:
        parts.append(f"    case Script::{script.capitalize()}:")
        parts.append(f"        return {script}Table;")
    parts += ["    }", f"    return {scripts[0]}Table;", "}", "", "} // namespace orvana::layout", ""]

    source = "\n".join(parts)
    output.parent.mkdir(parents=True, exist_ok=True)
    if not output.exists() or output.read_text(encoding="utf-8") != source:
        output.write_text(source, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
