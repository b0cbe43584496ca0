#!/usr/bin/python3
"""Writes the pictures as C++ arrays of ready pixels, so that a program shows
them without decoding anything at start-up.

usage: prepare_pictures.py <output.cpp> <name>=<file.xpm>...

Each picture becomes one array of 32-bit pixels, 0xAARRGGBB, in the layout
QImage keeps in memory (Format_RGB32 for an opaque picture,
Format_ARGB32_Premultiplied for one with a transparent ground; the pictures
have fully opaque and fully transparent pixels only, so premultiplying
changes nothing). The same inputs always give the same bytes.
"""

import os
import sys

import xpm

PIXELS_PER_LINE = 8


def pixel_value(r, g, b, a):
    if a == 0:
        return 0
    if a != 0xFF:
        raise SystemExit("prepare_pictures: partly transparent pixels are not supported")
    return 0xFF000000 | (r << 16) | (g << 8) | b


def picture_source(name, path):
    width, height, rows = xpm.read(path)
    values = [pixel_value(*pixel) for row in rows for pixel in row]
    opaque = all(value >> 24 == 0xFF for value in values)
    symbol = "picture_" + name.replace("-", "_")
    lines = [f"// {name}: {width}x{height} from {os.path.basename(path)}",
             f"constexpr std::uint32_t {symbol}[] = {{"]
    for start in range(0, len(values), PIXELS_PER_LINE):
        chunk = values[start:start + PIXELS_PER_LINE]
        lines.append("    " + ", ".join(f"0x{value:08X}" for value in chunk) + ",")
    lines.append("};")
    entry = f'    {{"{name}", {width}, {height}, {"true" if opaque else "false"}, {symbol}}},'
    return "\n".join(lines), entry


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    output = sys.argv[1]
    arrays, entries = [], []
    for argument in sys.argv[2:]:
        name, _, path = argument.partition("=")
        array, entry = picture_source(name, path)
        arrays.append(array)
        entries.append(entry)
    text = "\n".join([
        "// Written by assets/prepare_pictures.py from the XPM pictures; do not edit.",
        '#include "assets/preparedpictures.h"',
        "",
        "namespace orvana {",
        "",
        "namespace {",
        "",
        "\n\n".join(arrays),
        "",
        "} // namespace",
        "",
        "const PreparedPicture preparedPictures[] = {",
        *entries,
        "};",
        "const std::size_t preparedPictureCount = std::size(preparedPictures);",
        "",
        "} // namespace orvana",
        "",
    ])
    with open(output, "w", encoding="ascii", newline="\n") as handle:
        handle.write(text)


if __name__ == "__main__":
    main()
