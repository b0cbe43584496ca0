#!/usr/bin/python3
"""Builds the display fonts twice and compares the bytes.

The same sources must give the same font files, so that packages built on
different days or machines are identical; SOURCE_DATE_EPOCH, when set, is the
time recorded in the fonts.
"""

import filecmp
import os
import subprocess
import sys
import tempfile
import unittest

from harness import fonts
import layout

from fontTools.ttLib import TTFont

TRUETYPE_EPOCH_OFFSET = 2082844800


def build(folder, epoch):
    env = {key: value for key, value in os.environ.items() if key != "SOURCE_DATE_EPOCH"}
    if epoch is not None:
        env["SOURCE_DATE_EPOCH"] = str(epoch)
    subprocess.run([sys.executable, "-B", os.path.join(fonts.TOOLS_DIR, "build_fonts.py"),
                    "--source-dir", fonts.NOTO_DIR, "--output-dir", folder], check=True, env=env)
    return sorted(name for name in os.listdir(folder) if name.endswith(".ttf"))


class ReproducibleTest(unittest.TestCase):
    """Same sources, same bytes; not whether the fonts are right."""

    # (SOURCE_DATE_EPOCH of the first build, of the second build)
    CASES = [(None, None), (1700000000, 1700000000)]

    def test_two_builds_are_identical(self):
        for first, second in self.CASES:
            with self.subTest(epoch=first), tempfile.TemporaryDirectory() as a, \
                    tempfile.TemporaryDirectory() as b:
                names_a, names_b = build(a, first), build(b, second)
                # A regular and a bold font for every edition.
                self.assertEqual(len(names_a), 2 * len(layout.read_families()))
                self.assertEqual(names_a, names_b)
                _, mismatch, errors = filecmp.cmpfiles(a, b, names_a, shallow=False)
                self.assertEqual(mismatch + errors, [])

    def test_source_date_epoch_is_the_font_time(self):
        epoch = 1700000000
        with tempfile.TemporaryDirectory() as folder:
            for name in build(folder, epoch):
                with self.subTest(font=name):
                    head = TTFont(os.path.join(folder, name))["head"]
                    self.assertEqual(head.created, epoch + TRUETYPE_EPOCH_OFFSET)
                    self.assertEqual(head.modified, epoch + TRUETYPE_EPOCH_OFFSET)


if __name__ == "__main__":
    unittest.main()
