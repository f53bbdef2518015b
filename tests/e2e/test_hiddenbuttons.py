# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""The four hidden buttons: shown only while the pointer is over their place,
and their commands: the web-safe message, Help, copying the code to the
clipboard and keeping the main window on top."""

import pytest

import design
from design import (COPY, FORMAT_SELECTOR, HELP, HIDDEN_BUTTONS, INTEGER, MESSAGE_TITLE, RED,
                    STEP_8, STEP_SELECTOR, TOP, WEB_SAFE)
from gestures import ALL_HIDDEN
from waiting import eventually

# Where the message is moved, as a person would drag it, so that it cannot
# hide what lies behind it.
OUT_OF_THE_WAY = (600, 560)


def only_shown(index):
    return tuple("shown" if i == index else "hidden" for i in range(len(HIDDEN_BUTTONS)))


@pytest.fixture
def ready(main):
    """The main window active; the focus stays on the red slide."""
    main.window.activate()
    main.window.click_at(*design.BARE_SPOT)
    return main


def test_all_hidden_at_start(ready):
    assert ready.button_states() == ALL_HIDDEN, "all four hidden at start"


@pytest.mark.parametrize("index", range(len(HIDDEN_BUTTONS)),
                         ids=[b.caption for b in HIDDEN_BUTTONS])
def test_pointer_over_a_place_shows_only_its_button(ready, index):
    caption = HIDDEN_BUTTONS[index].caption
    ready.hover(index)
    assert ready.button_states() == only_shown(index), f"pointer over {caption}'s place shows only it"
    ready.pointer_to_bare()
    assert eventually(ready.button_states, ALL_HIDDEN) == ALL_HIDDEN, (
        f"pointer back on bare background hides {caption}")


REACH_X, REACH_Y = design.WEB_SAFE_REACH
ACROSS, DOWN = HIDDEN_BUTTONS[WEB_SAFE].place.centre
WEB_SAFE_EDGES = [
    pytest.param((REACH_X, DOWN), "bare", "shown", id="right-edge-at-1005-twips"),
    pytest.param((REACH_X + 1, DOWN), "button", "hidden", id="one-pixel-further-right"),
    pytest.param((ACROSS, REACH_Y), "bare", "shown", id="bottom-edge-at-615-twips"),
    pytest.param((ACROSS, REACH_Y + 1), "button", "hidden", id="one-pixel-lower"),
]


@pytest.mark.parametrize("spot, coming_from, state", WEB_SAFE_EDGES)
def test_web_safe_place_reaches_one_pixel_beyond_the_button(ready, spot, coming_from, state):
    # cmd(0) spans 30..1005 twips across and 360..615 down, both ends inside.
    if coming_from == "bare":
        ready.pointer_to_bare()
    else:
        ready.hover(WEB_SAFE)
    ready.window.point_at(*spot)
    got = eventually(lambda: ready.button_state(WEB_SAFE), state)
    assert got == state, f"pointer at {spot}, coming from the {coming_from}: expected {state}, got {got}"


def test_button_stays_shown_with_the_pointer_moved_onto_the_label(ready, xdisplay):
    # Only the bare background hides a button.
    ready.hover(WEB_SAFE)
    ready.window.point_at(*design.DESCRIPTION.centre)
    # The label's tooltip coming up shows that Tintora has taken in the
    # pointer standing on the label.
    assert eventually(xdisplay.tooltip) is not None, "the description label's tooltip shows"
    assert ready.button_state(WEB_SAFE) == "shown", (
        "Web Safe? stays shown with the pointer moved onto the label")


def test_copy_before_any_change(ready):
    code = ready.copied_code()
    assert code == design.VALUE_BOX_START_TEXT, (
        f"copy before any change: the value box's start text, line break included: got {code!r}")
    assert ready.button_state(COPY) == "hidden", "the clicked button hides although the pointer stays"


def test_copy_after_a_change_in_each_format(ready):
    # The keyboard focus went with the clicked button; the mouse still
    # reaches the red slide's arrow.
    ready.window.click_at(*design.slide_up_arrow(RED))
    assert ready.wait_background((51, 0, 0)) == (51, 0, 0), "the red slide's arrow: red 51"
    assert ready.copied_code() == "#330000", "copy after the change: exactly the HTML code"
    ready.pick_by_mouse(FORMAT_SELECTOR, INTEGER)
    assert ready.copied_code() == "51", "copy in the integer format: exactly the integer"


def test_ctrl_c_after_copy_code_value_copies_the_code_not_a_caption(ready):
    # Regression: the clicked button hid and handed the focus on by the tab
    # order to the format selector, which selected its caption; Ctrl+C then
    # copied "Change Color Code".
    ready.window.click_at(*design.slide_up_arrow(RED))
    assert ready.wait_background((51, 0, 0)) == (51, 0, 0), "the red slide's arrow: red 51"
    assert ready.copied_code() == "#330000", "Copy Code Value copies the code"
    ready.window.click_at(*design.BARE_SPOT)
    assert ready.code_by_ctrl_c() == "#330000", "Ctrl+C afterwards copies the code too"


def open_web_safe_message(main, xdisplay):
    main.press(WEB_SAFE)
    message = xdisplay.wait_for_window(MESSAGE_TITLE)
    assert message is not None, f"Web Safe? opens a message titled {MESSAGE_TITLE}"
    return message


def close_message(xdisplay):
    xdisplay.keys("Return")
    assert xdisplay.window_gone(MESSAGE_TITLE), "Enter closes the message"


def read_message(screen_reader, pid, web_safe):
    wanted = design.WEB_SAFE_MESSAGES[web_safe]
    got = screen_reader.control(pid, wanted, window=MESSAGE_TITLE, role="label", name=wanted)
    assert got == wanted, f"the message read out: expected {wanted!r}, got {got!r}"


def test_web_safe_message_on_black(ready, xdisplay):
    message = open_web_safe_message(ready, xdisplay)
    assert message.title() == MESSAGE_TITLE, f"the message's title: got {message.title()!r}"
    message.move_frame_to(*OUT_OF_THE_WAY)
    assert ready.button_state(WEB_SAFE) == "shown", "Web Safe? stays shown behind the message"
    assert ready.button_states()[1:] == ALL_HIDDEN[1:], "the rest stay hidden"
    close_message(xdisplay)
    assert eventually(lambda: ready.button_state(WEB_SAFE), "hidden") == "hidden", (
        "Web Safe? hidden once the message is closed")


def test_web_safe_message_on_a_colour_that_is_not(ready, xdisplay):
    safe_width, _ = open_web_safe_message(ready, xdisplay).client_size()
    close_message(xdisplay)
    ready.window.activate()
    ready.pick_by_mouse(STEP_SELECTOR, STEP_8)
    ready.window.click_at(*design.slide_up_arrow(RED))
    assert ready.wait_background((8, 0, 0)) == (8, 0, 0), "red 8 after a step of 8"
    # The two messages differ only in their text, "should be" against "is
    # not", so the box for a colour off the web-safe grid is the narrower one.
    unsafe_width, _ = open_web_safe_message(ready, xdisplay).client_size()
    assert unsafe_width < safe_width, (
        f"red 8: the shorter \"is not\" text: {unsafe_width} px against {safe_width} px for black")
    close_message(xdisplay)


@pytest.mark.parametrize("web_safe", [True, False], ids=["black", "red-8"])
def test_screen_reader_reads_the_web_safe_message(ready, xdisplay, screen_reader, web_safe):
    if not web_safe:
        ready.pick_by_mouse(STEP_SELECTOR, STEP_8)
        ready.window.click_at(*design.slide_up_arrow(RED))
        assert ready.wait_background((8, 0, 0)) == (8, 0, 0), "red 8 after a step of 8"
    open_web_safe_message(ready, xdisplay)
    read_message(screen_reader, ready.tintora.pid, web_safe)
    close_message(xdisplay)


def test_top_position_toggles_the_above_state(ready):
    window = ready.window
    frame = window.frame_geometry()
    assert not window.kept_above(), "an ordinary window at start"
    # The button's face, pointer on it, shows its caption: "Top Position"
    # or "Normal Position".
    top_caption = ready.button_face(TOP)
    ready.press(TOP)
    assert eventually(window.kept_above, True), "Top Position keeps the window above the others"
    assert window.frame_geometry() == frame, "same window, same place and size"
    assert ready.button_face(TOP) != top_caption, "its caption changed"
    ready.press(TOP)
    assert eventually(window.kept_above, False) is False, (
        "Normal Position makes it ordinary again")
    assert ready.button_face(TOP) == top_caption, "the caption back to Top Position"
    assert window.frame_geometry() == frame, "still in its place and size"


def test_screen_reader_reads_the_top_position_caption(ready, screen_reader):
    pid = ready.tintora.pid
    description = HIDDEN_BUTTONS[TOP].description
    for caption in (HIDDEN_BUTTONS[TOP].caption, design.NORMAL_POSITION_CAPTION,
                    HIDDEN_BUTTONS[TOP].caption):
        got = screen_reader.control(pid, caption, role="push button", description=description)
        assert got == caption, f"the stay-on-top button read out: expected {caption!r}, got {got!r}"
        ready.press(TOP)


def test_help_takes_the_window_out_of_the_top_layer(ready, xdisplay):
    window = ready.window
    top_caption = ready.button_face(TOP)
    ready.press(TOP)
    assert eventually(window.kept_above, True), "on top"
    ready.press(HELP)
    help_window = xdisplay.wait_for_window(design.HELP_TITLE)
    assert help_window is not None, "the Help button opens Help"
    assert eventually(window.kept_above, False) is False, "Help removed the above state"
    window.activate()  # Help lies over the buttons' places
    assert ready.button_face(TOP) == top_caption, "Help reset the caption to Top Position"
    ready.press(TOP)
    assert eventually(window.kept_above, True), "so the next click puts the window on top"
