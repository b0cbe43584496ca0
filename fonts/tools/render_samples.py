#!/usr/bin/python3
"""Draws the sample pictures of fonts/README.md from the built fonts.

A few captions of each edition are drawn in the regular and the bold face,
byte for byte with no shaping, as the program draws them.
"""

import argparse
import os
import re

from PIL import Image, ImageDraw, ImageFont

import layout

CAPTIONS = os.path.join(os.path.dirname(layout.FONTS_DIR), "tests", "data", "display-text.tsv")
SAMPLE_CONTROLS = ("cmdStart", "lblPrompt", "Label2", "Label3")
PIXELS = 30
MARGIN = 12


def caption_bytes(field):
    return re.sub(r"\{([0-9A-Fa-f]{2})\}", lambda m: chr(int(m.group(1), 16)), field)


def sample_captions(script):
    with open(CAPTIONS, encoding="utf-8") as handle:
        rows = [line.rstrip("\n").split("\t") for line in handle if not line.startswith("#")]
    by_control = {row[2]: caption_bytes(row[3]) for row in rows[1:]
                 if row[0] == script and row[1] == "orvana"}
    return [by_control[control] for control in SAMPLE_CONTROLS if control in by_control]


def render(family, fonts_dir, output):
    lines = []
    for weight, _ in layout.WEIGHTS:
        font = ImageFont.truetype(os.path.join(fonts_dir, f"{family.family}-{weight}.ttf"), PIXELS,
                                  layout_engine=ImageFont.Layout.BASIC)
        lines += [(text, font) for text in sample_captions(family.script)]
    height = int(PIXELS * 1.5)
    width = max(int(font.getlength(text)) for text, font in lines) + 2 * MARGIN
    image = Image.new("L", (width, height * len(lines) + 2 * MARGIN), 255)
    draw = ImageDraw.Draw(image)
    for row, (text, font) in enumerate(lines):
        draw.text((MARGIN, MARGIN + row * height), text, font=font, fill=0)
    image.save(output, optimize=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--fonts-dir", required=True)
    parser.add_argument("--output-dir", default=os.path.join(layout.FONTS_DIR, "samples"))
    args = parser.parse_args()
    os.makedirs(args.output_dir, exist_ok=True)
    for family in layout.read_families():
        render(family, args.fonts_dir, os.path.join(args.output_dir, f"{family.script}.png"))


if __name__ == "__main__":
    main()
