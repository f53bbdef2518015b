# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""Colour in with the real X clipboard and keyboard: a code put on the
clipboard and pasted with Ctrl+V, in each format and with bad texts; the
context menu by the Menu key, Shift+F10 and a right click, its entries in
order, each running its command; and the value box of one Tintora dragged
onto another (XDND, as between any two programs); a clipboard held by a
hung program, which stops neither the window nor a later paste, and a drag
from one, which stops neither the window nor a later drop; a colour
program's copy of a colour beside its code. Picking from the screen is
test_pick's."""

import os
import time

import pytest

import design
from checks import assert_near
from design import (BARE_SPOT, CONTEXT_MENU, FORMAT_SELECTOR, HTML, INTEGER, MESSAGE_TITLE,
                    WM_CLASS_NAME)
from gestures import ALL_HIDDEN, MainWindow
from screenreader import children, menu_entries, text
from waiting import eventually, settled
from xdisplay import BellWatch
from xdragsource import STATUS_WAIT, HungDragSource
from xinput import LEFT, MIDDLE, RIGHT

STEEL = (51, 102, 153)  # #336699, 10053171 as an integer
# What Copy As offers for #FF8000, in the submenu's order: each entry's
# name for a screen reader and its code. No CSS name is exactly #FF8000.
COPY_AS_ORANGE = list(zip(
    (*design.COPY_AS[:-1], "Nearest CSS name"),
    ("#FF8000", "33023", "&H80FF&", "rgb(255, 128, 0)", "hsl(30.1, 100%, 50%)", "FF8000",
     "0xFF8000", "darkorange")))


def paste_and_wait(main, code, colour):
    main.paste(code)
    got = main.wait_background(colour)
    assert got == colour, f"Ctrl+V of {code!r}: expected the colour {colour}, got {got}"


def test_paste_sets_the_slides(main, xdisplay):
    main.window.activate()
    # The focus is on the red slide at start.
    paste_and_wait(main, "&H80FF&", (255, 128, 0))
    assert main.code_by_ctrl_c() == "#FF8000", "the value box shows it as an HTML code"
    # The slides themselves were set: one step of 51 down on red, then on green.
    xdisplay.keys("Down")
    assert main.code_by_ctrl_c() == "#CC8000", "red's slide stood at 255: Down gives 204"
    xdisplay.keys("Tab", "Down")
    assert main.code_by_ctrl_c() == "#CC4D00", "green's slide stood at 128: Down gives 77"


@pytest.fixture
def integer_format(main):
    """The integer format picked, the colour #336699 pasted with a blank
    before it and a line break after it."""
    main.pick_by_mouse(FORMAT_SELECTOR, INTEGER)
    main.window.activate()
    paste_and_wait(main, "  #336699\r\n", STEEL)
    return main


def test_paste_with_blanks_in_the_integer_format(integer_format):
    code = integer_format.code_by_ctrl_c()
    assert code == "10053171", f"the value box shows it as an integer: got {code!r}"


def test_screen_reader_reads_the_pasted_code(integer_format, screen_reader):
    code = screen_reader.control(integer_format.tintora.pid, "10053171", attribute=text,
                                 role="text", description=design.VALUE_BOX_TOOLTIP)
    assert code == "10053171", f"the value box read out: got {code!r}"


@pytest.mark.parametrize("bad", ["16777216", "#12345", "&HGG&", "orangey"])
def test_bad_paste_leaves_the_colour(integer_format, xdisplay, bad):
    integer_format.paste(bad)
    # The copy after it shows the paste was handled before.
    code = integer_format.code_by_ctrl_c()
    assert code == "10053171", f"Ctrl+V of {bad!r} leaves the code: got {code!r}"
    assert integer_format.background() == STEEL, "and the colour"
    assert xdisplay.windows_titled(MESSAGE_TITLE) == [], "no dialog came up"


def test_paste_of_an_rgb_function(main):
    main.window.activate()
    paste_and_wait(main, "rgb(12, 34, 56)", (12, 34, 56))


# --- A clipboard held by a hung program ------------------------------------------------

HUNG_SAID = "Tintora: the program holding the clipboard did not hand it over within a second."
# The window takes the next key at once; before, it froze for 15 seconds.
KEY_BOUND = 1.0
# #336699 with the red slide a step of 51 lower, by Down.
STEEL_STEPPED = (0, 102, 153)


def assert_it_goes_on_and_gives_up(main, xdisplay, tintora, bells, sentence, what):
    """While a paste or a drop waits for a program that never answers, Down
    shows within a second; then it gives up with its sentence and one beep,
    and changes nothing. Down is typed without waiting for the window to
    take it in: a frozen one would not, and this is what is measured."""
    pressed = time.monotonic()
    xdisplay.input.keys("Down")
    shown = main.wait_background(STEEL_STEPPED)
    took = time.monotonic() - pressed
    assert shown == STEEL_STEPPED, f"Down moves the red slide a step of 51: got {shown}"
    assert took < KEY_BOUND, f"while the {what} waits, Down shows within a second: {took:.1f} s"
    said = eventually(lambda: [line for line in tintora.stderr_lines() if sentence in line])
    assert said == [sentence], f"and says why: {tintora.stderr_lines()}"
    assert eventually(lambda: bells.count, 1) == 1, f"the {what} given up beeps once"
    assert main.background() == STEEL_STEPPED, f"the {what} given up changes nothing"


def test_a_hung_clipboard_owner_never_stops_the_window(main, xdisplay, tintora):
    main.window.activate()
    paste_and_wait(main, "#336699", STEEL)
    bells = BellWatch(xdisplay.display_name)
    try:
        owner = xdisplay.clipboard.hang()
        # Typed without waiting for the window to take them in: a frozen one
        # would not, and this is what the test measures.
        xdisplay.input.keys("ctrl+v")
        asked = eventually(lambda: owner.unanswered, until=lambda n: n > 0)
        assert asked > 0, "Ctrl+V asks the program holding the clipboard"
        assert_it_goes_on_and_gives_up(main, xdisplay, tintora, bells, HUNG_SAID, "paste")
    finally:
        bells.close()
    # A program that answers again is read at once.
    paste_and_wait(main, "&H80FF&", (255, 128, 0))


# --- The context menu -----------------------------------------------------------------


def tintora_popups(xdisplay):
    return xdisplay.popups(wm_class=WM_CLASS_NAME)


@pytest.mark.parametrize("keys", ["Menu", "shift+F10"])
def test_keys_open_the_context_menu(main, xdisplay, keys):
    # With the focus in the format selector's edit field, which has a menu of
    # its own that X11 asks for on the Menu key, the form's comes instead.
    # The keys open it at the control with the focus, over the hidden
    # buttons' places: their state is read once it has closed.
    main.pick_by_mouse(FORMAT_SELECTOR, HTML)
    main.pointer_to_bare()
    popup = main.open_menu(keys)
    assert popup is not None, f"{keys} opens the context menu"
    assert len(settled(lambda: tintora_popups(xdisplay))) == 1, f"{keys} opens one menu only"
    xdisplay.keys("Escape")
    assert popup.wait_unmapped(), "Escape closes it"
    assert main.button_states() == ALL_HIDDEN, "opening and closing it showed no hidden button"


def test_right_click_opens_the_context_menu_at_the_pointer(main, xdisplay):
    main.window.activate()
    main.pointer_to_bare()
    xdisplay.click(RIGHT)
    popup = xdisplay.wait_for_popup()
    assert popup is not None, "a right click on bare background opens the context menu"
    ox, oy = main.window.client_origin()
    assert_near(popup.client_origin(), (ox + BARE_SPOT[0], oy + BARE_SPOT[1]), 1, "at the pointer")
    assert main.button_states() == ALL_HIDDEN, "and shows none of the hidden buttons"
    xdisplay.keys("Escape")
    assert popup.wait_unmapped(), "Escape closes it"


def test_screen_reader_reads_the_context_menu(main, xdisplay, screen_reader):
    main.window.activate()
    main.pointer_to_bare()
    expected = [(entry, True) for entry, _ in CONTEXT_MENU]
    menu = screen_reader.popup_menu_shown_by(lambda: main.open_menu("Menu"))
    assert menu is not None, "a screen reader is told of the context menu showing"
    assert menu.name == design.CONTEXT_MENU_NAME, f"the menu's name: got {menu.name!r}"
    entries = menu_entries(menu)
    assert entries == expected, f"the entries in order, all enabled: got {entries}"
    xdisplay.keys("Escape")
    # The stay-on-top entry reads as the hidden button does.
    main.choose_menu_entry(design.MENU_TOP)
    menu = screen_reader.popup_menu_shown_by(lambda: main.open_menu("Menu"))
    assert menu is not None, "the context menu shows again"
    top = menu_entries(menu)[design.MENU_TOP]
    assert top == (design.NORMAL_POSITION_CAPTION, True), f"once on top: got {top}"
    xdisplay.keys("Escape")


def test_copy_as_hsl_pasted_back_sets_the_same_slides(main, xdisplay):
    main.window.activate()
    paste_and_wait(main, "rgb(12, 34, 56)", (12, 34, 56))
    hsl = design.COPY_AS.index("CSS hsl()")
    copied = main.copied_by(lambda: main.choose_copy_as_entry(hsl))
    # Whole numbers would read back as another colour: the decimals matter.
    assert copied == "hsl(210, 64.7%, 13.3%)", f"Copy As CSS hsl() copies: got {copied!r}"
    paste_and_wait(main, "#FFFFFF", (255, 255, 255))
    paste_and_wait(main, copied, (12, 34, 56))
    assert main.code_by_ctrl_c() == "#0C2238", "the slides stand where they stood"


def test_screen_reader_reads_copy_as_by_format(main, xdisplay, screen_reader):
    main.window.activate()
    paste_and_wait(main, "#FF8000", (255, 128, 0))
    popup = main.open_menu("Menu")
    assert popup is not None, "the Menu key opens the context menu"
    xdisplay.keys(*["Down"] * (design.MENU_COPY_AS + 1))
    submenu = screen_reader.popup_menu_shown_by(lambda: xdisplay.keys("Right"))
    assert submenu is not None, "a screen reader is told of the Copy As submenu showing"
    entries = [(item.name, item.description) for item in children(submenu)
               if item.getRoleName() == "menu item"]
    assert entries == COPY_AS_ORANGE, (
        f"each entry named by its format, described by its code: got {entries}")
    xdisplay.keys("Escape", "Escape")
    assert popup.wait_unmapped(), "Escape twice closes both menus"


# --- Each entry runs its command ------------------------------------------------------
# An effect sets its scene, chooses the entry with the keys (`choose`) and
# checks what the entry's command did; `name` is the entry's caption.


def copies_the_code(main, xdisplay, choose, name):
    paste_and_wait(main, "rgb(12, 34, 56)", (12, 34, 56))
    copied = main.copied_by(choose)
    assert copied == "#0C2238", f"{name} copies the code: got {copied!r}"


def pastes_the_clipboard(main, xdisplay, choose, name):
    xdisplay.clipboard.set_text("#A0B0C0")
    choose()
    assert main.wait_background((160, 176, 192)) == (160, 176, 192), f"{name} pastes"


def shows_the_web_safe_message(main, xdisplay, choose, name):
    choose()
    message = xdisplay.wait_for_window(MESSAGE_TITLE)
    assert message is not None, f"{name} shows the message"
    xdisplay.keys("Return")
    assert xdisplay.window_gone(MESSAGE_TITLE), "Enter closes it"


def keeps_on_top_then_ordinary(main, xdisplay, choose, name):
    choose()
    assert eventually(main.window.kept_above, True), f"{name} keeps the window on top"
    choose()
    assert eventually(main.window.kept_above, False) is False, (
        "chosen again, Normal Position makes it ordinary")


def opens_help(main, xdisplay, choose, name):
    choose()
    assert xdisplay.wait_for_window(design.HELP_TITLE) is not None, f"{name} opens Help"


@pytest.mark.parametrize("entry, effect", [
    pytest.param(design.MENU_COPY, copies_the_code, id="copy-code-value"),
    pytest.param(design.MENU_PASTE, pastes_the_clipboard, id="paste-color"),
    pytest.param(design.MENU_WEB_SAFE, shows_the_web_safe_message, id="web-safe"),
    pytest.param(design.MENU_TOP, keeps_on_top_then_ordinary, id="top-then-normal-position"),
    pytest.param(design.MENU_HELP, opens_help, id="help"),
])
def test_a_menu_entry_runs_its_command(main, xdisplay, entry, effect):
    main.window.activate()
    effect(main, xdisplay, lambda: main.choose_menu_entry(entry), CONTEXT_MENU[entry][0])


# --- Drag and drop between two programs ----------------------------------------------------


def swatch_at(xdisplay, x, y):
    """Whether the dragged colour's swatch stands at a place of the screen."""
    width, height = design.DRAG_SWATCH_SIZE
    for window in xdisplay.top_level_windows():
        try:
            if (window.viewable() and window.client_origin() == (x, y)
                    and window.client_size() == (width, height)):
                return True
        except Exception:  # noqa: BLE001 - it moves on and vanishes
            continue
    return False


# The tests' GTK colour source lists _NET_WM_PING but answers no ping while
# it drags; a wait of this long lets it take in each move instead of the
# full wait for an answer that never comes (13 of them outlasted ctest's
# limit for the whole module).
UNANSWERED_PING_WAIT = 0.3


def drag_between(xdisplay, source, start, target, end, steps=10, swatch=True):
    """Presses on a place of one window, moves in steps onto a place of
    another and lets go, as a hand does; swatch: the source is a Tintora,
    whose swatch is seen to follow the pointer and which answers pings."""
    sx, sy = source.client_origin()
    tx, ty = target.client_origin()
    sx, sy, tx, ty = sx + start[0], sy + start[1], tx + end[0], ty + end[1]

    def source_took_it_in():
        xdisplay.taken_in(source.id, **({} if swatch else {"timeout": UNANSWERED_PING_WAIT}))

    xdisplay.point(sx, sy)
    xdisplay.input.press(LEFT)
    source_took_it_in()
    for i in range(1, steps + 1):
        xdisplay.point(sx + (tx - sx) * i // steps, sy + (ty - sy) * i // steps)
        source_took_it_in()
    # The colour swatch under the pointer has followed it to the target: the
    # drag has taken in the last move.
    dx, dy = design.DRAG_SWATCH_OFFSET
    assert not swatch or eventually(lambda: swatch_at(xdisplay, tx + dx, ty + dy), True), (
        "the dragged colour's swatch follows the pointer onto the other window")
    # Let go only once the target has said it takes the drop (XdndStatus):
    # it has read the source's last XdndPosition, sent before the source
    # answered the ping, and the source has read its answer in turn.
    xdisplay.taken_in(target.id)
    source_took_it_in()
    xdisplay.input.release(LEFT)
    source_took_it_in()
    xdisplay.taken_in(target.id)


def test_drag_the_value_box_onto_another_tintora(main, xdisplay, start_tintora):
    main.window.activate()
    paste_and_wait(main, "#FF8000", (255, 128, 0))
    # The two stand side by side.
    main.window.move_frame_to(20, 20)
    second = start_tintora(wait=False)
    assert second.wait_for_main_window() is not None, "a second Tintora came"
    other = MainWindow(xdisplay, second)
    other.window.move_frame_to(500, 300)
    other.window.activate()
    other.pick_by_mouse(FORMAT_SELECTOR, INTEGER)

    drag_between(xdisplay, main.window, design.VALUE_BOX.centre, other.window, BARE_SPOT)
    assert other.wait_background((255, 128, 0)) == (255, 128, 0), (
        "the value box dropped on the other's bare background: its colour")
    other.window.activate()
    assert other.code_by_ctrl_c() == "33023", "shown there in its own format"

    main.window.activate()
    paste_and_wait(main, "#336699", STEEL)
    drag_between(xdisplay, main.window, design.VALUE_BOX.centre, other.window,
                 design.VALUE_BOX.centre)
    assert other.wait_background(STEEL) == STEEL, (
        "dropped on the other's value box, a control: taken all the same")
    other.window.activate()
    assert other.code_by_ctrl_c() == "10053171", "its code"


# --- A colour program's drop, and X11's selection ------------------------------------------

# A swatch of exactly one half, as a colour program generates it: its drag
# carries blue as the 16-bit 32767 beside the code it shows.
HALF_RGB16 = (0x4444, 0xCCCC, 32767)
SHOWN_CODE, SHOWN_RGB = "#44CC80", (0x44, 0xCC, 0x80)
SOURCE_TITLE = "colour source"


@pytest.fixture
def colour_source(x_session, xdisplay):
    """The tests' own GTK program with a swatch to drag (colorsource.py)."""
    program = os.path.join(os.path.dirname(os.path.abspath(__file__)), "colorsource.py")
    process = x_session.start(["/usr/bin/python3", program, SOURCE_TITLE,
                               *map(str, HALF_RGB16), SHOWN_CODE])
    window = xdisplay.wait_for_window(SOURCE_TITLE, pid=process.pid)
    assert window is not None, "the colour source's window came"
    yield window
    x_session.stop_program(process)


def test_a_drop_from_a_colour_program_takes_the_code_it_showed(main, xdisplay, colour_source):
    main.window.move_frame_to(500, 300)
    colour_source.move_frame_to(20, 20)
    drag_between(xdisplay, colour_source, (80, 60), main.window, BARE_SPOT, swatch=False)
    shown = main.wait_background(SHOWN_RGB)
    assert shown == SHOWN_RGB, (
        f"the drop of 32767 beside {SHOWN_CODE} shows {SHOWN_CODE}: got {shown}")
    main.window.activate()
    assert main.code_by_ctrl_c() == SHOWN_CODE, "and its code"


DRAG_HUNG_SAID = ("Tintora: the program the color was dragged from did not hand it over within"
                  " a second.")


def test_a_hung_drag_source_never_stops_the_window(main, xdisplay, tintora, colour_source):
    main.window.move_frame_to(500, 300)
    colour_source.move_frame_to(20, 20)
    main.window.activate()
    paste_and_wait(main, "#336699", STEEL)
    ox, oy = main.window.client_origin()
    points = [(ox + BARE_SPOT[0] + 10 * step, oy + BARE_SPOT[1]) for step in range(3)]
    bells = BellWatch(xdisplay.display_name)
    source = HungDragSource(xdisplay.display_name, main.window.id, points)
    try:
        source.start()
        eventually(lambda: source.dropped or source.failure is not None, True,
                   timeout=STATUS_WAIT)
        assert source.dropped, (
            f"a colour and a text dragged over are taken: {source.statuses}, {source.failure}")
        slowest = max(took for took, _ in source.statuses)
        assert slowest < KEY_BOUND, f"each move over the window is answered at once: {slowest:.1f} s"
        assert source.unanswered > 0, "the window asks the source for what it drags"
        assert_it_goes_on_and_gives_up(main, xdisplay, tintora, bells, DRAG_HUNG_SAID, "drop")
    finally:
        source.stop()
        bells.close()
    # A program that answers is taken at once.
    drag_between(xdisplay, colour_source, (80, 60), main.window, BARE_SPOT, swatch=False)
    shown = main.wait_background(SHOWN_RGB)
    assert shown == SHOWN_RGB, f"then a colour program's drop works: got {shown}"


@pytest.mark.parametrize("place", [BARE_SPOT, design.DESCRIPTION.centre, design.VALUE_BOX.centre],
                         ids=["bare", "label", "valuebox"])
def test_a_middle_click_pastes_the_selection(main, xdisplay, place):
    main.window.activate()
    paste_and_wait(main, "#FF8000", (255, 128, 0))
    xdisplay.primary.set_text("#336699")
    main.window.click_at(*place, button=MIDDLE)
    shown = main.wait_background(STEEL)
    assert shown == STEEL, f"a middle click pastes the selection's #336699: got {shown}"
    assert main.code_by_ctrl_c() == "#336699", "and shows its code"


@pytest.mark.parametrize("format_row, shown", [(HTML, "#3366CC"), (design.VB, "&HCC6633&"),
                                               (INTEGER, "13395507")],
                         ids=["html", "vb", "integer"])
def test_a_double_click_selects_the_whole_code(main, xdisplay, format_row, shown):
    if format_row != HTML:
        main.pick_by_mouse(FORMAT_SELECTOR, format_row)
    main.window.activate()
    paste_and_wait(main, "#3366CC", (51, 102, 204))
    # On the code's second character, where the word rules split it.
    main.window.point_at(design.VALUE_BOX.x + 12, design.VALUE_BOX.centre[1])
    xdisplay.click(LEFT, times=2)
    selected = eventually(xdisplay.primary.text, shown)
    assert selected == shown, f"a double-click in the value box selects {shown!r}: got {selected!r}"


# --- A colour program's copy: a colour beside its text -----------------------------------

HOLDER_TITLE = "colour holder"


def hold_on_the_clipboard(x_session, folder, text, rgb16):
    """The tests' GTK program holding the clipboard as a colour program's
    Copy leaves it: a text and the colour (clipboardholder.py). Returns once
    it holds it."""
    program = os.path.join(os.path.dirname(os.path.abspath(__file__)), "clipboardholder.py")
    log = folder / "holder.log"
    process = x_session.start(["/usr/bin/python3", program, HOLDER_TITLE, text,
                               *map(str, rgb16)], log=str(log))
    said = eventually(lambda: log.read_text(errors="replace").split(),
                      until=lambda words: "holding" in words or "refused" in words)
    assert "holding" in said, f"the colour holder took the clipboard: {said}"
    return process


@pytest.mark.parametrize("text, rgb16, shown", [
    # A swatch of exactly one half copied with the code it showed: that code.
    (SHOWN_CODE, HALF_RGB16, SHOWN_RGB),
    # A text further than a step from the colour: the colour.
    ("#FFFFFF", (0x3333, 0x6666, 0x9999), STEEL),
], ids=["half-beside-its-code", "colour-beside-another-code"])
def test_a_paste_of_a_colour_beside_its_text_takes_what_a_drop_takes(main, x_session, tmp_path,
                                                                      text, rgb16, shown):
    main.window.activate()
    paste_and_wait(main, "#FF8000", (255, 128, 0))
    holder = hold_on_the_clipboard(x_session, tmp_path, text, rgb16)
    try:
        main.window.activate()
        main.xdisplay.keys("ctrl+v")
        got = main.wait_background(shown)
        assert got == shown, f"Ctrl+V of {rgb16} beside {text!r} shows {shown}: got {got}"
    finally:
        x_session.stop_program(holder)
