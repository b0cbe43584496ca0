#!/usr/bin/python3
"""orvana-text through the real executable: every caption read and typed
back, the errors of a wrong command line and of text that cannot be
converted, several inputs, line ends, and the output file that a failed run
must leave as it was.

Usage: test_command.py ORVANA_TEXT CAPTIONS.tsv
"""

import os
import re
import subprocess
import sys
import tempfile
import unicodedata
import unittest

from harness import editions
from harness.dictionaries import malformation

COMMAND = None
CAPTIONS = None

CONVERTED, FAILED, MISUSED = 0, 1, 2


def run(*arguments, stdin=b"", cwd=None):
    return subprocess.run([COMMAND, *arguments], input=stdin, capture_output=True, cwd=cwd,
                          timeout=60)


def caption_bytes(notation):
    """The caption file's {XX} notation as the bytes it stands for."""
    return re.sub(rb"\{([0-9A-Fa-f]{2})\}", lambda match: bytes([int(match[1], 16)]),
                  notation.encode("latin-1"))


def captions():
    """(edition, window/control, bytes, reading) of every caption of the file."""
    rows = []
    with open(CAPTIONS, encoding="utf-8") as file:
        lines = [line.rstrip("\n") for line in file if not line.startswith("#")]
    header = lines[0].split("\t")
    for line in lines[1:]:
        if not line:
            continue
        row = dict(zip(header, line.split("\t")))
        rows.append((row["edition"], f"{row['window']}/{row['control']}",
                     caption_bytes(row["caption"]), row["reading"]))
    return rows


def families():
    """edition -> the family of its display font, from the build's editions."""
    return {edition["edition"]: edition["font"]["family"]
            for edition in editions.editions(editions.BUILD_DIR)}


class Captions(unittest.TestCase):
    def test_every_caption_reads_as_its_reading(self):
        rows = captions()
        self.assertGreater(len(rows), 40)
        for edition, name, stored, reading in rows:
            with self.subTest(edition=edition, caption=name):
                result = run("read", "--script", edition, stdin=stored + b"\n")
                self.assertEqual(result.returncode, CONVERTED, result.stderr)
                self.assertEqual(result.stdout.decode("utf-8"), reading + "\n")

    def test_every_caption_typed_reads_back(self):
        """A well-spelt reading is typed whole and reads back as it is (in
        NFC); a reading that breaks the script's spelling stops the typist at
        the syllable it cannot draw, which is part of the reading."""
        typed = 0
        for edition, name, _, reading in captions():
            with self.subTest(edition=edition, caption=name):
                result = run("type", "--script", edition, stdin=reading.encode("utf-8"))
                if malformation(reading) is None:
                    self.assertEqual(result.returncode, CONVERTED, result.stderr)
                    typed += 1
                    back = run("read", "--script", edition, stdin=result.stdout)
                    self.assertEqual(back.stdout.decode("utf-8"),
                                     unicodedata.normalize("NFC", reading))
                else:
                    self.assertEqual(result.returncode, FAILED)
                    self.assertEqual(result.stdout, b"")
                    place = re.fullmatch(r"<stdin>:1:(\d+): cannot be typed in \S+: (.+) \(U\+.*\)\n",
                                         result.stderr.decode("utf-8"))
                    self.assertTrue(place, result.stderr)
                    column = int(place[1])
                    self.assertEqual(reading[column - 1:].find(place[2]), 0, place[0])
        self.assertGreater(typed, 40)

    def test_captions_of_several_files_and_standard_input(self):
        """Files and the standard input are read in the order given, each
        line converted on its own."""
        for edition in ("devanagari", "gurmukhi", "gujarati"):
            rows = [row for row in captions() if row[0] == edition]
            thirds = [rows[:5], rows[5:10], rows[10:]]
            with self.subTest(edition=edition), tempfile.TemporaryDirectory() as folder:
                first, last = os.path.join(folder, "first"), os.path.join(folder, "last")
                for path, part in ((first, thirds[0]), (last, thirds[2])):
                    with open(path, "wb") as file:
                        file.write(b"".join(stored + b"\n" for _, _, stored, _ in part))
                middle = b"".join(stored + b"\n" for _, _, stored, _ in thirds[1])
                result = run("read", "--script", edition, first, "-", last, stdin=middle)
                self.assertEqual(result.returncode, CONVERTED, result.stderr)
                self.assertEqual(result.stdout.decode("utf-8").split("\n"),
                                 [reading for _, _, _, reading in rows] + [""])


class Conversions(unittest.TestCase):
    CASES = [
        # name, arguments, input, output
        ("CRLF line ends kept", ["read", "--script", "devanagari"],
         b"Sau$ kroM\r\nAba\nsamaaPt\r\n", "शुरू करें\r\nअब\nसमाप्त\r\n".encode()),
        ("last line without a line end", ["read", "--script", "devanagari"],
         b"Aba\r\nihmaalaya", "अब\r\nहिमालय".encode()),
        ("typed with CRLF kept", ["type", "--script", "devanagari"],
         "शुरू करें\r\nभारत\n\r\n".encode(), b"Sau$ kroM\r\nBaart\n\r\n"),
        ("a lone CR inside a line is no line end", ["type", "--script", "devanagari"],
         "भारत\rअब\n".encode(), b"Baart\rAba\n"),
        ("a tab is written as its byte", ["type", "--script", "devanagari"],
         "शुरू\tकरें\n".encode(), b"Sau$\tkroM\n"),
        ("a byte order mark is skipped", ["type", "--script", "devanagari"],
         "\ufeffभारत\n".encode(), b"Baart\n"),
        ("empty input", ["type", "--script", "gujarati"], b"", b""),
        ("bytes above 7F read", ["read", "--script", "devanagari"],
         b"\xccpyaa\n", "कृपया\n".encode()),
        ("the same characters as UTF-8", ["read", "--script", "devanagari", "--from", "utf-8"],
         "\u00ccpyaa\n".encode(), "कृपया\n".encode()),
        ("UTF-8 beyond Latin-1 passes", ["read", "--script", "devanagari", "--from=utf-8"],
         "Aba ਕ Baart\n".encode(), "अब ਕ भारत\n".encode()),
        ("--font names the script", ["type", "--font", "Kelmor01"],
         "ਸ਼ੁਰੂ\n".encode(), b"Su$\n"),
        ("--font and --script may agree", ["read", "--font", "tirsa_01", "--script", "gujarati"],
         b"gait\n", "ગતિ\n".encode()),
        ("--keep writes another script as UTF-8", ["type", "--script", "devanagari", "--keep"],
         "ਕ शुरू\n".encode(), "ਕ".encode() + b" Sau$\n"),
    ]

    def test_conversions(self):
        for name, arguments, given, expected in self.CASES:
            with self.subTest(name):
                result = run(*arguments, stdin=given)
                self.assertEqual(result.returncode, CONVERTED, result.stderr)
                self.assertEqual(result.stdout, expected)

    def test_keep_reports_how_many_places(self):
        result = run("type", "--script", "gujarati", "--keep",
                     stdin="abc ગતિ\nક ਕ x\n".encode())
        self.assertEqual(result.returncode, CONVERTED)
        self.assertEqual(result.stdout, b"abc gait\nk " + "ਕ".encode() + b" x\n")
        self.assertEqual(result.stderr,
                         b"orvana-text: kept 3 places that cannot be typed in Tirsa_01 as UTF-8\n")

    def test_every_font_names_its_script(self):
        fonts = families()
        self.assertEqual(len(fonts), 3)
        for edition, family in fonts.items():
            with self.subTest(family=family):
                by_script = run("read", "--script", edition, stdin=b"gait Aba\n")
                by_font = run("read", "--font", family, stdin=b"gait Aba\n")
                self.assertEqual(by_font.returncode, CONVERTED, by_font.stderr)
                self.assertEqual(by_font.stdout, by_script.stdout)


class Errors(unittest.TestCase):
    MISUSES = [
        # arguments, what the message says
        (["read", "--script", "devanagari", "--frob"], "unknown option '--frob'"),
        (["read", "--script", "tamil"], "unknown script 'tamil'"),
        (["type", "--font", "Arial"], "unknown display font 'Arial'"),
        (["read"], "no script"),
        (["--script", "devanagari"], "no command"),
        (["write", "--script", "devanagari"], "unknown command 'write'"),
        (["read", "--script", "devanagari", "--keep"], "--keep is an option of type"),
        (["type", "--script", "devanagari", "--from", "utf-8"], "--from is an option of read"),
        (["read", "--script", "devanagari", "--from", "utf-16"], "unknown input form 'utf-16'"),
        (["read", "--script", "devanagari", "--font", "Kelmor01"], "two different scripts"),
        (["read", "--script", "devanagari", "-o"], "option '-o' needs a value"),
        (["read", "--script"], "option '--script' needs a value"),
    ]

    def test_misuse_exits_2_and_says_why(self):
        for arguments, said in self.MISUSES:
            with self.subTest(" ".join(arguments)):
                result = run(*arguments, stdin=b"Aba\n")
                self.assertEqual(result.returncode, MISUSED)
                self.assertEqual(result.stdout, b"")
                message = result.stderr.decode("utf-8")
                self.assertTrue(message.startswith("orvana-text: "), message)
                self.assertIn(said, message)
                self.assertIn("--help", message)

    def test_help_and_version(self):
        for option, said in (("--help", "Usage: orvana-text read"), ("--version", "orvana-text ")):
            with self.subTest(option):
                result = run(option)
                self.assertEqual(result.returncode, CONVERTED)
                self.assertTrue(result.stdout.decode().startswith(said), result.stdout)

    FAILURES = [
        # name, arguments, input, message on the standard error
        ("another script", ["type", "--script", "devanagari"],
         "नमस्ते\nकहो ਕਰੋ जी\n".encode(),
         "IN:2:5: cannot be typed in Orvana: ਕਰੋ (U+0A15 U+0A30 U+0A4B)\n"),
        ("Latin letters", ["type", "--font", "Kelmor01"], "ਕਰ ok\n".encode(),
         "IN:1:4: cannot be typed in Kelmor01: ok (U+006F U+006B)\n"),
        ("a vowel sign with no consonant", ["type", "--script", "gujarati"],
         "ગતિ \u0abf\n".encode(), "IN:1:5: cannot be typed in Tirsa_01: \u0abf (U+0ABF)\n"),
        ("an invisible joiner is named", ["type", "--script", "devanagari"],
         "क\u200cष\n".encode(), "IN:1:2: cannot be typed in Orvana: \u200c (U+200C)\n"),
        ("a cut sequence", ["type", "--script", "devanagari"], "अब\n".encode() + b"\xe0\xa4",
         "IN:2:1: invalid UTF-8 at byte offset 7\n"),
        ("a stray continuation byte after a letter", ["type", "--script", "devanagari"],
         "\u0915\x80".encode() + b"\x80\n", "IN:1:3: invalid UTF-8 at byte offset 5\n"),
        ("an overlong form", ["type", "--script", "devanagari"], b"ab\xc0\xaf\n",
         "IN:1:3: invalid UTF-8 at byte offset 2\n"),
        ("a surrogate", ["type", "--script", "devanagari"], b"\xed\xa0\x80\n",
         "IN:1:1: invalid UTF-8 at byte offset 0\n"),
        ("Latin-1 taken for UTF-8", ["read", "--script", "devanagari", "--from", "utf-8"],
         b"\r\n\xccpyaa\n", "IN:2:1: invalid UTF-8 at byte offset 2\n"),
    ]

    def test_failures_exit_1_at_their_place(self):
        """The place is FILE:LINE:COLUMN, the column in characters from 1; a
        failed run writes nothing, even of the lines before."""
        for name, arguments, given, message in self.FAILURES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                with open(os.path.join(folder, "IN"), "wb") as file:
                    file.write(given)
                result = run(*arguments, "IN", cwd=folder)
                self.assertEqual(result.returncode, FAILED)
                self.assertEqual(result.stderr.decode("utf-8"), message)
                self.assertEqual(result.stdout, b"")

    def test_place_far_into_a_long_input(self):
        """Lines and byte offsets count on across the pieces a long file is
        read in, and a line cut between two pieces is one line."""
        line = "भारत शुरू\n".encode()
        count = 100_000 // len(line) * 3 + 7
        given = line * count + "भा".encode() + b"\xff\n" + line
        for arguments in (["type", "--script", "devanagari"],
                          ["read", "--script", "devanagari", "--from", "utf-8"]):
            with self.subTest(arguments[0]):
                result = run(*arguments, stdin=given)
                self.assertEqual(result.returncode, FAILED)
                self.assertEqual(result.stderr.decode(),
                                 f"<stdin>:{count + 1}:3: invalid UTF-8 at byte offset "
                                 f"{len(line) * count + 6}\n")
                self.assertEqual(result.stdout, b"")

    def test_missing_input(self):
        with tempfile.TemporaryDirectory() as folder:
            result = run("read", "--script", "gurmukhi", "there", "missing", cwd=folder,
                         stdin=b"")
            self.assertEqual(result.returncode, FAILED)
            self.assertEqual(result.stdout, b"")
            self.assertRegex(result.stderr.decode(), r"^orvana-text: there: .+\n$")

    def test_failed_run_leaves_the_output_file(self):
        """An existing output file is replaced only by a run that converts
        everything; no other file is left in its folder either way."""
        cases = [
            ("cannot be typed", ["type", "--script", "devanagari"], "भारत\nabc\n".encode(),
             FAILED, None),
            ("invalid UTF-8 in a later file", ["type", "--script", "devanagari", "-", "bad"],
             "भारत\n".encode(), FAILED, None),
            ("misuse", ["type", "--script", "devanagari", "--frob"], b"", MISUSED, None),
            ("converted", ["type", "--script", "devanagari"], "भारत\n".encode(), CONVERTED,
             b"Baart\n"),
        ]
        for name, arguments, given, status, written in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                output = os.path.join(folder, "out.txt")
                with open(output, "wb") as file:
                    file.write(b"old text\n")
                os.chmod(output, 0o640)
                with open(os.path.join(folder, "bad"), "wb") as file:
                    file.write(b"\xff\n")
                result = run(*arguments, "-o", output, stdin=given, cwd=folder)
                self.assertEqual(result.returncode, status, result.stderr)
                with open(output, "rb") as file:
                    self.assertEqual(file.read(), written or b"old text\n")
                self.assertEqual(os.stat(output).st_mode & 0o777, 0o640)
                self.assertEqual(sorted(os.listdir(folder)), ["bad", "out.txt"])

    def test_output_file_may_be_an_input(self):
        """Every input is read before the output takes the file's name."""
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "text")
            with open(path, "wb") as file:
                file.write(b"Baart\n")
            result = run("read", "--script", "devanagari", "-o", path, path)
            self.assertEqual(result.returncode, CONVERTED, result.stderr)
            with open(path, "rb") as file:
                self.assertEqual(file.read(), "भारत\n".encode())


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    COMMAND, CAPTIONS = sys.argv[1], sys.argv[2]
    del sys.argv[1:]
    unittest.main()
