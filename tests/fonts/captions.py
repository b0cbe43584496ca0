"""The display-font captions of the three editions, as stored bytes.

Reads tests/data/display-text.tsv, where a caption is written in ASCII with
{XX} standing for the byte of hex value XX, and hands back the exact bytes a
caption stores together with the Unicode text it must read as.
"""

import csv
import re
from dataclasses import dataclass

BYTE_ESCAPE = re.compile(r"\{([0-9A-Fa-f]{2})\}")


@dataclass(frozen=True)
class Caption:
    edition: str
    window: str
    control: str
    data: bytes
    reading: str

    @property
    def name(self):
        return f"{self.edition}/{self.window}/{self.control}"


def caption_bytes(field):
    """The bytes a caption field stands for: {XX} is one byte, anything else
    is the Latin-1 byte of that character."""
    data = bytearray()
    position = 0
    for match in BYTE_ESCAPE.finditer(field):
        data += field[position:match.start()].encode("latin-1")
        data.append(int(match.group(1), 16))
        position = match.end()
    data += field[position:].encode("latin-1")
    return bytes(data)


def read_captions(path):
    with open(path, encoding="utf-8", newline="") as handle:
        lines = [line for line in handle if not line.startswith("#")]
    reader = csv.DictReader(lines, delimiter="\t", quoting=csv.QUOTE_NONE)
    return [Caption(row["edition"], row["window"], row["control"],
                    caption_bytes(row["caption"]), row["reading"]) for row in reader]
