# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""The Help window opened with "?", the About window opened from Help's menu
bar with the mouse, About's button switching its box, and closing the main
window with both open."""

import design
from checks import assert_near
from design import ABOUT_TITLE, HELP_TITLE, MAIN_TITLE
from gestures import help_menu_entries, open_about_from_help
from screenreader import as_read, find_control, find_controls
from waiting import eventually, eventually_not, settled


def press_about_button(about_window):
    about_window.click_at(*design.ABOUT_BUTTON.centre)


def about_box(about_window):
    return about_window.picture(*design.ABOUT_BOX).checksum()


def test_help_opens_centred_over_the_main_window(main, xdisplay):
    main_frame = main.window.frame_geometry()
    help_window = main.open_help()
    assert help_window is not None, f'"?" opens a window titled {HELP_TITLE}'
    assert_near(help_window.frame_centre(), main.window.frame_centre(), 1,
                "Help centred over the main window")
    assert main.window.frame_geometry() == main_frame, "the main window keeps its place and size"
    assert len(xdisplay.windows_titled(HELP_TITLE)) == 1, "one Help window"
    entries = help_menu_entries(help_window)
    assert len(entries) == len(design.HELP_MENUS), (
        f"Help's menu bar holds {len(design.HELP_MENUS)} entries: got text at columns {entries}")


def test_screen_reader_reads_the_help_topic(tintora, help_window, screen_reader):
    topic = screen_reader.control(tintora.pid, design.HELP_START_TOPIC, window=HELP_TITLE,
                                  role="label", name=design.HELP_START_TOPIC)
    assert topic == design.HELP_START_TOPIC, f"Help's topic title read out: got {topic!r}"


def test_about_button_switches_the_box(xdisplay, help_window, about_window):
    screen_width, screen_height = xdisplay.screen_size()
    assert_near(about_window.frame_centre(), (screen_width / 2, screen_height / 2), 1,
                "About centred on the screen")
    assert len(xdisplay.windows_titled(HELP_TITLE)) == 1, "Help stays open beside About"

    notice = settled(lambda: about_box(about_window))
    press_about_button(about_window)
    eventually_not(lambda: about_box(about_window), notice)
    contacts = settled(lambda: about_box(about_window))
    assert contacts != notice, "the button switches the box to the contact lines"
    press_about_button(about_window)
    assert eventually(lambda: about_box(about_window), notice) == notice, (
        "a second click brings the notice back")
    press_about_button(about_window)
    assert eventually(lambda: about_box(about_window), contacts) == contacts, (
        "a third click shows the contact lines again")

    # Picking "About" again while the About window is open only brings it
    # forward: no second window, and the box keeps what it showed.
    again = open_about_from_help(xdisplay, help_window)
    assert again == about_window, f"the same About window: got {again}"
    active = eventually(xdisplay.active_window, about_window)
    assert active == about_window, (
        f"About brought forward: the active window is {active and active.title()!r}, "
        f"About's state {sorted(about_window.wm_state())}")
    assert xdisplay.windows_titled(ABOUT_TITLE) == [about_window], "still one About window"
    assert about_box(about_window) == contacts, "About brought forward keeps the contact lines"


def shown_boxes(about):
    """The texts of About's two boxes that a screen reader finds showing."""
    boxes = {as_read(design.ABOUT_LEGAL_NOTICE), as_read(design.ABOUT_CONTACT_LINES)}
    return [label.name for label in find_controls(about, role="label", showing=True)
            if label.name in boxes]


# Clicked once, the button says "Back" and the box the contact lines;
# clicked again, the other way round. (Before the first click only the
# notice shows: test_screenreader.py reads that.)
ABOUT_PRESSES = [
    (design.ABOUT_BUTTON_CAPTIONS[1], design.ABOUT_CONTACT_LINES),
    (design.ABOUT_BUTTON_CAPTIONS[0], design.ABOUT_LEGAL_NOTICE),
]


def test_screen_reader_reads_the_about_button_and_box(tintora, xdisplay, about_window,
                                                      screen_reader):
    pid = tintora.pid
    caption = design.ABOUT_BUTTON_CAPTIONS[0]
    got = screen_reader.control(pid, caption, window=ABOUT_TITLE, role="push button")
    assert got == caption, f"About's button read out at first: expected {caption!r}, got {got!r}"
    for caption, box in ABOUT_PRESSES:
        press_about_button(about_window)
        got = screen_reader.control(pid, caption, window=ABOUT_TITLE, role="push button")
        assert got == caption, f"About's button read out: expected {caption!r}, got {got!r}"
        shown = screen_reader.read(pid, lambda app: find_control(app, name=ABOUT_TITLE, depth=1),
                                   shown_boxes, [as_read(box)])
        assert shown == [as_read(box)], f"the box read out: expected {box!r}, got {shown!r}"


def test_closing_the_main_window_closes_help_and_about(tintora, xdisplay, about_window):
    status = tintora.close()
    for title in (MAIN_TITLE, HELP_TITLE, ABOUT_TITLE):
        assert xdisplay.windows_titled(title) == [], f"{title} closed with the main window"
    assert status == 0, f"the program ended with status 0: got {status}"
