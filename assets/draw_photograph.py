"""Draws photograph.xpm: two people standing in front of a building.

The program shows a photograph above a caption that names two people. Any
picture of our own serves, so this one is painted from simple shapes: a sky
with clouds, hills, a sandstone building with arched windows and trees behind
two people seen from the knees up. It is painted four times larger than the
result, the background is blurred a little as a camera's shallow focus would,
and the whole is shrunk, given a fine grain and reduced to a 256-colour
palette, which is what makes it read as a photograph rather than a drawing.

This runs only when the picture is to be redrawn, with Debian's python3-pil
and python3-numpy; the build uses the committed XPM and never this script.
Run it as: /usr/bin/python3 assets/draw_photograph.py
"""

import math
import os

import numpy
from PIL import Image, ImageDraw, ImageFilter

import xpm

WIDTH, HEIGHT = 200, 138
SCALE = 4
HORIZON = 72
SEED = 1947

# Two characters per pixel, from letters and digits only, so no key ever
# needs escaping inside the XPM's quoted rows.
KEY_ALPHABET = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"

SKY_TOP = (66, 124, 196)
SKY_HORIZON = (206, 224, 238)
FAR_HILLS = (128, 154, 178)
NEAR_HILLS = (84, 120, 92)
TREES = [(46, 92, 50), (60, 110, 58), (38, 80, 44)]
LAWN_NEAR = (62, 112, 44)
LAWN_FAR = (112, 158, 74)
WALL = (228, 198, 150)
WALL_SHADE = (196, 160, 112)
TRIM = (192, 112, 74)
OPENING = (74, 54, 48)
DOME = (236, 214, 176)

# The two people, from left to right. Sizes are in picture pixels; the head
# is an ellipse of (width, height) centred on head_y.
PEOPLE = [
    {
        "x": 80, "head_y": 43, "head": (16, 20), "shoulders": 44, "waist": 30,
        "skin": (160, 104, 70), "hair": (28, 22, 20), "hair_style": "short",
        "clothes": (44, 66, 118), "trim": (214, 206, 188), "collar": "band",
    },
    {
        "x": 126, "head_y": 50, "head": (14, 18), "shoulders": 36, "waist": 26,
        "skin": (184, 124, 88), "hair": (22, 16, 16), "hair_style": "long",
        "clothes": (178, 34, 58), "trim": (228, 178, 70), "collar": "drape",
    },
]


def s(value):
    return int(round(value * SCALE))


def box(x0, y0, x1, y1):
    return [s(x0), s(y0), s(x1), s(y1)]


def vertical_gradient(top, bottom, height, width):
    t = numpy.linspace(0.0, 1.0, height)[:, None, None]
    rows = numpy.array(top)[None, None, :] * (1 - t) + numpy.array(bottom)[None, None, :] * t
    return numpy.repeat(rows, width, axis=1)


def paint_sky(canvas):
    width, height = canvas.size
    sky = vertical_gradient(SKY_TOP, SKY_HORIZON, s(HORIZON), width)
    canvas.paste(Image.fromarray(sky.astype(numpy.uint8)), (0, 0))
    clouds = Image.new("L", canvas.size, 0)
    draw = ImageDraw.Draw(clouds)
    for cx, cy, rx, ry in [(30, 14, 22, 5), (46, 11, 14, 5), (150, 20, 26, 5),
                           (170, 16, 14, 5), (104, 8, 12, 3)]:
        draw.ellipse(box(cx - rx, cy - ry, cx + rx, cy + ry), fill=200)
    clouds = clouds.filter(ImageFilter.GaussianBlur(s(3)))
    canvas.paste(Image.new("RGB", canvas.size, (250, 250, 252)), (0, 0), clouds)


def ridge(base, waves):
    points = []
    for px in range(0, s(WIDTH) + SCALE, SCALE):
        x = px / SCALE
        y = base + sum(a * math.sin(x / period + phase) for a, period, phase in waves)
        points.append((px, s(y)))
    return points


def paint_hills(canvas):
    draw = ImageDraw.Draw(canvas)
    far = ridge(58, [(4, 23, 0.5), (2.5, 9, 1.7), (1, 4, 0.2)])
    draw.polygon(far + [(s(WIDTH), s(HEIGHT)), (0, s(HEIGHT))], fill=FAR_HILLS)
    near = ridge(70, [(3, 17, 2.0), (1.5, 7, 0.9)])
    draw.polygon(near + [(s(WIDTH), s(HEIGHT)), (0, s(HEIGHT))], fill=NEAR_HILLS)


def paint_trees(canvas):
    draw = ImageDraw.Draw(canvas)
    rng = numpy.random.default_rng(SEED)
    for cx, cy, r in [(146, 70, 13), (162, 62, 16), (182, 66, 15), (198, 72, 12),
                      (8, 78, 9), (2, 70, 8)]:
        draw.rectangle(box(cx - 1.2, cy, cx + 1.2, cy + r + 14), fill=(70, 52, 36))
        for _ in range(26):
            ox, oy = rng.normal(0, r * 0.45, 2)
            rr = r * rng.uniform(0.35, 0.6)
            colour = TREES[int(rng.integers(len(TREES)))]
            draw.ellipse(box(cx + ox - rr, cy + oy - rr, cx + ox + rr, cy + oy + rr), fill=colour)


def paint_building(canvas):
    draw = ImageDraw.Draw(canvas)
    left, right, top, bottom = 14, 140, 50, 100
    draw.rectangle(box(left, top, right, bottom), fill=WALL)
    draw.rectangle(box(right - 10, top, right, bottom), fill=WALL_SHADE)
    draw.rectangle(box(left - 3, top - 4, right + 3, top), fill=TRIM)
    draw.rectangle(box(left - 1, 74, right + 1, 76), fill=TRIM)
    draw.rectangle(box(left - 2, top - 6, right + 2, top - 4), fill=WALL_SHADE)
    # A row of small domed pavilions along the roof, the middle one larger.
    for cx, width, height in [(30, 12, 9), (77, 24, 17), (124, 12, 9)]:
        base = top - 6
        draw.rectangle(box(cx - width / 2, base - height * 0.45, cx + width / 2, base), fill=WALL)
        draw.ellipse(box(cx - width / 2, base - height, cx + width / 2, base - height * 0.1),
                     fill=DOME)
        draw.rectangle(box(cx - width / 2 - 1, base - height * 0.5, cx + width / 2 + 1,
                           base - height * 0.4), fill=TRIM)
        draw.line([s(cx), s(base - height - 3), s(cx), s(base - height + 0.5)], fill=TRIM,
                  width=s(0.8))
    for row_top, row_bottom in [(56, 70), (80, 99)]:
        for cx in range(24, 140, 12):
            half = 3.2
            draw.rectangle(box(cx - half, row_top + half, cx + half, row_bottom), fill=OPENING)
            draw.ellipse(box(cx - half, row_top, cx + half, row_top + 2 * half), fill=OPENING)
    draw.rectangle(box(left, 99, right, 101), fill=WALL_SHADE)


def paint_lawn(canvas):
    width, height = canvas.size
    top = s(100)
    lawn = vertical_gradient(LAWN_FAR, LAWN_NEAR, height - top, width)
    canvas.paste(Image.fromarray(lawn.astype(numpy.uint8)), (0, top))
    draw = ImageDraw.Draw(canvas)
    draw.polygon([(s(70), top), (s(110), top), (s(150), s(HEIGHT)), (s(40), s(HEIGHT))],
                 fill=(184, 170, 140))


def background():
    canvas = Image.new("RGB", (s(WIDTH), s(HEIGHT)))
    paint_sky(canvas)
    paint_hills(canvas)
    paint_trees(canvas)
    paint_building(canvas)
    paint_lawn(canvas)
    return canvas.filter(ImageFilter.GaussianBlur(s(0.7)))


def shade(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour)


def paint_person(layer, person):
    draw = ImageDraw.Draw(layer)
    x, head_y = person["x"], person["head_y"]
    head_w, head_h = person["head"]
    half_s, half_w = person["shoulders"] / 2, person["waist"] / 2
    shoulder_y = head_y + head_h / 2 + 6
    skin, clothes, hair = person["skin"], person["clothes"], person["hair"]

    if person["hair_style"] == "long":
        draw.rounded_rectangle(box(x - head_w / 2 - 2, head_y - 4, x + head_w / 2 + 2,
                                   shoulder_y + 14), radius=s(5), fill=hair)

    draw.rectangle(box(x - 3.2, head_y + head_h / 2 - 3, x + 3.2, shoulder_y + 2),
                   fill=shade(skin, 0.85))
    body = [(x - 5, shoulder_y - 2), (x + 5, shoulder_y - 2), (x + half_s - 5, shoulder_y + 1),
            (x + half_s - 3, shoulder_y + 8), (x + half_w + 2, HEIGHT + 2),
            (x - half_w - 2, HEIGHT + 2), (x - half_s + 3, shoulder_y + 8),
            (x - half_s + 5, shoulder_y + 1)]
    draw.polygon([(s(px), s(py)) for px, py in body], fill=clothes)

    if person["collar"] == "band":
        draw.polygon([(s(x - 4), s(shoulder_y - 1)), (s(x + 4), s(shoulder_y - 1)),
                      (s(x), s(shoulder_y + 5))], fill=shade(skin, 0.85))
        draw.line([s(x), s(shoulder_y + 5), s(x), s(shoulder_y + 30)], fill=person["trim"],
                  width=s(0.9))
        for by in (10, 17, 24):
            draw.ellipse(box(x - 0.9, shoulder_y + by - 0.9, x + 0.9, shoulder_y + by + 0.9),
                         fill=person["trim"])
    else:
        # A cloth draped from the right hip over the left shoulder, with a
        # bright border, as a sari is worn.
        drape = [(x - half_s + 1, shoulder_y + 1), (x - half_s + 9, shoulder_y - 1),
                 (x + half_w + 3, HEIGHT - 18), (x + half_w - 4, HEIGHT - 8)]
        draw.polygon([(s(px), s(py)) for px, py in drape], fill=shade(clothes, 1.12))
        draw.line([s(x - half_s + 9), s(shoulder_y - 1), s(x + half_w + 3), s(HEIGHT - 18)],
                  fill=person["trim"], width=s(1.6))
        draw.line([s(x - half_s + 1), s(shoulder_y + 1), s(x + half_w - 4), s(HEIGHT - 8)],
                  fill=person["trim"], width=s(1.2))
        draw.ellipse(box(x - 4, shoulder_y - 1, x + 4, shoulder_y + 3), fill=shade(skin, 0.85))

    # The arms hang a little away from the body, with a fold of shadow along
    # their inner edge so they stay apart from it.
    for side in (-1, 1):
        sx = x + side * (half_s - 5)
        top_y, wrist_y = shoulder_y + 3, shoulder_y + 45
        bx = sx + side * 4
        sleeve = shade(clothes, 0.9)
        draw.ellipse(box(sx - 5, top_y - 3.5, sx + 5, top_y + 5), fill=sleeve)
        arm = [(sx - 5, top_y), (sx + 5, top_y), (bx + 3.6, wrist_y), (bx - 3.6, wrist_y)]
        draw.polygon([(s(px), s(py)) for px, py in arm], fill=sleeve)
        inner_top, inner_bottom = (sx - side * 5, top_y + 6), (bx - side * 3.6, wrist_y)
        draw.line([s(inner_top[0]), s(inner_top[1]), s(inner_bottom[0]), s(inner_bottom[1])],
                  fill=shade(clothes, 0.55), width=s(0.9))
        draw.ellipse(box(bx - 3.4, wrist_y - 1, bx + 3.4, wrist_y + 8), fill=shade(skin, 0.95))

    paint_head(draw, person, x, head_y, head_w, head_h)


def paint_head(draw, person, x, head_y, head_w, head_h):
    skin, hair = person["skin"], person["hair"]
    for side in (-1, 1):
        ex = x + side * head_w / 2
        draw.ellipse(box(ex - 1.6, head_y - 2.5, ex + 1.6, head_y + 2.5), fill=shade(skin, 0.9))
    draw.ellipse(box(x - head_w / 2, head_y - head_h / 2, x + head_w / 2, head_y + head_h / 2),
                 fill=skin)
    top = head_y - head_h / 2
    if person["hair_style"] == "short":
        draw.chord(box(x - head_w / 2 - 0.8, top - 2, x + head_w / 2 + 0.8, top + head_h * 0.5),
                   180, 360, fill=hair)
        draw.polygon([(s(x - head_w / 2 - 0.6), s(top + 4)), (s(x + 2), s(top + 3)),
                      (s(x + head_w / 2 + 0.6), s(top + 6)), (s(x + head_w / 2 + 0.6), s(top + 3)),
                      (s(x - head_w / 2 - 0.6), s(top + 2))], fill=hair)
        for side in (-1, 1):
            edge = x + side * (head_w / 2 + 0.2)
            draw.rectangle(box(min(edge, edge - side * 1.6), top + 3, max(edge, edge - side * 1.6),
                               head_y - 2), fill=hair)
    else:
        draw.chord(box(x - head_w / 2 - 0.8, top - 1, x + head_w / 2 + 0.8, top + head_h * 0.56),
                   180, 360, fill=hair)
        for side in (-1, 1):
            edge = x + side * (head_w / 2 + 0.4)
            draw.rectangle(box(min(edge, edge - side * 2), top + 3, max(edge, edge - side * 2),
                               head_y + 4), fill=hair)
        draw.line([s(x), s(top), s(x), s(top + 4)], fill=shade(skin, 0.8), width=s(0.6))
        draw.ellipse(box(x - 0.8, head_y - 4.6, x + 0.8, head_y - 3.0), fill=(190, 20, 40))
    eye_y = head_y - 1
    for side in (-1, 1):
        ex = x + side * head_w * 0.22
        draw.line([s(ex - 1.8), s(eye_y - 2.4), s(ex + 1.8), s(eye_y - 2.6)], fill=hair,
                  width=s(0.7))
        draw.ellipse(box(ex - 1.5, eye_y - 0.8, ex + 1.5, eye_y + 0.8), fill=(236, 230, 222))
        draw.ellipse(box(ex - 0.8, eye_y - 0.8, ex + 0.8, eye_y + 0.8), fill=(36, 24, 20))
    draw.line([s(x + 0.4), s(eye_y + 1), s(x + 1), s(eye_y + 4.2)], fill=shade(skin, 0.78),
              width=s(0.6))
    mouth_y = head_y + head_h * 0.27
    draw.arc(box(x - 2.6, mouth_y - 2.2, x + 2.6, mouth_y + 1.2), 20, 160,
             fill=(120, 46, 44), width=s(0.7))


def light_person(layer, person):
    """Darkens a person towards the right of the picture, as if lit from the left."""
    pixels = numpy.asarray(layer).astype(numpy.float64)
    xs = numpy.arange(layer.size[0]) / SCALE
    half = person["shoulders"] / 2 + 6
    factor = numpy.clip(1.06 - 0.24 * (xs - person["x"]) / half, 0.8, 1.12)
    pixels[:, :, :3] *= factor[None, :, None]
    return Image.fromarray(numpy.clip(pixels, 0, 255).astype(numpy.uint8), "RGBA")


def photograph():
    canvas = background()
    for person in PEOPLE:
        layer = Image.new("RGBA", canvas.size, (0, 0, 0, 0))
        paint_person(layer, person)
        layer = light_person(layer, person)
        canvas.paste(layer, (0, 0), layer)
    canvas = canvas.filter(ImageFilter.GaussianBlur(s(0.25)))
    small = canvas.resize((WIDTH, HEIGHT), Image.LANCZOS)

    pixels = numpy.asarray(small).astype(numpy.float64)
    rng = numpy.random.default_rng(SEED)
    pixels += rng.normal(0.0, 2.5, pixels.shape[:2])[:, :, None]
    ys, xs = numpy.mgrid[0:HEIGHT, 0:WIDTH]
    distance = numpy.hypot((xs - WIDTH / 2) / (WIDTH / 2), (ys - HEIGHT / 2) / (HEIGHT / 2))
    pixels *= (1.0 - 0.16 * numpy.clip(distance - 0.45, 0, None) ** 2)[:, :, None]
    graded = Image.fromarray(numpy.clip(pixels, 0, 255).astype(numpy.uint8), "RGB")
    return graded.quantize(colors=256, method=Image.Quantize.MEDIANCUT,
                           dither=Image.Dither.FLOYDSTEINBERG)


def main():
    picture = photograph()
    palette = picture.getpalette()
    count = min(256, len(palette) // 3)
    keys = [a + b for a in KEY_ALPHABET for b in KEY_ALPHABET][:count]
    legend = {keys[i]: tuple(palette[3 * i:3 * i + 3]) for i in range(count)}
    indices = numpy.asarray(picture)
    rows = ["".join(keys[i] for i in row) for row in indices]
    here = os.path.dirname(os.path.abspath(__file__))
    xpm.write(os.path.join(here, "photograph.xpm"), "photograph", rows, legend)


if __name__ == "__main__":
    main()
