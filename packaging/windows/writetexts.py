"""Writes the texts a Windows user gets with one program: its README and
licence, and the copyright notices and licence texts of everything else the
folder ships, with licences/README.txt saying which file each one covers.
Every text gets Windows line endings, so that any editor shows its lines.

usage: writetexts.py CONFIG.json OUTPUT_DIR

CONFIG holds
  "program":  the program's file name, without .exe
  "copies":   {path in the folder: source file}, texts copied as they are
  "entries":  [{"files": [paths in the folder], "about": text,
                "copyright": {"name": name, "path": a Debian copyright file},
                "licences": [paths in the folder]}], "copyright" optional

A Debian copyright file becomes licences/<name>.txt. Such files name the
texts of common licences by their place on a Debian system; each of those
goes into licences/ too, and the index says where.
"""

import json
import os
import re
import shutil
import sys
import textwrap

COMMON_LICENCES = "/usr/share/common-licenses"
# A name ends before a full stop or a closing quote that follows it.
REFERENCE = re.compile(re.escape(COMMON_LICENCES) + r"/([A-Za-z0-9][A-Za-z0-9.+-]*[A-Za-z0-9+])")
LICENCES = "licences"


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def write(output, relative, text):
    """Writes a text with Windows line endings; one that is not plain ASCII
    starts with a byte-order mark, by which older editors tell UTF-8."""
    path = os.path.join(output, *relative.split("/"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = text.replace("\r\n", "\n").replace("\n", "\r\n")
    encoding = "ascii" if text.isascii() else "utf-8-sig"
    with open(path, "w", encoding=encoding, newline="") as file:
        file.write(text)


def windows_path(relative):
    return relative.replace("/", "\\")


def common_licences(copyright_text):
    """{name as referenced: file name in COMMON_LICENCES} for each common
    licence the copyright text names; "GPL" is a link to the newest GPL."""
    found = {}
    for name in REFERENCE.findall(copyright_text):
        path = os.path.join(COMMON_LICENCES, name)
        if not os.path.isfile(path):
            raise SystemExit("a copyright file names %s, which this machine lacks" % path)
        found[name] = os.path.basename(os.path.realpath(path))
    return found


def index(program, entries, references):
    lines = ["The licences of %s and of everything that comes with it" % program, "",
             "Each entry below names files of this folder, says what they are, and names",
             "the files that hold their copyright notices and licence texts.", ""]
    for entry in entries:
        lines.append(", ".join(windows_path(name) for name in entry["files"]))
        lines.extend(textwrap.wrap(entry["about"], width=76, break_on_hyphens=False,
                                   initial_indent="    ", subsequent_indent="    "))
        lines.append("    Licences: " + ", ".join(windows_path(name) for name in entry["licences"]))
        lines.append("")
    if references:
        lines.extend(textwrap.wrap(
            "Debian's copyright files name the texts of common licences by where a Debian "
            "system keeps them; here they are in this folder:", width=78))
        for name, real in sorted(references.items()):
            lines.append("    %s/%s is %s\\%s.txt" % (COMMON_LICENCES, name, LICENCES, real))
    return "\n".join(lines) + "\n"


def main():
    config_path, output = sys.argv[1:3]
    with open(config_path, encoding="utf-8") as file:
        config = json.load(file)

    # Whatever an earlier run wrote and this one would not must not ship.
    shutil.rmtree(output, ignore_errors=True)
    written = set()
    for relative, source in config["copies"].items():
        write(output, relative, read(source))
        written.add(relative)

    references = {}
    entries = []
    for entry in config["entries"]:
        licences = []
        if "copyright" in entry:
            relative = "%s/%s.txt" % (LICENCES, entry["copyright"]["name"])
            text = read(entry["copyright"]["path"])
            write(output, relative, text)
            written.add(relative)
            licences.append(relative)
            references.update(common_licences(text))
        licences.extend(entry.get("licences", []))
        entries.append(dict(entry, licences=licences))
    for real in sorted(set(references.values())):
        relative = "%s/%s.txt" % (LICENCES, real)
        write(output, relative, read(os.path.join(COMMON_LICENCES, real)))
        written.add(relative)

    missing = [name for entry in entries for name in entry["licences"] if name not in written]
    if missing:
        raise SystemExit("entries name licence files that are not written: " + ", ".join(missing))
    write(output, LICENCES + "/README.txt", index(config["program"], entries, references))


if __name__ == "__main__":
    main()
