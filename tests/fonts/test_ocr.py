#!/usr/bin/python3
"""Reads the captions back from pictures of them with an OCR engine.

Each caption is drawn with its edition's display font, black on white, by a
renderer that does no shaping (as the program's text engine does none with
these fonts), and tesseract's reading is compared with the reading column of
tests/data/display-text.tsv. The character error rate is summed per script:
this checks that the glyphs are the right letters and sit where a reader
expects them, which no table check can.
"""

import os
import subprocess
import tempfile
import unicodedata
import unittest

from harness import editions, fonts
import captions
import layout

from PIL import Image, ImageDraw, ImageFont

# The highest character error rate accepted. Gurmukhi gets more room: its
# captions were typed with Devanagari habits and read as letter sequences a
# Punjabi model does not expect.
ERROR_RATE = 0.05
ERROR_RATES = {"gurmukhi": 0.15}
PIXELS = 48


def installed_models():
    result = subprocess.run(["tesseract", "--list-langs"], capture_output=True, text=True)
    return set(result.stdout.split()[1:]) if result.returncode == 0 else set()


def comparable(text):
    """NFC text with runs of white space made single spaces: the engine's
    spacing is not what is being checked."""
    return " ".join(unicodedata.normalize("NFC", text).split())


def render(font_path, data, path):
    font = ImageFont.truetype(font_path, PIXELS, layout_engine=ImageFont.Layout.BASIC)
    text = data.decode("latin-1")
    width = int(font.getlength(text)) + 2 * PIXELS
    image = Image.new("L", (width, 2 * PIXELS), 255)
    ImageDraw.Draw(image).text((PIXELS, PIXELS // 3), text, font=font, fill=0)
    image.save(path)


def recognise(path, model):
    result = subprocess.run(["tesseract", path, "stdout", "-l", model, "--psm", "7"],
                            check=True, capture_output=True, text=True)
    return result.stdout.strip()


class OcrTest(unittest.TestCase):
    """Whether a reader can read the captions; not exact glyph positions."""

    @classmethod
    def setUpClass(cls):
        cls.captions = captions.read_captions(fonts.DISPLAY_TEXT)
        cls.families = {family.script: family.family for family in layout.read_families()}
        cls.scripts = {edition["edition"]: edition["ocrLanguage"]
                       for edition in editions.read(layout.edition_list_path())}
        cls.models = installed_models()

    def test_models_are_installed(self):
        for script, model in self.scripts.items():
            with self.subTest(script=script):
                self.assertIn(model, self.models,
                              f"tesseract has no '{model}' model: install tesseract-ocr-{model}")

    def test_captions_read_back(self):
        with tempfile.TemporaryDirectory() as folder:
            for script, model in self.scripts.items():
                limit = ERROR_RATES.get(script, ERROR_RATE)
                with self.subTest(script=script):
                    if model not in self.models:
                        self.fail(f"tesseract has no '{model}' model: "
                                  f"install tesseract-ocr-{model}")
                    font_path = fonts.font_file(self.families[script], "Regular")
                    errors = length = 0
                    report = []
                    script_captions = [c for c in self.captions if c.edition == script]
                    for index, caption in enumerate(script_captions):
                        picture = os.path.join(folder, f"{script}-{index}.png")
                        render(font_path, caption.data, picture)
                        expected = comparable(caption.reading)
                        seen = comparable(recognise(picture, model))
                        distance = fonts.edit_distance(seen, expected)
                        errors += distance
                        length += len(expected)
                        if distance:
                            report.append(f"{caption.name}: read {seen!r}, expected {expected!r}")
                    self.assertGreater(length, 0)
                    rate = errors / length
                    print(f"{script}: character error rate {rate:.3f} "
                          f"({errors} of {length}, limit {limit})")
                    self.assertLessEqual(rate, limit, "\n".join(report))


if __name__ == "__main__":
    unittest.main()
