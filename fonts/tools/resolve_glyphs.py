#!/usr/bin/python3
"""Writes fonts/glyphs.lock: which source glyphs each key of each layout draws.

Run this by hand after changing a layout, with HarfBuzz's hb-shape installed
(Debian package libharfbuzz-bin). It shapes every string the layouts ask for
with the source fonts and records the glyph names, offsets and advances, so
that building the fonts needs no shaping engine. It is not run by the build.
"""

import argparse
import json
import os
import subprocess

import layout

DEFAULT_SOURCE_DIR = "/usr/share/fonts/truetype/noto"


def shape(font_file, text):
    unicodes = ",".join(f"U+{ord(ch):04X}" for ch in text)
    result = subprocess.run(
        ["hb-shape", "--cluster-level=2", "--output-format=json", f"--unicodes={unicodes}",
         font_file],
        check=True, capture_output=True, text=True)
    glyphs = [layout.ShapedGlyph(g["g"], g["cl"], g["dx"], g["dy"], g["ax"])
              for g in json.loads(result.stdout)]
    missing = [g for g in glyphs if g.name == ".notdef"]
    if missing:
        raise SystemExit(f"{os.path.basename(font_file)} has no glyph for {layout.encode_text(text)}")
    return glyphs


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source-dir", default=DEFAULT_SOURCE_DIR)
    parser.add_argument("--output", default=layout.lock_path())
    args = parser.parse_args()

    rows = []
    for family in layout.read_families():
        texts = sorted(layout.all_lookups(family, layout.read_layout(family.script)))
        for weight, _ in layout.WEIGHTS:
            font_file = family.source_file(args.source_dir, weight)
            stem = os.path.splitext(os.path.basename(font_file))[0]
            for text in texts:
                glyphs = layout.format_glyphs(shape(font_file, text))
                rows.append((stem, layout.encode_text(text), glyphs))

    with open(args.output, "w", encoding="utf-8") as handle:
        handle.write("# Glyphs the source fonts shape each looked-up string to; written by\n"
                     "# tools/resolve_glyphs.py, do not edit by hand.\n"
                     "# Glyphs: name:cluster:x-offset:y-offset:x-advance, in font units.\n")
        handle.write("font\ttext\tglyphs\n")
        for row in rows:
            handle.write("\t".join(row) + "\n")
    print(f"wrote {len(rows)} lookups to {args.output}")


if __name__ == "__main__":
    main()
