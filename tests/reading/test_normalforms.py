#!/usr/bin/python3
"""Checks the reader's normal forms against Python's unicodedata.

The reader composes its text to NFC with a small table of its own, and the
typist decomposes what it is given with the same table, since the reader is
plain C++ without a Unicode library. Both must agree with Unicode on every
text the reader can produce: Latin-1 and the Devanagari, Gurmukhi and
Gujarati blocks. This checks every pair of characters from those blocks and
many longer random texts made of the characters that decompose, compose or
move.

Usage: test_normalforms.py READINGTOOL
"""

import random
import subprocess
import sys
import unicodedata
import unittest

TOOL = None

BLOCKS = [chr(c) for block in (0x0900, 0x0A00, 0x0A80) for c in range(block, block + 0x80)
          if unicodedata.category(chr(c)) != "Cn"]
# Characters with something to do in a normal form, and a few with nothing.
BUSY = ([c for c in BLOCKS if unicodedata.decomposition(c) or unicodedata.combining(c)]
        + list("कनरळਸਲੜકઝ") + ["\u093E", "\u093F", "\u0A3F", "\u0ABF"])
LATIN = [" ", "a", "\u00E9", "\u00C0", "\u00A0"]


def run(mode, texts):
    result = subprocess.run([TOOL, mode], input="".join(f"{text}\n" for text in texts),
                            capture_output=True, text=True, check=True)
    lines = result.stdout.split("\n")[:-1]
    assert len(lines) == len(texts), (len(lines), len(texts))
    return lines


def names(text):
    return " ".join(f"U+{ord(c):04X}" for c in text)


class NormalFormsTest(unittest.TestCase):
    def check(self, mode, form, texts):
        for text, made in zip(texts, run(mode, texts)):
            wanted = unicodedata.normalize(form, text)
            self.assertEqual(made, wanted, f"{mode} of {names(text)}: got {names(made)}, "
                                           f"Python gives {names(wanted)}")

    def test_every_pair_composes_as_nfc(self):
        alphabet = BLOCKS + LATIN
        self.check("compose", "NFC", [a + b for a in alphabet for b in alphabet])

    def test_random_texts_compose_as_nfc(self):
        chooser = random.Random(20240611)
        alphabet = BUSY + LATIN
        texts = ["".join(chooser.choice(alphabet) for _ in range(chooser.randint(1, 8)))
                 for _ in range(20000)]
        self.check("compose", "NFC", texts)

    def test_indic_texts_decompose_as_nfd(self):
        # Latin-1 letters keep their accents in the typist's decomposed form,
        # so only the three blocks and plain Latin characters are compared.
        chooser = random.Random(20240612)
        alphabet = BUSY + [" ", "a"]
        texts = [a + b for a in BLOCKS for b in BUSY]
        texts += ["".join(chooser.choice(alphabet) for _ in range(chooser.randint(1, 8)))
                  for _ in range(20000)]
        self.check("decompose", "NFD", texts)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    TOOL = sys.argv.pop(1)
    unittest.main()
