#!/usr/bin/env python3
"""Makes the picture of the example tree: a small sepia portrait-like oval,
as JPEG for the family sheets and as BMP for the help file.

    python3 tools/make_example_picture.py data/voorbeeld/afbeeldingen/H/Hendrik.jpg
    python3 tools/make_example_picture.py data/voorbeeld/afbeeldingen/H/Hendrik.bmp
"""
import os
import struct
import sys

from make_tool_images import write_jpeg


def portrait(width, height):
    def pixel(x, y):
        # An oval "head and shoulders" in a dark frame, lit from the upper left.
        dx, dy = (x - width / 2) / (width * 0.30), (y - height * 0.42) / (height * 0.28)
        head = dx * dx + dy * dy <= 1.0
        sx, sy = (x - width / 2) / (width * 0.48), (y - height * 1.02) / (height * 0.38)
        shoulders = sx * sx + sy * sy <= 1.0
        light = 1.0 - 0.5 * (x + y) / (width + height)
        base = 90 if (head or shoulders) else 200
        v = max(0, min(255, int(base * light + 40)))
        return (v, int(v * 0.86), int(v * 0.66))
    return pixel


def write_bmp(path, width, height, pixel):
    """A 24-bit Windows bitmap, rows bottom-up, each padded to four bytes."""
    row_size = (width * 3 + 3) // 4 * 4
    rows = []
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += bytes(row_size - len(row))
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def main():
    path = sys.argv[1]
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if path.lower().endswith(".bmp"):
        write_bmp(path, 96, 120, portrait(96, 120))
    else:
        write_jpeg(path, 96, 120, portrait(96, 120), quality=85)


if __name__ == "__main__":
    main()
