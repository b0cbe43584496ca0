"""Makes the packaging icon files from the committed icon pictures.

Usage: make_icons.py OUTPUT_DIR NAME PICTURE.xpm [PICTURE.xpm ...]

Writes OUTPUT_DIR/NAME.ico, one Windows icon file holding every picture given,
in that order, for a resource script's ICON statement; and, for each picture,
OUTPUT_DIR/NAME-SIZE.png, an RGBA PNG for the desktop's hicolor icon theme.

The icon file stores each picture as a 16-colour bitmap (4 bits per pixel)
with the classic palette and a 1-bit mask: that form is understood by every
Windows version and keeps a drawing made for 16 colours exactly as drawn. So
every opaque pixel must be one of the sixteen classic colours; anything else
is an error rather than a silent approximation.

The output depends only on the pictures: no dates or paths go into the files,
so a rebuild gives the same bytes. Standard library only, so the build needs
nothing beyond Python itself. Not for anything but square pictures of at most
256 pixels, which is all an icon file can hold.
"""

import os
import struct
import sys
import zlib

import xpm

PALETTE = list(xpm.CLASSIC.values())
# Transparent pixels are stored as black with their mask bit set: the screen
# is ANDed with the mask and then XORed with the colour, so black leaves it
# untouched.
TRANSPARENT_INDEX = PALETTE.index((0, 0, 0))


class IconError(ValueError):
    """Raised when a picture cannot be stored as a 16-colour icon."""


def row_stride(width, bits_per_pixel):
    """Bytes in one bitmap row, which the format pads to a multiple of four."""
    return (width * bits_per_pixel + 31) // 32 * 4


def palette_indices(path, width, height, pixels):
    """Returns the picture as rows of palette indices, None for transparent."""
    if width != height or not 0 < width <= 256:
        raise IconError(f"{path}: an icon must be square and at most 256 pixels, not {width}x{height}")
    rows = []
    for y, row in enumerate(pixels):
        indices = []
        for x, (r, g, b, a) in enumerate(row):
            if a == 0:
                indices.append(None)
            elif (r, g, b) in PALETTE:
                indices.append(PALETTE.index((r, g, b)))
            else:
                raise IconError(f"{path}: pixel ({x}, {y}) is #{r:02X}{g:02X}{b:02X}, "
                                "which is not one of the sixteen classic colours")
        rows.append(indices)
    return rows


def bitmap(rows):
    """Returns one icon image: header, palette, colour bits and mask bits."""
    size = len(rows)
    colour_stride, mask_stride = row_stride(size, 4), row_stride(size, 1)
    colour, mask = bytearray(), bytearray()
    # Bitmap rows run from the bottom of the picture to the top.
    for row in reversed(rows):
        colour_row, mask_row = bytearray(colour_stride), bytearray(mask_stride)
        for x, index in enumerate(row):
            if index is None:
                index = TRANSPARENT_INDEX
                mask_row[x // 8] |= 0x80 >> (x % 8)
            colour_row[x // 2] |= index << (4 if x % 2 == 0 else 0)
        colour += colour_row
        mask += mask_row
    # The header's height counts the colour rows and the mask rows together.
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0,
                         len(colour) + len(mask), 0, 0, len(PALETTE), 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    return header + palette + bytes(colour) + bytes(mask)


def icon_file(images):
    """Returns an icon file holding the given (size, bitmap) images."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries, data = b"", b""
    for size, image in images:
        stored_size = size % 256  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", stored_size, stored_size, len(PALETTE), 0, 1, 4,
                               len(image), offset + len(data))
        data += image
    return directory + entries + data


def png_file(width, height, pixels):
    """Returns an 8-bit RGBA PNG of the pixels, every row unfiltered."""
    raw = b"".join(b"\x00" + bytes(channel for pixel in row for channel in pixel)
                   for row in pixels)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write(path, data):
    with open(path, "wb") as out:
        out.write(data)


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__.split("\n\n")[1] + "\n")
        return 2
    output_dir, name, sources = argv[1], argv[2], argv[3:]
    os.makedirs(output_dir, exist_ok=True)
    images = []
    try:
        for source in sources:
            width, height, pixels = xpm.read(source)
            images.append((width, bitmap(palette_indices(source, width, height, pixels))))
            write(os.path.join(output_dir, f"{name}-{width}.png"), png_file(width, height, pixels))
    except (xpm.XpmError, IconError) as error:
        sys.stderr.write(f"make_icons: {error}\n")
        return 1
    write(os.path.join(output_dir, f"{name}.ico"), icon_file(images))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
