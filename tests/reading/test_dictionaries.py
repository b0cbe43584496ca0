#!/usr/bin/python3
"""Types every word of the system's dictionaries and reads it back.

The word lists are the aspell dictionaries of Debian's aspell-hi, aspell-mr
(Devanagari), aspell-pa (Gurmukhi) and aspell-gu (Gujarati), expanded to
every form they hold. Each word goes through the program's typist into
display-font bytes and back through its reader. What must hold:

- every well-formed word whose characters all have keys is typed whole, and
  reads back exactly as the dictionary spells it, after NFC, in NFC;
- whatever a word is, each run of bytes the typist makes reads back as the
  text it was typed from, and the runs together are the word.

The words that cannot be typed (a character no key draws) and the
dictionary's own malformed entries (a vowel sign on an independent vowel,
the short-i sign stored before its letter, ...) are counted by class and
printed, with examples. Whether a word is well formed is judged by
harness.dictionaries, from Unicode's character names, independently of the
program.

Usage: test_dictionaries.py READINGTOOL LAYOUT_KEYS
"""

import collections
import json
import subprocess
import sys
import unicodedata
import unittest

from harness.dictionaries import DICTIONARIES, drawable_characters, malformation, words_of

TOOL = None
LAYOUT_KEYS = None


def type_words(script, words):
    result = subprocess.run([TOOL, "type", script], input="".join(f"{w}\n" for w in words),
                            capture_output=True, text=True, check=True)
    return [json.loads(line)["runs"] for line in result.stdout.splitlines()]


class Tally:
    """Counts of words by class, with a few examples of each."""

    def __init__(self):
        self.counts = collections.Counter()
        self.examples = collections.defaultdict(list)

    def add(self, kind, word):
        self.counts[kind] += 1
        if len(self.examples[kind]) < 3:
            self.examples[kind].append(word)

    def lines(self):
        return [f"    {count:6} {kind} (e.g. {', '.join(self.examples[kind])})"
                for kind, count in self.counts.most_common()]


class DictionaryTest(unittest.TestCase):
    def test_every_word_reads_back(self):
        drawable = drawable_characters(LAYOUT_KEYS)
        for dictionary, package, script in DICTIONARIES:
            with self.subTest(dictionary=dictionary):
                words = words_of(dictionary, package)
                self.check_words(dictionary, script, words, drawable[script])

    def check_words(self, dictionary, script, words, drawable):
        all_runs = type_words(script, words)
        self.assertEqual(len(all_runs), len(words))
        typed = read_back = 0
        untyped, malformed, failures = Tally(), Tally(), []
        for word, runs in zip(words, all_runs):
            self.assertEqual("".join(run["text"] for run in runs), word)
            for run in runs:
                if run["kind"] == "bytes" and \
                        run["reading"] != unicodedata.normalize("NFC", run["text"]):
                    failures.append(f"{word}: bytes {run['bytes']} read {run['reading']}, "
                                    f"typed from {run['text']}")
            fault = malformation(word)
            if fault:
                malformed.add(fault, word)
                continue
            whole = len(runs) == 1 and runs[0]["kind"] == "bytes"
            if not whole:
                missing = sorted({c for c in unicodedata.normalize("NFD", word)} - drawable)
                if not missing:
                    failures.append(f"{word}: every character has a key, yet it was not "
                                    f"typed ({runs})")
                untyped.add("no key for " + " ".join(missing) if missing else "not typed", word)
                continue
            typed += 1
            reading = runs[0]["reading"]
            if reading == unicodedata.normalize("NFC", word) and \
                    unicodedata.normalize("NFC", reading) == reading:
                read_back += 1
            else:
                failures.append(f"{word}: bytes {runs[0]['bytes']} read {reading}")
        report = [f"{dictionary} ({script}): {len(words)} words, {typed} typed whole, "
                  f"{read_back} of them read back",
                  f"  well formed but not typed: {sum(untyped.counts.values())}",
                  *untyped.lines(),
                  f"  malformed in the dictionary: {sum(malformed.counts.values())}",
                  *malformed.lines()]
        print("\n".join(report), flush=True)
        self.assertFalse(failures, "\n".join(failures[:20]))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    TOOL, LAYOUT_KEYS = sys.argv[1], sys.argv[2]
    del sys.argv[1:]
    unittest.main()
