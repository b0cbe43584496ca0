"""Checks that each program names Qt's libraries before any other library.

The dynamic loader looks up the symbols of every library it loads, Qt's own
included, in the libraries the program names, in the order it names them. A
system library named before Qt puts one more library in front of almost
every lookup, and CMake does that for the libraries the platform layer links
unless the programs are built to name Qt first: a cost at each start with
nothing on the screen to show it.

Usage: check_library_order.py SOURCE_DIR BUILD_DIR CMAKE
"""

import os
import re
import subprocess
import sys

import editiondata

QT_FIRST = ["libQt6Widgets.so.6", "libQt6Gui.so.6", "libQt6Core.so.6"]


def needed(path):
    dynamic = subprocess.run(["readelf", "-W", "--dynamic", path], check=True,
                             capture_output=True, text=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", dynamic)


def main():
    build_dir = sys.argv[2]
    editiondata.require_tools("readelf", package="binutils")
    checks = editiondata.Checks()
    for edition in editiondata.editions(build_dir):
        binary = os.path.join(build_dir, edition.program)
        if not checks.expect(os.path.isfile(binary), f"{edition.program}: not built"):
            continue
        libraries = needed(binary)
        checks.expect(libraries[:len(QT_FIRST)] == QT_FIRST,
                      f"{edition.program} names its libraries in the order {libraries}")
        print(f"{edition.program}: " + ", ".join(libraries))
    checks.finish()


if __name__ == "__main__":
    main()
