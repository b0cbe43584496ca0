"""What each program's identity must be: pinned here, or worked out from the edition data.

The three programs, their editions and their version numbers are fixed by the
product and written here, so a slip in the data that generates the resources
cannot pass as the expected value. Everything else (application ids, package
names, the maker's details) is read from the edition data, the files a
distributor edits, by identity_data() alone; the rules that turn the data
into identity (what the Windows strings are) are worked out here
independently of the build.

The edition data is read without a CMake interpreter: it understands
set(NAME value) with ${NAME} references, which is all those files use.
Shared by the identity checks and the Windows checks.
"""

import json
import os
import re
import shutil
import sys

PROGRAMS = {
    "demo_hindi": "devanagari",
    "demo_punjabi": "gurmukhi",
    "demo_gujarati": "gujarati",
}

# program: (FILEVERSION, which is also PRODUCTVERSION; the version as shown)
VERSIONS = {
    "demo_hindi": ((1, 1, 0, 5), "1.01.0005"),
    "demo_punjabi": ((1, 1, 0, 9), "1.01.0009"),
    "demo_gujarati": ((1, 1, 0, 7), "1.01.0007"),
}

_SET = re.compile(r'^\s*set\(\s*(\w+)\s+(?:"((?:[^"\\]|\\.)*)"|([^\s)]+))\s*\)', re.MULTILINE)
_REFERENCE = re.compile(r"\$\{(\w+)\}")


def read_cmake_values(path, values=None):
    """Returns the variables that path sets, on top of those given."""
    values = dict(values or {})
    with open(path, encoding="utf-8") as file:
        text = file.read()
    for match in _SET.finditer(text):
        name, quoted, bare = match.groups()
        value = quoted if quoted is not None else bare
        value = value.replace('\\"', '"').replace("\\\\", "\\")
        values[name] = _REFERENCE.sub(lambda reference: values.get(reference.group(1), ""), value)
    return values


def identity_data(source_dir, edition):
    """The edition's identity data as its files set it, the maker's details included."""
    maker = read_cmake_values(os.path.join(source_dir, "editions", "maker.cmake"))
    return read_cmake_values(os.path.join(source_dir, "editions", edition + ".cmake"), maker)


class Edition:
    """One program's identity as the product and its data say it must be. It is not the
    build's view: nothing here reads what the build generated."""

    def __init__(self, program, source_dir):
        self.program = program
        self.edition = PROGRAMS[program]
        self.data = identity_data(source_dir, self.edition)
        self.file_version, self.version = VERSIONS[program]
        self.app_id = self.data["EDITION_APP_ID"]
        self.package = self.data["EDITION_PACKAGE"]
        self.product = self.data["ORVANA_PRODUCT_NAME"]
        self.display_name = f"{self.product} ({self.data['EDITION_TITLE']})"


def editions(source_dir):
    return [Edition(program, source_dir) for program in PROGRAMS]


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
