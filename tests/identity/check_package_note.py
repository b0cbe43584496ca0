"""Checks the packaging metadata note inside each Linux program.

readelf -n must show an FDO note of the packaging metadata type whose JSON
names the program's Debian package, its version, the machine's Debian
architecture and the distribution. The note's bytes are read back as well:
readelf is lenient about a description size that leaves out the ending NUL
or about padding, and a reader of a core dump finds the note only through a
note segment, which readelf -n does not show.

Usage: ORVANA_BUILD_DIR=<build dir> check_package_note.py
"""

import json
import os
import re
import struct
import subprocess
import unittest

from harness import editions
from harness.editions import BUILD_DIR
from harness.testing import TestCase

NOTE_TYPE = 0xCAFE1A7E
SHT_NOTE = 7
PT_NOTE = 4


def padded(size):
    return (size + 3) // 4 * 4


def read_elf(path):
    """The sections {name: (type, address, offset, size)} and the note
    segments [(address, size)] of a little-endian 64-bit ELF file."""
    with open(path, "rb") as file:
        content = file.read()
    if content[:4] != b"\x7fELF" or content[4] != 2 or content[5] != 1:
        raise ValueError(f"{path} is not a little-endian 64-bit ELF file")
    (phoff, shoff) = struct.unpack_from("<QQ", content, 0x20)
    (phentsize, phnum, shentsize, shnum, shstrndx) = struct.unpack_from("<HHHHH", content, 0x36)
    headers = [struct.unpack_from("<IIQQQQ", content, shoff + index * shentsize) for index in range(shnum)]
    names_offset = headers[shstrndx][4]
    sections = {}
    for name, kind, _, address, offset, size in headers:
        end = content.index(b"\0", names_offset + name)
        sections[content[names_offset + name:end].decode()] = (kind, address, offset, size)
    segments = []
    for index in range(phnum):
        kind, _, _, address, _, size = struct.unpack_from("<IIQQQQ", content, phoff + index * phentsize)
        if kind == PT_NOTE:
            segments.append((address, size))
    return content, sections, segments


def readelf_metadata(path):
    """The JSON of the packaging notes that readelf -n shows."""
    output = subprocess.run(["readelf", "-n", "--wide", path], check=True,
                            capture_output=True, text=True).stdout
    owners = re.findall(r"^\s+(\S+)\s+0x[0-9a-f]+\s+(?:FDO_PACKAGING_METADATA|Unknown note type: \(0xcafe1a7e\))",
                        output, re.MULTILINE)
    return owners, re.findall(r"Packaging Metadata: (.*)$", output, re.MULTILINE)


def debian_platform():
    architecture = subprocess.run(["dpkg", "--print-architecture"], check=True,
                                  capture_output=True, text=True).stdout.strip()
    with open("/etc/os-release", encoding="utf-8") as file:
        fields = dict(line.rstrip("\n").split("=", 1) for line in file if "=" in line)
    return architecture, fields.get("ID", "").strip('"')


def check_note_bytes(checks, program, content, sections, segments):
    if not checks.expect(".note.package" in sections, f"{program}: no .note.package section"):
        return
    kind, address, offset, size = sections[".note.package"]
    checks.equal(kind, SHT_NOTE, f"{program}: .note.package section type")
    checks.expect(any(start <= address and address + size <= start + length for start, length in segments),
                  f"{program}: .note.package is not inside a note segment")
    name_size, description_size, note_type = struct.unpack_from("<III", content, offset)
    checks.equal((name_size, note_type), (4, NOTE_TYPE), f"{program}: note name size and type")
    name = content[offset + 12:offset + 12 + padded(name_size)]
    checks.equal(name, b"FDO\0", f"{program}: note owner")
    start = offset + 12 + padded(name_size)
    description = content[start:start + padded(description_size)]
    text = description[:description_size]
    checks.expect(text.endswith(b"\0") and b"\0" not in text[:-1],
                  f"{program}: the note's size must count the JSON and exactly one ending NUL, found {text!r}")
    checks.expect(description[description_size:] == b"\0" * (len(description) - description_size),
                  f"{program}: the note's padding is not zero")
    checks.equal(size, 12 + padded(name_size) + padded(description_size),
                 f"{program}: .note.package size for one note")



class PackageNote(TestCase):
    def test_notes_in_the_programs(self):
        build_dir = BUILD_DIR
        editions.require_tools("readelf", package="binutils")
        editions.require_tools("dpkg", package="dpkg")
        programs = editions.manifest(build_dir)
        self.equal(sorted(programs), sorted(editions.programs(build_dir)), "programs built")
        architecture, os_id = debian_platform()

        for edition in editions.identities(build_dir):
            if edition.program not in programs:
                continue
            program = edition.program
            binary = programs[program]["binary"]
            if not self.expect(os.path.isfile(binary), f"{program}: {binary} has not been built"):
                continue
            owners, notes = readelf_metadata(binary)
            self.equal(owners, ["FDO"], f"{program}: packaging metadata notes that readelf -n shows")
            if notes:
                expected = {"type": "deb", "name": edition.package, "version": edition.version,
                            "architecture": architecture, "os": os_id}
                self.equal(json.loads(notes[0]), expected, f"{program}: packaging metadata")
            check_note_bytes(self, program, *read_elf(binary))


if __name__ == "__main__":
    unittest.main()
