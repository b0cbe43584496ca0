"""The manifests the configuration writes for the tests (the programs, their
resource scripts and icons) are JSON whatever the paths hold: the project is
configured into a scratch build folder whose name has a tab, which a JSON
string must escape, and the manifest must read back with the paths as they
are. (CMake itself cannot configure a folder whose name has a double quote,
and takes a backslash for a folder separator.)

usage: test_manifests.py SOURCE_DIR CMAKE"""

import json
import os
import subprocess
import sys
import tempfile


def main(source, cmake):
    with tempfile.TemporaryDirectory(prefix="orvana-manifest-") as scratch:
        build = os.path.join(scratch, "build\twith tab")
        configured = subprocess.run(
            [cmake, "-S", source, "-B", build, "-DPython3_EXECUTABLE=/usr/bin/python3"],
            capture_output=True, text=True)
        if configured.returncode != 0:
            print(configured.stdout[-2000:] + configured.stderr[-2000:])
            print("0 passed, 1 failed: the project does not configure in %r" % build)
            return 1
        path = os.path.join(build, "packaging", "programs.json")
        try:
            with open(path, encoding="utf-8") as manifest:
                programs = json.load(manifest)
        except json.JSONDecodeError as error:
            print("0 passed, 1 failed: %s is not JSON: %s" % (path, error))
            return 1
        wrong = [entry for entry in programs
                 if entry["binary"] != os.path.join(build, entry["program"])
                 or not entry["rc"].startswith(build + os.sep)]
        if not programs or wrong:
            print("0 passed, 1 failed: paths not as configured: %r" % (wrong or programs,))
            return 1
        print("programs.json holds %d programs with their paths as they are" % len(programs))
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
