"""The system's dictionaries of the three scripts, and a judge of whether a
word is well spelt, for the tests that type and read whole word lists.

The word lists are the aspell dictionaries of Debian's aspell-hi, aspell-mr
(Devanagari), aspell-pa (Gurmukhi) and aspell-gu (Gujarati), expanded to
every form they hold. Whether a word is well formed is judged here, from
Unicode's character names, independently of the program.
"""

import collections
import subprocess
import unicodedata

# Dictionary, its Debian package, and the display font's script.
DICTIONARIES = [
    ("hi", "aspell-hi", "devanagari"),
    ("mr", "aspell-mr", "devanagari"),
    ("pa", "aspell-pa", "gurmukhi"),
    ("gu", "aspell-gu", "gujarati"),
]

# What follows the script's name in the names of its independent vowels.
VOWEL_NAMES = {
    "A", "AA", "I", "II", "U", "UU", "E", "EE", "AI", "O", "OO", "AU", "SHORT A", "SHORT E",
    "SHORT O", "CANDRA E", "CANDRA O", "CANDRA A", "VOCALIC R", "VOCALIC RR", "VOCALIC L",
    "VOCALIC LL", "OE", "OOE", "AW", "UE", "UUE", "IRI", "URA",
}
SHORT_I = {"\u093F", "\u0A3F", "\u0ABF"}


def role(char):
    """What a character is in a syllable, from its Unicode name alone."""
    name = unicodedata.name(char, "")
    rest = name.split(" ", 1)[1] if " " in name else ""
    if "VIRAMA" in name:
        return "virama"
    if rest == "SIGN NUKTA":
        return "nukta"
    if "VOWEL SIGN" in name:
        return "vowel sign"
    if unicodedata.category(char) in ("Mn", "Mc"):
        return "mark"
    for prefix in ("LETTER ", "VOWEL ", ""):
        if rest.startswith(prefix) and rest[len(prefix):] in VOWEL_NAMES:
            return "vowel"
    if rest.startswith("LETTER "):
        return "consonant"
    return "other"


def malformation(word):
    """Why the word is not well spelt, or None if it is."""
    chars = unicodedata.normalize("NFD", word)
    state = "start"  # the last thing read: start, consonant, nukta, virama, vowel, sign, mark
    after_vowel = False  # whether the syllable's vowel is an independent one
    for index, char in enumerate(chars):
        kind = role(char)
        following = role(chars[index + 1]) if index + 1 < len(chars) else None
        if kind == "consonant":
            state, after_vowel = "consonant", False
        elif kind == "vowel":
            state, after_vowel = "vowel", True
        elif kind == "other":
            state = "start"
        elif kind == "nukta":
            if state != "consonant":
                return "a nukta after a vowel sign" if state == "sign" else \
                    "a nukta with no consonant"
            state = "nukta"
        elif kind == "virama":
            if state == "sign":
                return "a virama after a vowel sign"
            if state == "virama":
                return "two viramas"
            if state not in ("consonant", "nukta"):
                return "a virama with no consonant"
            state = "virama"
        elif kind == "vowel sign":
            if char in SHORT_I and following == "consonant" and state not in ("consonant", "nukta"):
                return "the short-i sign stored before its letter"
            if state in ("consonant", "nukta"):
                state = "sign"
            elif after_vowel and state in ("vowel", "mark"):
                return "a vowel sign on an independent vowel"
            elif state in ("sign", "mark"):
                return "two vowel signs on one letter"
            elif state == "virama":
                return "a vowel sign after a virama"
            else:
                return "a vowel sign with no letter"
        elif kind == "mark":
            if state in ("start", "virama"):
                return "a mark with no letter" if state == "start" else "a mark after a virama"
            state = "mark"
    return None


def words_of(dictionary, package):
    """Every word of an aspell dictionary, each form its affixes make; a
    dictionary that is not there fails the test, naming its package."""
    try:
        dump = subprocess.run(["aspell", "-d", dictionary, "dump", "master"], check=True,
                              capture_output=True, text=True).stdout
        expanded = subprocess.run(["aspell", "-l", dictionary, "expand"], input=dump, check=True,
                                  capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError):
        raise AssertionError(f"no aspell dictionary {dictionary!r}: install {package}") from None
    return [word for line in expanded.splitlines() for word in line.split()]


def drawable_characters(layout_keys):
    """script -> every character some key's text holds, decomposed, from the
    build's plain rows of the key layouts (layout-keys.tsv)."""
    characters = collections.defaultdict(set)
    with open(layout_keys, encoding="utf-8") as keys:
        next(keys)
        for line in keys:
            script, _, text = line.rstrip("\n").split("\t")
            characters[script].update(unicodedata.normalize("NFD", text))
    return characters
