#!/usr/bin/python3
"""Checks the key layouts as data: captions, coverage of each script, byte use.

Reading every caption's bytes back through its layout's classes must give the
reading column of tests/data/display-text.tsv, which shows that the bytes
draw the right letters and that the class column describes them well enough
for a converter to put the text in logical order. The pieces the captions
type with another script's habits are joined as the program's reader joins
them (reading/habitjoins.tsv), so the column is what a screen reader says.
"""

import os
import subprocess
import tempfile
import unicodedata
import unittest

from harness import fonts
from harness.editions import SOURCE_DIR
import captions
import layout
import visualorder

# What each script must be able to write: every consonant, independent vowel,
# vowel sign, mark, danda and native digit, and the half forms in common use.
REQUIRED = {
    "devanagari": {
        "letters": "कखगघङचछजझञटठडढणतथदधनपफबभमयरलवशषसह" "अआइईउऊऋएऐओऔ"
                   "ािीुूृेैोौ" "ंँः़्" "।॥" "०१२३४५६७८९",
        "halves": "कखगघचजझञणतथधनपफबभमयलवशषस",
    },
    "gurmukhi": {
        "letters": "ਸਹਕਖਗਘਙਚਛਜਝਞਟਠਡਢਣਤਥਦਧਨਪਫਬਭਮਯਰਲਵੜ" "ਅਆਇਈਉਊਏਐਓਔ"
                   "ਾਿੀੁੂੇੈੋੌ" "ਂੰੱਃ਼੍" "।॥" "੦੧੨੩੪੫੬੭੮੯",
        "halves": "",
    },
    "gujarati": {
        "letters": "કખગઘઙચછજઝઞટઠડઢણતથદધનપફબભમયરલળવશષસહ" "અઆઇઈઉઊઋએઐઓઔ"
                   "ાિીુૂૃેૈોૌ" "ંઁઃ઼્" "।" "૦૧૨૩૪૫૬૭૮૯",
        "halves": "કખગઘચણતથધનપબભમયલવશષસ",
    },
}

# Consonants written with a nukta that each script's keys must also reach.
NUKTA_LETTERS = {
    "devanagari": ["ड़", "ढ़"],
    "gurmukhi": ["ਸ਼", "ਖ਼", "ਗ਼", "ਜ਼", "ਫ਼", "ਲ਼"],
    "gujarati": [],
}


HABIT_JOINS = os.path.join(SOURCE_DIR, "reading", "habitjoins.tsv")
TABLE_MAKER = os.path.join(SOURCE_DIR, "reading", "make_layout_tables.py")


def reachable(keys, compositions):
    """Every text one key, or a half key completed by the stem, or a pair of
    keys that join into one letter, stands for."""
    texts = {key.text for key in keys}
    if any(key.cls == "stem" for key in keys):
        texts |= {key.text[:-1] for key in keys if key.cls == "half"}
    texts |= set(compositions.values())
    return texts


class LayoutTest(unittest.TestCase):
    """The layout files against the captions and each script's letters; not the built fonts."""

    @classmethod
    def setUpClass(cls):
        cls.layouts = {script: layout.read_layout(script) for script in layout.scripts()}
        cls.compositions = layout.read_compositions()
        cls.joins = layout.read_joins(HABIT_JOINS, layout.read_compositions())
        cls.captions = captions.read_captions(fonts.DISPLAY_TEXT)

    def test_every_edition_has_a_layout_and_captions(self):
        editions = {caption.edition for caption in self.captions}
        self.assertEqual(editions, set(self.layouts))

    def test_captions_read_as_their_reading(self):
        for caption in self.captions:
            with self.subTest(caption.name):
                reader = visualorder.VisualReader(self.layouts[caption.edition],
                                                  self.joins.get(caption.edition, {}),
                                                  layout.viramas()[caption.edition])
                self.assertEqual(reader.read(caption.data),
                                 unicodedata.normalize("NFC", caption.reading))

    def test_every_letter_is_reachable(self):
        for script, required in REQUIRED.items():
            texts = reachable(self.layouts[script], self.compositions.get(script, {}))
            for letter in list(required["letters"]) + NUKTA_LETTERS[script]:
                with self.subTest(script=script, letter=letter):
                    self.assertIn(letter, texts)

    def test_common_half_forms_have_keys(self):
        for script, required in REQUIRED.items():
            virama = layout.viramas()[script]
            halves = {key.text for key in self.layouts[script] if key.cls == "half"}
            for consonant in required["halves"]:
                with self.subTest(script=script, consonant=consonant):
                    self.assertIn(consonant + virama, halves)

    def test_bytes_in_use(self):
        typed = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
        for script, keys in self.layouts.items():
            used = {key.byte for key in keys}
            with self.subTest(script=script):
                self.assertFalse(used & layout.RESERVED_BYTES,
                                 "control bytes or the soft hyphen used")
                self.assertEqual(typed - layout.RESERVED_BYTES - used, set(), "bytes that draw nothing")

    def test_fixed_keys(self):
        # Bytes whose meaning the captions and the typing habits rely on.
        fixed = [(0x20, " "), (0xB7, "."), (0xCA, ",")] + [(0x30 + d, str(d)) for d in range(10)]
        for script, keys in self.layouts.items():
            by_byte = {key.byte: key.text for key in keys}
            for byte, text in fixed:
                with self.subTest(script=script, byte=f"{byte:02X}"):
                    self.assertEqual(by_byte[byte], text)

    def test_texts_are_normalised(self):
        for script, keys in self.layouts.items():
            for key in keys:
                with self.subTest(script=script, byte=f"{key.byte:02X}"):
                    self.assertTrue(unicodedata.is_normalized("NFC", key.text))

    def test_reader_rejects_a_byte_without_key(self):
        keys = self.layouts["devanagari"]
        reader = visualorder.VisualReader(keys, {}, layout.viramas()["devanagari"])
        with self.assertRaises(visualorder.UnmappedByte):
            reader.read(b"ka\xad")


class MalformedLayoutTest(unittest.TestCase):
    """A bad row stops every user of the layout files with its file and line."""

    HEADER = "# A small layout.\nbyte\tkey\ttext\tclass\toptions\n"
    GOOD = "61\ta\tU+093E\tstem\t\n6B\tk\tक\tconsonant\t\n"
    BAD_LINE = 5  # two comment/header lines, two good rows, then the bad one

    CASES = [
        # bad row, what the message must say
        ("6C\tl\tल\tconsonant\n", "4 columns where the header has 5"),
        ("6\tl\tल\tconsonant\t\n", "not a byte"),
        ("6G\tl\tल\tconsonant\t\n", "not a byte"),
        ("6B\tk\tक\tconsonant\t\n", "listed twice (first at line 4)"),
        ("AD\t-\tक\tconsonant\t\n", "may not be used"),
        ("1F\t-\tक\tconsonant\t\n", "may not be used"),
        ("6C\tl\tल\tletter\t\n", "unknown class 'letter'"),
        ("6C\tl\tU+09ZZ\tconsonant\t\n", "unreadable code points"),
        ("6C\tl\tU+0932 0933\tconsonant\t\n", "unreadable code points"),
        ("6C\tl\tU+1F600\tconsonant\t\n", "not one UTF-16 code unit"),
        ("6C\tl\t\tconsonant\t\n", "empty text"),
        ("6C\tl\tल\thalf\t\n", "does not end with the devanagari virama"),
        ("6C\tl\tल\tconsonant\tminus=U+0932\n", "minus= needs shape="),
    ]

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def layout_file(self, bad_row, script="devanagari"):
        path = os.path.join(self.folder.name, f"{script}.tsv")
        with open(path, "w", encoding="utf-8") as handle:
            handle.write(self.HEADER + self.GOOD + bad_row)
        return path

    def test_the_module_names_file_and_line(self):
        for row, message in self.CASES:
            with self.subTest(row=row):
                path = self.layout_file(row)
                with self.assertRaises(layout.LayoutError) as caught:
                    layout.read_layout("devanagari", path)
                self.assertTrue(str(caught.exception).startswith(f"{path}:{self.BAD_LINE}: "),
                                str(caught.exception))
                self.assertIn(message, str(caught.exception))

    def test_the_fixture_without_its_bad_row_is_read(self):
        keys = layout.read_layout("devanagari", self.layout_file(""))
        self.assertEqual([(key.byte, key.cls) for key in keys], [(0x61, "stem"), (0x6B, "consonant")])

    def test_a_layout_needs_one_stem(self):
        path = self.layout_file("62\tb\tU+093E\tstem\t\n")
        with self.assertRaisesRegex(layout.LayoutError, "exactly one stem key, it has 2"):
            layout.read_layout("devanagari", path)

    def test_a_join_listed_in_both_files_names_the_second(self):
        compose = os.path.join(self.folder.name, "compose.tsv")
        habits = os.path.join(self.folder.name, "habits.tsv")
        for path in (compose, habits):
            with open(path, "w", encoding="utf-8") as handle:
                handle.write("script\tfirst\tsecond\tresult\n# note\ngurmukhi\tਅ\tਾ\tਆ\n")
        with self.assertRaisesRegex(layout.LayoutError, f"^{habits}:3: the pair is listed twice"):
            layout.read_joins(habits, layout.read_joins(compose))

    def test_the_reading_tables_stop_the_build_at_the_row(self):
        # The generator the reader's tables are made with, on a copy of the
        # layouts with one bad Gurmukhi row.
        layouts = os.path.join(self.folder.name, "layouts")
        os.mkdir(layouts)
        for script in layout.scripts() + ["compose"]:
            with open(os.path.join(SOURCE_DIR, "fonts", "layouts", f"{script}.tsv"),
                      encoding="utf-8") as handle:
                text = handle.read()
            if script == "gurmukhi":
                text = text.replace("\tconsonant\t", "\tconsonnant\t", 1)
            with open(os.path.join(layouts, f"{script}.tsv"), "w", encoding="utf-8") as handle:
                handle.write(text)
        bad = os.path.join(layouts, "gurmukhi.tsv")
        with open(bad, encoding="utf-8") as handle:
            line = next(number for number, row in enumerate(handle, 1) if "\tconsonnant\t" in row)
        output = os.path.join(self.folder.name, "tables.cpp")
        result = subprocess.run(["/usr/bin/python3", "-B", TABLE_MAKER, layouts, HABIT_JOINS, output],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn(f"{bad}:{line}: ", result.stderr)
        self.assertIn("unknown class 'consonnant'", result.stderr)
        self.assertFalse(os.path.exists(output))


class VisualOrderTest(unittest.TestCase):
    """The reading rules on small cases where each rule shows on its own."""

    CASES = [
        # bytes, reading, what it shows
        (b"sa", "स", "the stem completes a half consonant"),
        (b"Da", "डा", "the stem after a full consonant is the AA sign"),
        (b"Pt", "प्त", "a half consonant before a consonant forms a conjunct"),
        (b"ihndI", "हिन्दी", "the short i moves after its consonant"),
        (b"isasTma", "सिस्टम", "the short i waits for the stem to complete its consonant"),
        (b"Ainavaaya-", "अनिवार्य", "the reph moves before its syllable"),
        (b"saMpk-", "संपर्क", "the reph takes only the last syllable"),
        (b"ga`", "ग्र", "the ra-phala joins the consonant before it"),
        (b"pZ,", "पढ़", "the nukta joins the consonant before it"),
        (b"Aao", "ओ", "vowel pieces join into one letter"),
        (b"raomana", "रोमन", "AA and E signs join into the O sign"),
    ]

    def test_cases(self):
        reader = visualorder.VisualReader(layout.read_layout("devanagari"),
                                          layout.read_compositions()["devanagari"],
                                          layout.viramas()["devanagari"])
        for data, reading, rule in self.CASES:
            with self.subTest(rule):
                self.assertEqual(reader.read(data), unicodedata.normalize("NFC", reading))


if __name__ == "__main__":
    unittest.main()
