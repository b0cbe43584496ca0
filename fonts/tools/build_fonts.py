#!/usr/bin/python3
"""Builds the display fonts from the Noto Sans sources and the key layouts.

Each font maps Latin-1 code points only. The glyph of each byte is the
source font's drawing of the Unicode text on that byte's layout row, taken
from the glyph lock and flattened into a plain outline, so the result needs
no shaping: no GSUB, GPOS or GDEF table is written.
"""

import argparse
import os

from fontTools.fontBuilder import FontBuilder
from fontTools.ttLib import TTFont, newTable

import layout
import outline

DEFAULT_SOURCE_DIR = "/usr/share/fonts/truetype/noto"

# Seconds from the TrueType epoch (1904-01-01) to the Unix epoch.
TRUETYPE_EPOCH_OFFSET = 2082844800

FS_SELECTION_BOLD = 1 << 5
FS_SELECTION_REGULAR = 1 << 6
FS_SELECTION_USE_TYPO_METRICS = 1 << 7
MAC_STYLE_BOLD = 1 << 0


class FontSource:
    """One source font with the shaping results the glyph lock records for it.

    It places the source glyphs a lookup resolves to; it does not shape text
    itself and never changes the source font.
    """

    def __init__(self, path, lock):
        self.path = path
        self.stem = os.path.splitext(os.path.basename(path))[0]
        self.font = TTFont(path, lazy=True)
        self.glyph_set = self.font.getGlyphSet()
        self.lock = lock

    def shaped(self, lookup):
        try:
            return self.lock[(self.stem, lookup.text)]
        except KeyError:
            raise layout.LayoutError(
                f"{self.stem}: {layout.encode_text(lookup.text)} is not in the glyph lock; "
                "run fonts/tools/resolve_glyphs.py") from None

    def placed(self, lookup):
        """Positions of the kept glyphs of a lookup, measured from the pen
        position at the first kept glyph, and their total advance."""
        placements, advance, origin, x = [], 0, None, 0
        for glyph in self.shaped(lookup):
            keep = lookup.keep == "all" or lookup.keep[0] <= glyph.cluster < lookup.keep[1]
            if keep:
                if origin is None:
                    origin = x
                if lookup.raw:
                    placements.append((glyph.name, x, 0))
                else:
                    placements.append((glyph.name, x + glyph.dx, glyph.dy))
                advance += glyph.advance
            x += glyph.advance
        if not placements:
            raise layout.LayoutError(
                f"{self.stem}: nothing kept of {layout.encode_text(lookup.text)}")
        return [(name, px - origin, py) for name, px, py in placements], advance

    def outline(self, lookup):
        placements, advance = self.placed(lookup)
        return outline.placed_outline(self.glyph_set, placements), advance


def key_glyph(source, family, key, stem_advance):
    """The outline and advance width that one key draws."""
    lookups = layout.lookups_for(key, family)
    contours, advance = source.outline(lookups["main"])
    if "minus" in lookups:
        # A stroke the source font only draws inside a ligature: keep what the
        # ligature adds, as a mark placed against the end of the glyph before.
        removed, _ = source.outline(lookups["minus"])
        contours = outline.shifted(outline.subtracted(contours, removed), -advance, 0)
        advance = 0
    if "full" in lookups:
        # A half form followed by the stem key must come out as wide as the
        # full consonant, so the stem lands where the full letter has it.
        _, full_advance = source.outline(lookups["full"])
        advance = full_advance - stem_advance
    if "bridge" in key.options:
        # Closes the hairline a narrowed half form leaves in the headline.
        contours = outline.bridged(contours, int(key.options["bridge"]))
    dx, dy = int(key.options.get("dx", 0)), int(key.options.get("dy", 0))
    if dx or dy:
        contours = outline.shifted(contours, dx, dy)
    return contours, advance


def timestamp(source):
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch:
        return int(epoch) + TRUETYPE_EPOCH_OFFSET
    return source["head"].modified


def name_strings(family, weight, source, version):
    source_name = source["name"]
    fullName = f"{family.family} {weight}"
    psName = f"{family.family}-{weight}"
    source_family = source_name.getDebugName(1)
    return {
        "copyright": source_name.getDebugName(0),
        "familyName": family.family,
        "styleName": weight,
        "uniqueFontIdentifier": f"{version};NONE;{psName}",
        "fullName": fullName,
        "version": f"Version {version}",
        "psName": psName,
        "manufacturer": "Orvana",
        "description": (
            f"{family.family} is a display font for 8-bit text: each Latin-1 character draws "
            f"a {family.script.capitalize()} letter or sign, with no shaping. It is derived "
            f"from {source_family} and is a Modified Version under the SIL Open Font "
            "License, Version 1.1."),
        "licenseDescription": source_name.getDebugName(13),
    }


def build_font(family, weight, weight_class, source_dir, lock, version):
    source = FontSource(family.source_file(source_dir, weight), lock)
    keys = layout.read_layout(family.script)
    stem = layout.stem_key(keys)
    _, stem_advance = key_glyph(source, family, stem, 0)

    notdef = outline.placed_outline(source.glyph_set, [(".notdef", 0, 0)])
    glyphs = {".notdef": (notdef, source.font["hmtx"][".notdef"][0])}
    cmap = {}
    for key in keys:
        name = f"uni{key.byte:04X}"
        glyphs[name] = key_glyph(source, family, key, stem_advance)
        cmap[key.byte] = name

    # The source letters are drawn large for their em; the boxes these fonts
    # serve were laid out for letters that, marks included, keep to about
    # one em. Every glyph, space and digits too, is scaled alike.
    glyphs = {name: (outline.scaled(contours, family.scale), round(advance * family.scale))
              for name, (contours, advance) in glyphs.items()}

    order = list(glyphs)
    builder = FontBuilder(1000, isTTF=True)
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap(cmap)
    builder.setupGlyf({name: outline.to_glyph(contours) for name, (contours, _) in glyphs.items()})
    metrics = {}
    for name, (contours, advance) in glyphs.items():
        box = outline.bounds(contours)
        # FreeType places an outline by its left side bearing, so it must
        # equal the outline's xMin or marks with negative x move.
        metrics[name] = (advance, box[0] if box else 0)
    builder.setupHorizontalMetrics(metrics)

    src = source.font
    src_os2 = src["OS/2"]
    boxes = [outline.bounds(contours) for contours, _ in glyphs.values()]
    yMax = max(box[3] for box in boxes if box)
    yMin = min(box[1] for box in boxes if box)
    bold = weight_class >= 700

    # The first line's highest mark keeps clear of the top of a box, by the
    # headroom; lines are as far apart as the highest and lowest marks and the
    # gap between them need, and no more, as boxes are low for their sizes.
    ascent = yMax + family.headroom
    descent = -yMin + family.gap - family.headroom
    builder.setupHorizontalHeader(ascent=ascent, descent=-descent, lineGap=0)
    builder.setupNameTable(name_strings(family, weight, src, version))
    fsSelection = FS_SELECTION_BOLD if bold else FS_SELECTION_REGULAR
    fsSelection |= src_os2.fsSelection & FS_SELECTION_USE_TYPO_METRICS
    builder.setupOS2(
        version=4, usWeightClass=weight_class, usWidthClass=5, fsType=0,
        fsSelection=fsSelection, achVendID="NONE",
        ulUnicodeRange1=0b11, ulUnicodeRange2=0, ulUnicodeRange3=0, ulUnicodeRange4=0,
        ulCodePageRange1=1, ulCodePageRange2=0,
        sTypoAscender=ascent, sTypoDescender=-descent, sTypoLineGap=0,
        usWinAscent=max(ascent, yMax), usWinDescent=max(descent, -yMin),
        sxHeight=round(src_os2.sxHeight * family.scale),
        sCapHeight=round(src_os2.sCapHeight * family.scale),
        usDefaultChar=0, usBreakChar=0x20, usMaxContext=0,
        usFirstCharIndex=min(cmap), usLastCharIndex=max(cmap),
        ySubscriptXSize=src_os2.ySubscriptXSize, ySubscriptYSize=src_os2.ySubscriptYSize,
        ySubscriptXOffset=src_os2.ySubscriptXOffset, ySubscriptYOffset=src_os2.ySubscriptYOffset,
        ySuperscriptXSize=src_os2.ySuperscriptXSize, ySuperscriptYSize=src_os2.ySuperscriptYSize,
        ySuperscriptXOffset=src_os2.ySuperscriptXOffset,
        ySuperscriptYOffset=src_os2.ySuperscriptYOffset,
        yStrikeoutSize=src_os2.yStrikeoutSize, yStrikeoutPosition=src_os2.yStrikeoutPosition)
    builder.setupPost(keepGlyphNames=False,
                      underlinePosition=src["post"].underlinePosition,
                      underlineThickness=src["post"].underlineThickness)
    stamp = timestamp(src)
    builder.setupHead(unitsPerEm=1000, fontRevision=float(version), created=stamp, modified=stamp,
                      macStyle=MAC_STYLE_BOLD if bold else 0,
                      lowestRecPPEM=src["head"].lowestRecPPEM)
    builder.setupMaxp()
    gasp = newTable("gasp")
    gasp.version = 1
    gasp.gaspRange = {0xFFFF: 0x000F}
    builder.font["gasp"] = gasp
    builder.font.recalcTimestamp = False
    return builder.font


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source-dir", default=DEFAULT_SOURCE_DIR)
    parser.add_argument("--output-dir", required=True)
    parser.add_argument("--font-version", default="1.5")
    args = parser.parse_args()

    os.makedirs(args.output_dir, exist_ok=True)
    lock = layout.read_lock()
    try:
        for family in layout.read_families():
            for weight, weight_class in layout.WEIGHTS:
                font = build_font(family, weight, weight_class, args.source_dir, lock,
                                 args.font_version)
                font.save(os.path.join(args.output_dir, f"{family.family}-{weight}.ttf"))
    except layout.LayoutError as error:
        raise SystemExit(f"build_fonts: {error}")


if __name__ == "__main__":
    main()
