#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""Draw Tintora's icons and About-box artwork and write them into the tree.

    python3 tools/make_artwork.py            # into the repository
    python3 tools/make_artwork.py --out DIR  # into DIR, at the same paths

The second form lets a test draw everything afresh and compare it with what
is committed.

Every picture is described here in code and encoded by hand with nothing but
the standard library, so the artwork can be rebuilt anywhere without image
tools and reviewed as text.  The output must be byte-for-byte reproducible:
nothing below may depend on time, hashing order, the platform or the
version of a library.
"""

import argparse
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The classic 16-colour palette.  The ICO files index into it, and the names
# are what the drawings below paint with.
PALETTE16 = [
    ("black", (0x00, 0x00, 0x00)),
    ("maroon", (0x80, 0x00, 0x00)),
    ("green", (0x00, 0x80, 0x00)),
    ("olive", (0x80, 0x80, 0x00)),
    ("navy", (0x00, 0x00, 0x80)),
    ("purple", (0x80, 0x00, 0x80)),
    ("teal", (0x00, 0x80, 0x80)),
    ("silver", (0xC0, 0xC0, 0xC0)),
    ("grey", (0x80, 0x80, 0x80)),
    ("red", (0xFF, 0x00, 0x00)),
    ("lime", (0x00, 0xFF, 0x00)),
    ("yellow", (0xFF, 0xFF, 0x00)),
    ("blue", (0x00, 0x00, 0xFF)),
    ("fuchsia", (0xFF, 0x00, 0xFF)),
    ("aqua", (0x00, 0xFF, 0xFF)),
    ("white", (0xFF, 0xFF, 0xFF)),
]
PALETTE_INDEX = {name: i for i, (name, _) in enumerate(PALETTE16)}
RGB = dict(PALETTE16)

ICON_GRID = 32

# ---------------------------------------------------------------------------
# The application icon
# ---------------------------------------------------------------------------

# A 3x5 font is the largest that fits the corner left free by the squares.
FONT_3X5 = {
    "R": ["XX.",
          "X.X",
          "XX.",
          "X.X",
          "X.X"],
    "G": [".XX",
          "X..",
          "X.X",
          "X.X",
          ".XX"],
    "B": ["XX.",
          "X.X",
          "XX.",
          "X.X",
          "XX."],
}


def text_rects(text, left, top, color):
    """Lettering as rectangles, one per horizontal run of a glyph row.

    Runs rather than single pixels keep the SVG short and let the same list
    drive both the bitmaps and the vector icon.
    """
    rects = []
    x0 = left
    for ch in text:
        glyph = FONT_3X5[ch]
        for dy, row in enumerate(glyph):
            dx = 0
            while dx < len(row):
                if row[dx] == "X":
                    start = dx
                    while dx < len(row) and row[dx] == "X":
                        dx += 1
                    rects.append((x0 + start, top + dy, dx - start, 1, color))
                else:
                    dx += 1
        x0 += len(glyph[0]) + 1
    return rects


def frame_rects(size):
    # Light from the top left, shadow bottom right; the shadow owns both
    # outer corners so the bevel reads the same way as a raised button.
    return [
        (0, 0, size - 1, 1, "silver"),
        (0, 0, 1, size - 1, "silver"),
        (size - 1, 0, 1, size, "black"),
        (0, size - 1, size, 1, "black"),
    ]


def main_icon_rects():
    """The application icon as rectangles on the 32 grid, in paint order.

    A single list feeds the ICO, the PNGs and the SVG, so the desktop icons
    cannot drift away from the one in the executable.
    """
    side = 12
    step = 8
    red = 2
    green = red + step
    blue = green + step
    overlap = side - step
    rects = [
        (red, red, side, side, "red"),
        (green, green, side, side, "lime"),
        (blue, blue, side, side, "blue"),
        # Additive mixing is the point of the program, so the overlaps show
        # what the two lights make together rather than one on top.
        (green, green, overlap, overlap, "yellow"),
        (blue, blue, overlap, overlap, "aqua"),
    ]
    rects += text_rects("RGB", 18, 3, "black")
    rects += frame_rects(ICON_GRID)
    return rects


def color_at(rects, x, y):
    """Colour of the design at a point of the 32 grid; None is transparent."""
    color = None
    for rx, ry, rw, rh, c in rects:
        if rx <= x < rx + rw and ry <= y < ry + rh:
            color = c
    return color


def render_rects(rects, size):
    """Sample the design at each pixel centre of a size x size bitmap."""
    scale = ICON_GRID / size
    grid = []
    for py in range(size):
        sy = (py + 0.5) * scale
        # However small the icon, its outermost pixels are the frame: plain
        # centre sampling would skip a one-unit edge below 32 pixels.
        if py == 0:
            sy = min(sy, 0.5)
        if py == size - 1:
            sy = max(sy, ICON_GRID - 0.5)
        row = []
        for px in range(size):
            sx = (px + 0.5) * scale
            if px == 0:
                sx = min(sx, 0.5)
            if px == size - 1:
                sx = max(sx, ICON_GRID - 0.5)
            row.append(color_at(rects, sx, sy))
        grid.append(row)
    return grid


# ---------------------------------------------------------------------------
# The Help/About icon: a round sign with a question mark
# ---------------------------------------------------------------------------

QUESTION_MARK = [
    "..XXXXXX..",
    ".XXXXXXXX.",
    "XXXX..XXXX",
    "XXX....XXX",
    "XXX....XXX",
    ".......XXX",
    "......XXXX",
    ".....XXXX.",
    "....XXXX..",
    "...XXXX...",
    "...XXXX...",
    "...XXXX...",
    "..........",
    "..........",
    "...XXXX...",
    "...XXXX...",
    "...XXXX...",
]


def help_icon_grid():
    size = ICON_GRID
    centre = size / 2
    outer, inner = 14.0, 11.5
    grid = [[None] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            # Squared distances keep the disc exact and free of rounding.
            d2 = (x + 0.5 - centre) ** 2 + (y + 0.5 - centre) ** 2
            if d2 < inner * inner:
                grid[y][x] = "white"
            elif d2 < outer * outer:
                grid[y][x] = "teal"
    glyph_w = len(QUESTION_MARK[0])
    left = (size - glyph_w) // 2
    top = (size - len(QUESTION_MARK)) // 2
    for dy, row in enumerate(QUESTION_MARK):
        for dx, cell in enumerate(row):
            if cell == "X":
                grid[top + dy][left + dx] = "black"
    for rx, ry, rw, rh, c in frame_rects(size):
        for y in range(ry, ry + rh):
            for x in range(rx, rx + rw):
                grid[y][x] = c
    return grid


# ---------------------------------------------------------------------------
# The About-box logo and copyright sign
# ---------------------------------------------------------------------------

LOGO_W, LOGO_H = 259, 37
CAP = 27          # cap height in pixels
STEM = 7          # vertical stroke width
BAR = 6           # horizontal stroke height


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def letter_v():
    w = 28
    mid = w / 2
    foot = 4                      # half the width of the flat base
    slope = (mid - foot) / CAP
    arm = STEM + 0.5              # slanted strokes need a little extra
    # The notch is where the inner edges of the two arms meet.
    notch = (w - 2 * arm) / (2 * slope)
    outline = [(0, 0), (arm, 0), (mid, notch), (w - arm, 0),
               (w, 0), (mid + foot, CAP), (mid - foot, CAP)]
    return w, [[outline]]


def letter_a():
    w = 28
    apex = 8                      # flat top keeps the letter blocky
    left_top = (w - apex) / 2
    slope = left_top / CAP        # horizontal run per pixel of height

    def left_inner(y):
        return left_top + STEM + 0.5 - slope * y

    def right_inner(y):
        return left_top + apex - STEM - 0.5 + slope * y

    bar_top, bar_bottom = 15, 21
    # Where the inner edges of the legs meet, the counter begins.
    meet = (left_inner(0) - right_inner(0)) / (2 * slope)
    outline = [(left_top, 0), (left_top + apex, 0), (w, CAP),
               (right_inner(CAP), CAP), (right_inner(bar_bottom), bar_bottom),
               (left_inner(bar_bottom), bar_bottom), (left_inner(CAP), CAP),
               (0, CAP)]
    counter = [(w / 2, meet), (right_inner(bar_top), bar_top),
               (left_inner(bar_top), bar_top)]
    return w, [[outline, counter]]


def letter_r():
    w = 25
    bowl_bottom = 16
    bowl = [(0, 0), (w - 6, 0), (w, 6), (w, bowl_bottom - 6),
            (w - 6, bowl_bottom), (0, bowl_bottom)]
    hole = rect(STEM, BAR, w - STEM, bowl_bottom - BAR)
    leg = [(11, bowl_bottom - 1), (19, bowl_bottom - 1), (w + 0.5, CAP),
           (w - 7.5, CAP)]
    return w, [[rect(0, 0, STEM, CAP)], [bowl, hole], [leg]]


def letter_n():
    w = 26
    return w, [[rect(0, 0, STEM, CAP)], [rect(w - STEM, 0, w, CAP)],
               [[(0, 0), (STEM + 0.5, 0), (w, CAP), (w - STEM - 0.5, CAP)]]]


def letter_h():
    w = 26
    mid = CAP / 2
    return w, [[rect(0, 0, STEM, CAP)], [rect(w - STEM, 0, w, CAP)],
               [rect(STEM, mid - BAR / 2, w - STEM, mid + BAR / 2)]]


def octagon(x0, y0, x1, y1, c):
    return [(x0 + c, y0), (x1 - c, y0), (x1, y0 + c), (x1, y1 - c),
            (x1 - c, y1), (x0 + c, y1), (x0, y1 - c), (x0, y0 + c)]


def letter_o():
    w = 27
    return w, [[octagon(0, 0, w, CAP, 7),
                octagon(STEM, BAR, w - STEM, CAP - BAR, 2)]]


def letter_l():
    w = 21
    return w, [[rect(0, 0, STEM, CAP)], [rect(0, CAP - BAR, w, CAP)]]


def letter_t():
    w = 26
    return w, [[rect(0, 0, w, BAR)],
               [rect((w - STEM) / 2, 0, (w + STEM) / 2, CAP)]]


LOGO_FONT = {
    "V": letter_v, "A": letter_a, "R": letter_r, "N": letter_n,
    "H": letter_h, "O": letter_o, "L": letter_l, "T": letter_t,
}


def inside_contours(contours, x, y):
    """Even-odd rule, so a letter's counters are simply further contours."""
    inside = False
    for poly in contours:
        n = len(poly)
        for i in range(n):
            x1, y1 = poly[i]
            x2, y2 = poly[(i + 1) % n]
            if (y1 > y) != (y2 > y):
                xc = x1 + (y - y1) * (x2 - x1) / (y2 - y1)
                if x < xc:
                    inside = not inside
    return inside


def logo_pixels():
    text = "VARNHOLT"
    gap = 5
    shadow = 2
    letters = [LOGO_FONT[ch]() for ch in text]
    text_w = sum(w for w, _ in letters) + gap * (len(letters) - 1)
    left = (LOGO_W - text_w - shadow) // 2
    top = 2

    ink = [[False] * LOGO_W for _ in range(LOGO_H)]
    x0 = left
    for w, shapes in letters:
        for py in range(top, top + CAP):
            for px in range(int(x0), int(x0 + w) + 1):
                lx, ly = px + 0.5 - x0, py + 0.5 - top
                if any(inside_contours(s, lx, ly) for s in shapes):
                    ink[py][px] = True
        x0 += w + gap

    silver, teal, black = 0, 1, 2
    img = [[silver] * LOGO_W for _ in range(LOGO_H)]
    for y in range(LOGO_H):
        for x in range(LOGO_W):
            if ink[y][x]:
                img[y][x] = teal
            elif y >= shadow and x >= shadow and ink[y - shadow][x - shadow]:
                img[y][x] = black
    # The rule sits clear of the shadow so the letters seem to stand on it.
    rule_top = top + CAP + shadow + 2
    for y in range(rule_top, rule_top + 2):
        for x in range(left, left + text_w + shadow):
            img[y][x] = black
    return img


COPYRIGHT = [
    "..XXXXXX..",
    ".X......X.",
    "X..XXXX..X",
    "X.X....X.X",
    "X.X......X",
    "X.X......X",
    "X.X....X.X",
    "X..XXXX..X",
    ".X......X.",
    "..XXXXXX..",
]


def copyright_pixels():
    return [[1 if c == "X" else 0 for c in row] for row in COPYRIGHT]


# ---------------------------------------------------------------------------
# Encoders
# ---------------------------------------------------------------------------

def encode_ico(grid):
    """A single-image 32x32 ICO with a 4-bit palettised DIB and AND mask."""
    size = len(grid)
    xor_stride = (size * 4 + 31) // 32 * 4
    and_stride = (size + 31) // 32 * 4
    xor = bytearray()
    mask = bytearray()
    # DIB rows run from the bottom of the picture up.
    for row in reversed(grid):
        line = bytearray(xor_stride)
        bits = bytearray(and_stride)
        for x, color in enumerate(row):
            if color is None:
                bits[x // 8] |= 0x80 >> (x % 8)
                index = 0
            else:
                index = PALETTE_INDEX[color]
            line[x // 2] |= index << 4 if x % 2 == 0 else index
        xor += line
        mask += bits
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0)
                       for _, (r, g, b) in PALETTE16)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    image = header + palette + bytes(xor) + bytes(mask)
    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image),
                        6 + 16)
    return icondir + entry + image


class BitWriter:
    """Packs variable-width codes least significant bit first, as GIF does."""

    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.nbits = 0

    def write(self, code, width):
        self.acc |= code << self.nbits
        self.nbits += width
        while self.nbits >= 8:
            self.out.append(self.acc & 0xFF)
            self.acc >>= 8
            self.nbits -= 8

    def finish(self):
        if self.nbits:
            self.out.append(self.acc & 0xFF)
        return bytes(self.out)


def lzw_encode(indices, min_code_size):
    clear = 1 << min_code_size
    end = clear + 1
    max_width = 12
    out = BitWriter()

    width = min_code_size + 1
    next_code = end + 1
    table = {}
    out.write(clear, width)
    prefix = indices[0]

    def emitted(code):
        # The decoder builds each entry one code later than we do, so it
        # widens when the code it will assign next, which is the one we are
        # about to assign, no longer fits.
        nonlocal width
        out.write(code, width)
        if next_code == 1 << width and width < max_width:
            width += 1

    for k in indices[1:]:
        key = (prefix, k)
        if key in table:
            prefix = table[key]
            continue
        emitted(prefix)
        table[key] = next_code
        next_code += 1
        if next_code == 1 << max_width:
            # A full table is stale for what follows; start afresh rather
            # than go on with codes that no longer match the picture.
            out.write(clear, width)
            table = {}
            width = min_code_size + 1
            next_code = end + 1
        prefix = k
    emitted(prefix)
    out.write(end, width)
    return out.finish()


def interlaced_rows(height):
    """Row order of the four GIF interlace passes."""
    order = []
    for start, step in ((0, 8), (4, 8), (2, 4), (1, 2)):
        order.extend(range(start, height, step))
    return order


def encode_gif(pixels, palette, transparent):
    height = len(pixels)
    width = len(pixels[0])
    table_bits = max(1, (len(palette) - 1).bit_length())
    assert len(palette) == 1 << table_bits
    # Interlacing lets the About box show the whole logo coarsely at once.
    indices = [i for y in interlaced_rows(height) for i in pixels[y]]
    min_code_size = max(2, table_bits)

    out = bytearray(b"GIF89a")
    packed = 0x80 | (7 << 4) | (table_bits - 1)
    out += struct.pack("<HHBBB", width, height, packed, transparent, 0)
    for r, g, b in palette:
        out += bytes((r, g, b))
    out += struct.pack("<BBBBHBB", 0x21, 0xF9, 4, 0x01, 0, transparent, 0)
    out += struct.pack("<BHHHHB", 0x2C, 0, 0, width, height, 0x40)
    out.append(min_code_size)
    data = lzw_encode(indices, min_code_size)
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    out.append(0x3B)
    return bytes(out)


# Deflate (RFC 1951) by hand rather than zlib.compress: zlib's output is only
# promised to decompress, not to stay the same from one zlib version (or
# zlib-ng build) to the next, and the PNGs must not change with the machine.
# One block with the fixed Huffman codes and a greedy longest-match search is
# plenty for flat colours.

# (first length, extra bits) of length codes 257..285.
LENGTH_CODES = [(3, 0), (4, 0), (5, 0), (6, 0), (7, 0), (8, 0), (9, 0),
                (10, 0), (11, 1), (13, 1), (15, 1), (17, 1), (19, 2),
                (23, 2), (27, 2), (31, 2), (35, 3), (43, 3), (51, 3),
                (59, 3), (67, 4), (83, 4), (99, 4), (115, 4), (131, 5),
                (163, 5), (195, 5), (227, 5), (258, 0)]
# (first distance, extra bits) of distance codes 0..29.
DISTANCE_CODES = [(1, 0), (2, 0), (3, 0), (4, 0), (5, 1), (7, 1), (9, 2),
                  (13, 2), (17, 3), (25, 3), (33, 4), (49, 4), (65, 5),
                  (97, 5), (129, 6), (193, 6), (257, 7), (385, 7), (513, 8),
                  (769, 8), (1025, 9), (1537, 9), (2049, 10), (3073, 10),
                  (4097, 11), (6145, 11), (8193, 12), (12289, 12),
                  (16385, 13), (24577, 13)]
MIN_MATCH, MAX_MATCH, WINDOW = 3, 258, 32768
# Earlier places tried per match, nearest first: a bound keeps long runs of
# one byte quick, and the pictures repeat at short distances anyway.
MAX_CANDIDATES = 64


def reversed_bits(code, width):
    """Huffman codes go out most significant bit first, unlike the rest."""
    out = 0
    for _ in range(width):
        out = (out << 1) | (code & 1)
        code >>= 1
    return out


def write_literal(out, symbol):
    """A literal/length symbol in the fixed code of RFC 1951, 3.2.6."""
    if symbol < 144:
        code, width = 0x30 + symbol, 8
    elif symbol < 256:
        code, width = 0x190 + symbol - 144, 9
    elif symbol < 280:
        code, width = symbol - 256, 7
    else:
        code, width = 0xC0 + symbol - 280, 8
    out.write(reversed_bits(code, width), width)


def code_for(value, table):
    """Index, base and extra bits of the last table entry not above value."""
    index = len(table) - 1
    while table[index][0] > value:
        index -= 1
    return index, table[index][0], table[index][1]


def write_match(out, length, distance):
    index, base, extra = code_for(length, LENGTH_CODES)
    write_literal(out, 257 + index)
    out.write(length - base, extra)
    index, base, extra = code_for(distance, DISTANCE_CODES)
    out.write(reversed_bits(index, 5), 5)
    out.write(distance - base, extra)


def longest_match(data, pos, candidates):
    """The longest earlier copy of what starts at pos, nearest first."""
    best_length, best_distance = 0, 0
    limit = min(MAX_MATCH, len(data) - pos)
    for start in reversed(candidates[-MAX_CANDIDATES:]):
        distance = pos - start
        if distance > WINDOW:
            break
        length = 0
        while length < limit and data[start + length] == data[pos + length]:
            length += 1
        if length > best_length:
            best_length, best_distance = length, distance
            if length == limit:
                break
    return best_length, best_distance


def deflate(data):
    out = BitWriter()
    out.write(1, 1)  # the final block
    out.write(1, 2)  # fixed Huffman codes
    chains = {}
    pos = 0
    while pos < len(data):
        key = data[pos:pos + MIN_MATCH]
        length, distance = (longest_match(data, pos, chains.get(key, []))
                            if len(key) == MIN_MATCH else (0, 0))
        if length >= MIN_MATCH:
            write_match(out, length, distance)
        else:
            write_literal(out, data[pos])
            length = 1
        for p in range(pos, min(pos + length, len(data) - MIN_MATCH + 1)):
            chains.setdefault(data[p:p + MIN_MATCH], []).append(p)
        pos += length
    write_literal(out, 256)  # end of block
    return out.finish()


def zlib_stream(data):
    """Deflate in a zlib wrapper (RFC 1950), checked by zlib itself."""
    # 0x78 0x01: deflate with a 32K window; the pair is a multiple of 31.
    stream = (b"\x78\x01" + deflate(data)
              + struct.pack(">I", zlib.adler32(data)))
    if zlib.decompress(stream) != data:
        raise RuntimeError("the deflate encoder lost data")
    return stream


def png_chunk(kind, payload):
    body = kind + payload
    return struct.pack(">I", len(payload)) + body + struct.pack(
        ">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode_png(grid):
    size = len(grid)
    raw = bytearray()
    above = bytes(size * 4)
    for row in grid:
        line = bytearray()
        for color in row:
            if color is None:
                line += b"\0\0\0\0"
            else:
                line += bytes(RGB[color]) + b"\xff"
        # The Up filter: a row that repeats the one above becomes zeros,
        # which the fixed codes of the deflate above pack best.
        raw.append(2)
        raw += bytes((a - b) & 0xFF for a, b in zip(line, above))
        above = line
    ihdr = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr)
            + png_chunk(b"IDAT", zlib_stream(bytes(raw)))
            + png_chunk(b"IEND", b""))


def encode_svg(rects):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" '
        'viewBox="0 0 32 32" stroke="none" '
        'shape-rendering="crispEdges">',
        '  <title>Tintora</title>',
    ]
    for x, y, w, h, color in rects:
        r, g, b = RGB[color]
        lines.append('  <rect x="%d" y="%d" width="%d" height="%d" '
                     'fill="#%02x%02x%02x"/>' % (x, y, w, h, r, g, b))
    lines.append("</svg>")
    return ("\n".join(lines) + "\n").encode("ascii")


# ---------------------------------------------------------------------------

DESKTOP_SIZES = (16, 22, 32, 48, 64, 128, 256)


def write(out, relpath, data):
    path = os.path.join(out, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    print("wrote %s (%d bytes)" % (relpath, len(data)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=ROOT, metavar="DIR",
                        help="folder to write into, at the paths the files "
                             "have in the repository (default: the "
                             "repository itself)")
    out = parser.parse_args().out

    rects = main_icon_rects()
    write(out, "mainwindow/res/tintora.ico",
          encode_ico(render_rects(rects, ICON_GRID)))
    write(out, "helpabout/res/helpabout.ico", encode_ico(help_icon_grid()))

    logo_palette = [RGB["silver"], RGB["teal"], RGB["black"], RGB["black"]]
    write(out, "helpabout/res/logo.gif",
          encode_gif(logo_pixels(), logo_palette, transparent=0))
    write(out, "helpabout/res/copyright.gif",
          encode_gif(copyright_pixels(), [RGB["silver"], RGB["black"]],
                     transparent=0))

    for n in DESKTOP_SIZES:
        write(out, "packaging/icons/hicolor/%dx%d/apps/tintora.png" % (n, n),
              encode_png(render_rects(rects, n)))
    write(out, "packaging/icons/hicolor/scalable/apps/tintora.svg",
          encode_svg(rects))


if __name__ == "__main__":
    main()
