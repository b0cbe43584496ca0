"""Writes the texts a Windows user gets with one program: its README and
licence, and the copyright notices and licence texts of everything else the
folder ships, with licences/README.txt saying which file each one covers.
Every text gets Windows line endings, so that any editor shows its lines.

usage: write_texts.py OUTPUT_DIR --program P --display-name N --version V
           --family F --product P --qt-version V --readme README.txt
           --qt-files FILE... --runtime DLL... --commands EXE...

The licence texts come from the Debian packages the folder was built from:
Qt for Windows is built from the source of the host's qt6-base-dev, and each
MinGW runtime library from the package that installed it. A Debian copyright
file becomes licences/<source package>.txt. Such files name the texts of
common licences by their place on a Debian system; each of those goes into
licences/ too, and the index says where.
"""

import os
import re
import argparse
import shutil
import subprocess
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


ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# What each library of the MinGW runtime is, by the Debian source package it
# comes from. A library from a package not named here stops the build: its
# licence has to be looked at and described first.
RUNTIME_ABOUT = {
    "gcc-mingw-w64": "The runtime libraries of GCC for MinGW-w64 (the C++ standard library, the "
    "compiler's support library and the stack protector's library), under the GNU General Public "
    "License version 3 with the GCC Runtime Library Exception, which lets them come with a program "
    "under any licence. gcc-mingw-w64.txt holds both texts.",
    "mingw-w64": "The POSIX threads library of MinGW-w64 (winpthreads), under the permissive "
    "licences that mingw-w64.txt quotes for it. The program and the libraries here also hold "
    "MinGW-w64's start-up code, which the same file covers.",
}


def dpkg_query(*args):
    result = subprocess.run(["dpkg-query", *args], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("dpkg-query %s failed: %s" % (" ".join(args), result.stderr.strip()))
    return result.stdout.strip()


def debian_source(package):
    """The source package a Debian package was built from, and its version."""
    source, version = dpkg_query("-W", "-f=${source:Package}\n${Version}", package).split("\n")
    return source, version


def entries_of(args):
    """The licence index's entries: files, what they are, a Debian copyright
    file and further licence files."""
    qt_package, qt_version = debian_source("qt6-base-dev")
    upstream = re.match(r"^(?:[0-9]+:)?([0-9.]+)", qt_version)
    if not upstream or upstream[1] != args.qt_version:
        sys.exit(f"Qt for Windows is {args.qt_version}, but the host's qt6-base-dev, whose "
                 f"source it is said to be built from, is {qt_version}")
    with open(os.path.join(ROOT, "packaging", "windows", "qt-source.txt.in"), encoding="utf-8") as file:
        qt_source = file.read()
    for name, value in (("QT_VERSION", args.qt_version), ("PACKAGE", qt_package),
                        ("VERSION", qt_version), ("PRODUCT", args.product)):
        qt_source = qt_source.replace(f"@{name}@", value)

    entries = [
        {"files": [args.program + ".exe"], "licences": ["LICENSE.txt"],
         "about": f"{args.display_name} {args.version} itself, under the MIT licence."},
        {"files": args.commands, "licences": ["LICENSE.txt"],
         "about": f"The commands of {args.product} that come with the program (orvana-text "
         "reads and types display-font text), under the MIT licence."},
        {"files": args.qt_files,
         "copyright": {"name": qt_package, "path": "/usr/share/doc/qt6-base-dev/copyright"},
         "licences": ["licences/LGPL-3.txt", "licences/GPL-3.txt", "licences/Qt-source.txt"],
         "about": f"Qt {args.qt_version}: its Core, Gui and Widgets libraries, the Windows platform "
         "plugin and the Windows style, under the GNU Lesser General Public License version 3, "
         "which builds on the GNU General Public License version 3. "
         f"{qt_package}.txt is Debian's record of who holds the copyright in each part of Qt's "
         "source, and under which licence. Qt-source.txt says where that source is."},
    ]
    runtime = {}
    for library in args.runtime:
        owner = re.match(r"^([^:, ]+)(:[^:, ]+)?: ", dpkg_query("-S", library))
        if not owner:
            sys.exit(f"No Debian package owns {library}, so its licence is not known")
        source, _ = debian_source(owner[1])
        if source not in RUNTIME_ABOUT:
            sys.exit(f"{library} comes from Debian's {source}, whose licence the Windows folder "
                     "does not describe yet (packaging/windows/write_texts.py)")
        files, _ = runtime.get(source, ([], None))
        files.append(os.path.basename(library))
        runtime[source] = (files, f"/usr/share/doc/{owner[1]}/copyright")
    for source, (files, copyright_path) in runtime.items():
        entries.append({"files": files, "copyright": {"name": source, "path": copyright_path},
                        "about": RUNTIME_ABOUT[source]})
    font = [f"font/{args.family}-Regular.ttf", f"font/{args.family}-Bold.ttf"]
    entries.append({"files": font, "licences": ["font/OFL.txt"],
                    "about": f"The display font {args.family}, made from Noto Sans, under the "
                    "SIL Open Font License 1.1."})
    return entries, qt_source


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("output")
    for option in ("program", "display-name", "version", "family", "product", "qt-version", "readme"):
        parser.add_argument("--" + option, required=True)
    parser.add_argument("--qt-files", nargs="+", required=True)
    parser.add_argument("--runtime", nargs="+", required=True)
    parser.add_argument("--commands", nargs="+", required=True)
    args = parser.parse_args()
    output = args.output
    entries_in, qt_source = entries_of(args)

    # Whatever an earlier run wrote and this one would not must not ship.
    shutil.rmtree(output, ignore_errors=True)
    copies = {"README.txt": read(args.readme), "LICENSE.txt": read(os.path.join(ROOT, "LICENSE")),
              "font/OFL.txt": read(os.path.join(ROOT, "fonts", "OFL.txt")),
              LICENCES + "/Qt-source.txt": qt_source}
    written = set()
    for relative, text in copies.items():
        write(output, relative, text)
        written.add(relative)

    references = {}
    entries = []
    for entry in entries_in:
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
    write(output, LICENCES + "/README.txt", index(args.program, entries, references))


if __name__ == "__main__":
    main()
