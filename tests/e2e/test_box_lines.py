# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""On a screen scaled by a fraction (QT_SCALE_FACTOR 1.25 and 1.5) the boxes
around the slides keep lines of one width on every side, in device pixels
as the screen shows them, where a line 2 pixels wide lay on 2 device
pixels on one side and 3 on the other; and what shows of the value area's
box, half under the controls it frames, is as wide on every side."""

import pytest

import design
from design import CHANNELS, DESCRIPTION, VALUE_BOX
from gestures import MainWindow
from waiting import eventually, settled

# Each slide one step up from black: a grey that none of the boxes has.
GREY = (51, 51, 51)


def runs(line, colour):
    """The lengths of the runs of one colour along a line of pixels, in order."""
    found, length = [], 0
    for pixel in line:
        if pixel == colour:
            length += 1
        elif length:
            found.append(length)
            length = 0
    if length:
        found.append(length)
    return found


def edge_widths(picture, across, down, x_range, y_range, colour):
    """The widths of a box's four lines: along the row `across` and the
    column `down` (device pixels), the first and last run of its colour."""
    row = [picture.pixel(x, across) for x in range(*x_range)]
    column = [picture.pixel(down, y) for y in range(*y_range)]
    horizontal, vertical = runs(row, colour), runs(column, colour)
    assert horizontal and vertical, (
        f"the box in {colour} is drawn: rows {horizontal}, columns {vertical}")
    return {"left": horizontal[0], "right": horizontal[-1], "top": vertical[0],
            "bottom": vertical[-1]}


@pytest.mark.parametrize("scale", ["1.25", "1.5"])
def test_box_lines_are_even(start_tintora, xdisplay, scale):
    tintora = start_tintora(env={"QT_SCALE_FACTOR": scale}, readable=False)
    main = MainWindow(xdisplay, tintora)
    main.window.activate()
    xdisplay.pointer_off()
    # The window opens with the focus on the red slide; Up moves it a step.
    xdisplay.keys("Up", "Tab", "Up", "Tab", "Up")
    ratio = float(scale)
    assert eventually(lambda: main.pixel(*(round(v * ratio) for v in design.BARE_SPOT)),
                      GREY) == GREY, "the background is the grey of one step on each slide"
    width, height = main.window.client_size()
    picture = settled(lambda: main.window.picture(0, 0, width, height))

    def device(value):
        return int(value * ratio)

    widths = {}
    for channel in CHANNELS:
        slide = channel.slide
        x, y = slide.centre
        widths[channel.name] = edge_widths(
            picture, device(y), device(x), (device(slide.x - 6), device(slide.right + 7)),
            (device(slide.y - 6), device(slide.bottom + 7)), channel.colour)
    seen = {w for sides in widths.values() for w in sides.values()}
    assert len(seen) == 1, (
        f"at scale {scale} every slide's box line is as wide as every other: {widths}")
    # The value area's box lies half under the description and the value
    # box; what shows of it is as wide on every side.
    area = DESCRIPTION.union(VALUE_BOX)
    shown = edge_widths(picture, device(area.y + 1), device(DESCRIPTION.x + 2),
                        (device(area.x - 6), device(area.right + 7)),
                        (device(area.y - 6), device(area.bottom + 7)), design.FOREGROUND)
    assert len(set(shown.values())) == 1, (
        f"at scale {scale} what shows of the value area's box is as wide on every side: {shown}")
    assert tintora.close() == 0, "the program ended with status 0"
