"""What every Windows folder must carry besides the program, checked alike
on the built folder, the zip and an installed copy: a licence beside each
library, and no trace of the machine that built it."""

import os
import re

INDEX = os.path.join("licences", "README.txt")

# Files whose licence texts must hold a phrase of the licence they are
# under: a file listed under the wrong text fails as a missing one does.
LICENCE_PHRASES = {
    "Qt6Core.dll": "GNU LESSER GENERAL PUBLIC LICENSE",
    "Qt6Gui.dll": "GNU LESSER GENERAL PUBLIC LICENSE",
    "Qt6Widgets.dll": "GNU LESSER GENERAL PUBLIC LICENSE",
    "qwindows.dll": "GNU LESSER GENERAL PUBLIC LICENSE",
    "libstdc++-6.dll": "GCC RUNTIME LIBRARY EXCEPTION",
    "libgcc_s_seh-1.dll": "GCC RUNTIME LIBRARY EXCEPTION",
    "libssp-0.dll": "GCC RUNTIME LIBRARY EXCEPTION",
    "libwinpthread-1.dll": "winpthreads",
}
PROGRAM_PHRASE = "Permission is hereby granted"
FONT_PHRASE = "SIL OPEN FONT LICENSE"
BUNDLED = (".exe", ".dll", ".ttf")


def shipped_files(folder):
    """{path relative to the folder, with forward slashes: full path}"""
    found = {}
    for root, _dirs, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            found[os.path.relpath(path, folder).replace(os.sep, "/")] = path
    return found


def read_text(path):
    with open(path, encoding="utf-8-sig", errors="replace") as file:
        return file.read()


def read_index(folder):
    """[(files, licence files)] of the folder's licence index: each entry
    starts with a line of its files and ends with its "Licences:" line."""
    entries = []
    for block in re.split(r"\r?\n\s*\r?\n", read_text(os.path.join(folder, INDEX))):
        lines = block.splitlines()
        licences = [line for line in lines if line.startswith("    Licences: ")]
        if not lines or not licences:
            continue
        files = [name.strip().replace("\\", "/") for name in lines[0].split(",")]
        named = [name.strip().replace("\\", "/")
                 for name in licences[0].removeprefix("    Licences: ").split(",")]
        entries.append((files, named))
    return entries


def licence_problems(folder, program, exempt=()):
    """What is wrong with the licences of a program folder, as sentences;
    none when every bundled file but the exempt ones has its licence texts
    beside it."""
    files = shipped_files(folder)
    if INDEX.replace(os.sep, "/") not in files:
        return ["%s has no %s" % (folder, INDEX)]
    problems = []
    covered = {}
    for entry_files, licences in read_index(folder):
        missing = [name for name in licences if name not in files or os.path.getsize(files[name]) == 0]
        problems.extend("%s is named in the index but is missing or empty" % name for name in missing)
        text = "\n".join(read_text(files[name]) for name in licences if name in files)
        for name in entry_files:
            covered[name] = text
    for name in sorted(files):
        if not name.lower().endswith(BUNDLED) or name in exempt:
            continue
        if name not in covered:
            problems.append("%s ships without a licence: the index does not name it" % name)
            continue
        base = os.path.basename(name)
        phrase = (PROGRAM_PHRASE if base == program + ".exe" else
                  FONT_PHRASE if base.lower().endswith(".ttf") else LICENCE_PHRASES.get(base))
        if phrase and phrase not in covered[name]:
            problems.append("the licences named for %s do not hold %r" % (name, phrase))
    return problems


def build_paths(source, build):
    """The folders of the machine that built the programs, which no shipped
    file may name: the tree, the build folder, the cache that holds Qt for
    Windows, and the builder's home."""
    paths = {os.path.realpath(source), os.path.realpath(build)}
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as file:
        for line in file:
            if line.startswith("CMAKE_PREFIX_PATH:"):
                for prefix in line.split("=", 1)[1].strip().split(";"):
                    # Qt for Windows lies in <cache>/<key>/qt.
                    paths.add(os.path.dirname(os.path.dirname(os.path.realpath(prefix))))
    home = os.path.expanduser("~")
    if home not in ("", "/"):
        paths.add(os.path.realpath(home))
    return sorted(paths)


def needles(paths):
    """Each path as a program might hold it: UTF-8 or UTF-16, with forward
    or backward slashes."""
    found = []
    for path in paths:
        for text in {path, path.replace("/", "\\")}:
            found.append((path, text.encode("utf-8")))
            found.append((path, text.encode("utf-16-le")))
    return found


def path_hits(data, searched):
    """The build paths whose bytes occur in the data."""
    return sorted({path for path, needle in searched if needle in data})
