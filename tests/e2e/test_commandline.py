"""The programs' own options, run as a user tries them from a terminal:
without any display, --version and --help print and end at once.

usage: ORVANA_BUILD_DIR=<build dir> test_commandline.py"""

import os
import subprocess
import unittest

from harness import editions

BUILD = os.environ["ORVANA_BUILD_DIR"]


def run(program, *arguments, stdout=subprocess.PIPE):
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    environment["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
    return subprocess.run([os.path.join(BUILD, program), *arguments], env=environment,
                          stdout=stdout, stderr=subprocess.PIPE, text=True, timeout=30)


class CommandLine(unittest.TestCase):
    def test_version(self):
        for identity in editions.identities(BUILD):
            for arguments in (["--version"], ["-platform", "offscreen", "--version"],
                              ["--version", "--help"]):
                with self.subTest(program=identity.program, arguments=arguments):
                    result = run(identity.program, *arguments)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertEqual(result.stdout, f"{identity.program} {identity.version}\n")
                    self.assertEqual(result.stderr, "")

    def test_help(self):
        for identity in editions.identities(BUILD):
            with self.subTest(program=identity.program):
                result = run(identity.program, "--help")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertTrue(result.stdout.startswith(f"Usage: {identity.program} "), result.stdout)
                for mention in ("--help", "--version", identity.display_name):
                    self.assertIn(mention, result.stdout)

    def test_unwritable_output_fails(self):
        with open("/dev/full", "w", encoding="utf-8") as full:
            result = run("demo_hindi", "--version", stdout=full)
        self.assertNotEqual(result.returncode, 0)


if __name__ == "__main__":
    unittest.main()
