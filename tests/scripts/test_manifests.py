"""The manifests the configuration writes for the tests (the programs, their
resource scripts and icons) are JSON whatever the paths hold: the project is
configured into a scratch build folder whose name has a tab, which a JSON
string must escape, and the manifest must read back with the paths as they
are. (CMake itself cannot configure a folder whose name has a double quote,
and takes a backslash for a folder separator.)

usage: ORVANA_CMAKE=<cmake> test_manifests.py"""

import json
import os
import subprocess
import tempfile
import unittest

from harness.editions import SOURCE_DIR


class Manifests(unittest.TestCase):
    def test_paths_with_a_tab(self):
        with tempfile.TemporaryDirectory(prefix="orvana-manifest-") as scratch:
            build = os.path.join(scratch, "build\twith tab")
            configured = subprocess.run(
                [os.environ["ORVANA_CMAKE"], "-S", SOURCE_DIR, "-B", build,
                 "-DPython3_EXECUTABLE=/usr/bin/python3"], capture_output=True, text=True)
            self.assertEqual(configured.returncode, 0, "the project does not configure in %r:\n%s"
                             % (build, configured.stdout[-2000:] + configured.stderr[-2000:]))
            path = os.path.join(build, "packaging", "programs.json")
            with open(path, encoding="utf-8") as manifest:
                programs = json.load(manifest)
            self.assertTrue(programs, "no programs in " + path)
            for entry in programs:
                with self.subTest(entry["program"]):
                    self.assertEqual(entry["binary"], os.path.join(build, entry["program"]))
                    self.assertTrue(entry["rc"].startswith(build + os.sep), entry["rc"])


if __name__ == "__main__":
    unittest.main()
