# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""The format and increment selectors, picked from their drop-down lists with
the mouse and with the keyboard. The value box's text is read the way a
person gets it out, "Copy Code Value" and then the clipboard, and the way a
screen reader reads it."""

import pytest

import design
from checks import assert_boxes
from design import (BLACK, CHANNELS, FORMAT_SELECTOR, GREEN, HTML, INTEGER, RED, STEP_1, STEP_8,
                    STEP_SELECTOR, VB, WEB_SAFE_STEPS)
from screenreader import text
from waiting import eventually, eventually_not, settled
from xinput import WHEEL_DOWN

RED_51 = (51, 0, 0)


def press_up_arrow(main, channel):
    main.window.click_at(*design.slide_up_arrow(channel))


def red_51(main, xdisplay):
    """The colour the format picks are made on: red one step of 51 up."""
    main.window.activate()
    main.window.click_at(*design.BARE_SPOT)
    xdisplay.keys("Up")
    assert main.wait_background(RED_51) == RED_51, "Up on the red slide moves it by 51"


def test_steps_are_51_before_any_pick(main, xdisplay):
    red_51(main, xdisplay)
    code = main.copied_code()
    assert code == "#330000", f"the value box in the start format: got {code!r}"


def pick(main, selector, row, way):
    (main.pick_by_mouse if way == "mouse" else main.pick_by_keys)(selector, row)


FORMAT_PICKS = [
    pytest.param(INTEGER, "mouse", "51", id="integer-by-mouse"),
    pytest.param(INTEGER, "keys", "51", id="integer-by-keys"),
    pytest.param(VB, "mouse", "&H33&", id="vb-by-mouse"),
    pytest.param(VB, "keys", "&H33&", id="vb-by-keys"),
    pytest.param(HTML, "mouse", "#330000", id="html-by-mouse"),
    pytest.param(HTML, "keys", "#330000", id="html-by-keys"),
]


@pytest.mark.parametrize("row, way, code", FORMAT_PICKS)
def test_format_pick(main, xdisplay, row, way, code):
    red_51(main, xdisplay)
    description_at_start = main.checksum(design.DESCRIPTION)
    pick(main, FORMAT_SELECTOR, row, way)
    got = main.copied_code()
    assert got == code, f"{design.FORMATS[row]!r} picked with the {way}: expected {code!r}, got {got!r}"
    assert main.background() == RED_51, "the format pick keeps the colour"
    # The pick writes the colour the window already has: the boxes stay.
    assert_boxes(main, RED_51, "after a format pick")
    # " HTML VALUE =" at start, the format's own text once picked.
    assert main.checksum(design.DESCRIPTION) != description_at_start, (
        "the description's start text replaced")


# Red 51 as each format writes it.
RED_51_CODES = {HTML: "#330000", INTEGER: "51", VB: "&H33&"}
# One format picked with the mouse, then another with the keys: the value
# box and the description turn from the first one's to the second's, back
# to HTML as well.
FORMAT_SWITCHES = [
    pytest.param(INTEGER, VB, id="integer-then-vb"),
    pytest.param(VB, HTML, id="vb-then-html"),
    pytest.param(INTEGER, HTML, id="integer-then-html"),
]


@pytest.mark.parametrize("first, then", FORMAT_SWITCHES)
def test_format_pick_after_another(main, xdisplay, first, then):
    red_51(main, xdisplay)
    main.pick_by_mouse(FORMAT_SELECTOR, first)
    got = main.copied_code()
    assert got == RED_51_CODES[first], (
        f"{design.FORMATS[first]!r} picked first: expected {RED_51_CODES[first]!r}, got {got!r}")
    first_description = settled(lambda: main.checksum(design.DESCRIPTION))
    main.pick_by_keys(FORMAT_SELECTOR, then)
    got = main.copied_code()
    assert got == RED_51_CODES[then], (
        f"{design.FORMATS[then]!r} picked after it: expected {RED_51_CODES[then]!r}, got {got!r}")
    assert main.background() == RED_51, "the second format pick keeps the colour"
    description = eventually_not(lambda: main.checksum(design.DESCRIPTION), first_description)
    assert description != first_description, (
        f"the description turns from {design.FORMAT_DESCRIPTIONS[first]!r} "
        f"to {design.FORMAT_DESCRIPTIONS[then]!r}")


@pytest.mark.parametrize("row", [HTML, INTEGER, VB], ids=["html", "integer", "vb"])
def test_screen_reader_reads_the_picked_format(main, xdisplay, screen_reader, row):
    pid = main.tintora.pid
    start = screen_reader.control(pid, design.DESCRIPTION_START_TEXT, role="label",
                                  description=design.DESCRIPTION_TOOLTIP)
    assert start == design.DESCRIPTION_START_TEXT, f"the description at start: got {start!r}"
    red_51(main, xdisplay)
    main.pick_by_mouse(FORMAT_SELECTOR, row)
    wanted = design.FORMAT_DESCRIPTIONS[row]
    got = screen_reader.control(pid, wanted, role="label", description=design.DESCRIPTION_TOOLTIP)
    assert got == wanted, f"the description read out: expected {wanted!r}, got {got!r}"
    code = main.copied_code()
    read = screen_reader.control(pid, code, attribute=text, role="text",
                                 description=design.VALUE_BOX_TOOLTIP)
    assert read == code, f"the value box read out as copied, {code!r}: got {read!r}"
    # The description label names the value box, so its name says the format.
    named = screen_reader.control(pid, wanted, role="text", description=design.VALUE_BOX_TOOLTIP)
    assert named == wanted, f"the value box named by the description {wanted!r}: got {named!r}"


def test_wheel_over_unfocused_selectors_picks_nothing(main, xdisplay):
    red_51(main, xdisplay)
    main.pick_by_keys(FORMAT_SELECTOR, HTML)
    window = main.window

    def selector_texts():
        return (main.checksum(FORMAT_SELECTOR.text_field), main.checksum(STEP_SELECTOR.text_field))

    # A click into the value box takes the focus from the format selector,
    # which the pick gave it.
    window.click_at(*design.VALUE_BOX.centre)
    main.pointer_to_bare()
    # Once the format selector has drawn itself without the focus.
    before = settled(selector_texts)
    description = main.checksum(design.DESCRIPTION)
    window.point_at(*STEP_SELECTOR.text_field.centre)
    xdisplay.click(WHEEL_DOWN, times=4)
    # From the HTML format one notch down would pick the integer one.
    window.point_at(*FORMAT_SELECTOR.text_field.centre)
    xdisplay.click(WHEEL_DOWN)
    main.pointer_to_bare()
    assert eventually(selector_texts, before) == before, "both selectors keep their texts"
    assert main.background() == RED_51, "the colour stays"
    assert main.checksum(design.DESCRIPTION) == description, "and the description"
    # Last, as the copy moves the focus on from the button that it presses.
    code = main.copied_code()
    assert code == "#330000", f"and the format, by the value box: got {code!r}"


def test_step_of_8(main, xdisplay):
    red_51(main, xdisplay)
    main.pick_by_mouse(STEP_SELECTOR, STEP_8)
    assert main.background() == RED_51, f"{design.INCREMENTS[STEP_8]!r} leaves the colour alone"
    assert main.copied_code() == "#330000", "and the value box"
    press_up_arrow(main, RED)
    assert main.wait_background((59, 0, 0)) == (59, 0, 0), "the red slide's arrow moves it by 8"
    main.window.click_at(*design.slide_track_above_thumb(RED))
    assert main.wait_background((67, 0, 0)) == (67, 0, 0), "a click in its track by 8 as well"
    press_up_arrow(main, GREEN)
    assert main.wait_background((67, 8, 0)) == (67, 8, 0), "the green slide's arrow by 8"
    code = main.copied_code()
    assert code == "#430800", f"the value box follows in the picked format: got {code!r}"


def test_web_safe_step_resets_the_slides(main, xdisplay):
    labels_at_start = {c.name: (main.checksum(c.hex_label), main.checksum(c.decimal_label))
                       for c in CHANNELS}
    main.window.activate()
    main.pick_by_mouse(STEP_SELECTOR, STEP_8)
    press_up_arrow(main, RED)
    press_up_arrow(main, GREEN)
    assert main.wait_background((8, 8, 0)) == (8, 8, 0), "red and green one step of 8 up"
    main.pick_by_keys(STEP_SELECTOR, WEB_SAFE_STEPS)
    assert main.wait_background(BLACK) == BLACK, (
        f"{design.INCREMENTS[WEB_SAFE_STEPS]!r} picked with the keys: all slides back to 0")
    assert main.pixel(*design.BARE_BETWEEN_SLIDES) == BLACK, "the whole background black again"
    assert main.copied_code() == "#000000", "the value box shows black"
    for channel in CHANNELS:
        labels = (main.checksum(channel.hex_label), main.checksum(channel.decimal_label))
        assert labels == labels_at_start[channel.name], f"{channel.name} labels read 0 and 00 again"
    assert_boxes(main, BLACK, "after the reset")
    press_up_arrow(main, RED)
    assert main.wait_background(RED_51) == RED_51, "after the web-safe pick the arrow moves by 51"


def test_typing_a_step_is_no_pick(main, xdisplay):
    main.window.activate()
    main.pick_by_mouse(STEP_SELECTOR, STEP_8)
    # The selectors' text field is editable, but only a pick from the list
    # counts: typing an entry's text and Return changes no step.
    main.window.click_at(*STEP_SELECTOR.text_field.centre)
    xdisplay.keys("ctrl+a")
    xdisplay.input.type_text(design.INCREMENTS[STEP_1])
    xdisplay.keys("Return")
    main.pointer_to_bare()
    press_up_arrow(main, RED)
    assert main.wait_background((8, 0, 0)) == (8, 0, 0), (
        f"typed {design.INCREMENTS[STEP_1]!r} is no pick: the step stays 8")
    main.pick_by_mouse(STEP_SELECTOR, STEP_1)
    press_up_arrow(main, RED)
    assert main.wait_background((9, 0, 0)) == (9, 0, 0), (
        f"{design.INCREMENTS[STEP_1]!r} picked with the mouse: a step of 1")
