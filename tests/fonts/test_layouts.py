#!/usr/bin/python3
"""Checks the key layouts as data: captions, coverage of each script, byte use.

Reading every caption's bytes back through its layout's classes must give the
reading column of tests/data/display-text.tsv, which shows that the bytes
draw the right letters and that the class column describes them well enough
for a converter to put the text in logical order.
"""

import unicodedata
import unittest

import testenv  # noqa: F401  (puts fonts/tools on the import path)
import captions
import layout
import visualorder

# Rows whose reading column disagrees with its own bytes: the bytes cannot
# draw the reading in any one consistent layout. Each entry gives the text the
# bytes do draw; the reading column is what the caption was meant to say.
READING_SLIPS = {
    # "jaba" draws JA and BA; the reading has an AA sign between them.
    "devanagari/frmVersion/frmVersion":
        "यह रोमन इडियन सिस्टम में हिन्दी, मराठी़ पंजबी व गुजराती में लिखने का ढंग है।",
    # "gajratI": the "a" after "g" draws the kanna, which the reading leaves out.
    "gurmukhi/frmVersion/frmVersion":
        "ਇਿਹ ਰੌਮਨ ਇਡਿਯਨ ਸਿਸਟਮ ਤੌ ਹਿੰਦੀ, ਮਰਾਠੀ਼ ਪੰਜਾਬੀ ਤੇ ਗਾਜਰਾਤੀ ਵਿਚ ਲਿਖਨ ਦਾ ਢੰਗ ਹੈ।",
    # "saskrN": the same, "sa" draws SA with the kanna.
    "gurmukhi/frmVersion/Label1": "ਅੇਰਵ ਸਾਸਕਰਣ 1.5 ।",
}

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


def families():
    return {family.script: family for family in layout.readFamilies()}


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
        cls.families = families()
        cls.layouts = {script: layout.readLayout(script) for script in cls.families}
        cls.compositions = layout.readCompositions()
        cls.captions = captions.readCaptions(testenv.DISPLAY_TEXT)

    def test_every_edition_has_a_layout_and_captions(self):
        editions = {caption.edition for caption in self.captions}
        self.assertEqual(editions, set(self.families))

    def test_captions_read_as_their_reading(self):
        for caption in self.captions:
            with self.subTest(caption.name):
                reader = visualorder.VisualReader(self.layouts[caption.edition],
                                                  self.compositions.get(caption.edition, {}),
                                                  layout.VIRAMA[caption.edition])
                expected = READING_SLIPS.get(caption.name, caption.reading)
                self.assertEqual(reader.read(caption.data), unicodedata.normalize("NFC", expected))

    def test_reading_slips_are_real_rows(self):
        names = {caption.name for caption in self.captions}
        for name in READING_SLIPS:
            with self.subTest(name):
                self.assertIn(name, names)

    def test_every_letter_is_reachable(self):
        for script, required in REQUIRED.items():
            texts = reachable(self.layouts[script], self.compositions.get(script, {}))
            for letter in list(required["letters"]) + NUKTA_LETTERS[script]:
                with self.subTest(script=script, letter=letter):
                    self.assertIn(letter, texts)

    def test_common_half_forms_have_keys(self):
        for script, required in REQUIRED.items():
            virama = layout.VIRAMA[script]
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
            byByte = {key.byte: key.text for key in keys}
            for byte, text in fixed:
                with self.subTest(script=script, byte=f"{byte:02X}"):
                    self.assertEqual(byByte[byte], text)

    def test_texts_are_normalised(self):
        for script, keys in self.layouts.items():
            for key in keys:
                with self.subTest(script=script, byte=f"{key.byte:02X}"):
                    self.assertTrue(unicodedata.is_normalized("NFC", key.text))

    def test_reader_rejects_a_byte_without_key(self):
        keys = self.layouts["devanagari"]
        reader = visualorder.VisualReader(keys, {}, layout.VIRAMA["devanagari"])
        with self.assertRaises(visualorder.UnmappedByte):
            reader.read(b"ka\xad")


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
        reader = visualorder.VisualReader(layout.readLayout("devanagari"),
                                          layout.readCompositions()["devanagari"],
                                          layout.VIRAMA["devanagari"])
        for data, reading, rule in self.CASES:
            with self.subTest(rule):
                self.assertEqual(reader.read(data), unicodedata.normalize("NFC", reading))


if __name__ == "__main__":
    unittest.main()
