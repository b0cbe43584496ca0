"""Draws the contact pictures: telephone, e-mail, letter and fax.

The telephone, e-mail and letter pictures are toolbar buttons, 24 by 22
pixels: a silver face with a white top and left edge and a grey-then-black
bottom and right edge, so they look raised, and a symbol in the middle. The
e-mail is the back of an envelope with an @ below its flap; the letter is the
front of one, with a stamp and address lines, so the two stay apart at a
glance. The fax is a 16-pixel fax machine, handset at its left and a page
coming out of the top, on a silver ground.

Every pixel is one of the sixteen classic colours; none is transparent. The
grids below are the drawings; edit them and rerun this script (standard
library only) to rewrite the XPM files:
    /usr/bin/python3 assets/draw_buttons.py
"""

import os

import xpm

BUTTON_WIDTH, BUTTON_HEIGHT = 24, 22

TELEPHONE = [
    "...kkkkkkkkkk...",
    ".kkddddddddddkk.",
    "kdddkkkkkkkkdddk",
    "kddk........kddk",
    "kkkk.krrrrk.kkkk",
    "....krrrrrrk....",
    "...krrkkkkrrk...",
    "..krrkwwwwkmrk..",
    "..krkwwkkwwkmk..",
    ".krrkwwkkwwkmmk.",
    ".krrrkwwwwkmmmk.",
    "krrrrrkkkkmmmmmk",
    "kkkkkkkkkkkkkkkk",
]

EMAIL = [
    "kkkkkkkkkkkkkkkkkk",
    "kddwwwwwwwwwwwwddk",
    "kwwddwwwwwwwwddwwk",
    "kwwwwddwwwwddwwwwk",
    "kwwwwwwddddwwwwwwk",
    "kwwwwwbbbbbwwwwwwk",
    "kwwwwbwwwwwbwwwwwk",
    "kwwwwbwbbbwbwwwwwk",
    "kwwwwbwbwbwbwwwwwk",
    "kwwwwbwbbbbbwwwwwk",
    "kwwwwbwwwwwwwwwwwk",
    "kwwwwwbbbbbwwwwwwk",
    "kkkkkkkkkkkkkkkkkk",
]

LETTER = [
    "kkkkkkkkkkkkkkkkkk",
    "kwwwwwwwwwwwwwwwwk",
    "kwwwwwwwwwwkkkkkwk",
    "kwwwwwwwwwwkrrrkwk",
    "kwwwwwwwwwwkryrkwk",
    "kwwwwwwwwwwkrrrkwk",
    "kwwwwwwwwwwkkkkkwk",
    "kwwwwnnnnnnnnwwwwk",
    "kwwwwwwwwwwwwwwwwk",
    "kwwwwnnnnnnnwwwwwk",
    "kwwwwwwwwwwwwwwwwk",
    "kwwwwnnnnnnnnnwwwk",
    "kkkkkkkkkkkkkkkkkk",
]

FAX = [
    "sssskkkkkkkkssss",
    "sssskwwwwwwkssss",
    "sssskwddddwkssss",
    "sssskwwwwwwkssss",
    "sssskwdddwwkssss",
    "skkkkkkkkkkkkkks",
    "kdkkwwwwwwwwwwdk",
    "kdkkwkkkkkkkkwdk",
    "kdkkwwwwwwwwwwdk",
    "kdkkwtttttwkwwdk",
    "kdkkwwwwwwwwwwdk",
    "kdkkwkwkwkwwwwdk",
    "kdkkwwwwwwwwwwdk",
    "kkkkwkwkwkwwwwdk",
    "skkkdddddddddddk",
    "sskkkkkkkkkkkkkk",
]

# Each button's symbol and where its top-left corner sits on the face.
BUTTONS = [
    ("telephone", TELEPHONE, (4, 4)),
    ("email", EMAIL, (3, 5)),
    ("letter", LETTER, (3, 5)),
]


def raised_button(symbol, corner):
    """Returns a raised button face with the symbol on it, as rows of keys."""
    width, height = BUTTON_WIDTH, BUTTON_HEIGHT
    grid = [["s"] * width for _ in range(height)]
    for x in range(width):
        grid[0][x] = "w"
        grid[height - 2][x] = "d"
        grid[height - 1][x] = "k"
    for y in range(height):
        grid[y][0] = "w"
        grid[y][width - 2] = "d"
        grid[y][width - 1] = "k"
    # The light edges end where the dark ones begin, at the two far corners.
    grid[height - 1][0] = "k"
    grid[0][width - 1] = "k"
    grid[0][width - 2] = "w"
    left, top = corner
    for dy, row in enumerate(symbol):
        for dx, key in enumerate(row):
            if key != xpm.TRANSPARENT:
                grid[top + dy][left + dx] = key
    return ["".join(row) for row in grid]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    pictures = [(name, raised_button(symbol, corner)) for name, symbol, corner in BUTTONS]
    pictures.append(("fax", FAX))
    for name, rows in pictures:
        xpm.write(os.path.join(here, name + ".xpm"), name, rows, xpm.CLASSIC)


if __name__ == "__main__":
    main()
