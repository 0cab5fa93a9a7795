#!/usr/bin/env python3
"""Makes the picture of the example tree: a small sepia portrait-like oval.

    python3 tools/make_example_picture.py data/voorbeeld/afbeeldingen/H/Hendrik.jpg
"""
import os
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


def main():
    path = sys.argv[1]
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_jpeg(path, 96, 120, portrait(96, 120), quality=85)


if __name__ == "__main__":
    main()
