"""configure_tree (scripts/common.sh) configures a build tree again whenever
it is asked for other cmake arguments, from an empty cache, and leaves a tree
configured with the same ones alone. A fake cmake first on PATH records each
call and writes the cache a real one would.

usage: test_configure_tree.py"""

import os
import subprocess
import tempfile
import unittest

from harness.editions import SOURCE_DIR

FAKE_CMAKE = """#!/bin/sh
printf '%s\\n' "$*" >>"$CALLS"
build=
while [ $# -gt 0 ]; do
    [ "$1" = -B ] && build=$2
    shift
done
mkdir -p "$build"
echo 'Python3_EXECUTABLE:FILEPATH=/usr/bin/python3' >"$build/CMakeCache.txt"
"""

# Each step: the arguments configure_tree is given, and whether cmake must
# run (and with --fresh) or not.
STEPS = (
    ("a new tree", [], "configure"),
    ("the same arguments", [], None),
    ("a sanitizer build asked of the same tree", ["-DORVANA_SANITIZE=ON"], "fresh"),
    ("the same again", ["-DORVANA_SANITIZE=ON"], None),
    ("another Qt", ["-DCMAKE_PREFIX_PATH=/cache/qt-new"], "fresh"),
    ("the same Qt again", ["-DCMAKE_PREFIX_PATH=/cache/qt-new"], None),
)


class ConfigureTree(unittest.TestCase):
    def test_configured_again_only_for_other_arguments(self):
        with tempfile.TemporaryDirectory(prefix="orvana-configure-") as scratch:
            bin_dir = os.path.join(scratch, "bin")
            os.mkdir(bin_dir)
            cmake = os.path.join(bin_dir, "cmake")
            with open(cmake, "w", encoding="utf-8") as script:
                script.write(FAKE_CMAKE)
            os.chmod(cmake, 0o755)
            calls = os.path.join(scratch, "calls")
            env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"], CALLS=calls,
                       ORVANA_BUILD=os.path.join(scratch, "build"))
            # The steps run in order: each starts from the tree the last left.
            for what, arguments, expected in STEPS:
                open(calls, "w", encoding="utf-8").close()
                subprocess.run(["bash", "-c", 'source "$0/scripts/common.sh"; configure_tree "$@"',
                                SOURCE_DIR] + arguments, env=env, check=True)
                with open(calls, encoding="utf-8") as recorded:
                    made = recorded.read().splitlines()
                with self.subTest(what):
                    if expected is None:
                        self.assertEqual(made, [], "cmake ran")
                    else:
                        self.assertEqual(len(made), 1, made)
                        words = made[0].split()
                        self.assertTrue(all(argument in words for argument in arguments), made)
                        self.assertEqual("--fresh" in words, expected == "fresh", made)


if __name__ == "__main__":
    unittest.main()
