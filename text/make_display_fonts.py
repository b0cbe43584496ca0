"""Writes the table of display fonts the command names scripts by, from the
build's list of editions: each edition's script and its font's family.

Usage: make_display_fonts.py OUTPUT.cpp
(with fonts/tools on PYTHONPATH and ORVANA_EDITION_LIST set, as the build runs it)
"""

import json
import sys
from pathlib import Path

import layout


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    try:
        families = layout.read_families()
    except layout.LayoutError as error:
        sys.stderr.write(f"make_display_fonts.py: {error}\n")
        return 1
    # JSON strings are C++ string literals for the plain names editions use.
    rows = "".join(f"    {{{json.dumps(family.script)}, {json.dumps(family.family)}}},\n"
                   for family in families)
    source = ("// Made by text/make_display_fonts.py from the build's list of editions.\n"
              '#include "text/displayfonts.h"\n\n'
              "#include <array>\n\n"
              "namespace orvana::text {\n\n"
              f"constexpr std::array<DisplayFont, {len(families)}> fonts{{{{\n{rows}}}}};\n\n"
              "std::span<const DisplayFont> displayFonts()\n{\n    return fonts;\n}\n\n"
              "} // namespace orvana::text\n")
    output = Path(argv[1])
    if not output.exists() or output.read_text(encoding="utf-8") != source:
        output.write_text(source, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
