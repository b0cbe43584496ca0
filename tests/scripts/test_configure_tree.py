"""configure_tree (scripts/common.sh) configures a build tree again whenever
it is asked for other cmake arguments, from an empty cache, and leaves a tree
configured with the same ones alone. A fake cmake first on PATH records each
call and writes the cache a real one would.

usage: test_configure_tree.py"""

import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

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


def main():
    failures = 0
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
        for what, arguments, expected in STEPS:
            open(calls, "w", encoding="utf-8").close()
            subprocess.run(["bash", "-c", 'source "$0/scripts/common.sh"; configure_tree "$@"',
                            ROOT] + arguments, env=env, check=True)
            with open(calls, encoding="utf-8") as recorded:
                made = recorded.read().splitlines()
            if expected is None:
                fine = made == []
            else:
                fine = (len(made) == 1 and all(argument in made[0].split() for argument in arguments)
                        and ("--fresh" in made[0].split()) == (expected == "fresh"))
            print("%s: %s; cmake calls %r" % ("ok" if fine else "FAIL", what, made))
            failures += not fine
    print("%d passed, %d failed" % (len(STEPS) - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
