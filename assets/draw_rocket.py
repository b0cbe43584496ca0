"""Draws rocket.xpm: a toy rocket beside the product name, on white.

The rocket is a red bar standing on a grey triangular launch base at the
left, and the product name is lettered in black Devanagari to its right. The
lettering comes from Debian's Noto Sans Devanagari Bold (fonts-noto-core), shaped
by Pillow's complex-text layout; it is drawn eight times larger than the
result and shrunk, and every pixel is then moved to the nearest of white,
silver, grey and black, so its soft edges stay within the sixteen classic
colours.

This runs only when the picture is to be redrawn, with Debian's python3-pil
and fonts-noto-core; the build uses the committed XPM and never this script.
Run it as: /usr/bin/python3 assets/draw_rocket.py
"""

import os

from PIL import Image, ImageDraw, ImageFont

import xpm

WIDTH, HEIGHT = 82, 41
SCALE = 8
NAME = "\u0913\u0930\u0935\u093e"
FONT = "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf"
TEXT_LEFT = 29
TEXT_SIZE = 23

# The rocket, drawn pixel by pixel in the classic palette's keys: a round-
# nosed bar, shaded on its right. Its foot stands inside the top of the base,
# which is drawn over it.
ROCKET = [
    "..kkk..",
    ".krrmk.",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
    "krrrrmk",
]
BASE_APEX = (13, 27)
BASE_HALF_WIDTH = 11
BASE_HEIGHT = 10

# Lettering is reduced to these, by brightness: ink, two greys, paper.
INK_STEPS = [(0, "k"), (100, "d"), (170, "s"), (230, "w")]


def lettering():
    font = ImageFont.truetype(FONT, TEXT_SIZE * SCALE, layout_engine=ImageFont.Layout.RAQM)
    big = Image.new("L", (WIDTH * SCALE, HEIGHT * SCALE), 255)
    draw = ImageDraw.Draw(big)
    left, top, right, bottom = draw.textbbox((0, 0), NAME, font=font, language="hi")
    width = right - left
    x = TEXT_LEFT * SCALE + ((WIDTH - 2 - TEXT_LEFT) * SCALE - width) // 2 - left
    y = (HEIGHT * SCALE - (bottom - top)) // 2 - top
    draw.text((x, y), NAME, font=font, fill=0, language="hi")
    return big.resize((WIDTH, HEIGHT), Image.BOX)


def nearest_ink(level):
    return min(INK_STEPS, key=lambda step: abs(step[0] - level))[1]


def draw_base(grid):
    ax, ay = BASE_APEX
    for row in range(BASE_HEIGHT):
        y = ay + row
        half = round(row * BASE_HALF_WIDTH / (BASE_HEIGHT - 1))
        for x in range(ax - half, ax + half + 1):
            edge = x in (ax - half, ax + half) or row == BASE_HEIGHT - 1
            lit = x < ax - half + 2 and not edge
            grid[y][x] = "k" if edge else ("s" if lit else "d")


def main():
    text = lettering()
    grid = [[nearest_ink(text.getpixel((x, y))) for x in range(WIDTH)] for y in range(HEIGHT)]
    left = BASE_APEX[0] - len(ROCKET[0]) // 2
    top = BASE_APEX[1] - len(ROCKET) + 4
    for dy, row in enumerate(ROCKET):
        for dx, key in enumerate(row):
            if key != xpm.TRANSPARENT:
                grid[top + dy][left + dx] = key
    draw_base(grid)
    rows = ["".join(row) for row in grid]
    here = os.path.dirname(os.path.abspath(__file__))
    xpm.write(os.path.join(here, "rocket.xpm"), "rocket", rows, xpm.CLASSIC)


if __name__ == "__main__":
    main()
