# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""Checks that several test modules make of what Tintora shows."""

from design import CHANNELS


def assert_near(actual, expected, tolerance, what):
    """Numbers that agree within a tolerance: a window's centre, say."""
    assert len(actual) == len(expected) and all(
        abs(a - e) <= tolerance for a, e in zip(actual, expected)), (
        f"{what}: expected {expected} (within {tolerance}), got {actual}")


def assert_boxes(main, background, when):
    """The boxes 2 pixels wide just around each slide, in the channel's own
    colour, with the background just outside them."""
    for channel in CHANNELS:
        box, colour = channel.box, channel.colour
        middle_x, middle_y = box.centre
        edges = {
            "left edge": [(box.x, middle_y), (box.x + 1, middle_y)],
            "right edge": [(box.right - 1, middle_y), (box.right, middle_y)],
            "top and bottom edges": [(middle_x, box.y), (middle_x, box.y + 1),
                                     (middle_x, box.bottom - 1), (middle_x, box.bottom)],
        }
        for edge, spots in edges.items():
            got = main.pixels(*spots)
            assert got == (colour,) * len(spots), (
                f"{when}: {channel.name} box's {edge}, every pixel {colour}: got {got}")
        outside = main.pixels((box.x - 1, middle_y), (box.right + 1, middle_y))
        assert outside == (tuple(background),) * 2, (
            f"{when}: background {background} just outside the {channel.name} box: got {outside}")
