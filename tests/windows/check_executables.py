"""Checks the built Windows programs as Windows reads them: each .exe's
version data and icon, that it is a 64-bit GUI program with the PE hardening
flags, and that its deliverable folder and zip hold every library it and its
plugins load (but for Windows' own).

The version numbers are those editiondata.py pins and the names are written
here, as the product fixes them, not read back from the data that generated
the resources.

usage: check_executables.py SOURCE_DIR BUILD_DIR
"""

import json
import os
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "identity"))

import editiondata  # noqa: E402
from check_windows_resource import check_icons, expected_strings, read_version  # noqa: E402

import pefile  # noqa: E402

IMAGE_FILE_MACHINE_AMD64 = 0x8664
IMAGE_SUBSYSTEM_WINDOWS_GUI = 2
DLL_HIGH_ENTROPY_VA = 0x0020
DLL_DYNAMIC_BASE = 0x0040
DLL_NX_COMPAT = 0x0100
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
    (major, minor, patch, revision), version = editiondata.VERSIONS[program]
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
    shipped = {}
    for root, _dirs, files in os.walk(folder):
        for name in files:
            shipped[os.path.relpath(os.path.join(root, name), folder)] = os.path.join(root, name)
    checks.expect(os.path.join("platforms", "qwindows.dll") in shipped,
                  f"{program}: the folder has no platforms/qwindows.dll")
    libraries = {os.path.basename(name).lower() for name in shipped if name.lower().endswith(".dll")}
    for name, path in shipped.items():
        if not name.lower().endswith((".exe", ".dll")):
            continue
        for library in imports(path):
            checks.expect(library in libraries or library in SYSTEM_LIBRARIES
                          or library.startswith(("api-ms-win-", "ext-ms-")),
                          f"{program}: {name} loads {library}, which is neither shipped nor part of Windows")
    with zipfile.ZipFile(zip_path) as archive:
        in_zip = {os.path.relpath(item, program) for item in archive.namelist() if not item.endswith("/")}
    checks.equal(sorted(in_zip), sorted(shipped), f"{program}: the zip's files")
    size = sum(os.path.getsize(path) for path in shipped.values())
    print(f"{program}: folder {size / 2**20:.1f} MiB, zip {os.path.getsize(zip_path) / 2**20:.1f} MiB")


def main():
    source_dir, build_dir = sys.argv[1:3]
    checks = editiondata.Checks()
    programs = editiondata.manifest(build_dir)
    with open(os.path.join(build_dir, "deliverables", "deliverables.json"), encoding="utf-8") as file:
        deliverables = {entry["program"]: entry for entry in json.load(file)}
    checks.equal(sorted(programs), sorted(editiondata.programs(build_dir)), "programs built")
    for edition in editiondata.editions(build_dir):
        if edition.program in programs:
            check_program(checks, edition, programs[edition.program])
            entry = deliverables[edition.program]
            check_folder(checks, edition.program, entry["folder"], entry["zip"])
    checks.finish()


if __name__ == "__main__":
    main()
