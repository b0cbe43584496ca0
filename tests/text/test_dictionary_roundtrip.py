#!/usr/bin/python3
"""Every well-formed word of the system's dictionaries, typed by orvana-text
and read back by it, is the word again.

The words are those of the reading test (harness.dictionaries): Debian's
aspell-hi, -mr, -pa and -gu, expanded. A word is taken when it is well
spelt and each of its characters has a key in the script's layout; each
dictionary goes through the command as one file, a word a line, so a word
that fails stops the run at its line.

Usage: test_dictionary_roundtrip.py ORVANA_TEXT LAYOUT_KEYS
"""

import subprocess
import sys
import unicodedata
import unittest

from harness.dictionaries import DICTIONARIES, drawable_characters, malformation, words_of

COMMAND = None
LAYOUT_KEYS = None


def run(*arguments, stdin):
    return subprocess.run([COMMAND, *arguments], input=stdin, capture_output=True, timeout=300)


class DictionaryRoundTrip(unittest.TestCase):
    def test_typed_words_read_back(self):
        drawable = drawable_characters(LAYOUT_KEYS)
        for dictionary, package, script in DICTIONARIES:
            with self.subTest(dictionary=dictionary):
                words = words_of(dictionary, package)
                chosen = [word for word in words if malformation(word) is None
                          and set(unicodedata.normalize("NFD", word)) <= drawable[script]]
                # Most of each dictionary is well spelt with keys for every
                # letter; a judge or a layout that takes almost nothing must
                # not pass as a round trip of nothing.
                self.assertGreater(len(chosen), len(words) // 2)
                typed = run("type", "--script", script,
                            stdin="".join(word + "\n" for word in chosen).encode("utf-8"))
                self.assertEqual(typed.returncode, 0, typed.stderr.decode("utf-8", "replace"))
                read = run("read", "--script", script, stdin=typed.stdout)
                self.assertEqual(read.returncode, 0, read.stderr)
                lines = read.stdout.decode("utf-8").split("\n")
                self.assertEqual(lines.pop(), "")
                self.assertEqual(len(lines), len(chosen))
                wrong = [f"{word} read back as {line}" for word, line in zip(chosen, lines)
                         if line != unicodedata.normalize("NFC", word)]
                self.assertFalse(wrong, "\n".join(wrong[:20]))
                print(f"{dictionary} ({script}): {len(words)} words, {len(chosen)} well formed "
                      f"with keys, all typed and read back", flush=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    COMMAND, LAYOUT_KEYS = sys.argv[1], sys.argv[2]
    del sys.argv[1:]
    unittest.main()
