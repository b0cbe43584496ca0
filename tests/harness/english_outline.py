"""An outline stand-in for "Microsoft Sans Serif", the font Windows draws the
English captions with, which Wine does not have.

What the programs rely on in Windows' font is that it is an outline font
with the widths of the bitmap "MS Sans Serif" at the size the captions were
laid out at, so that it keeps those widths at every display scale and the
toolkit can draw it from its glyph cache under any scale. This traces
Wine's own "MS Sans Serif" at the face the captions get at 100 % (16 pixel
cells, 13 pixels to the em: the captions ask for 9.75 points), pixel by
pixel, into outlines on the same grid: at 13 pixels to the em it draws
those pixels, and at 125 or 150 % it draws them larger, where the bitmap
font has other faces with other widths.

The bold face is drawn as Windows draws a bitmap font bold: every run of
pixels one pixel wider, and every letter one pixel wider apart. Left to
embolden the traced outlines itself, the font engine draws the edges where
two runs meet as seams."""

import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

WINE_FONT = "/usr/share/wine/fonts/ms_sans_serif.ttf"
FAMILY = "Microsoft Sans Serif"
# The file and the name each face is registered under, by whether it is bold.
FACES = {False: ("micross.ttf", FAMILY), True: ("microssb.ttf", FAMILY + " Bold")}
STRIKE = 16  # pixels from the top of a cell to its bottom
EM = 13  # pixels: the cell less the space above the capitals
UNITS_PER_EM = 2048


def strike_of(font, pixels):
    """The strike's sizes and its glyphs' bitmaps by name, each with its
    metrics: glyphs of one size share theirs in the index."""
    for index, strike in enumerate(font["EBLC"].strikes):
        if strike.bitmapSizeTable.ppemY == pixels:
            glyphs = font["EBDT"].strikeData[index]
            for table in strike.indexSubTables:
                for name in table.names if hasattr(table, "metrics") else ():
                    glyphs[name].metrics = table.metrics
                    glyphs[name].decompile()
            return strike.bitmapSizeTable, glyphs
    raise ValueError("no %d pixel strike in %s" % (pixels, WINE_FONT))


def horizontal(metrics):
    """Left bearing, top bearing and advance, from small or big metrics."""
    if hasattr(metrics, "BearingX"):
        return metrics.BearingX, metrics.BearingY, metrics.Advance
    return metrics.horiBearingX, metrics.horiBearingY, metrics.horiAdvance


def pixels_of(bitmap, widen):
    """The glyph's set pixels as (column, row) from its top left, each with
    widen more to its right."""
    data, width = bitmap.imageData, bitmap.metrics.width
    byte_aligned = type(bitmap).__name__.endswith(("_1", "_6"))
    stride = (width + 7) // 8 * 8 if byte_aligned else width
    pixels = set()
    for row in range(bitmap.metrics.height):
        for column in range(width):
            bit = row * stride + column
            if data[bit // 8] >> (7 - bit % 8) & 1:
                pixels.update((column + extra, row) for extra in range(widen + 1))
    return pixels


def contours_of(pixels):
    """The outlines of the pixels' union on the pixel grid, x to the right
    and y up from the top left corner, clockwise around what is filled: a
    square for each pixel, less the sides two pixels share. Drawn as one
    outline, the pixels show no seam where they meet, at any scale."""
    edges = set()
    for column, row in pixels:
        x, y = column, -row
        for edge in (((x, y - 1), (x, y)), ((x, y), (x + 1, y)),
                     ((x + 1, y), (x + 1, y - 1)), ((x + 1, y - 1), (x, y - 1))):
            reverse = (edge[1], edge[0])
            if reverse in edges:
                edges.remove(reverse)
            else:
                edges.add(edge)
    leaving = {}
    for start, end in edges:
        leaving.setdefault(start, []).append(end)
    contours = []
    while leaving:
        start = next(iter(leaving))
        points, point = [], start
        while True:
            points.append(point)
            ends = leaving[point]
            end = ends.pop()
            if not ends:
                del leaving[point]
            point = end
            if point == start:
                break
        contours.append(corners_of(points))
    return contours


def corners_of(points):
    """The points of a closed outline without those in the middle of a
    straight side."""
    count = len(points)
    return [p for i, p in enumerate(points)
            if not collinear(points[i - 1], p, points[(i + 1) % count])]


def collinear(a, b, c):
    return (b[0] - a[0]) * (c[1] - b[1]) == (b[1] - a[1]) * (c[0] - b[0])


def outline_of(bitmap, unit, widen):
    pen = TTGlyphPen(None)
    if bitmap is not None:
        left, top, _ = horizontal(bitmap.metrics)
        for contour in contours_of(pixels_of(bitmap, widen)):
            pen.moveTo(((left + contour[0][0]) * unit, (top + contour[0][1]) * unit))
            for x, y in contour[1:]:
                pen.lineTo(((left + x) * unit, (top + y) * unit))
            pen.closePath()
    return pen.glyph()


def build(path, bold=False):
    source = TTFont(WINE_FONT, lazy=False)
    size, glyphs = strike_of(source, STRIKE)
    unit = UNITS_PER_EM // EM
    widen = 1 if bold else 0
    order = source.getGlyphOrder()
    outlines, metrics = {}, {}
    for name in order:
        bitmap = glyphs.get(name)
        outlines[name] = outline_of(bitmap, unit, widen)
        left, _, advance = horizontal(bitmap.metrics) if bitmap is not None else (0, 0, 0)
        metrics[name] = ((advance + widen) * unit, left * unit)
    ascent, descent = size.hori.ascender * unit, -size.hori.descender * unit

    style = "Bold" if bold else "Regular"
    builder = FontBuilder(unit * EM, isTTF=True)
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap(source.getBestCmap())
    builder.setupGlyf(outlines)
    builder.setupHorizontalMetrics(metrics)
    builder.setupHorizontalHeader(ascent=ascent, descent=-descent)
    builder.setupNameTable({"familyName": FAMILY, "styleName": style})
    builder.setupOS2(sTypoAscender=ascent, sTypoDescender=-descent, sTypoLineGap=0,
                     usWinAscent=ascent, usWinDescent=descent, fsType=0,
                     usWeightClass=700 if bold else 400, fsSelection=0x20 if bold else 0x40)
    builder.setupPost()
    builder.updateHead(macStyle=1 if bold else 0)
    builder.save(path)


if __name__ == "__main__":
    build(sys.argv[1], bold="--bold" in sys.argv[2:])
