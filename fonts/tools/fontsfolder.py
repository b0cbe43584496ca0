#!/usr/bin/python3
"""Writes the fontconfig file that shows the programs their fonts, and its cache.

The file shows one folder that holds only the fonts the programs draw with:
the display fonts and every file of the family each interface request
resolves to on this machine. fontconfig then reads one small cache at start
instead of listing every installed font, and the cache is built here, at
build time, so that no program start has to write it.

It does not include the system configuration either: reading its few dozen
files of rules is a large part of what a program does before its window
shows (bench/README.md has the figure).
What those rules decide for these fonts is resolved here instead and written
out: which family each interface request resolves to, and how each family is
rendered (antialiasing, hinting, subpixel order, LCD filter, embedded
bitmaps), as the system configuration gives them at its default size.

A request may name several families, as a program asks for them: the English
captions name "MS Sans Serif", then Nimbus Sans for where the first is
missing. The toolkit draws with the first named family the system has, so the
file says nothing of a request that resolves to one of its own families (the
folder holds that family's files, and a family it does not hold stays
missing, as on the system); only a request that resolves to a family it does
not name, the system's stand-in, gets an alias from its first family.

Every face of a resolved family goes in, not only the one fc-match names: a
toolkit matches styles among a family's faces by its own rules. Each face goes
in once, from one file (Nimbus Sans comes as OpenType and as Type 1, the Type
1 files twice): given two files of one face, Qt's choice between them
followed the order fontconfig happened to list them in, which changed with
nothing but the build folder's path.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

FONTS_CONF = """<?xml version="1.0"?>
<fontconfig>
  <!-- Written by the build. Point FONTCONFIG_FILE here to see the display
       fonts in one process without installing them. -->
  <cachedir>{cache}</cachedir>
  <!-- Only the fonts the programs draw with, resolved when this was built:
       listing every installed font would cost each start time and memory. -->
  <dir>{fonts}</dir>
  <!-- What the system configuration gave these fonts when this was built,
       so that a start need not read the system's rules. -->
{resolved}</fontconfig>
"""

# A family the system configuration serves with another, and a family as it
# renders it.
FAMILY_ALIAS = """  <alias binding="same">
    <family>{family}</family>
    <prefer><family>{resolved}</family></prefer>
  </alias>
"""
RENDERING = """  <match target="font">
    <test name="family"><string>{family}</string></test>
{edits}  </match>
"""
EDIT = '    <edit name="{name}" mode="assign"><{kind}>{value}</{kind}></edit>\n'

# The properties a toolkit reads from a match to render a face, and their
# fontconfig types.
RENDER_PROPERTIES = (("antialias", "bool"), ("hinting", "bool"), ("hintstyle", "int"),
                     ("autohint", "bool"), ("rgba", "int"), ("lcdfilter", "int"),
                     ("embeddedbitmap", "bool"))

# One line per file: the path, its format, then what makes it a face of its
# family. Of a face's files the Type 1 one goes in, as Qt drew the Type 1
# files with every system font in view; of two copies in one format, the last
# path: the package's own folder, which sorts after X11's.
LIST_FORMAT = "%{file}\t%{fontformat}\t%{family[0]}\t%{style[0]}\t%{weight}\t%{slant}\n"
PREFERRED_FORMAT = "Type 1"

SYSTEM_CONF_FILE = "/etc/fonts/fonts.conf"
SYSTEM_CONF_DIR = "/etc/fonts/conf.d"
SYSTEM_CONF = """<?xml version="1.0"?>
<fontconfig>
  <include ignore_missing="yes">""" + SYSTEM_CONF_FILE + """</include>
{folder}</fontconfig>
"""

# The system configuration looking at the folder only, with a cache of its own.
FOLDER_ONLY = """  <reset-dirs/>
  <dir>{fonts}</dir>
  <cachedir>{cache}</cachedir>
"""


def escapedFamily(family):
    """A family name as a fontconfig pattern reads it."""
    return family.replace("\\", "\\\\").replace("-", "\\-").replace(":", "\\:") \
        .replace(",", "\\,")


def familiesOf(request):
    """The families a request names, in order: a fontconfig family list, as
    "MS Sans Serif,Nimbus Sans"."""
    families = [family.strip() for family in request.split(",")]
    if not all(families):
        raise SystemExit(f"fontsfolder: an empty family in {request!r}")
    return families


def familyKey(family):
    """A family name as fontconfig compares it: without blanks or case."""
    return "".join(family.split()).casefold()


def fontconfig(tool, args, conf):
    env = dict(os.environ, FONTCONFIG_FILE=conf)
    return subprocess.run([tool, *args], env=env, check=True, capture_output=True,
                          text=True).stdout


def xml(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def systemConf(scratch, folder=None):
    conf = os.path.join(scratch, "fonts.conf")
    folderOnly = ""
    if folder:
        folderOnly = FOLDER_ONLY.format(fonts=xml(folder),
                                        cache=xml(os.path.join(scratch, "cache")))
    with open(conf, "w", encoding="utf-8") as handle:
        handle.write(SYSTEM_CONF.format(folder=folderOnly))
    return conf


def systemFilesOf(requests):
    """Every font file of the families the requests resolve to with the system
    fonts, and the stand-in family of each request that resolves to a family
    it does not name, by the request's first family."""
    with tempfile.TemporaryDirectory() as scratch:
        conf = systemConf(scratch)
        files = set()
        resolved = {}
        for request in requests:
            named = familiesOf(request)
            pattern = ",".join(escapedFamily(family) for family in named)
            family = fontconfig("fc-match", ["--format", "%{family[0]}", pattern], conf)
            if not family:
                raise SystemExit(f"fontsfolder: fontconfig resolves no family for {request!r}")
            if familyKey(family) not in {familyKey(name) for name in named}:
                resolved[named[0]] = family
            listed = fontconfig("fc-list",
                                ["--format", LIST_FORMAT, ":family=" + escapedFamily(family)], conf)
            faces = {}
            for line in listed.splitlines():
                path, fontFormat, *face = line.split("\t")
                faces.setdefault(tuple(face), []).append((fontFormat == PREFERRED_FORMAT, path))
            if not faces:
                raise SystemExit(f"fontsfolder: no files for the family {family!r}")
            files |= {max(choices)[1] for choices in faces.values()}
        return sorted(files), resolved


def renderingOf(folder):
    """How the system configuration renders each family of the folder: the
    fontconfig edits that give a match the same rendering properties."""
    with tempfile.TemporaryDirectory() as scratch:
        conf = systemConf(scratch, folder)
        families = sorted(set(fontconfig("fc-list", ["--format", "%{family[0]}\n"],
                                         conf).splitlines()))
        fmt = "\t".join(f"%{{{name}}}" for name, _ in RENDER_PROPERTIES)
        rendering = {}
        for family in families:
            values = fontconfig("fc-match", ["--format", fmt, escapedFamily(family)],
                                conf).split("\t")
            edits = []
            for (name, kind), value in zip(RENDER_PROPERTIES, values):
                # A property the rules leave unset, or set to "don't care",
                # stays unset here too.
                if kind == "bool":
                    value = {"True": "true", "False": "false"}.get(value)
                elif not value.lstrip("-").isdigit():
                    value = None
                if value is not None:
                    edits.append(EDIT.format(name=name, kind=kind, value=value))
            rendering[family] = "".join(edits)
        return rendering


def resolvedSection(resolved, rendering):
    aliases = "".join(FAMILY_ALIAS.format(family=xml(family), resolved=xml(to))
                      for family, to in sorted(resolved.items()))
    rules = "".join(RENDERING.format(family=xml(family), edits=edits)
                    for family, edits in sorted(rendering.items()) if edits)
    return aliases + rules


def fillFolder(folder, files):
    """The folder holds links to the files and nothing else."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    names = set()
    for path in files:
        name = os.path.basename(path)
        if name in names:
            raise SystemExit(f"fontsfolder: two fonts named {name}")
        names.add(name)
        os.symlink(os.path.abspath(path), os.path.join(folder, name))


def systemConfFiles():
    """The system configuration's files, and its folder of rules, whose time
    changes when a rule comes or goes."""
    found = [path for path in (SYSTEM_CONF_FILE, SYSTEM_CONF_DIR) if os.path.exists(path)]
    if os.path.isdir(SYSTEM_CONF_DIR):
        found += sorted(os.path.realpath(os.path.join(SYSTEM_CONF_DIR, name))
                        for name in os.listdir(SYSTEM_CONF_DIR) if name.endswith(".conf"))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--folder", required=True, help="the folder of fonts to fill")
    parser.add_argument("--fonts-conf", required=True, help="the fontconfig file to write")
    parser.add_argument("--cache-dir", required=True, help="fontconfig cache folder")
    parser.add_argument("--family", action="append", default=[],
                        help="a family the interface asks for, or a comma-separated list of "
                             "families in the order it names them, resolved with the system fonts")
    parser.add_argument("--stamp", help="a file to list the fonts in when everything is written")
    parser.add_argument("--depfile",
                        help="a make-style file naming the system fonts the result depends on")
    parser.add_argument("fonts", nargs="+", help="the display font files")
    args = parser.parse_args()

    files = [os.path.abspath(font) for font in args.fonts]
    systemFiles, resolved = systemFilesOf(args.family)
    files += systemFiles
    fillFolder(args.folder, files)
    folder = os.path.abspath(args.folder)
    resolved = resolvedSection(resolved, renderingOf(folder))

    cacheDir = os.path.abspath(args.cache_dir)
    os.makedirs(cacheDir, exist_ok=True)
    with open(args.fonts_conf, "w", encoding="utf-8") as handle:
        handle.write(FONTS_CONF.format(cache=xml(cacheDir), fonts=xml(folder), resolved=resolved))
    # Built now, into the cache folder the file names first, so that a
    # program start only reads it.
    fontconfig("fc-cache", ["--force", folder],
               os.path.abspath(args.fonts_conf))
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as handle:
            handle.write("\n".join(files) + "\n")
    if args.depfile:
        # A system font that changes (a package upgrade) makes the cache
        # stale, and a changed system rule what the file says of the fonts.
        def escaped(path):
            return path.replace("\\", "\\\\").replace(" ", "\\ ").replace("$", "$$")
        inputs = [os.path.realpath(path) for path in files] + systemConfFiles()
        with open(args.depfile, "w", encoding="utf-8") as handle:
            handle.write(escaped(os.path.abspath(args.fonts_conf)) + ": " +
                         " ".join(escaped(path) for path in inputs) + "\n")


if __name__ == "__main__":
    sys.exit(main())
