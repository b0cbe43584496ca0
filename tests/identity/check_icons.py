"""Checks the packaging icon files that the build made from the handshake.

Usage: ORVANA_ICON_ICO=<.ico> ORVANA_ICON_PNG<size>=<.png>... ORVANA_ICON_SVG=<.svg> check_icons.py

Reads the files back with its own decoders, independent of the code that
wrote them, and checks what Windows and the desktop rely on: the icon file
holds exactly a 32-pixel and a 16-pixel image, each a 4-bit bitmap with a
16-entry palette and a 1-bit mask whose transparent pixels are black, so they
leave the screen untouched; each PNG is 8-bit RGBA with whole transparency
only. Every image must also match, pixel for pixel, the committed picture it
was made from (assets/handshake-32.xpm and assets/handshake-16.xpm),
which catches rows written upside down, swapped colour channels and an
inverted mask, none of which a look at the headers would show. The larger
PNGs (48 to 256 pixels) and the scalable picture must be what
assets/draw_handshake.py draws today,
so a change to the drawing cannot ship with the pictures it made before.
"""

import os
import struct
import unittest
import zlib

import draw_handshake
import xpm
from harness.editions import SOURCE_DIR

ASSETS = os.path.join(SOURCE_DIR, "assets")
SIZES = (32, 16)
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class Failure(AssertionError):
    """A check that failed, with the reason."""


def expect(condition, message):
    if not condition:
        raise Failure(message)


def stride(width, bits):
    return (width * bits + 31) // 32 * 4


def read_ico(path):
    """Returns {size: rows of (r, g, b, a)} for every image in the icon file."""
    with open(path, "rb") as source:
        data = source.read()
    expect(len(data) >= 6, f"{path}: too short for an icon file")
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    expect((reserved, kind) == (0, 1), f"{path}: not an icon file (reserved {reserved}, type {kind})")
    expect(count == len(SIZES), f"{path}: holds {count} images, expected {len(SIZES)}")
    images, end = {}, 6 + 16 * count
    for number in range(count):
        width, height, colours, _, planes, bits, length, offset = struct.unpack_from(
            "<BBBBHHII", data, 6 + 16 * number)
        width, height = width or 256, height or 256
        where = f"{path}: image {number} ({width}x{height})"
        expect(width == height and width in SIZES, f"{where}: unexpected size")
        expect(width not in images, f"{where}: a second image of this size")
        expect((colours, planes, bits) == (16, 1, 4),
               f"{where}: directory says {colours} colours, {planes} planes, {bits} bits per pixel")
        expect(offset == end and offset + length <= len(data),
               f"{where}: data at {offset}+{length} is not where the previous image ends")
        images[width] = decode_bitmap(where, data[offset:offset + length], width)
        end = offset + length
    expect(end == len(data), f"{path}: {len(data) - end} bytes after the last image")
    return images


def decode_bitmap(where, image, size):
    expect(len(image) >= 40, f"{where}: too short for a bitmap header")
    (header_size, width, height, planes, bits, compression, _, _, _, used,
     _) = struct.unpack_from("<IiiHHIIiiII", image, 0)
    expect(header_size == 40, f"{where}: bitmap header of {header_size} bytes")
    expect((width, height) == (size, 2 * size),
           f"{where}: bitmap is {width}x{height}, expected {size}x{2 * size}")
    expect((planes, bits, compression) == (1, 4, 0),
           f"{where}: {planes} planes, {bits} bits per pixel, compression {compression}")
    expect(used in (0, 16), f"{where}: palette of {used} colours")
    colour_stride, mask_stride = stride(size, 4), stride(size, 1)
    colour_start = 40 + 16 * 4
    mask_start = colour_start + colour_stride * size
    expect(len(image) == mask_start + mask_stride * size,
           f"{where}: {len(image)} bytes, expected {mask_start + mask_stride * size}")
    palette = [struct.unpack_from("<BBBB", image, 40 + 4 * i)[2::-1] for i in range(16)]
    rows = []
    for y in range(size):
        line = size - 1 - y
        colour_row = image[colour_start + line * colour_stride:]
        mask_row = image[mask_start + line * mask_stride:]
        row = []
        for x in range(size):
            index = (colour_row[x // 2] >> (4 if x % 2 == 0 else 0)) & 0x0F
            if mask_row[x // 8] & (0x80 >> (x % 8)):
                expect(palette[index] == (0, 0, 0),
                       f"{where}: transparent pixel ({x}, {y}) is not black and would tint the screen")
                row.append((0, 0, 0, 0))
            else:
                row.append(palette[index] + (255,))
        rows.append(row)
    return rows


def read_png(path):
    """Returns (width, height, rows of (r, g, b, a)) of an 8-bit RGBA PNG."""
    with open(path, "rb") as source:
        data = source.read()
    expect(data.startswith(PNG_SIGNATURE), f"{path}: not a PNG file")
    position, chunks = len(PNG_SIGNATURE), []
    while position < len(data):
        expect(position + 12 <= len(data), f"{path}: cut off inside a chunk")
        (length,) = struct.unpack_from(">I", data, position)
        kind = data[position + 4:position + 8]
        body = data[position + 8:position + 8 + length]
        (crc,) = struct.unpack_from(">I", data, position + 8 + length)
        expect(zlib.crc32(kind + body) & 0xFFFFFFFF == crc, f"{path}: bad checksum on {kind!r}")
        chunks.append((kind, body))
        position += 12 + length
    kinds = [kind for kind, _ in chunks]
    expect(kinds[0] == b"IHDR" and kinds[-1] == b"IEND", f"{path}: chunks out of order: {kinds}")
    width, height, depth, colour_type, compression, filtering, interlace = struct.unpack(
        ">IIBBBBB", chunks[0][1])
    expect((depth, colour_type) == (8, 6), f"{path}: bit depth {depth}, colour type {colour_type}; "
           "expected 8-bit RGBA")
    expect((compression, filtering, interlace) == (0, 0, 0), f"{path}: interlaced or unknown method")
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    row_bytes = 4 * width
    expect(len(raw) == height * (1 + row_bytes), f"{path}: image data has the wrong length")
    rows, previous = [], bytearray(row_bytes)
    for y in range(height):
        start = y * (1 + row_bytes)
        line = unfilter(path, raw[start], bytearray(raw[start + 1:start + 1 + row_bytes]), previous)
        rows.append([tuple(line[x:x + 4]) for x in range(0, row_bytes, 4)])
        previous = line
    return width, height, rows


def unfilter(path, method, line, previous):
    for i in range(len(line)):
        left = line[i - 4] if i >= 4 else 0
        up = previous[i]
        corner = previous[i - 4] if i >= 4 else 0
        if method == 0:
            predicted = 0
        elif method == 1:
            predicted = left
        elif method == 2:
            predicted = up
        elif method == 3:
            predicted = (left + up) // 2
        elif method == 4:
            estimate = left + up - corner
            distances = [abs(estimate - left), abs(estimate - up), abs(estimate - corner)]
            predicted = (left, up, corner)[distances.index(min(distances))]
        else:
            raise Failure(f"{path}: unknown row filter {method}")
        line[i] = (line[i] + predicted) & 0xFF
    return line


def compare(where, rows, size):
    """Checks an image against the committed picture of the same size."""
    width, height, source = xpm.read(os.path.join(ASSETS, f"handshake-{size}.xpm"))
    expect((width, height) == (size, size), f"handshake-{size}.xpm is {width}x{height}")
    expect(len(rows) == size and all(len(row) == size for row in rows),
           f"{where}: not {size}x{size}")
    alphas = {pixel[3] for row in rows for pixel in row}
    expect(alphas == {0, 255}, f"{where}: alpha values {sorted(alphas)}, expected exactly 0 and 255")
    for y in range(size):
        for x in range(size):
            made, drawn = rows[y][x], source[y][x]
            if drawn[3] == 0:
                made, drawn = made[3], drawn[3]
            expect(made == drawn, f"{where}: pixel ({x}, {y}) is {made}, the picture has {drawn}")


def check_ico(path):
    images = read_ico(path)
    for size in SIZES:
        compare(f"{path} {size}x{size}", images[size], size)


def check_png(path, size):
    width, height, rows = read_png(path)
    expect((width, height) == (size, size), f"{path}: {width}x{height}, expected {size}x{size}")
    compare(path, rows, size)


class Icons(unittest.TestCase):
    """The files come from ORVANA_ICON_ICO, ORVANA_ICON_PNG<size> and ORVANA_ICON_SVG."""

    def test_icon_file(self):
        check_ico(os.environ["ORVANA_ICON_ICO"])

    def test_png_files(self):
        for size in SIZES:
            with self.subTest(f"{size}-pixel PNG"):
                check_png(os.environ[f"ORVANA_ICON_PNG{size}"], size)

    def test_drawn_sizes(self):
        self.assertGreaterEqual(len(draw_handshake.SIZES), 4)
        for size, outline in draw_handshake.SIZES.items():
            with self.subTest(f"{size}-pixel PNG"):
                path = os.environ[f"ORVANA_ICON_PNG{size}"]
                width, height, rows = read_png(path)
                self.assertEqual((width, height), (size, size), path)
                self.assertTrue(rows == draw_handshake.draw(size, outline),
                                f"{path} is not what draw_handshake.py draws: run it and commit the pictures")
        path = os.environ["ORVANA_ICON_SVG"]
        with open(path, encoding="utf-8") as file:
            self.assertTrue(file.read() == draw_handshake.svg(),
                            f"{path} is not what draw_handshake.py draws: run it and commit the pictures")


if __name__ == "__main__":
    unittest.main()
