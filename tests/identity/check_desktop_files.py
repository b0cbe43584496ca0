"""Checks what each program's install component puts on a Linux desktop.

Installs every program's component on its own into a scratch prefix, as a
package would, and checks that it holds exactly the program's files: the
desktop entry (desktop-file-validate), the AppStream metainfo
(appstreamcli validate-tree, which also finds the entry it launches), the
hicolor icons at their sizes, the manual page and the package documents. The
validators do not compare the files with each other or with the edition, so
the names, ids and versions that must agree are checked here, and so is the
program's name in each of the edition's languages: the reading of the main
window's title caption, as tests/data/display-text.tsv pins it. Then
installs the whole tree and composes a software centre's catalogue from it
(appstreamcli compose), which must report no error: it rejects a program
whose icon it cannot find at 64 pixels or more.

Usage: ORVANA_BUILD_DIR=<build dir> ORVANA_CMAKE=<cmake> check_desktop_files.py
"""

import configparser
import csv
import gzip
import os
import struct
import subprocess
import unittest
import tempfile
import xml.etree.ElementTree as ElementTree

from harness import editions
from harness.editions import BUILD_DIR, SOURCE_DIR
from harness.testing import TestCase


# The hicolor sizes a desktop and a software centre ask for.
ICON_SIZES = (16, 32, 48, 64, 128, 256)
# The caption that names the program in its own script.
TITLE_CAPTION = ("orvana", "Label2")


def title_readings():
    """The title caption's reading in each edition, from the pinned table of
    captions and readings."""
    path = os.path.join(SOURCE_DIR, "tests", "data", "display-text.tsv")
    with open(path, encoding="utf-8", newline="") as file:
        rows = [row for row in csv.reader(file, delimiter="\t", quoting=csv.QUOTE_NONE)
                if row and not row[0].startswith("#")]
    return {edition: reading for edition, window, control, _, reading in rows
            if (window, control) == TITLE_CAPTION}


def install_component(cmake, build_dir, program, prefix):
    subprocess.run([cmake, "--install", build_dir, "--component", program, "--prefix", prefix],
                   check=True, stdout=subprocess.DEVNULL)


def installed_files(root):
    return sorted(os.path.relpath(os.path.join(folder, name), root)
                  for folder, _, names in os.walk(root) for name in names)


def expected_files(edition):
    icon = f"share/icons/hicolor/{{0}}x{{0}}/apps/{edition.app_id}.png"
    return sorted([
        f"bin/{edition.program}",
        f"share/applications/{edition.app_id}.desktop",
        f"share/metainfo/{edition.app_id}.metainfo.xml",
        *(icon.format(size) for size in ICON_SIZES),
        f"share/icons/hicolor/scalable/apps/{edition.app_id}.svg",
        f"share/man/man1/{edition.program}.1.gz",
        f"share/doc/{edition.package}/copyright",
        f"share/doc/{edition.package}/changelog.gz",
    ])


def png_size(path):
    with open(path, "rb") as file:
        header = file.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", header[16:24])


def run_validator(checks, command, what, quiet_when_clean=False):
    """Runs a validator; desktop-file-validate says nothing about a clean
    file, and its hints (such as a missing main category) count as faults."""
    result = subprocess.run(command, capture_output=True, text=True)
    output = (result.stdout + result.stderr).strip()
    clean = result.returncode == 0 and not (quiet_when_clean and output)
    return checks.expect(clean, f"{what}: {' '.join(command[:2])} failed:\n{output}")


def check_desktop_entry(checks, edition, path, names):
    run_validator(checks, ["desktop-file-validate", path], edition.program, quiet_when_clean=True)
    entry = configparser.ConfigParser(interpolation=None, strict=True)
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    fields = dict(entry["Desktop Entry"]) if entry.has_section("Desktop Entry") else {}
    actual = {key: fields.get(key) for key in ("Type", "Name", "Exec", "Icon")}
    checks.equal(actual, {"Type": "Application", "Name": edition.display_name,
                          "Exec": edition.program, "Icon": edition.app_id},
                 f"{edition.program}: desktop entry")
    keywords = [word for word in (fields.get("Keywords") or "").split(";") if word]
    checks.expect(keywords and len(keywords) == len(set(keywords)),
                  f"{edition.program}: each keyword once, not {keywords}")
    translated = {key: value for key, value in fields.items() if key.startswith("Name[")}
    checks.equal(translated, {f"Name[{code}]": name for code, name in names.items()},
                 f"{edition.program}: desktop entry's names in the edition's languages")


def check_metainfo(checks, edition, path, names):
    component = ElementTree.parse(path).getroot()
    language = "{http://www.w3.org/XML/1998/namespace}lang"
    translated = {name.get(language): name.text for name in component.findall("name")
                  if name.get(language)}
    checks.equal(translated, names, f"{edition.program}: metainfo's names in the edition's languages")
    releases = component.findall("releases/release")
    actual = {
        "id": component.findtext("id"),
        "name": component.findtext("name"),
        "launchable": component.findtext("launchable[@type='desktop-id']"),
        "binary": component.findtext("provides/binary"),
        "release": releases[0].get("version") if releases else None,
        "date": releases[0].get("date") if releases else None,
    }
    checks.equal(actual, {"id": edition.app_id, "name": edition.display_name,
                          "launchable": edition.app_id + ".desktop", "binary": edition.program,
                          "release": edition.version, "date": edition.release_date},
                 f"{edition.program}: metainfo")



class DesktopFiles(TestCase):
    def test_installed_components(self):
        build_dir = BUILD_DIR
        cmake = os.environ["ORVANA_CMAKE"]
        editions.require_tools("desktop-file-validate", package="desktop-file-utils")
        editions.require_tools("appstreamcli", package="appstream")
        readings = title_readings()
        data = editions.by_program(build_dir)
        for edition in editions.identities(build_dir):
            codes = data[edition.program].get("languageCodes", [])
            self.expect(codes, f"{edition.program}: no language codes in its data")
            names = {code: readings.get(edition.edition) for code in codes}
            with tempfile.TemporaryDirectory(prefix="orvana-install-") as root:
                prefix = os.path.join(root, "usr")
                install_component(cmake, build_dir, edition.program, prefix)
                files = installed_files(prefix)
                self.equal(files, expected_files(edition), f"{edition.program}: installed files")
                share = os.path.join(prefix, "share")
                desktop = os.path.join(share, "applications", edition.app_id + ".desktop")
                metainfo = os.path.join(share, "metainfo", edition.app_id + ".metainfo.xml")
                if os.path.isfile(desktop):
                    check_desktop_entry(self, edition, desktop, names)
                if os.path.isfile(metainfo):
                    check_metainfo(self, edition, metainfo, names)
                    run_validator(self, ["appstreamcli", "validate-tree", "--no-net", root], edition.program)
                for size in ICON_SIZES:
                    icon = os.path.join(share, "icons", "hicolor", f"{size}x{size}", "apps", edition.app_id + ".png")
                    if os.path.isfile(icon):
                        self.equal(png_size(icon), (size, size), f"{edition.program}: {size}x{size} icon")

    def test_software_centre_catalogue(self):
        editions.require_tools("appstreamcli", package="appstream")
        editions.require_tools("/usr/libexec/appstreamcli-compose", package="appstream-compose")
        with tempfile.TemporaryDirectory(prefix="orvana-compose-") as root:
            tree, result = os.path.join(root, "tree"), os.path.join(root, "catalogue")
            subprocess.run([os.environ["ORVANA_CMAKE"], "--install", BUILD_DIR, "--prefix",
                            os.path.join(tree, "usr")], check=True, stdout=subprocess.DEVNULL)
            compose = subprocess.run(
                ["appstreamcli", "compose", "--no-net", "--no-color", "--origin=orvana",
                 f"--result-root={result}", tree], capture_output=True, text=True)
            output = compose.stdout + compose.stderr
            self.equal(compose.returncode, 0, f"appstreamcli compose:\n{output}")
            self.expect("E:" not in output, f"appstreamcli compose reports errors:\n{output}")
            catalogue = os.path.join(result, "usr", "share", "swcatalog", "xml", "orvana.xml.gz")
            self.assertTrue(os.path.isfile(catalogue), f"no catalogue written:\n{output}")
            with gzip.open(catalogue) as file:
                components = ElementTree.parse(file).getroot().findall("component")
            icons = {component.findtext("id"): [int(icon.get("width")) for icon in
                                                 component.findall("icon[@type='cached']")]
                     for component in components}
            for edition in editions.identities(BUILD_DIR):
                self.expect(max(icons.get(edition.app_id) or [0]) >= 64,
                            f"{edition.program}: the catalogue has no icon of 64 pixels or more "
                            f"({icons.get(edition.app_id)})")


if __name__ == "__main__":
    unittest.main()
