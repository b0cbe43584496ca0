"""The editions a build adds, and what each program's identity must be.

The build writes its list of editions to editions.json in the build tree:
each entry is one edition's data file, editions/<edition>.json, in the order
the editions are added. The version numbers are fixed by the product and
pinned here, so that a slip in the data that generates the resources cannot
pass as the expected value; everything else (application ids, package
names, the maker's details) is read from editions/<edition>.json and
editions/product.json, the files a distributor edits. The rules that turn
the data into identity (what the Windows strings are) are worked out here
independently of the build."""

import json
import os
import shutil
import sys

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The build tree under test, which CTest names.
BUILD_DIR = os.environ.get("ORVANA_BUILD_DIR", "")

# program: (FILEVERSION, which is also PRODUCTVERSION; the version as shown)
VERSIONS = {
    "demo_hindi": ((1, 1, 0, 5), "1.01.0005"),
    "demo_punjabi": ((1, 1, 0, 9), "1.01.0009"),
    "demo_gujarati": ((1, 1, 0, 7), "1.01.0007"),
}


def read(path):
    """The editions of the list at path, as the build writes it."""
    try:
        with open(path, encoding="utf-8") as file:
            return json.load(file)
    except FileNotFoundError:
        raise SystemExit(f"{path} is missing: configure the build tree first") from None


def editions(build_dir):
    """The editions the build in build_dir adds, as their data: a list of
    dicts with "edition", "program", "font" and the rest."""
    return read(os.path.join(build_dir, "editions.json"))


def programs(build_dir):
    """The programs the build makes, one per edition, in order."""
    return [edition["program"] for edition in editions(build_dir)]


def by_program(build_dir):
    return {edition["program"]: edition for edition in editions(build_dir)}


def product():
    """The product, its release and its maker (editions/product.json)."""
    with open(os.path.join(SOURCE_DIR, "editions", "product.json"), encoding="utf-8") as file:
        return json.load(file)


class Identity:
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


def identities(build_dir):
    """Every edition the build adds, with the identity its data asks for."""
    data = product()
    return [Identity(edition, data) for edition in editions(build_dir)]


def manifest(build_dir):
    """The build's list of programs: where each binary and generated file is."""
    path = os.path.join(build_dir, "packaging", "programs.json")
    with open(path, encoding="utf-8") as file:
        return {entry["program"]: entry for entry in json.load(file)}


def require_tools(*tools, package):
    """Stops with a clear message when a tool the check runs is missing."""
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        print(f"FAIL: {', '.join(missing)} not found; install the Debian package {package}")
        sys.exit(1)
