"""Checks the built Windows programs as Windows reads them: each .exe's
version data and icon, that it is a 64-bit GUI program with the PE hardening
flags, and that its deliverable folder and zip hold every library it and its
plugins load (but for Windows' own), a README, and the licence texts of
everything they ship. Each installer has the program's icon and a manifest
for high resolutions and the current common controls. No shipped byte, in
the folder, the zip or inside the installer, names a folder of the machine
that built it.

The version numbers are those tests/harness/editions.py pins and the names are written
here, as the product fixes them, not read back from the data that generated
the resources.

usage: ORVANA_BUILD_DIR=<build dir> check_executables.py
"""

import json
import os
import subprocess
import unittest
import tempfile
import zipfile

import pefile

import shipped
from harness import editions
from harness.editions import BUILD_DIR, SOURCE_DIR
from harness.testing import TestCase
from identity.check_windows_resource import (RT_ICON, check_icons, expected_strings,
                                             read_icon_file, read_version, resources_of_type)

IMAGE_FILE_MACHINE_AMD64 = 0x8664
IMAGE_SUBSYSTEM_WINDOWS_GUI = 2
DLL_HIGH_ENTROPY_VA = 0x0020
DLL_DYNAMIC_BASE = 0x0040
DLL_NX_COMPAT = 0x0100
RT_MANIFEST = 24
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
# Libraries every Windows 10 has; anything else must be shipped.
SYSTEM_LIBRARIES = {
    "advapi32.dll", "authz.dll", "comctl32.dll", "comdlg32.dll", "d2d1.dll", "d3d11.dll",
    "d3d9.dll", "dwmapi.dll", "dwrite.dll", "dxgi.dll", "gdi32.dll", "imm32.dll",
    "kernel32.dll", "mpr.dll", "msvcrt.dll", "netapi32.dll", "ntdll.dll", "ole32.dll",
    "oleaut32.dll", "setupapi.dll", "shell32.dll", "shlwapi.dll", "user32.dll",
    "userenv.dll", "uxtheme.dll", "version.dll", "winmm.dll", "ws2_32.dll", "wtsapi32.dll",
    "shcore.dll", "crypt32.dll", "bcrypt.dll", "winspool.drv", "opengl32.dll", "cfgmgr32.dll",
}


def imports(path):
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"]])
    found = {}
    for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
        found[entry.dll.decode().lower()] = [item.name.decode() for item in entry.imports if item.name]
    return found


def check_program(checks, edition, entry):
    program = edition.program
    (major, minor, patch, revision), version = editions.VERSIONS[program]
    pe = pefile.PE(entry["binary"])
    checks.equal(pe.FILE_HEADER.Machine, IMAGE_FILE_MACHINE_AMD64, f"{program}: machine")
    checks.equal(pe.OPTIONAL_HEADER.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI,
                 f"{program}: subsystem (a console program would open a console window)")
    flags = pe.OPTIONAL_HEADER.DllCharacteristics
    for flag, name in ((DLL_DYNAMIC_BASE, "dynamic base"), (DLL_HIGH_ENTROPY_VA, "high-entropy addresses"),
                       (DLL_NX_COMPAT, "data execution prevention")):
        checks.expect(flags & flag, f"{program}: no {name} flag")

    fixed, tables, translations = read_version(pe)
    checks.equal((fixed.FileVersionMS, fixed.FileVersionLS),
                 ((major << 16) | minor, (patch << 16) | revision), f"{program}: FILEVERSION")
    checks.equal((fixed.ProductVersionMS, fixed.ProductVersionLS),
                 ((major << 16) | minor, (patch << 16) | revision), f"{program}: PRODUCTVERSION")
    for field, value in (("FileFlags", 0), ("FileOS", 0x4), ("FileType", 0x1)):
        checks.equal(getattr(fixed, field), value, f"{program}: {field}")
    checks.equal(sorted(tables), ["040904B0"], f"{program}: string tables")
    strings = tables.get("040904B0", {})
    want = expected_strings(edition)
    want.update({"FileVersion": version, "ProductVersion": version, "InternalName": program,
                 "OriginalFilename": program + ".exe", "ProductName": "Orvana",
                 "FileDescription": 'Proof of concept of "Orvana"'})
    checks.equal(strings, want, f"{program}: version strings")
    checks.equal(translations, [("Translation", "0x0409 0x04b0")], f"{program}: translations")
    check_icons(checks, pe, program, entry["icon"])

    # The program calls the stack protector's check, from the library it ships.
    program_imports = imports(entry["binary"])
    checks.expect("__stack_chk_fail" in program_imports.get("libssp-0.dll", []),
                  f"{program}: no stack-protector check imported from libssp-0.dll")


def check_folder(checks, program, folder, zip_path):
    files = shipped.shipped_files(folder)
    checks.expect("platforms/qwindows.dll" in files,
                  f"{program}: the folder has no platforms/qwindows.dll")
    libraries = {os.path.basename(name).lower() for name in files if name.lower().endswith(".dll")}
    for name, path in files.items():
        if not name.lower().endswith((".exe", ".dll")):
            continue
        for library in imports(path):
            checks.expect(library in libraries or library in SYSTEM_LIBRARIES
                          or library.startswith(("api-ms-win-", "ext-ms-")),
                          f"{program}: {name} loads {library}, which is neither shipped nor part of Windows")
    with zipfile.ZipFile(zip_path) as archive:
        in_zip = {os.path.relpath(item, program) for item in archive.namelist() if not item.endswith("/")}
    checks.equal(sorted(in_zip), sorted(files), f"{program}: the zip's files")
    checks.expect("README.txt" in files, f"{program}: the folder has no README.txt")
    checks.expect("orvana-text.exe" in files, f"{program}: the folder has no orvana-text.exe")
    for problem in shipped.licence_problems(folder, program):
        checks.expect(False, f"{program}: {problem}")
    size = sum(os.path.getsize(path) for path in files.values())
    print(f"{program}: folder {size / 2**20:.1f} MiB, zip {os.path.getsize(zip_path) / 2**20:.1f} MiB")


def check_no_build_paths(checks, program, folder, zip_path, installer, searched):
    """Every file of the folder, every member of the zip, the installer and
    every file packed inside it, searched for the builder's folders."""
    def scan(what, data):
        hits = shipped.path_hits(data, searched)
        checks.expect(not hits, f"{program}: {what} names {', '.join(hits)}")

    scanned = 0
    for name, path in shipped.shipped_files(folder).items():
        with open(path, "rb") as file:
            scan(name, file.read())
        scanned += 1
    with zipfile.ZipFile(zip_path) as archive:
        for item in archive.namelist():
            scan(f"{os.path.basename(zip_path)}:{item}", archive.read(item))
            scanned += 1
    with open(installer, "rb") as file:
        scan(os.path.basename(installer), file.read())
    with tempfile.TemporaryDirectory() as unpacked:
        result = subprocess.run(["7z", "x", "-y", "-o" + unpacked, installer], capture_output=True, text=True)
        checks.expect(result.returncode == 0, f"{program}: 7z could not unpack the installer: {result.stderr}")
        inside = shipped.shipped_files(unpacked)
        checks.expect(f"{program}.exe" in inside and "uninstall.exe" in inside,
                      f"{program}: the unpacked installer lacks the program or the uninstaller")
        for name, path in inside.items():
            with open(path, "rb") as file:
                scan(f"{os.path.basename(installer)}:{name}", file.read())
        scanned += 1 + len(inside)
    print(f"{program}: {scanned} shipped files searched for {len(searched)} forms of the build paths")


def check_installer(checks, program, installer, icon_file):
    """The installer shows the program's icon and asks Windows for sharp
    text at any scaling, the current common controls, and Windows 10."""
    pe = pefile.PE(installer)
    _, file_images = read_icon_file(icon_file)
    icons = set(resources_of_type(pe, RT_ICON).values())
    checks.expect(file_images and all(image[4] in icons for image in file_images),
                  f"{program}: the installer's icon is not the program's")
    manifests = list(resources_of_type(pe, RT_MANIFEST).values())
    manifest = manifests[0].decode("utf-8", "replace") if manifests else ""
    for part, what in (('<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true</dpiAware>',
                        "DPI awareness"),
                       ('name="Microsoft.Windows.Common-Controls" version="6.0.0.0"', "common controls 6"),
                       (f'<supportedOS Id="{WINDOWS_10}"/>', "Windows 10 as a supported system")):
        checks.expect(part in manifest, f"{program}: the installer's manifest lacks {what}")



class Executables(TestCase):
    def test_deliverables(self):
        source_dir = SOURCE_DIR
        build_dir = BUILD_DIR
        programs = editions.manifest(build_dir)
        with open(os.path.join(build_dir, "deliverables", "deliverables.json"), encoding="utf-8") as file:
            deliverables = {entry["program"]: entry for entry in json.load(file)}
        self.equal(sorted(programs), sorted(editions.programs(build_dir)), "programs built")
        searched = shipped.needles(shipped.build_paths(source_dir, build_dir))
        for edition in editions.identities(build_dir):
            if edition.program in programs:
                check_program(self, edition, programs[edition.program])
                entry = deliverables[edition.program]
                check_folder(self, edition.program, entry["folder"], entry["zip"])
                check_no_build_paths(self, edition.program, entry["folder"], entry["zip"],
                                     entry["installer"], searched)
                check_installer(self, edition.program, entry["installer"], programs[edition.program]["icon"])


if __name__ == "__main__":
    unittest.main()
