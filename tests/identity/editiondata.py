"""What each program's identity must be: pinned here, or worked out from the edition data.

The version numbers are fixed by the product and written here, so a slip in
the data that generates the resources cannot pass as the expected value. The
programs and their editions are the build's list (editions.json in the build
tree); everything else (application ids, package names, the maker's details)
is read from editions/<edition>.json and editions/product.json, the files a
distributor edits. The rules that turn the data into identity (what the
Windows strings are) are worked out here independently of the build. Shared
by the identity checks and the Windows checks.
"""

import json
import os
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "editions"))
import editionlist  # noqa: E402

# program: (FILEVERSION, which is also PRODUCTVERSION; the version as shown)
VERSIONS = {
    "demo_hindi": ((1, 1, 0, 5), "1.01.0005"),
    "demo_punjabi": ((1, 1, 0, 9), "1.01.0009"),
    "demo_gujarati": ((1, 1, 0, 7), "1.01.0007"),
}


class Edition:
    """One program's identity as the product and its data say it must be. It
    is not the build's view: nothing here reads what the build generated."""

    def __init__(self, data, product):
        self.program = data["program"]
        self.edition = data["edition"]
        if self.program not in VERSIONS:
            raise SystemExit(f"FAIL: no version pinned for {self.program} in {__file__}")
        self.file_version, self.version = VERSIONS[self.program]
        self.app_id = data["appId"]
        self.package = data["package"]
        self.product = product["product"]
        self.display_name = f"{self.product} ({data['title']})"
        self.release_date = product["releaseDate"]
        maker = product["maker"]
        self.comments = product["versionComments"]
        self.organisation = maker["organisation"]
        self.copyright = f"{maker['name']}, {maker['address']}"
        self.trademarks = product["versionTrademarks"]


def editions(build_dir):
    """Every edition the build adds, with the identity its data asks for."""
    product = editionlist.product()
    return [Edition(data, product) for data in editionlist.editions(build_dir)]


def programs(build_dir):
    return editionlist.programs(build_dir)


def manifest(build_dir):
    """The build's list of programs: where each binary and generated file is."""
    path = os.path.join(build_dir, "packaging", "programs.json")
    with open(path, encoding="utf-8") as file:
        return {entry["program"]: entry for entry in json.load(file)}


class Checks:
    """Collects failed expectations so one run reports all of them, and sets
    the exit status. Not a test framework: no fixtures, no selection."""

    def __init__(self):
        self.failures = []
        self.count = 0

    def expect(self, condition, message):
        self.count += 1
        if not condition:
            self.failures.append(message)
        return condition

    def equal(self, actual, expected, what):
        if isinstance(actual, dict) and isinstance(expected, dict):
            keys = sorted(set(actual) | set(expected))
            differences = "; ".join(f"{key}: expected {expected.get(key)!r}, found {actual.get(key)!r}"
                                    for key in keys if actual.get(key) != expected.get(key))
            return self.expect(actual == expected, f"{what}: {differences}")
        return self.expect(actual == expected, f"{what}: expected {expected!r}, found {actual!r}")

    def finish(self):
        for failure in self.failures:
            print("FAIL:", failure)
        print(f"{self.count - len(self.failures)} passed, {len(self.failures)} failed")
        sys.exit(1 if self.failures else 0)


def require_tools(*tools, package):
    """Stops with a clear message when a tool the check runs is missing."""
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        print(f"FAIL: {', '.join(missing)} not found; install the Debian package {package}")
        sys.exit(1)
