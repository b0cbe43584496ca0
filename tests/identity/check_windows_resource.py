"""Checks each program's Windows icon and version data as Windows reads them.

The Qt programs cannot be built for Windows here, so each edition's generated
resource script is compiled with MinGW's windres, linked into an empty Win32
program in a scratch folder of the build tree, and read back from that
executable with pefile: the fixed version fields, every version string, the
translation, and the icon group with its two 16-colour images. The editions
may differ only in their versions and names. Fails, rather than skips, when
MinGW is missing.

Usage: ORVANA_BUILD_DIR=<build dir> check_windows_resource.py
"""

import os
import struct
import subprocess
import sys
import unittest
import tempfile

from harness import editions
from harness.editions import BUILD_DIR
from harness.testing import TestCase

try:
    import pefile
except ImportError:
    print("FAIL: the Python module pefile is missing; install the Debian package python3-pefile "
          "and run this with /usr/bin/python3")
    sys.exit(1)

WINDRES = "x86_64-w64-mingw32-windres"
COMPILER = "x86_64-w64-mingw32-g++"
RT_ICON = 3
RT_GROUP_ICON = 14
# The strings that name one edition; every other resource field is common.
EDITION_STRINGS = {"FileVersion", "ProductVersion", "InternalName", "OriginalFilename"}


def build_stub(rc_file, program, work_dir):
    """Compiles the resource script into an empty Win32 program."""
    source = os.path.join(work_dir, "stub.cpp")
    with open(source, "w", encoding="ascii") as file:
        file.write("int main() {}\n")
    resources = os.path.join(work_dir, program + ".res.o")
    executable = os.path.join(work_dir, program + ".exe")
    subprocess.run([WINDRES, "-O", "coff", "-i", rc_file, "-o", resources], check=True)
    subprocess.run([COMPILER, source, resources, "-o", executable], check=True)
    return executable


def expected_strings(edition):
    return {
        "Comments": edition.comments,
        "CompanyName": edition.organisation,
        "FileDescription": f'Proof of concept of "{edition.product}"',
        "FileVersion": edition.version,
        "InternalName": edition.program,
        "LegalCopyright": edition.copyright,
        "LegalTrademarks": edition.trademarks,
        "OriginalFilename": edition.program + ".exe",
        "ProductName": edition.product,
        "ProductVersion": edition.version,
    }


def read_version(pe):
    """The fixed version fields, the string tables and the translations."""
    fixed = pe.VS_FIXEDFILEINFO[0]
    tables = {}
    translations = []
    for info in pe.FileInfo[0]:
        if info.Key == b"StringFileInfo":
            for table in info.StringTable:
                tables[table.LangID.decode()] = {key.decode(): value.decode()
                                                 for key, value in table.entries.items()}
        elif info.Key == b"VarFileInfo":
            for var in info.Var:
                translations.extend((key.decode(), value) for key, value in var.entry.items())
    return fixed, tables, translations


def resources_of_type(pe, type_id):
    """{name or id: bytes} of every resource of one type, first language each."""
    found = {}
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id != type_id:
            continue
        for entry in kind.directory.entries:
            key = str(entry.name) if entry.name is not None else entry.id
            language = entry.directory.entries[0]
            found[key] = pe.get_data(language.data.struct.OffsetToData, language.data.struct.Size)
    return found


def read_icon_file(path):
    """The images of a .ico file: [(width, height, colours, bits, data)]."""
    with open(path, "rb") as file:
        content = file.read()
    _, kind, count = struct.unpack_from("<HHH", content, 0)
    images = []
    for index in range(count):
        width, height, colours, _, _, bits, size, offset = struct.unpack_from("<BBBBHHII", content, 6 + 16 * index)
        images.append((width or 256, height or 256, colours, bits, content[offset:offset + size]))
    return kind, images


def check_icons(checks, pe, program, icon_file):
    groups = resources_of_type(pe, RT_GROUP_ICON)
    icons = resources_of_type(pe, RT_ICON)
    if not checks.equal(sorted(groups), ["IDI_ICON1"], f"{program}: icon groups"):
        return None
    group = groups["IDI_ICON1"]
    _, kind, count = struct.unpack_from("<HHH", group, 0)
    checks.equal((kind, count), (1, 2), f"{program}: icon group type and image count")
    images = []
    for index in range(count):
        width, height, colours, _, _, bits, _, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * index)
        data = icons.get(icon_id, b"")
        header_size, _, bitmap_height, _, bitmap_bits = struct.unpack_from("<IiiHH", data, 0) if data else (0,) * 5
        images.append((width, height, colours, bits, data))
        what = f"{program}: icon image {width}x{height}"
        checks.equal((colours, bits), (16, 4), what + " colours and bits per pixel in the group")
        checks.equal((header_size, bitmap_height, bitmap_bits), (40, 2 * height, 4),
                     what + " bitmap header (size, height with mask, bits per pixel)")
    checks.equal(sorted((image[0], image[1]) for image in images), [(16, 16), (32, 32)], f"{program}: icon sizes")
    _, file_images = read_icon_file(icon_file)
    checks.expect([image[4] for image in images] == [image[4] for image in file_images],
                  f"{program}: the icon images are not those of {icon_file}")
    return images



class WindowsResource(TestCase):
    def test_resources_compiled(self):
        build_dir = BUILD_DIR
        editions.require_tools(WINDRES, COMPILER, package="mingw-w64")
        programs = editions.manifest(build_dir)
        self.equal(sorted(programs), sorted(editions.programs(build_dir)), "programs built")

        seen = {}
        with tempfile.TemporaryDirectory(prefix="orvana-resources-", dir=build_dir) as work_dir:
            for edition in editions.identities(build_dir):
                if edition.program not in programs:
                    continue
                entry = programs[edition.program]
                pe = pefile.PE(build_stub(entry["rc"], edition.program, work_dir))
                fixed, tables, translations = read_version(pe)
                program = edition.program

                major, minor, patch, revision = edition.file_version
                self.equal((fixed.FileVersionMS, fixed.FileVersionLS),
                             ((major << 16) | minor, (patch << 16) | revision), f"{program}: FILEVERSION")
                self.equal((fixed.ProductVersionMS, fixed.ProductVersionLS),
                             ((major << 16) | minor, (patch << 16) | revision), f"{program}: PRODUCTVERSION")
                for field, value in (("FileFlagsMask", 0x3F), ("FileFlags", 0), ("FileOS", 0x4),
                                     ("FileType", 0x1), ("FileSubtype", 0)):
                    self.equal(getattr(fixed, field), value, f"{program}: {field}")

                self.equal(sorted(tables), ["040904B0"], f"{program}: string tables")
                self.equal(tables.get("040904B0"), expected_strings(edition), f"{program}: version strings")
                self.equal(translations, [("Translation", "0x0409 0x04b0")], f"{program}: translations")
                images = check_icons(self, pe, program, entry["icon"])

                common_fixed = (fixed.FileFlagsMask, fixed.FileFlags, fixed.FileOS, fixed.FileType, fixed.FileSubtype)
                common_strings = {key: value for key, value in tables.get("040904B0", {}).items()
                                  if key not in EDITION_STRINGS}
                seen[program] = (common_fixed, common_strings, translations, images)

        # Whatever the expectations above say, the editions' resources must agree
        # in everything but their versions and names.
        if seen:
            first, reference = next(iter(seen.items()))
            for program, common in seen.items():
                self.expect(common == reference,
                              f"{program} differs from {first} in more than its versions and names")


if __name__ == "__main__":
    unittest.main()
