#!/usr/bin/python3
"""Checks the built display fonts as files: what fontconfig reports, the tables
a text engine relies on, and that a half consonant plus the stem key draws
the full consonant.
"""

import os
import subprocess
import unittest

from harness.fonts import NOTO_DIR, font_file, fonts_conf
import layout

from fontTools.ttLib import TTFont
from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONTCONFIG_WEIGHT = {"Regular": 80, "Bold": 200}
SHAPING_TABLES = ("GSUB", "GPOS", "GDEF", "kern", "morx", "mort", "kerx", "BASE", "JSTF")

# The Latin-1 code points a display font maps: everything printable except
# the soft hyphen. 0x80-0x9F are controls.
LATIN1_KEYS = (set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))) - {0xAD}


def fonts():
    for family in layout.read_families():
        for weight, weight_class in layout.WEIGHTS:
            yield family, weight, weight_class


def fc_query(path):
    fields = ["family", "style", "weight", "lang", "charset"]
    fmt = "\\n".join(f"%{{{field}}}" for field in fields)
    result = subprocess.run(["fc-query", "--format", fmt, path], check=True,
                            capture_output=True, text=True)
    return dict(zip(fields, result.stdout.split("\n")))


def charset_code_points(charset):
    """Expands fontconfig's charset notation ("20-7e a0-ac ...") to code points."""
    points = set()
    for part in charset.split():
        first, _, last = part.partition("-")
        points |= set(range(int(first, 16), int(last or first, 16) + 1))
    return points


class FontconfigTest(unittest.TestCase):
    """What fontconfig makes of the fonts; not how they draw."""

    def test_fc_query_reports_family_weight_and_latin1(self):
        for family, weight, _ in fonts():
            with self.subTest(font=f"{family.family}-{weight}"):
                info = fc_query(font_file(family.family, weight))
                self.assertEqual(info["family"], family.family)
                self.assertEqual(info["style"], weight)
                self.assertEqual(int(info["weight"]), FONTCONFIG_WEIGHT[weight])
                self.assertEqual(charset_code_points(info["charset"]), LATIN1_KEYS)
                # Without "en" fontconfig does not class the font as Latin and
                # toolkits pass Latin-1 text to another font.
                self.assertIn("en", info["lang"].split("|"))

    def test_fonts_conf_shows_the_fonts_to_one_process(self):
        env = dict(os.environ, FONTCONFIG_FILE=fonts_conf())
        for family, weight, _ in fonts():
            with self.subTest(font=f"{family.family}-{weight}"):
                pattern = f"{family.family}:style={weight}"
                result = subprocess.run(["fc-match", "--format", "%{file}", pattern], env=env,
                                        check=True, capture_output=True, text=True)
                self.assertEqual(os.path.realpath(result.stdout),
                                 os.path.realpath(font_file(family.family, weight)))

    def test_fonts_conf_shows_the_system_fonts_too(self):
        # Text pasted into a typing box in any script is drawn by a font of
        # the system, under the build's fonts.conf as in an installed program.
        env = dict(os.environ, FONTCONFIG_FILE=fonts_conf())
        for script, letter in (("Devanagari", 0x0915), ("Gurmukhi", 0x0A15),
                               ("Gujarati", 0x0A95), ("Tamil", 0x0B95), ("Latin", 0x0041)):
            with self.subTest(script=script):
                listed = subprocess.run(["fc-list", f":charset={letter:x}", "file"], env=env,
                                        check=True, capture_output=True, text=True).stdout
                self.assertTrue(any(line.startswith("/usr/share/fonts/")
                                    for line in listed.splitlines()), listed)


class TablesTest(unittest.TestCase):
    """The tables a text engine reads; not the shapes of the letters."""

    @classmethod
    def setUpClass(cls):
        cls.fonts = {(f.family, w): TTFont(font_file(f.family, w)) for f, w, _ in fonts()}

    def test_no_shaping_tables(self):
        for (family, weight), font in self.fonts.items():
            with self.subTest(font=f"{family}-{weight}"):
                self.assertEqual([tag for tag in SHAPING_TABLES if tag in font], [])

    def test_line_metrics_hold_every_mark(self):
        # Text engines put the first baseline one ascent below the top of a
        # box and the next lines one line height apart: the highest mark must
        # stay below the top, with room to spare, and the marks of one line
        # must stay clear of the next. Windows clips at the win metrics.
        for (family, weight), font in self.fonts.items():
            with self.subTest(font=f"{family}-{weight}"):
                glyf = font["glyf"]
                drawn = [glyf[name] for name in font.getGlyphOrder()
                         if glyf[name].numberOfContours > 0]
                y_max = max(glyph.yMax for glyph in drawn)
                y_min = min(glyph.yMin for glyph in drawn)
                hhea, os2 = font["hhea"], font["OS/2"]
                self.assertGreater(hhea.ascent, y_max)
                self.assertGreater(hhea.ascent - hhea.descent + hhea.lineGap, y_max - y_min)
                self.assertEqual((os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap),
                                 (hhea.ascent, hhea.descent, hhea.lineGap))
                self.assertGreaterEqual(os2.usWinAscent, y_max)
                self.assertGreaterEqual(os2.usWinDescent, -y_min)

    def test_cmap_maps_latin1_only(self):
        for (family, weight), font in self.fonts.items():
            with self.subTest(font=f"{family}-{weight}"):
                self.assertEqual(set(font.getBestCmap()), LATIN1_KEYS)
                for table in font["cmap"].tables:
                    self.assertLessEqual(max(table.cmap), 0xFF)

    def test_names_weight_and_style_bits(self):
        for family, weight, weight_class in fonts():
            font = self.fonts[(family.family, weight)]
            bold = weight == "Bold"
            with self.subTest(font=f"{family.family}-{weight}"):
                name = font["name"]
                self.assertEqual(name.getDebugName(1), family.family)
                self.assertEqual(name.getDebugName(2), weight)
                self.assertEqual(name.getDebugName(4), f"{family.family} {weight}")
                self.assertEqual(name.getDebugName(6), f"{family.family}-{weight}")
                self.assertNotIn("Noto", name.getDebugName(1))
                self.assertIn("Copyright", name.getDebugName(0))
                self.assertIn("Google", name.getDebugName(0))
                self.assertIn("Noto Sans", name.getDebugName(10))
                self.assertIn("Open Font License", name.getDebugName(13))
                os2 = font["OS/2"]
                self.assertEqual(os2.usWeightClass, weight_class)
                self.assertEqual(bool(os2.fsSelection & (1 << 5)), bold)
                self.assertEqual(bool(os2.fsSelection & (1 << 6)), not bold)
                self.assertEqual(bool(font["head"].macStyle & 1), bold)
                self.assertTrue(os2.ulCodePageRange1 & 1, "Latin-1 code page not declared")

    def test_left_side_bearing_is_outline_xmin(self):
        # FreeType places an outline by its left side bearing; a mismatch
        # moves zero-width marks off the stem they belong over.
        for (family, weight), font in self.fonts.items():
            glyf, hmtx = font["glyf"], font["hmtx"]
            for glyph_name in font.getGlyphOrder():
                glyph = glyf[glyph_name]
                if glyph.numberOfContours == 0:
                    continue
                with self.subTest(font=f"{family}-{weight}", glyph=glyph_name):
                    self.assertEqual(hmtx[glyph_name][1], glyph.xMin)

    def test_space_and_digits_are_the_source_ones(self):
        # The space keeps a sensible width and 0-9 stay the international
        # digits: the width and outline box of the source font, drawn at the
        # display font's scale like every other glyph.
        for family, weight, _ in fonts():
            font = self.fonts[(family.family, weight)]
            source = TTFont(os.path.join(NOTO_DIR, f"{family.source}-{weight}.ttf"))
            cmap, source_cmap = font.getBestCmap(), source.getBestCmap()
            scaled = lambda value: round(value * family.scale)  # noqa: E731
            for char in " 0123456789":
                with self.subTest(font=f"{family.family}-{weight}", char=char):
                    ours, theirs = cmap[ord(char)], source_cmap[ord(char)]
                    self.assertEqual(font["hmtx"][ours][0], scaled(source["hmtx"][theirs][0]))
                    glyph, source_glyph = font["glyf"][ours], source["glyf"][theirs]
                    if char == " ":
                        self.assertEqual(glyph.numberOfContours, 0)
                        continue
                    source_glyph.recalcBounds(source["glyf"])
                    box = (glyph.xMin, glyph.yMin, glyph.xMax, glyph.yMax)
                    source_box = tuple(scaled(value) for value in (
                        source_glyph.xMin, source_glyph.yMin, source_glyph.xMax, source_glyph.yMax))
                    self.assertEqual(box, source_box)


def stray_ink(image, reference):
    """Share of the ink in image that lies more than two pixels away from any
    ink in reference: a stroke missing or out of place, not the rounding of
    glyph positions to whole pixels."""
    near = reference.filter(ImageFilter.MaxFilter(5))
    ink = stray = 0
    for value, near_value in zip(image.getdata(), near.getdata()):
        if value > 128:
            ink += 1
            stray += near_value <= 128
    return stray / ink


def ink_of(font_path, text, size=120):
    font = ImageFont.truetype(font_path, size, layout_engine=ImageFont.Layout.BASIC)
    image = Image.new("L", (size * 4, size * 2), 0)
    ImageDraw.Draw(image).text((size, size // 2), text, font=font, fill=255)
    return image, font.getlength(text)


class HalfFormTest(unittest.TestCase):
    """A half consonant followed by the stem key must look like the full
    consonant: as wide, and with the stem where the full letter has it."""

    def pairs(self, script):
        keys = layout.read_layout(script)
        stem = layout.stem_key(keys)
        full = {key.text: key for key in keys if key.cls == "consonant"}
        for key in keys:
            if key.cls == "half" and key.narrow and key.text[:-1] in full:
                yield key, stem, full[key.text[:-1]]

    def test_half_plus_stem_draws_the_full_consonant(self):
        for family in layout.read_families():
            for weight, _ in layout.WEIGHTS:
                path = font_file(family.family, weight)
                for half, stem, full in self.pairs(family.script):
                    with self.subTest(font=f"{family.family}-{weight}", consonant=full.text):
                        joined, joined_width = ink_of(path, chr(half.byte) + chr(stem.byte))
                        single, single_width = ink_of(path, chr(full.byte))
                        self.assertLessEqual(abs(joined_width - single_width), 1)
                        self.assertLess(stray_ink(joined, single), 0.04)
                        self.assertLess(stray_ink(single, joined), 0.04)

    def test_every_script_with_half_forms_is_checked(self):
        for script in ("devanagari", "gujarati"):
            with self.subTest(script=script):
                self.assertGreaterEqual(len(list(self.pairs(script))), 15)


if __name__ == "__main__":
    unittest.main()
