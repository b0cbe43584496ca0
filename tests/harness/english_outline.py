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
font has other faces with other widths."""

import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

WINE_FONT = "/usr/share/wine/fonts/ms_sans_serif.ttf"
FAMILY = "Microsoft Sans Serif"
FILE_NAME = "micross.ttf"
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


def rows_of(bitmap):
    """The glyph's set pixels as runs, one list of (first, end) per row."""
    data, width = bitmap.imageData, bitmap.metrics.width
    byte_aligned = type(bitmap).__name__.endswith(("_1", "_6"))
    stride = (width + 7) // 8 if byte_aligned else None
    rows = []
    for y in range(bitmap.metrics.height):
        runs, start = [], None
        for x in range(width):
            bit = (y * stride * 8 + x) if byte_aligned else (y * width + x)
            on = data[bit // 8] >> (7 - bit % 8) & 1
            if on and start is None:
                start = x
            if not on and start is not None:
                runs.append((start, x))
                start = None
        if start is not None:
            runs.append((start, width))
        rows.append(runs)
    return rows


def outline_of(bitmap, unit):
    """One rectangle for each run of set pixels, clockwise as TrueType's
    filled contours are."""
    pen = TTGlyphPen(None)
    if bitmap is not None:
        left, top, _ = horizontal(bitmap.metrics)
        for y, runs in enumerate(rows_of(bitmap)):
            upper, lower = (top - y) * unit, (top - y - 1) * unit
            for first, end in runs:
                x0, x1 = (left + first) * unit, (left + end) * unit
                pen.moveTo((x0, lower))
                pen.lineTo((x0, upper))
                pen.lineTo((x1, upper))
                pen.lineTo((x1, lower))
                pen.closePath()
    return pen.glyph()


def build(path):
    source = TTFont(WINE_FONT, lazy=False)
    size, glyphs = strike_of(source, STRIKE)
    unit = UNITS_PER_EM // EM
    order = source.getGlyphOrder()
    outlines, metrics = {}, {}
    for name in order:
        bitmap = glyphs.get(name)
        outlines[name] = outline_of(bitmap, unit)
        left, _, advance = horizontal(bitmap.metrics) if bitmap is not None else (0, 0, 0)
        metrics[name] = (advance * unit, left * unit)
    ascent, descent = size.hori.ascender * unit, -size.hori.descender * unit

    builder = FontBuilder(unit * EM, isTTF=True)
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap(source.getBestCmap())
    builder.setupGlyf(outlines)
    builder.setupHorizontalMetrics(metrics)
    builder.setupHorizontalHeader(ascent=ascent, descent=-descent)
    builder.setupNameTable({"familyName": FAMILY, "styleName": "Regular"})
    builder.setupOS2(sTypoAscender=ascent, sTypoDescender=-descent, sTypoLineGap=0,
                     usWinAscent=ascent, usWinDescent=descent, fsType=0)
    builder.setupPost()
    builder.save(path)


if __name__ == "__main__":
    build(sys.argv[1])
