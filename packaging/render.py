"""Writes the files that carry a program's identity, from the edition's and
the product's data: the generated main, the desktop entry, the AppStream
metainfo, the manual page, the Windows resource script, the Debian copyright
file and change log, and for the Windows build the README and the
installer's texts; also the fonts package's copyright file and change log,
and editions/maker.h with the maker's details. Each value is escaped for the
format it goes into here, and nowhere else. A file is written only when its
content changes, so that configuring again rebuilds nothing.

usage: render.py edition DATA.json OUTPUT_DIR --icon ICO [--package-note] [--windows]
       render.py launchers DATA.json OUTPUT_DIR --texts TEXTS.json
       render.py fonts OUTPUT_DIR --version V
       render.py maker OUTPUT.h
       render.py command NAME PAGE.in OUTPUT_DIR --version V --editions EDITIONS.json
                 [--package-note]

The edition command prints the program's version as it is shown, "1.01.0005"
for the file version 1.1.0.5, which the build names packages and files by.
The launchers command writes the desktop entry and the AppStream metainfo.
Beside English they name the program in the edition's languages
(languageCodes), in the words of TEXTS.json, which the build's launchertexts
tool (packaging/launchertexts.cpp) reads from the program's own captions; so
it runs at build time, once that tool is built. The command command writes a
command-line tool's manual page (from its own template), its package's
copyright file and change log, and the source of its packaging note (empty
without --package-note). The templates are the *.in files of packaging/ and
packaging/windows/, app/main.cpp.in and editions/maker.h.in; @NAME@ in a
template is the value
NAME, and a name the template does not get stops the script. Standard
library only.
"""

import argparse
import datetime
import email.utils
import json
import platform
import re
import subprocess
import sys
from pathlib import Path

PACKAGING = Path(__file__).resolve().parent
ROOT = PACKAGING.parent


def read_json(path):
    with open(path, encoding="utf-8") as file:
        return json.load(file)


def write(path, content):
    path = Path(path)
    data = content if isinstance(content, bytes) else content.encode("utf-8")
    if path.exists() and path.read_bytes() == data:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def fill(template, values):
    """The template with each @NAME@ replaced by values[NAME]."""
    text = Path(template).read_text(encoding="utf-8")
    return re.sub(r"@([A-Z_]+)@", lambda match: values[match[1]], text)


def write_gzip(path, text):
    """Compressed as Debian wants documentation: best compression, and no
    name or time in the header, so the same text gives the same bytes."""
    write(path, subprocess.run(["gzip", "-9", "-n", "-c"], input=text.encode("utf-8"),
                               stdout=subprocess.PIPE, check=True).stdout)


def quoted(value):
    """A double-quoted string, the same in C++ and in JSON."""
    for plain, escaped in (("\\", "\\\\"), ('"', '\\"'), ("\n", "\\n"), ("\r", "\\r"), ("\t", "\\t")):
        value = value.replace(plain, escaped)
    return f'"{value}"'


def desktop(value):
    return value.replace("\\", "\\\\").replace("\n", "\\n")


def xml(value):
    return (value.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;"))


def man(value):
    """A backslash starts an escape, a plain hyphen may be set as a
    typographic one, and a line starting with a dot or a quote is a request."""
    value = value.replace("\\", "\\e").replace("-", "\\-")
    return re.sub(r"(^|\n)([.'])", r"\1\\&\2", value)


def rc(value):
    return value.replace("\\", "\\\\").replace('"', '""')


def nsis(value):
    return value.replace("$", "$$").replace('"', '$\\"').replace("\n", "$\\n")


def prose_list(items):
    """"a, b, c" as "a, b and c"."""
    return re.sub(r", ([^,]*)$", r" and \1", ", ".join(items))


def paragraphs(text):
    """The paragraphs of a text, each on one line."""
    return [" ".join(part.split("\n")) for part in re.split(r"\n[ \t]*\n+", text.strip())]


def rfc2822(iso_date):
    """A year-month-day date as mail headers and Debian change logs write it."""
    day = datetime.datetime.strptime(iso_date, "%Y-%m-%d").replace(tzinfo=datetime.timezone.utc)
    return email.utils.format_datetime(day)


def field_body(text):
    """A multi-line text as the body of a Debian copyright field: each line
    indented by one space, an empty line written as a lone dot."""
    text = re.sub(r"[ \t]+\n", "\n", text.rstrip("\n"))
    return "\n".join(" " + (line or ".") for line in text.split("\n"))


def code_licence():
    """The copyright holder and the Expat licence text of LICENSE."""
    licence = (ROOT / "LICENSE").read_text(encoding="utf-8")
    holder = re.search(r"Copyright \(c\) ([^\n]+)\n", licence)
    text = re.search(r"Permission is hereby granted.*$", licence, re.S)
    if not holder or not text:
        sys.exit(f"{ROOT / 'LICENSE'} does not hold the expected MIT licence text")
    return holder[1], text[0]


def debian_documents(output, product, package, version, what, holders, licence_name, licence):
    """The copyright file and the change log of a package's documentation."""
    maker = product["maker"]
    values = {
        "PACKAGE": package, "VERSION": version, "WHAT": what,
        "MAINTAINER": f"{maker['name']} <{maker['email']}>",
        "DATE": rfc2822(product["releaseDate"]), "PRODUCT": product["product"],
        "COPYRIGHT": "\n           ".join(holders), "LICENCE_NAME": licence_name,
        "LICENCE_TEXT": field_body(licence),
    }
    write(output / "copyright", fill(PACKAGING / "copyright.in", values))
    changelog = fill(PACKAGING / "changelog.in", values)
    write(output / "changelog", changelog)
    write_gzip(output / "changelog.gz", changelog)


def shown_version(file_version):
    """Major, minor in two digits, revision in four: "1.1.0.5" is "1.01.0005"."""
    parts = file_version.split(".")
    if len(parts) != 4 or not all(part.isdigit() for part in parts):
        sys.exit(f"A file version has four numbers, not {file_version!r}")
    return f"{parts[0]}.{parts[1]:0>2}.{parts[3]:0>4}"


def description_text(data):
    return fill(PACKAGING / "description.txt.in", {
        "EDITION_NAME": data["name"], "LANGUAGES": prose_list(data["languages"].split(", "))})


def translated(texts, key, codes, line):
    """The lines of a text in each of the edition's languages, where the
    program's captions say it (texts, from launchertexts); none where they
    do not, and the English text stands for every language."""
    if key not in texts:
        return ""
    return "".join(line(code, texts[key]) for code in codes)


def display_name_of(data, product):
    """The name a launcher or an installer shows: "Orvana (Hindi)"."""
    return f"{product['product']} ({data['title']})"


def launcher_files(args, product):
    """The desktop entry and the AppStream metainfo, which name the program
    in English and, from its own captions, in the edition's languages."""
    data = read_json(args.data)
    texts = read_json(args.texts)
    maker = product["maker"]
    output = Path(args.output)
    program, version = data["program"], shown_version(data["fileVersion"])
    display_name = display_name_of(data, product)
    summary = data["summary"]
    codes = data["languageCodes"]
    # The Gujarati script's only language is Gujarati: name it once.
    keywords = list(dict.fromkeys([data["name"], *data["languages"].split(", ")]))

    def desktop_key(key):
        return lambda code, text: f"{key}[{code}]={desktop(text)}\n"

    def xml_element(element):
        return lambda code, text: f'  <{element} xml:lang="{xml(code)}">{xml(text)}</{element}>\n'

    write(output / f"{data['appId']}.desktop", fill(PACKAGING / "program.desktop.in", {
        "NAME": desktop(display_name), "SUMMARY": desktop(summary), "PROGRAM": program,
        "NAMES": translated(texts, "name", codes, desktop_key("Name")),
        "SUMMARIES": translated(texts, "summary", codes, desktop_key("Comment")),
        "APP_ID": data["appId"], "KEYWORDS": "".join(desktop(word) + ";" for word in keywords)}))
    write(output / f"{data['appId']}.metainfo.xml", fill(PACKAGING / "program.metainfo.xml.in", {
        "APP_ID": xml(data["appId"]), "PROGRAM": xml(program), "NAME": xml(display_name),
        "NAMES": translated(texts, "name", codes, xml_element("name")),
        "SUMMARY": xml(summary), "SUMMARIES": translated(texts, "summary", codes, xml_element("summary")),
        "DEVELOPER": xml(maker["name"]), "CONTACT": xml(maker["email"]),
        "VERSION": xml(version), "RELEASE_DATE": product["releaseDate"],
        "DESCRIPTION": "\n".join(f"    <p>{xml(text)}</p>" for text in paragraphs(description_text(data)))}))


def package_note(package, version):
    """The source of the packaging note of a program in the Debian package:
    the architecture and distribution the packages are built for."""
    architecture = subprocess.run(["dpkg", "--print-architecture"], stdout=subprocess.PIPE,
                                  text=True, check=True).stdout.strip()
    metadata = json.dumps({"type": "deb", "name": package, "version": version,
                           "architecture": architecture,
                           "os": platform.freedesktop_os_release()["ID"]},
                          separators=(",", ":"), ensure_ascii=False)
    return fill(PACKAGING / "packagenote.cpp.in", {"METADATA": quoted(metadata)})


def edition_files(args, product):
    data = read_json(args.data)
    maker = product["maker"]
    output = Path(args.output)
    program, version = data["program"], shown_version(data["fileVersion"])
    display_name = display_name_of(data, product)
    summary = data["summary"]
    description = description_text(data)
    write(output / "description.txt", description)
    texts = paragraphs(description)

    note = package_note(data["package"], version) if args.package_note else ""
    write(output / "main.cpp", fill(ROOT / "app" / "main.cpp.in", {
        "PROGRAM": program, "EDITION_NAME": data["name"], "EDITION": data["edition"],
        "PROGRAM_LITERAL": quoted(program), "VERSION_LITERAL": quoted(version),
        "APP_ID_LITERAL": quoted(data["appId"]), "DISPLAY_NAME_LITERAL": quoted(display_name),
        "SUMMARY_LITERAL": quoted(summary), "PACKAGE_NOTE": note}))

    # The manual page's name line is the summary, starting in lower case.
    page = fill(PACKAGING / "program.1.in", {
        "TITLE": man(program.upper()), "PROGRAM": man(program), "VERSION": man(version),
        "RELEASE_DATE": product["releaseDate"], "SUMMARY": man(summary[:1].lower() + summary[1:]),
        "MAKER": man(f"{maker['name']} <{maker['email']}>"),
        "DESCRIPTION": "\n.PP\n".join(man(text) for text in texts)})
    write(output / f"{program}.1", page)
    write_gzip(output / f"{program}.1.gz", page)

    copyright = f"{maker['name']}, {maker['address']}"
    write(output / f"{program}.rc", fill(PACKAGING / "program.rc.in", {
        "PROGRAM": rc(program), "ICON": rc(args.icon), "FILE_VERSION": data["fileVersion"].replace(".", ","),
        "COMMENTS": rc(product["versionComments"]), "COMPANY": rc(maker["organisation"]),
        "FILE_DESCRIPTION": rc(f"Proof of concept of \"{product['product']}\""),
        "VERSION": rc(version), "COPYRIGHT": rc(copyright),
        "TRADEMARKS": rc(product["versionTrademarks"]), "PRODUCT": rc(product["product"])}))

    holder, licence = code_licence()
    debian_documents(output / "doc", product, data["package"], version,
                     f"the {data['name']} edition", [holder], "Expat", licence)

    if args.windows:
        family = data["font"]["family"]
        write(output / "README.txt", fill(PACKAGING / "windows" / "README.txt.in", {
            "DISPLAY_NAME": display_name, "VERSION": version, "SUMMARY": summary,
            "PROGRAM": program, "PRODUCT": product["product"],
            "FONT_REGULAR": f"{family}-Regular.ttf", "FONT_BOLD": f"{family}-Bold.ttf",
            "FONT_FAMILY": family}))
        write(output / "installer.nsh", fill(PACKAGING / "windows" / "installer.nsh.in", {
            "PROGRAM": nsis(program), "DISPLAY_NAME": nsis(display_name),
            "APP_ID": nsis(data["appId"]), "FILE_VERSION": nsis(data["fileVersion"]),
            "VERSION": nsis(version), "COMPANY": nsis(maker["organisation"]),
            "COPYRIGHT": nsis(copyright), "PRODUCT": nsis(product["product"]),
            "FONT_FAMILY": nsis(family), "SUMMARY": nsis(summary)}))
    print(version)


def fonts_files(args, product):
    """The fonts package's documents; its copyright file names the holders
    of the font sources, as the licence file lists them, and the licence."""
    ofl_path = ROOT / "fonts" / "OFL.txt"
    ofl = ofl_path.read_text(encoding="utf-8")
    start = ofl.find("SIL OPEN FONT LICENSE")
    if start < 0:
        sys.exit(f"{ofl_path} does not hold the SIL Open Font License")
    holders = list(dict.fromkeys(re.findall(r"Copyright ([^\n]+)", ofl[:start])))
    holders.append(code_licence()[0])
    debian_documents(Path(args.output), product, "fonts-orvana", args.version,
                     "the display fonts", holders, "OFL-1.1", ofl[start:])


def command_files(args, product):
    """A command-line tool's manual page, filled from its template with the
    release, the maker and the display fonts of the editions (the build's
    list), and its package's copyright file and change log."""
    families = json.loads(Path(args.editions).read_text(encoding="utf-8"))
    scripts = [edition["edition"] for edition in families]
    fonts = [edition["font"]["family"] for edition in families]
    names = [edition["name"] for edition in families]
    maker = product["maker"]
    page = fill(args.page, {
        "VERSION": man(args.version), "RELEASE_DATE": product["releaseDate"],
        "MAKER": man(f"{maker['name']} <{maker['email']}>"),
        "FAMILIES": man(prose_list(fonts)), "SCRIPTS": man(prose_list(names)),
        "SCRIPT_LIST": man(", ".join(f"{script} ({font})" for script, font in zip(scripts, fonts))),
        "FAMILY_LIST": man(", ".join(fonts))})
    output = Path(args.output)
    write(output / f"{args.name}.1", page)
    write_gzip(output / f"{args.name}.1.gz", page)
    holder, licence = code_licence()
    debian_documents(output / "doc", product, args.name, args.version,
                     f"the {args.name} command", [holder], "Expat", licence)
    write(output / "packagenote.cpp", package_note(args.name, args.version)
          if args.package_note else "")


def maker_header(args, product):
    """The maker's details that the "How to get it?" window shows."""
    maker = product["maker"]
    write(args.output, fill(ROOT / "editions" / "maker.h.in", {
        "POSTAL_LINE": quoted(f"{maker['name']}, {maker['department']}, "
                              f"{maker['organisation']}, {maker['address']}"),
        "TELEPHONE": quoted(maker["telephone"]), "FAX": quoted(maker["fax"]),
        "EMAIL_LINE": quoted(f"{maker['email']}          {maker['emailAlt']}"),
        "NOTICE": quoted(maker["notice"])}))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    edition = commands.add_parser("edition")
    edition.add_argument("data")
    edition.add_argument("output")
    edition.add_argument("--icon", required=True)
    edition.add_argument("--package-note", action="store_true")
    edition.add_argument("--windows", action="store_true")
    launchers = commands.add_parser("launchers")
    launchers.add_argument("data")
    launchers.add_argument("output")
    launchers.add_argument("--texts", required=True)
    fonts = commands.add_parser("fonts")
    fonts.add_argument("output")
    fonts.add_argument("--version", required=True)
    maker = commands.add_parser("maker")
    maker.add_argument("output")
    command = commands.add_parser("command")
    command.add_argument("name")
    command.add_argument("page")
    command.add_argument("output")
    command.add_argument("--version", required=True)
    command.add_argument("--editions", required=True)
    command.add_argument("--package-note", action="store_true")
    args = parser.parse_args()
    product = read_json(ROOT / "editions" / "product.json")
    {"edition": edition_files, "launchers": launcher_files, "fonts": fonts_files,
     "maker": maker_header, "command": command_files}[args.command](args, product)


if __name__ == "__main__":
    main()
