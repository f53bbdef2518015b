# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""The three windows inside the frame of the window manager that
TINTORA_E2E_WM names (openbox, metacity, xfwm4): the main window's client
area holds the whole design, whatever the frame takes, and its outer frame
is centred on the screen; the "?" button, the slides' bottom arrows and the
boxes are painted inside it; Help and About show their whole designs. Under
metacity Tintora runs as on GNOME, with Qt's GTK platform theme and GNOME's
font."""

import pytest

import design
import xsession
from checks import assert_boxes, assert_near
from conftest import window_manager_name
from design import ABOUT_TITLE, BLACK, CHANNELS, HELP_BUTTON, HELP_TITLE, MAIN_TITLE
from gestures import open_about_from_help

# A frame up to this size across and down leaves the outer size as Load
# makes it.
SMALL_FRAME = (6, 25)


@pytest.fixture
def tintora(start_tintora, x_session):
    env = (xsession.desktop_env("GNOME", x_session.directory)
           if window_manager_name() == "metacity" else {})
    return start_tintora(env=env)


def painted(window, spots, background):
    """"drawn" or "bg" for each client spot, by the background's colour."""
    return ["bg" if window.pixel(x, y) == tuple(background) else "drawn" for x, y in spots]


def frame_report(window):
    left, right, top, bottom = window.frame_extents()
    width, height = window.client_size()
    return (f"{window_manager_name()}: frame {left}, {right}, {top}, {bottom} (left, right, top, "
            f"bottom); client {width} x {height}; outer {window.frame_geometry()[2:]}")


def test_main_window_holds_the_design_inside_the_frame(main, xdisplay):
    window = main.window
    left, right, top, bottom = window.frame_extents()
    outer_width, outer_height = design.MAIN_OUTER_SIZE
    # Load's outer size less the frame, but never less than the design's.
    wanted = (max(outer_width - left - right, design.MAIN_CLIENT.width),
              max(outer_height - top - bottom, design.MAIN_CLIENT.height))
    assert window.client_size() == wanted, (
        f"client area {wanted}: Load's outer size less the frame, at least the design's; "
        + frame_report(window))
    if left + right <= SMALL_FRAME[0] and top + bottom <= SMALL_FRAME[1]:
        assert window.frame_geometry()[2:] == design.MAIN_OUTER_SIZE, (
            "a frame no larger than the design's keeps the outer size; " + frame_report(window))
    screen_width, screen_height = xdisplay.screen_size()
    assert_near(window.frame_centre(), (screen_width / 2, screen_height / 2), 0.5,
                "outer frame centred on the screen; " + frame_report(window))


def test_main_window_is_painted_inside_the_frame(main):
    window, button = main.window, HELP_BUTTON
    x, y = button.centre
    edges = [(x, button.y), (x, button.bottom), (button.x, y), (button.right, y)]
    assert painted(window, edges, BLACK) == ["drawn"] * 4, '"?" button\'s edges painted'
    beyond = [(button.right + 1, y), (x, button.bottom + 2)]
    assert painted(window, beyond, BLACK) == ["bg"] * 2, 'background right of and below "?"'
    for channel in CHANNELS:
        slide = channel.slide
        arrow = [(slide.x + 2, slide.bottom - 1), (slide.x + 12, slide.bottom - 8),
                 (slide.x + 22, slide.bottom - 1)]
        assert painted(window, arrow, BLACK) == ["drawn"] * 3, (
            f"the {channel.name} slide's bottom arrow painted down to its last row")
    assert_boxes(main, BLACK, "at start")


def test_help_shows_its_whole_design(main, help_window):
    width, height = help_window.client_size()
    assert width == design.HELP_CLIENT_WIDTH, (
        f"Help's client area is the design's {design.HELP_CLIENT_WIDTH} pixels wide: got {width}")
    # The text box ends above the bottom and left of the right edge, with
    # bare window between.
    background = help_window.pixel(2, height - 3)
    # The design's place below the menu bar, whatever height the bar takes.
    menu_bar = height - design.HELP_BELOW_MENU_BAR
    box = design.HELP_TEXT_BOX
    x, y, bottom = box.centre[0], menu_bar + box.centre[1], menu_bar + box.bottom
    below = [(x, bottom), (x, bottom + 1), (x, height - 1)]
    assert painted(help_window, below, background) == ["drawn", "bg", "bg"], (
        f"Help's text box: its bottom edge {height - bottom} pixels up, bare window below")
    beside = [(box.right, y), (box.right + 1, y), (width - 1, y)]
    assert painted(help_window, beside, background) == ["drawn", "bg", "bg"], (
        f"Help's text box: its right edge {width - box.right} pixels in, bare window beside")
    assert_near(help_window.frame_centre(), main.window.frame_centre(), 1,
                "Help centred over the main window")


def test_about_shows_its_whole_design(xdisplay, help_window):
    about = open_about_from_help(xdisplay, help_window)
    assert about is not None, f'Help\'s "About" opens a window titled {design.ABOUT_TITLE}'
    assert about.client_size() == design.ABOUT_CLIENT_SIZE, (
        f"About's client area is the design's {design.ABOUT_CLIENT_SIZE}: got {about.client_size()}")
    screen_width, screen_height = xdisplay.screen_size()
    assert_near(about.frame_centre(), (screen_width / 2, screen_height / 2), 1,
                "About centred on the screen")
    width, _ = design.ABOUT_CLIENT_SIZE
    background = about.pixel(width - 2, 2)
    button = design.ABOUT_BUTTON
    x, y = button.centre
    spots = [(x, button.bottom), (button.right, y), (x, button.bottom + 3), (button.right + 4, y)]
    assert painted(about, spots, background) == ["drawn", "drawn", "bg", "bg"], (
        "About's button painted to its lower right corner, bare window beyond")


def test_closing(tintora):
    status = tintora.close()
    assert status == 0, f"the program ended with status 0: got {status}"


def test_closing_with_help_and_about_open(tintora, xdisplay, help_window):
    about = open_about_from_help(xdisplay, help_window)
    assert about is not None, f'Help\'s "About" opens a window titled {ABOUT_TITLE}'
    status = tintora.close()
    for title in (MAIN_TITLE, HELP_TITLE, ABOUT_TITLE):
        assert xdisplay.windows_titled(title) == [], f"{title} closed with the main window"
    assert status == 0, f"the program ended with status 0: got {status}"
