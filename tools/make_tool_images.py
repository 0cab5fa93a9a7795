#!/usr/bin/env python3
"""Makes the four fixed images of the site's Tool folder (data/Tool).

Only the standard library: a small baseline JPEG encoder, a GIF encoder and a
stroke font for the banner word. The output is the same on every run, so the
committed images can be checked by running this again:

    python3 tools/make_tool_images.py data/Tool
"""
import math
import os
import random
import struct
import sys

# --- baseline JPEG -----------------------------------------------------------

ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48,
          41, 34, 27, 20, 13, 6, 7, 14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15,
          23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63]

LUMA_Q = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57,
          69, 56, 14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55,
          64, 81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100,
          103, 99]
CHROMA_Q = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99,
            99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32

# The standard Huffman tables: code lengths 1..16 and the values in order.
DC_LUMA = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHROMA = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUMA = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d], bytes.fromhex(
    "01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a"
    "25262728292a3435363738393a434445464748494a535455565758595a636465666768696a737475767778"
    "797a838485868788898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7"
    "c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8f9fa"))
AC_CHROMA = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], bytes.fromhex(
    "000102031104052131061241510761711322328108144291a1b1c109233352f0156272d10a162434e125f1"
    "1718191a262728292a35363738393a434445464748494a535455565758595a636465666768696a73747576"
    "7778797a82838485868788898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4"
    "c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8f9fa"))


def huffman_codes(table):
    lengths, values = table
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(lengths[length - 1]):
            codes[values[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


def scaled_table(table, quality):
    scale = 5000 // quality if quality < 50 else 200 - quality * 2
    return [min(255, max(1, (q * scale + 50) // 100)) for q in table]


COS = [[math.cos((2 * x + 1) * u * math.pi / 16) * (math.sqrt(0.5) if u == 0 else 1.0) / 2
        for x in range(8)] for u in range(8)]


def fdct(block):
    rows = [[sum(COS[u][x] * block[y * 8 + x] for x in range(8)) for u in range(8)] for y in range(8)]
    return [sum(COS[v][y] * rows[y][u] for y in range(8)) for v in range(8) for u in range(8)]


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.count = 0

    def put(self, code, length):
        self.acc = (self.acc << length) | code
        self.count += length
        while self.count >= 8:
            self.count -= 8
            byte = (self.acc >> self.count) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)

    def flush(self):
        if self.count:
            self.put((1 << (8 - self.count)) - 1, 8 - self.count)


def magnitude(value):
    size = abs(value).bit_length()
    bits = value if value >= 0 else value + (1 << size) - 1
    return size, bits


def write_jpeg(path, width, height, pixels, quality=90):
    """pixels: function (x, y) -> (r, g, b)."""
    tables = [scaled_table(LUMA_Q, quality), scaled_table(CHROMA_Q, quality)]
    dc = [huffman_codes(DC_LUMA), huffman_codes(DC_CHROMA)]
    ac = [huffman_codes(AC_LUMA), huffman_codes(AC_CHROMA)]
    planes = [[], [], []]
    for y in range(height):
        for x in range(width):
            r, g, b = pixels(x, y)
            planes[0].append(0.299 * r + 0.587 * g + 0.114 * b - 128)
            planes[1].append(-0.168736 * r - 0.331264 * g + 0.5 * b)
            planes[2].append(0.5 * r - 0.418688 * g - 0.081312 * b)
    bits = BitWriter()
    previous = [0, 0, 0]
    for by in range(0, height, 8):
        for bx in range(0, width, 8):
            for c in range(3):
                t = 0 if c == 0 else 1
                block = [planes[c][min(by + y, height - 1) * width + min(bx + x, width - 1)]
                         for y in range(8) for x in range(8)]
                coefficients = fdct(block)
                q = [int(round(coefficients[ZIGZAG[i]] / tables[t][ZIGZAG[i]])) for i in range(64)]
                size, value = magnitude(q[0] - previous[c])
                previous[c] = q[0]
                bits.put(*dc[t][size])
                if size:
                    bits.put(value, size)
                run = 0
                for i in range(1, 64):
                    if q[i] == 0:
                        run += 1
                        continue
                    while run > 15:
                        bits.put(*ac[t][0xF0])
                        run -= 16
                    size, value = magnitude(q[i])
                    bits.put(*ac[t][(run << 4) | size])
                    bits.put(value, size)
                    run = 0
                if run:
                    bits.put(*ac[t][0x00])
    bits.flush()

    def segment(marker, payload):
        return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload

    data = bytearray(b"\xff\xd8")
    data += segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    for t in range(2):
        data += segment(0xDB, bytes([t]) + bytes(tables[t][ZIGZAG[i]] for i in range(64)))
    data += segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) +
                    bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    for klass, index, table in ((0, 0, DC_LUMA), (1, 0, AC_LUMA), (0, 1, DC_CHROMA), (1, 1, AC_CHROMA)):
        data += segment(0xC4, bytes([(klass << 4) | index] + table[0]) + bytes(table[1]))
    data += segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    data += bits.out + b"\xff\xd9"
    with open(path, "wb") as f:
        f.write(data)

# --- GIF ---------------------------------------------------------------------


def write_gif(path, width, height, palette, indices):
    """palette: up to 8 (r, g, b); indices: width * height palette numbers."""
    min_code = 3
    clear, end = 1 << min_code, (1 << min_code) + 1
    codes = []
    table = {(i,): i for i in range(clear)}
    next_code, width_bits = end + 1, min_code + 1
    codes.append((clear, width_bits))
    current = ()
    for index in indices:
        candidate = current + (index,)
        if candidate in table:
            current = candidate
            continue
        codes.append((table[current], width_bits))
        table[candidate] = next_code
        next_code += 1
        if next_code > (1 << width_bits) and width_bits < 12:
            width_bits += 1
        current = (index,)
    codes.append((table[current], width_bits))
    codes.append((end, width_bits))
    stream, acc, count = bytearray(), 0, 0
    for code, length in codes:
        acc |= code << count
        count += length
        while count >= 8:
            stream.append(acc & 0xFF)
            acc >>= 8
            count -= 8
    if count:
        stream.append(acc & 0xFF)
    colours = list(palette) + [(0, 0, 0)] * (8 - len(palette))
    data = bytearray(b"GIF89a") + struct.pack("<HHBBB", width, height, 0xF2, 0, 0)
    for colour in colours:
        data += bytes(colour)
    data += b"," + struct.pack("<HHHHB", 0, 0, width, height, 0) + bytes([min_code])
    for i in range(0, len(stream), 255):
        chunk = stream[i:i + 255]
        data += bytes([len(chunk)]) + chunk
    data += b"\x00;"
    with open(path, "wb") as f:
        f.write(data)

# --- the stroke font of the banner word ----------------------------------------


def arc(cx, cy, rx, ry, start, stop, steps=24):
    return [(cx + rx * math.cos(math.radians(start + (stop - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (stop - start) * i / steps))) for i in range(steps + 1)]


# Each glyph: its width and its strokes (polylines); y runs up from the
# baseline, x-height 5, capitals and ascenders 7.5.
GLYPHS = {
    "G": (6.4, [arc(3.2, 3.75, 3.2, 3.75, 45, 330) + [(6.0, 3.2), (3.9, 3.2)]]),
    "B": (4.9, [[(0, 0), (0, 7.5), (2.5, 7.5)] + arc(2.5, 5.7, 1.8, 1.8, 90, -90) + [(0, 3.9)],
                [(2.5, 3.9)] + arc(2.8, 1.95, 2.0, 1.95, 90, -90) + [(0, 0)]]),
    "e": (4.6, [[(0.1, 2.5), (4.5, 2.5)] + arc(2.3, 2.5, 2.2, 2.5, 0, 315)]),
    "z": (4.2, [[(0.3, 5), (4.0, 5), (0.2, 0), (4.2, 0)]]),
    "i": (1.0, [[(0.5, 0), (0.5, 5)], [(0.5, 6.6), (0.5, 6.7)]]),
    "n": (4.2, [[(0.2, 0), (0.2, 5)], arc(2.2, 3.2, 2.0, 1.8, 180, 0) + [(4.2, 0)]]),
    "s": (4.0, [arc(2.0, 3.75, 1.8, 1.25, 20, 270) + arc(2.0, 1.25, 1.9, 1.25, 90, -160)]),
    "l": (1.0, [[(0.5, 0), (0.5, 7.5)]]),
    "a": (4.4, [arc(2.1, 2.5, 2.0, 2.5, 0, 360, 40), [(4.2, 0), (4.2, 5)]]),
    "d": (4.4, [arc(2.1, 2.5, 2.0, 2.5, 0, 360, 40), [(4.2, 0), (4.2, 7.5)]]),
}


def word_coverage(word, width, height, unit, pen, oversample=4):
    """Coverage 0..1 of the word, centred, for each pixel of a width x height image."""
    gap = 1.4
    advance = sum(GLYPHS[c][0] for c in word) + gap * (len(word) - 1)
    left = (width / unit - advance) / 2
    baseline = height / 2 + 3.75 * unit / 2
    segments, x = [], left
    for c in word:
        glyph_width, strokes = GLYPHS[c]
        for stroke in strokes:
            points = [((x + px) * unit, baseline - py * unit) for px, py in stroke]
            segments += list(zip(points, points[1:]))
        x += glyph_width + gap
    w, h = width * oversample, height * oversample
    hit = bytearray(w * h)
    radius = pen * unit / 2 * oversample
    for (x0, y0), (x1, y1) in segments:
        x0, y0, x1, y1 = (v * oversample for v in (x0, y0, x1, y1))
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy or 1e-9
        for sy in range(max(0, int(min(y0, y1) - radius)), min(h, int(max(y0, y1) + radius) + 2)):
            for sx in range(max(0, int(min(x0, x1) - radius)), min(w, int(max(x0, x1) + radius) + 2)):
                px, py = sx + 0.5, sy + 0.5
                t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length2))
                ex, ey = px - x0 - t * dx, py - y0 - t * dy
                if ex * ex + ey * ey <= radius * radius:
                    hit[sy * w + sx] = 1
    coverage = []
    for y in range(height):
        for x in range(width):
            total = sum(hit[(y * oversample + j) * w + x * oversample + i]
                        for j in range(oversample) for i in range(oversample))
            coverage.append(total / (oversample * oversample))
    return coverage

# --- the four images ---------------------------------------------------------


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def paper(size, base, grain, seed):
    """A quiet texture that tiles without seams (white grain plus periodic waves)."""
    rng = random.Random(seed)
    noise = [rng.uniform(-grain, grain) for _ in range(size * size)]

    def pixel(x, y):
        wave = 2.0 * math.sin(2 * math.pi * 3 * x / size) * math.sin(2 * math.pi * 2 * y / size)
        shade = wave + noise[y * size + x]
        return tuple(max(0, min(255, int(round(c + shade)))) for c in base)
    return pixel


def banner(width, height):
    cover = word_coverage("GezinsBladen", width, height, unit=4.0, pen=1.1)
    shadow = word_coverage("GezinsBladen", width, height, unit=4.0, pen=1.1)
    top, bottom = (46, 94, 62), (24, 58, 38)
    ink, shade = (247, 240, 222), (12, 30, 20)

    def pixel(x, y):
        colour = mix(top, bottom, y / (height - 1))
        if y in (4, height - 5) and 12 <= x < width - 12:
            colour = mix(colour, (201, 176, 110), 0.8)
        if x >= 2 and y >= 2:
            colour = mix(colour, shade, 0.6 * shadow[(y - 2) * width + x - 2])
        return mix(colour, ink, cover[y * width + x])
    return pixel


BUTTON = [
    "kkkkkkkkkkk",
    "kwwwwwwwwwk",
    "kwbbbbbbbwk",
    "kwbbbbbyywk",
    "kwbbbbbyywk",
    "kwbbbbbbbwk",
    "kwbbgbbbbwk",
    "kwbgggbbgwk",
    "kwgggggggwk",
    "kwgdggdggwk",
    "kwgggggggwk",
    "kwwwwwwwwwk",
    "kkkkkkkkkkk",
]
BUTTON_COLOURS = {"k": (40, 40, 40), "w": (255, 255, 255), "b": (120, 170, 230),
                  "y": (250, 210, 60), "g": (70, 150, 70), "d": (30, 100, 40)}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "Tool")
    os.makedirs(folder, exist_ok=True)
    write_jpeg(os.path.join(folder, "Achtergrond.jpg"), 128, 128, paper(128, (251, 247, 236), 2.5, 1))
    write_jpeg(os.path.join(folder, "fotoAchtergrond.jpg"), 128, 128, paper(128, (216, 210, 198), 3.5, 2))
    write_jpeg(os.path.join(folder, "Afbeelding.jpg"), 600, 60, banner(600, 60), quality=92)
    palette = list(BUTTON_COLOURS.values())
    keys = list(BUTTON_COLOURS)
    write_gif(os.path.join(folder, "btnAfbeelding.gif"), 11, 13, palette,
              [keys.index(c) for row in BUTTON for c in row])


if __name__ == "__main__":
    main()
