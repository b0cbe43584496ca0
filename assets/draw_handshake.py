"""Draws the handshake icon for the desktop's large icon sizes.

The 16- and 32-pixel handshakes are hand-drawn grids (draw_icons.py), kept to
the sixteen classic colours for the Windows icon file. A desktop also asks
for 48, 64, 128 and 256 pixels, where the 32-pixel grid enlarged shows its
stair steps. This script draws those sizes from the same design, written
here as shapes on the 32-pixel grid: two forearms rising from the lower
corners, a teal sleeve on the left and a grey one on the right, each with a
white cuff; the right hand's fingers wrap over the left hand from the palm
at the right, and the left thumb lies along the top. Each size is drawn with
smooth edges (each pixel covered by 4x4 samples) and outlines as thick as
suit that size, so the large icons keep the small ones' colours and shapes
without their stair steps.

The pictures are RGBA PNGs for the hicolor icon theme, not for the Windows
icon file, so their edge pixels may blend colours; the same shapes also make
handshake.svg, the theme's scalable icon. The same script always gives the
same bytes. Standard library only; run from anywhere to rewrite
assets/handshake-<size>.png and assets/handshake.svg:
    /usr/bin/python3 -B assets/draw_handshake.py
"""

import math
import os
import sys

import make_icons
import xpm

# Outline thickness in whole pixels, for each size drawn: about a pixel of
# the 32-pixel grid at the smaller sizes, thinner in proportion at the large
# ones, where a full grid pixel would look heavy.
SIZES = {48: 2, 64: 2, 128: 3, 256: 5}
SAMPLES = 4  # per pixel along each axis

BLACK, OLIVE, TEAL, GREY, YELLOW, WHITE = (
    xpm.CLASSIC[key] for key in ("k", "o", "t", "d", "y", "w"))


def mirrored(points):
    """The shape on the other side: the design is symmetric about x = 16."""
    return [(32 - x, y) for x, y in points]


def arc(cx, cy, rx, ry, start, end, steps):
    """Points of an elliptical arc, angles in degrees (0 is +x, 90 is +y)."""
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps)))
            for i in range(steps + 1)]


def finger(top, bottom, tip, knuckle, steps):
    """A finger of the right hand: a bar from its round tip at the left to the
    knuckle line, where the palm covers its end."""
    middle, radius = (top + bottom) / 2, (bottom - top) / 2
    return [(knuckle, top), *arc(tip + radius, middle, radius, radius, 270, 90, steps),
            (knuckle, bottom)]


def design(steps, line):
    """The handshake as shapes, back to front, on the 32-pixel grid: each a
    fill colour (None for none) with its polygon, and an outline with its
    path and whether the path is closed (None for none). steps is how many
    pieces make a quarter of a curve; line(v) moves a straight outline's
    coordinate to where the outline covers whole pixels of the size drawn."""
    # A sleeve runs from outside the picture to its cuff, whose end is the
    # line x - y = -8 across the forearm; the cuff is the last 4 units.
    sleeve = [(6, 14), (12, 20), (-4, 36), (-10, 30)]
    cuff = [(6, 14), (12, 20), (10, 22), (4, 16)]
    knuckle, back = line(19.5), line(26.5)
    palm = [(knuckle, 40 - knuckle), (knuckle, 9), *arc(knuckle + 2.5, 9, 2.5, 2.5, 180, 270, steps),
            *arc(back - 2.5, 9, 2.5, 2.5, 270, 360, steps), (back, 40 - back)]
    palm_shade = [(back, 38.3 - back), (back, 40 - back), (knuckle, 40 - knuckle),
                  (knuckle, 38.3 - knuckle)]
    left_hand = [(6, 14), (7, 9), (knuckle, 8), (knuckle, 40 - knuckle), (12, 20)]
    # The thumb's outline is its arch; below, it lies on the first finger,
    # with only a crease between them.
    thumb_arch = arc(14, 9, 6.5, 4.5, 180, 360, 2 * steps)
    thumb = [*thumb_arch, (20.5, 9.6), (7.5, 9.6)]
    thumb_crease = [(8.6, 8.7), (16, 8.7), *arc(16, 10.7, 2, 2, 270, 330, steps)]
    fingers = [(line(top), line(bottom), tip) for top, bottom, tip in
               ((8.5, 11.5, 7.5), (11.5, 14.5, 6.5), (14.5, 17.5, 7.5), (17.5, 19.5, 10.5))]
    shapes = [(YELLOW, left_hand, left_hand, True)]
    for top, bottom, tip in fingers:
        outline = finger(top, bottom, tip, knuckle, steps)
        shapes.append((YELLOW, outline, outline, False))
    # The creases where the fingers bend round the other hand.
    shapes += [(OLIVE, None, [(17.3, top + 0.9), (18.4, bottom - 0.2)], False)
               for top, bottom, _ in fingers]
    shapes += [
        (YELLOW, palm, None, False),
        (OLIVE, palm_shade, None, False),
        (None, None, palm, True),
        (YELLOW, thumb, thumb_arch, False),
        (OLIVE, None, thumb_crease, False),
    ]
    for side in (lambda points: points, mirrored):
        shapes += [
            (TEAL if side is not mirrored else GREY, side(sleeve), None, False),
            (WHITE, side(cuff), side(sleeve), True),
        ]
    return shapes


class Canvas:
    """A square of samples, each transparent or one colour, painted in order."""

    def __init__(self, size):
        self.size = size
        self.width = size * SAMPLES
        self.colours = [None]
        self.samples = bytearray(self.width * self.width)

    def index(self, colour):
        if colour not in self.colours:
            self.colours.append(colour)
        return self.colours.index(colour)

    def fill(self, points, colour):
        """Paints a polygon (pixel coordinates) with the even-odd rule."""
        scaled = [(x * SAMPLES, y * SAMPLES) for x, y in points]
        value = self.index(colour)
        top = max(0, math.floor(min(y for _, y in scaled)))
        bottom = min(self.width, math.ceil(max(y for _, y in scaled)))
        edges = list(zip(scaled, scaled[1:] + scaled[:1]))
        for row in range(top, bottom):
            y = row + 0.5
            crossings = sorted(x0 + (y - y0) * (x1 - x0) / (y1 - y0)
                               for (x0, y0), (x1, y1) in edges if (y0 <= y) != (y1 <= y))
            for left, right in zip(crossings[::2], crossings[1::2]):
                start = max(0, math.ceil(left - 0.5))
                end = min(self.width, math.ceil(right - 0.5))
                if end > start:
                    offset = row * self.width
                    self.samples[offset + start:offset + end] = bytes([value]) * (end - start)

    def stroke(self, points, width, colour, closed):
        """Paints a line of this width along the points, with round joins."""
        radius = width / 2
        disc = arc(0, 0, radius, radius, 0, 360, 16)[:-1]
        pairs = list(zip(points, points[1:] + points[:1] if closed else points[1:]))
        for (x0, y0), (x1, y1) in pairs:
            length = math.hypot(x1 - x0, y1 - y0)
            if length:
                nx, ny = -(y1 - y0) / length * radius, (x1 - x0) / length * radius
                self.fill([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny),
                           (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], colour)
        for x, y in points:
            self.fill([(x + dx, y + dy) for dx, dy in disc], colour)

    def pixels(self):
        """The picture as rows of (r, g, b, a): each pixel the mean of its
        samples, a transparent sample counting as no colour."""
        rows = []
        for y in range(self.size):
            row = []
            for x in range(self.size):
                red = green = blue = count = 0
                for sy in range(y * SAMPLES, (y + 1) * SAMPLES):
                    offset = sy * self.width + x * SAMPLES
                    for value in self.samples[offset:offset + SAMPLES]:
                        if value:
                            r, g, b = self.colours[value]
                            red, green, blue, count = red + r, green + g, blue + b, count + 1
                if count:
                    row.append((round(red / count), round(green / count), round(blue / count),
                                round(255 * count / SAMPLES ** 2)))
                else:
                    row.append((0, 0, 0, 0))
            rows.append(row)
        return rows


def draw(size, outline):
    canvas = Canvas(size)
    scale = size / 32
    steps = max(4, size // 8)
    # An outline of an odd width covers whole pixels when it runs along the
    # middle of a pixel, one of an even width along a pixel's edge.
    offset = outline / 2 % 1

    def line(value):
        return (round(value * scale - offset) + offset) / scale

    def scaled(points):
        return [(x * scale, y * scale) for x, y in points]

    for colour, polygon, path, closed in design(steps, line):
        if polygon:
            canvas.fill(scaled(polygon), colour)
        if path:
            # A path without a polygon is a crease, thinner than an outline.
            if polygon is None and colour:
                canvas.stroke(scaled(path), outline * 0.75, colour, closed)
            else:
                canvas.stroke(scaled(path), outline, BLACK, closed)
    return canvas.pixels()


def svg():
    """The same design as a scalable picture, on a 256-unit square with the
    256-pixel drawing's outlines, for the hicolor theme's scalable folder."""
    scale = 256 / 32
    outline = SIZES[256]

    def path(points, closed):
        text = " ".join(f"{x * scale:.2f},{y * scale:.2f}" for x, y in points)
        return f"M {text}{' Z' if closed else ''}"

    def colour(rgb):
        return "#{:02x}{:02x}{:02x}".format(*rgb)

    elements = []
    for fill, polygon, outline_path, closed in design(16, lambda value: value):
        if polygon:
            elements.append(f'<path d="{path(polygon, True)}" fill="{colour(fill)}"/>')
        if outline_path:
            crease = polygon is None and fill
            width = outline * 0.75 if crease else outline
            stroke = colour(fill if crease else BLACK)
            elements.append(f'<path d="{path(outline_path, closed)}" fill="none" stroke="{stroke}" '
                            f'stroke-width="{width:g}" stroke-linejoin="round" stroke-linecap="round"/>')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
            + "".join(f"  {element}\n" for element in elements) + "</svg>\n")


def main(argv):
    folder = argv[1] if len(argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for size, outline in SIZES.items():
        with open(os.path.join(folder, f"handshake-{size}.png"), "wb") as out:
            out.write(make_icons.png_file(size, size, draw(size, outline)))
    with open(os.path.join(folder, "handshake.svg"), "w", encoding="utf-8", newline="\n") as out:
        out.write(svg())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
