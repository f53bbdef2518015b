# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""Pick Color from Screen with the real pointer and screen: the colour of
the desktop and of another program's window, shown live and taken by a
click, given back by Esc and by a right click; and the screen's own pixel
where Qt scales the windows by 2."""

import pytest

import design
from design import PICK_KEYS
from gestures import MainWindow
from waiting import eventually
from xinput import LEFT, RIGHT

DESKTOP_COLOUR, DESKTOP_CODE = (60, 141, 47), "#3C8D2F"
OTHER_COLOUR, OTHER_CODE = (160, 30, 100), "#A01E64"
OWN_COLOUR, OWN_CODE = (18, 52, 86), "#123456"
# A spot of bare desktop, clear of every window.
ON_THE_DESKTOP = (60, 700)
OTHER_WINDOW = "Another program"


@pytest.fixture
def backdrop(xdisplay):
    """The desktop in one colour, another program's window in another."""
    xdisplay.paint_root(DESKTOP_COLOUR)
    window = xdisplay.open_solid_window(OTHER_WINDOW, 820, 40, 160, 160, OTHER_COLOUR)
    assert window is not None, "the other program's window came"
    yield window
    window.destroy()


@pytest.fixture
def own_colour(main, backdrop):
    main.window.activate()
    main.paste(OWN_CODE)
    assert main.wait_background(OWN_COLOUR) == OWN_COLOUR, "a colour of its own first"
    return main


def start_picking(main, xdisplay):
    xdisplay.keys(PICK_KEYS)
    got = main.wait_background(DESKTOP_COLOUR)
    assert got == DESKTOP_COLOUR, f"{PICK_KEYS} over the desktop shows its colour: got {got}"


def test_the_menu_starts_a_pick_and_a_click_takes_the_colour(own_colour, xdisplay, backdrop):
    main = own_colour
    xdisplay.point(*ON_THE_DESKTOP)
    popup = main.open_menu("Menu")
    assert popup is not None, "the Menu key opens the context menu"
    xdisplay.keys(*["Down"] * (design.MENU_PICK + 1), "Return")
    popup.wait_unmapped()
    got = main.wait_background(DESKTOP_COLOUR)
    assert got == DESKTOP_COLOUR, f"picking: over the desktop the window shows its colour: got {got}"
    x, y = backdrop.client_origin()
    xdisplay.point(x + 10, y + 10)
    got = main.wait_background(OTHER_COLOUR)
    assert got == OTHER_COLOUR, f"over another program's window, that window's colour: got {got}"
    xdisplay.click(LEFT)
    assert main.code_by_ctrl_c() == OTHER_CODE, "a left click takes it"
    # Ctrl+C works again only once the pick is over, and answers after the
    # pointer's move has been handled.
    xdisplay.point(*ON_THE_DESKTOP)
    assert main.code_by_ctrl_c() == OTHER_CODE, "taken: the pointer moves on"
    assert main.background() == OTHER_COLOUR, "and the colour stays"


def test_the_keys_start_a_pick_of_the_desktop(main, xdisplay, backdrop):
    main.window.activate()
    xdisplay.point(*ON_THE_DESKTOP)
    start_picking(main, xdisplay)
    xdisplay.click(LEFT)
    assert main.code_by_ctrl_c() == DESKTOP_CODE, "taken from the desktop: exactly its code"


@pytest.mark.parametrize("give_up", [
    pytest.param(lambda xdisplay: xdisplay.keys("Escape"), id="escape"),
    pytest.param(lambda xdisplay: xdisplay.click(RIGHT), id="right-click"),
])
def test_giving_up_gives_the_colour_back(own_colour, xdisplay, tintora, give_up):
    xdisplay.point(*ON_THE_DESKTOP)
    start_picking(own_colour, xdisplay)
    give_up(xdisplay)
    assert own_colour.wait_background(OWN_COLOUR) == OWN_COLOUR, "the colour there was, given back"
    assert own_colour.code_by_ctrl_c() == OWN_CODE, "and its code"
    # By now the gesture has long been handled: a menu a right click opened
    # would show.
    assert xdisplay.popups() == [], "without opening the menu"
    assert tintora.close() == 0, "closed, the program ends with status 0"


# --- The loupe -------------------------------------------------------------------------

# 15 x 15 pixels around the pointer, each shown 8 pixels wide inside a
# one-pixel border: the middle of the framed one lies 61 pixels in.
LOUPE_RADIUS, LOUPE_MIDDLE = 7, 1 + 7 * 8 + 4


def loupe_shown(xdisplay):
    """The loupe's window and the colour of the pixel it frames, or None."""
    loupe = xdisplay.tooltip()
    if loupe is None:
        return None
    x, y = loupe.client_origin()
    return loupe, xdisplay.pixel(x + LOUPE_MIDDLE, y + LOUPE_MIDDLE)


def covers(window, spot):
    (x, y), (width, height) = window.client_origin(), window.client_size()
    r = LOUPE_RADIUS
    return x - r <= spot[0] < x + width + r and y - r <= spot[1] < y + height + r


# The loupe sits below and right of the pointer, and flips at the screen's
# edges (1024 x 768).
@pytest.mark.parametrize("spot, colour", [
    ((300, 300), DESKTOP_COLOUR),
    (ON_THE_DESKTOP, DESKTOP_COLOUR),
    ((900, 100), OTHER_COLOUR),
    ((1020, 764), DESKTOP_COLOUR),
], ids=["open-space", "bottom-edge", "right-edge-over-a-window", "bottom-right-corner"])
def test_the_loupe_shows_the_pixel_beside_the_pointer(own_colour, xdisplay, spot, colour):
    xdisplay.point(*spot)
    xdisplay.keys(PICK_KEYS)
    shown = eventually(lambda: loupe_shown(xdisplay), until=lambda got: got and got[1] == colour)
    assert shown and shown[1] == colour, f"the loupe frames the pixel under {spot}: got {shown}"
    loupe, _ = shown
    assert not covers(loupe, spot), f"beside the pointer at {spot}, never over what it shows"
    xdisplay.keys("Escape")
    assert eventually(lambda: xdisplay.tooltip() is None), "and it goes with the pick"


def test_a_screen_reader_reads_the_loupe_as_the_code(own_colour, xdisplay, screen_reader):
    xdisplay.point(*ON_THE_DESKTOP)
    start_picking(own_colour, xdisplay)
    read = screen_reader.control(own_colour.tintora.pid, DESKTOP_CODE, attribute=lambda c: c.name,
                                 description="Color under the pointer")
    assert read == DESKTOP_CODE, f"the loupe read out: got {read!r}"
    xdisplay.keys("Escape")


# --- The screen's own pixel where Qt scales by 2 -----------------------------------------

RED, BLUE = (255, 0, 0), (0, 0, 255)
# One-pixel squares: red where x + y is even, blue where odd. A grab at
# Qt's scaled positions would read only even device pixels.
CHECKERBOARD = ((RED, BLUE), (BLUE, RED))
SCALE = 2


@pytest.fixture
def checkerboard(xdisplay):
    xdisplay.tile_root(CHECKERBOARD)
    assert xdisplay.pixel(500, 700) == RED, "the desktop: red at (500, 700)"
    assert xdisplay.pixel(501, 700) == BLUE, "the desktop: blue at (501, 700)"


@pytest.mark.parametrize("spot, colour, code", [
    ((501, 700), BLUE, "#0000FF"),
    ((502, 700), RED, "#FF0000"),
    ((503, 701), RED, "#FF0000"),
    ((504, 701), BLUE, "#0000FF"),
], ids=["501-700-blue", "502-700-red", "503-701-red", "504-701-blue"])
def test_scaled_by_2_a_pick_takes_the_device_pixel(start_tintora, xdisplay, checkerboard, spot,
                                                    colour, code):
    scaled = MainWindow(xdisplay, start_tintora(env={"QT_SCALE_FACTOR": str(SCALE)}))
    width, _ = scaled.window.client_size()
    # Unscaled, the client area is the design's width at least and the
    # whole window's at most.
    narrowest, widest = SCALE * design.MAIN_CLIENT.width, SCALE * design.MAIN_OUTER_SIZE[0]
    assert narrowest <= width <= widest, (
        f"the window scaled by {SCALE}: {narrowest} to {widest} pixels wide, got {width}")
    scaled.window.activate()
    xdisplay.point(*spot)
    xdisplay.keys(PICK_KEYS)
    bare_x, bare_y = design.BARE_SPOT
    got = eventually(lambda: scaled.pixel(SCALE * bare_x, SCALE * bare_y), colour)
    assert got == colour, f"picking at device pixel {spot} shows it: got {got}"
    xdisplay.click(LEFT)
    assert scaled.code_by_ctrl_c() == code, f"taken at {spot}: exactly its code"

