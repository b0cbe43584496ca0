"""Reads display-font bytes back as Unicode text in logical order.

The bytes of a display-font caption are stored in visual order: the short-i
sign before its consonant, the reph after its syllable, half consonants that
the stem key completes. This reader follows the class column of a key layout
to put the text back in logical order, so tests can compare what a caption
draws with what it must read as. It is a reference for that logic, not the
program's own converter.
"""

import unicodedata


class UnmappedByte(Exception):
    """A byte the layout has no key for; not a malformed layout."""


class VisualReader:
    """Turns one script's display-font bytes into logical-order Unicode.

    It follows the classes of the layout rows only; it does not know what
    the glyphs look like or check that a sequence makes sense in the language.
    """

    def __init__(self, keys, compositions, virama):
        self.m_keys = {key.byte: key for key in keys}
        self.m_compositions = compositions
        self.m_virama = virama

    def read(self, data):
        out = []
        syllable_start = 0
        base_end = 0
        open_half = False
        # True while the last byte read belongs to the consonant itself, so a
        # nukta or a joined consonant after it attaches to that consonant. A
        # joined consonant typed after a vowel sign stays where it is drawn.
        at_base = False
        # True while a consonant's syllable is open: a vowel sign takes no
        # nukta, so one typed after the signs still belongs to the consonant.
        in_syllable = False
        prebase = []

        def append_sign(text):
            joined = self.m_compositions.get((out[-1], text[0])) if out else None
            if joined:
                out[-1] = joined
                out.extend(text[1:])
            else:
                out.extend(text)

        def flush_prebase():
            if prebase:
                append_sign(list(prebase))
            prebase.clear()

        for byte in data:
            key = self.m_keys.get(byte)
            if key is None:
                raise UnmappedByte(f"byte {byte:02X} has no key")
            text = list(key.text)
            if key.cls in ("consonant", "cluster", "half", "vowel"):
                if not open_half:
                    syllable_start = len(out)
                out.extend(text)
                base_end = len(out)
                open_half = key.cls == "half"
                at_base = True
                in_syllable = key.cls != "vowel"
                if not open_half:
                    flush_prebase()
            elif key.cls == "stem":
                if open_half and out and out[-1] == self.m_virama:
                    out.pop()
                    base_end = len(out)
                    open_half = False
                    flush_prebase()
                else:
                    append_sign(text)
                    at_base = False
            elif key.cls == "prebase":
                prebase.extend(text)
            elif key.cls == "reph":
                out[syllable_start:syllable_start] = text
                base_end += len(text)
            elif key.cls in ("nukta", "below") and at_base or key.cls == "nukta" and in_syllable:
                out[base_end:base_end] = text
                base_end += len(text)
            elif key.cls in ("nukta", "below", "sign"):
                append_sign(text)
                at_base = False
            else:
                flush_prebase()
                out.extend(text)
                open_half = at_base = in_syllable = False
                syllable_start = base_end = len(out)
        flush_prebase()
        return unicodedata.normalize("NFC", "".join(out))
