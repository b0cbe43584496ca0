"""Reading and writing the XPM pictures kept in this folder.

The pictures are committed as XPM because it is plain text: a change to a
picture shows up in a review as a change to rows of characters. This module is
the only place that knows the format. The drawing scripts use it to write the
pictures, and the build uses it to read the handshake back when it makes the
desktop and Windows icon files. It is standard library only, so the build
needs nothing beyond Python itself.

It is not a general XPM reader: it understands the subset these pictures are
written in (one colour per key given as "c #RRGGBB" or "c None", any number of
characters per pixel) and rejects anything else rather than guessing.
"""

import re

# The sixteen colours that every small picture is limited to, by the key each
# one has in the hand-drawn grids. "." is reserved for the transparent ground.
CLASSIC = {
    "k": (0x00, 0x00, 0x00),  # black
    "m": (0x80, 0x00, 0x00),  # maroon
    "g": (0x00, 0x80, 0x00),  # green
    "o": (0x80, 0x80, 0x00),  # olive
    "n": (0x00, 0x00, 0x80),  # navy
    "p": (0x80, 0x00, 0x80),  # purple
    "t": (0x00, 0x80, 0x80),  # teal
    "s": (0xC0, 0xC0, 0xC0),  # silver
    "d": (0x80, 0x80, 0x80),  # grey (dark)
    "r": (0xFF, 0x00, 0x00),  # red
    "l": (0x00, 0xFF, 0x00),  # lime
    "y": (0xFF, 0xFF, 0x00),  # yellow
    "b": (0x00, 0x00, 0xFF),  # blue
    "f": (0xFF, 0x00, 0xFF),  # fuchsia
    "a": (0x00, 0xFF, 0xFF),  # aqua
    "w": (0xFF, 0xFF, 0xFF),  # white
}
TRANSPARENT = "."

_HEADER = "/* XPM */"


class XpmError(ValueError):
    """Raised when a file is not an XPM picture in the subset written here."""


def write(path, name, rows, legend):
    """Writes a picture given as rows of keys and a legend from key to colour.

    Every row is a string of width * cpp characters, cpp being the length of
    the legend's keys. A colour is an (r, g, b) tuple, or None for a
    transparent pixel. Only the keys that the rows use are written, in legend
    order, so the file lists exactly the colours the picture has.
    """
    cpp = _key_length(legend)
    height = len(rows)
    width = len(rows[0]) // cpp if rows else 0
    used = set()
    for y, row in enumerate(rows):
        if len(row) != width * cpp:
            raise XpmError(f"{name}: row {y} has {len(row)} characters, expected {width * cpp}")
        for x in range(0, len(row), cpp):
            key = row[x:x + cpp]
            if key not in legend:
                raise XpmError(f"{name}: row {y} uses key {key!r}, which has no colour")
            used.add(key)
    keys = [key for key in legend if key in used]
    lines = [_HEADER, f"static const char *const {name}[] = {{", f'"{width} {height} {len(keys)} {cpp}",']
    lines += [f'"{key} c {_colour_text(legend[key])}",' for key in keys]
    lines += [f'"{row}",' for row in rows[:-1]]
    lines += [f'"{rows[-1]}"', "};"]
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


def read(path):
    """Returns (width, height, pixels), pixels being rows of (r, g, b, a) tuples."""
    with open(path, encoding="ascii") as source:
        text = source.read()
    if not text.startswith(_HEADER):
        raise XpmError(f"{path}: does not start with {_HEADER}")
    strings = re.findall(r'"([^"]*)"', text)
    if not strings:
        raise XpmError(f"{path}: holds no picture rows")
    try:
        width, height, count, cpp = (int(v) for v in strings[0].split()[:4])
    except ValueError as error:
        raise XpmError(f"{path}: bad values line {strings[0]!r}") from error
    if len(strings) != 1 + count + height:
        raise XpmError(f"{path}: expected {1 + count + height} strings, found {len(strings)}")
    colours = {}
    for entry in strings[1:1 + count]:
        key, spec = entry[:cpp], entry[cpp:].split()
        if len(spec) != 2 or spec[0] != "c":
            raise XpmError(f"{path}: unsupported colour entry {entry!r}")
        colours[key] = _parse_colour(path, spec[1])
    pixels = []
    for y, row in enumerate(strings[1 + count:]):
        if len(row) != width * cpp:
            raise XpmError(f"{path}: row {y} has {len(row)} characters, expected {width * cpp}")
        try:
            pixels.append([colours[row[x:x + cpp]] for x in range(0, len(row), cpp)])
        except KeyError as error:
            raise XpmError(f"{path}: row {y} uses key {error.args[0]!r}, which has no colour") from None
    return width, height, pixels


def _key_length(legend):
    lengths = {len(key) for key in legend}
    if len(lengths) != 1:
        raise XpmError("legend keys must all have the same length")
    return lengths.pop()


def _colour_text(colour):
    if colour is None:
        return "None"
    return "#{:02X}{:02X}{:02X}".format(*colour)


def _parse_colour(path, text):
    if text == "None":
        return (0, 0, 0, 0)
    if re.fullmatch(r"#[0-9A-Fa-f]{6}", text):
        value = int(text[1:], 16)
        return (value >> 16, (value >> 8) & 0xFF, value & 0xFF, 0xFF)
    raise XpmError(f"{path}: unsupported colour {text!r}")
