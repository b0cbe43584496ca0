"""Draws the window icon (a handshake) and the information sign.

The handshake is two forearms rising from the lower corners, a teal sleeve on
the left and a grey sleeve on the right, whose hands meet in a clasp: the
right hand's fingers wrap over the left hand and the left thumb lies along
the top. The information sign is a white lower-case i on a dark blue disc
with a lighter rim at its upper left. Both come in a 32-pixel and a 16-pixel
drawing; the small ones are drawn for their size, not shrunk, because a
shrunk handshake turns into a yellow smudge.

Every pixel is one of the sixteen classic colours or transparent ("."), so
the Windows icon file can be written with a fixed 16-colour palette. The grids
below are the drawings; edit them and rerun this script (standard library
only) to rewrite the XPM files:
    /usr/bin/python3 assets/draw_icons.py
"""

import math
import os

import xpm

HANDSHAKE_32 = [
    "................................",
    "................................",
    "................................",
    "................................",
    "............kkkkk...............",
    "..........kkyyyyykk.............",
    ".........kyyyyyyyyyk.kkkk.......",
    "........kyyyyyyyyyyykyyyyk......",
    ".......kkooooooooyyykyyyyyk.....",
    ".......kyyyyyyyyokkkyyyyyyk.....",
    ".......kyyyyyyyyyokyyyyyyyk.....",
    ".......kkkkkkkkkkkkyyyyyyyk.....",
    "......kyyyyyyyyyyyykyyyyyyk.....",
    "......kyyyyyyyyyyyokyyyyyyk.....",
    "......kkkkkkkkkkkkkyyyyyyokk....",
    "....kwwkyyyyyyyyyykyyyyyokwwk...",
    "...ktwwwkyyyyyyyyokyyyyookwwdk..",
    "..ktttwwwkkkkkkkkkyyyyookwwdddk.",
    ".ktttttwwwkyyyyyyokooookwwdddddk",
    "ktttttttwwwkkkkkkkkkkkkwwddddddd",
    "tttttttttwwk.........kwwdddddddd",
    "ttttttttttk...........kddddddddd",
    "tttttttttk.............kdddddddd",
    "ttttttttk...............kddddddd",
    "tttttttk.................kdddddd",
    "ttttttk...................kddddd",
    "tttttk.....................kdddd",
    "ttttk.......................kddd",
    "tttk.........................kdd",
    "ttk...........................kd",
    "tk.............................k",
    "k...............................",
]

HANDSHAKE_16 = [
    "................",
    "....kkkk........",
    "...kyyyyk.kkk...",
    "..kyyyyyykyyyk..",
    "..kkkkkkkkyyyk..",
    "..kyyyyyokyyyk..",
    "..kkkkkkkkyyyk..",
    ".kkyyyyyokyyokk.",
    "kwwkkkkkkkyokwwk",
    "twwwkyyyokokwwdk",
    "ttwwwkkkkkkwwddd",
    "tttwwk....kwwddd",
    "ttttk......kdddd",
    "tttk........kddd",
    "ttk..........kdd",
    "tk............kd",
]

# The letter i for each disc size, placed by its top-left corner. Both are
# centred on the disc's middle column pair.
LETTER_I_32 = [
    "...ww...",
    "..wwww..",
    "..wwww..",
    "...ww...",
    "........",
    "........",
    "........",
    "wwwwww..",
    "wwwwww..",
    "..wwww..",
    "..wwww..",
    "..wwww..",
    "..wwww..",
    "..wwww..",
    "..wwww..",
    "..wwww..",
    "..wwww..",
    "..wwww..",
    "wwwwwwww",
    "wwwwwwww",
]
LETTER_I_16 = [
    ".ww.",
    ".ww.",
    "....",
    "www.",
    ".ww.",
    ".ww.",
    ".ww.",
    ".ww.",
    "wwww",
]
INFORMATION = [
    ("information-32", 32, LETTER_I_32, (12, 5)),
    ("information-16", 16, LETTER_I_16, (6, 3)),
]


def information(size, letter, corner):
    """Returns the disc with its rim and the letter, as rows of keys.

    The disc keeps a 0.3-pixel margin inside the square so that its edge
    pixels stay whole; the rim is the part of the disc that a copy shifted a
    little down and right does not cover.
    """
    centre = (size - 1) / 2
    radius = size / 2 - 0.3
    shift = size * 0.05
    grid = []
    for y in range(size):
        row = []
        for x in range(size):
            if math.hypot(x - centre, y - centre) > radius:
                row.append(xpm.TRANSPARENT)
            elif math.hypot(x - centre - shift, y - centre - shift) > radius:
                row.append("b")
            else:
                row.append("n")
        grid.append(row)
    left, top = corner
    for dy, letter_row in enumerate(letter):
        for dx, key in enumerate(letter_row):
            if key != xpm.TRANSPARENT:
                grid[top + dy][left + dx] = key
    return ["".join(row) for row in grid]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    legend = dict(xpm.CLASSIC, **{xpm.TRANSPARENT: None})
    pictures = [("handshake-32", HANDSHAKE_32), ("handshake-16", HANDSHAKE_16)]
    pictures += [(name, information(size, letter, corner))
                 for name, size, letter, corner in INFORMATION]
    for name, rows in pictures:
        xpm.write(os.path.join(here, name + ".xpm"), name.replace("-", "_"), rows, legend)


if __name__ == "__main__":
    main()
