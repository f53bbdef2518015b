# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""A rectangle of the screen as read at one moment, and what a person tells
from it: a pixel's colour, whether anything is drawn, where text stands and
whether it is light or dark."""

import hashlib


def luminance(colour):
    red, green, blue = colour
    return (299 * red + 587 * green + 114 * blue) / 1000


class Picture:
    def __init__(self, width, height, rgb):
        self.width, self.height, self._rgb = width, height, rgb

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self._rgb[i:i + 3])

    def pixels(self):
        rgb = self._rgb
        return [tuple(rgb[i:i + 3]) for i in range(0, len(rgb), 3)]

    def checksum(self):
        """Tells two pictures apart; the same picture always sums the same."""
        return hashlib.blake2b(self._rgb, digest_size=8).hexdigest()

    def __eq__(self, other):
        return isinstance(other, Picture) and (self.width, self.height, self._rgb) == (
            other.width, other.height, other._rgb)

    def __hash__(self):
        return hash(self.checksum())

    def __repr__(self):
        return f"<picture {self.width}x{self.height} {self.checksum()}>"

    def count(self, colour):
        return self.pixels().count(tuple(colour))

    def find(self, colour):
        """The box (x, y, width, height) around the pixels of exactly this
        colour, or None: where a window of one colour shows."""
        pattern, row_bytes = bytes(colour), self.width * 3
        left, right, top, bottom = self.width, -1, None, None
        for y in range(self.height):
            row = self._rgb[y * row_bytes:(y + 1) * row_bytes]
            first = _find_pixel(row, pattern)
            if first < 0:
                continue
            top = y if top is None else top
            bottom = y
            left = min(left, first // 3)
            right = max(right, _find_pixel(row, pattern, last=True) // 3)
        return None if top is None else (left, top, right - left + 1, bottom - top + 1)

    def dark_column_runs(self, gap):
        """The column ranges (first, last) that hold dark pixels (text),
        runs closer than gap pixels joined: where a menu bar's entries are."""
        dark = sorted({x for y in range(self.height) for x in range(self.width)
                       if sum(self.pixel(x, y)) < 384})
        runs = []
        for x in dark:
            if runs and x - runs[-1][1] <= gap:
                runs[-1][1] = x
            else:
                runs.append([x, x])
        return [tuple(run) for run in runs]

    def text_shade(self, background, contrast=64):
        """"white" when the picture's text is all lighter than the
        background, "black" when all darker, else how many pixels are which.
        Text is smoothed, so it is told by pixels much lighter or much darker
        than the background, not by pure white or black ones."""
        base = luminance(background)
        light = sum(1 for p in self.pixels() if luminance(p) > base + contrast)
        dark = sum(1 for p in self.pixels() if luminance(p) < base - contrast)
        if light and not dark:
            return "white"
        if dark and not light:
            return "black"
        return f"light {light}, dark {dark}"


def _find_pixel(row, pattern, last=False):
    """Where the first or last match that starts at a pixel starts, or -1."""
    low, high = 0, len(row)
    while True:
        at = row.rfind(pattern, low, high) if last else row.find(pattern, low, high)
        if at < 0 or at % 3 == 0:
            return at
        if last:
            high = at + len(pattern) - 1
        else:
            low = at + 1
