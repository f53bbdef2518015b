# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""What a screen reader finds through AT-SPI: every window's role, every
control's role, name, value, text, description and relation, About's box
as it shows, Top Position's checked state, and Escape and Ctrl+Q."""

from typing import NamedTuple, Optional

import pytest

from design import (ABOUT_BUTTON_CAPTIONS, ABOUT_CONTACT_LINES, ABOUT_LEGAL_NOTICE, ABOUT_TITLE,
                    DESCRIPTION_START_TEXT, DESCRIPTION_TOOLTIP, HELP_START_TOPIC, HELP_TITLE,
                    HIDDEN_BUTTONS,
                    MAIN_TITLE, NORMAL_POSITION_CAPTION, TOP, VALUE_BOX_TOOLTIP)
from screenreader import as_read, children, find_control, find_controls, text
from waiting import eventually


# --- Windows -----------------------------------------------------------------------------------

# A window read as a filler is no window to a screen reader, and a dialog's
# labels are read as it opens only when it reads as a dialog.
WINDOW_ROLES = sorted([(MAIN_TITLE, "frame"), (HELP_TITLE, "dialog"), (ABOUT_TITLE, "dialog")])


def test_every_window_reads_as_its_kind(tintora, about_window, screen_reader):
    roles = screen_reader.read(
        tintora.pid, lambda app: app,
        lambda app: sorted((window.name, window.getRoleName()) for window in children(app)),
        WINDOW_ROLES)
    assert roles == WINDOW_ROLES, "each window's title and role"


# --- Controls ----------------------------------------------------------------------------------

class Control(NamedTuple):
    """A control of the main window as a screen reader reads it, found by
    its role and name (and description, where a name is not enough)."""
    role: str
    name: str
    description: Optional[str] = None
    value: Optional[tuple] = None     # (current, minimum, maximum)
    text: Optional[str] = None
    relation: Optional[tuple] = None  # (kind, the other control's name)


def read_control(control):
    def value(node):
        try:
            held = node.queryValue()
        except NotImplementedError:
            return None
        return (held.currentValue, held.minimumValue, held.maximumValue)

    def shown_text(node):
        try:
            return text(node)
        except Exception:  # noqa: BLE001 - a control without text
            return None

    relations = [(relation.getRelationType().value_nick, relation.getTarget(0).name)
                 for relation in control.getRelationSet() if relation.getNTargets()]
    return value(control), shown_text(control), relations


# After Up on the red slide: red 51, the others 0.
CONTROLS = [
    pytest.param(Control("slider", "Red", value=(51, 0, 255)), id="red-slide"),
    pytest.param(Control("slider", "Green", value=(0, 0, 255)), id="green-slide"),
    pytest.param(Control("slider", "Blue", value=(0, 0, 255)), id="blue-slide"),
    pytest.param(Control("label", "Red, decimal", text="51"), id="red-decimal"),
    pytest.param(Control("label", "Red, hexadecimal", text="33"), id="red-hex"),
    pytest.param(Control("label", "Green, decimal", text="0"), id="green-decimal"),
    pytest.param(Control("label", "Green, hexadecimal", text="00"), id="green-hex"),
    pytest.param(Control("label", "Blue, decimal", text="0"), id="blue-decimal"),
    pytest.param(Control("label", "Blue, hexadecimal", text="00"), id="blue-hex"),
    pytest.param(Control("label", DESCRIPTION_START_TEXT, DESCRIPTION_TOOLTIP,
                         text=DESCRIPTION_START_TEXT,
                         relation=("label-for", DESCRIPTION_START_TEXT)), id="description"),
    # Named by the description label beside it, which says the format.
    pytest.param(Control("text", DESCRIPTION_START_TEXT, VALUE_BOX_TOOLTIP, text="#330000",
                         relation=("labelled-by", DESCRIPTION_START_TEXT)), id="value-box"),
    pytest.param(Control("combo box", "Change Color Code", "Code format"), id="format-selector"),
    pytest.param(Control("combo box", "Change Slide Increments", "Slide step"),
                 id="step-selector"),
    pytest.param(Control("push button", "Help", "Opens the Help window (F1)"), id="help-button"),
    *[pytest.param(Control("push button", button.caption, button.description),
                   id=f"hidden-{button.caption}") for button in HIDDEN_BUTTONS],
]


def wanted_of(control):
    return (control.value, control.text, [control.relation] if control.relation else [])


def reader_of(control):
    def read(node):
        value, shown, relations = read_control(node)
        # Only what the row says is compared; Qt adds relations of its own
        # (a selector's list is controlled by its edit part).
        return (value if control.value else None, shown if control.text is not None else None,
                [r for r in relations if r[0] in ("label-for", "labelled-by")])
    return read


def finder_of(control, window=None):
    def find(app):
        for top in children(app):
            if window is None or top.name == window:
                found = find_control(top, role=control.role, name=control.name,
                                     description=control.description)
                if found is not None:
                    return found
        return None
    return find


@pytest.mark.parametrize("control", CONTROLS)
def test_every_control_reads_with_its_role_name_value_and_relation(main, xdisplay, screen_reader,
                                                                   control):
    main.window.activate()
    xdisplay.keys("Up")
    wanted = wanted_of(control)
    got = screen_reader.read(main.tintora.pid, finder_of(control, MAIN_TITLE), reader_of(control),
                             wanted)
    assert got == wanted, f"{control.role} {control.name!r}: (value, text, relations)"


# Help's text box is named by the topic's title above it.
DIALOG_CONTROLS = [
    pytest.param(HELP_TITLE, Control("text", HELP_START_TOPIC,
                                     relation=("labelled-by", HELP_START_TOPIC)), id="help-text"),
    pytest.param(HELP_TITLE, Control("label", HELP_START_TOPIC, text=HELP_START_TOPIC,
                                     relation=("label-for", HELP_START_TOPIC)), id="help-topic"),
    pytest.param(ABOUT_TITLE, Control("push button", ABOUT_BUTTON_CAPTIONS[0]), id="about-button"),
    pytest.param(ABOUT_TITLE, Control("label", as_read(ABOUT_LEGAL_NOTICE),
                                      text=as_read(ABOUT_LEGAL_NOTICE)), id="about-notice"),
]


@pytest.mark.parametrize("window, control", DIALOG_CONTROLS)
def test_help_and_abouts_controls_read_with_their_role_name_and_relation(tintora, about_window,
                                                                         screen_reader, window,
                                                                         control):
    wanted = wanted_of(control)
    got = screen_reader.read(tintora.pid, finder_of(control, window), reader_of(control), wanted)
    assert got == wanted, f"{window}: {control.role} {control.name!r}: (value, text, relations)"


# --- About's box ---------------------------------------------------------------------------

def shown_boxes(about):
    boxes = {as_read(ABOUT_LEGAL_NOTICE), as_read(ABOUT_CONTACT_LINES)}
    return [label.name for label in find_controls(about, role="label", showing=True)
            if label.name in boxes]


def test_abouts_box_shows_only_the_notice_as_it_opens(tintora, about_window, screen_reader):
    # The contact lines lie under the notice: a screen reader reading the
    # dialog as it opens reads what is seen.
    shown = screen_reader.read(tintora.pid,
                               lambda app: find_control(app, name=ABOUT_TITLE, depth=1),
                               shown_boxes, [as_read(ABOUT_LEGAL_NOTICE)])
    assert shown == [as_read(ABOUT_LEGAL_NOTICE)], "only the notice shows"


# --- Top Position ----------------------------------------------------------------------------

def top_position_entry(main, screen_reader):
    """(caption, checked) of the context menu's Top Position entry, the
    menu opened and closed again. (Qt 6.4 tells AT-SPI no "checkable".)"""
    import pyatspi  # noqa: PLC0415

    menu = screen_reader.popup_menu_shown_by(lambda: main.open_menu("Menu"))
    assert menu is not None, "the Menu key opens the context menu"
    captions = (HIDDEN_BUTTONS[TOP].caption, NORMAL_POSITION_CAPTION)
    entry = next((item for item in children(menu) if item.name in captions), None)
    assert entry is not None, "the menu holds the Top Position entry"
    state = entry.getState()
    read = (entry.name, state.contains(pyatspi.STATE_CHECKED))
    main.xdisplay.keys("Escape")
    eventually(main.xdisplay.popups, [])
    return read


@pytest.mark.parametrize("presses, wanted", [
    pytest.param(0, (HIDDEN_BUTTONS[TOP].caption, False), id="at-start"),
    pytest.param(1, (NORMAL_POSITION_CAPTION, True), id="kept-on-top"),
    pytest.param(2, (HIDDEN_BUTTONS[TOP].caption, False), id="back-among-the-others"),
])
def test_top_positions_entry_is_checked_while_the_window_is_kept_on_top(main, xdisplay,
                                                                       screen_reader, presses,
                                                                       wanted):
    main.window.activate()
    for _ in range(presses):
        main.press(TOP)
        main.pointer_to_bare()
    kept_above = eventually(main.window.kept_above, presses % 2 == 1)
    assert kept_above == (presses % 2 == 1), "the window manager keeps it above, or not"
    assert top_position_entry(main, screen_reader) == wanted, "(caption, checked)"


def test_opening_help_unchecks_top_position(main, xdisplay, screen_reader):
    main.window.activate()
    main.press(TOP)
    main.pointer_to_bare()
    assert eventually(main.window.kept_above, True), "kept on top"
    help_window = main.open_help()
    assert help_window is not None, "Help opened"
    main.window.activate()
    assert top_position_entry(main, screen_reader) == (HIDDEN_BUTTONS[TOP].caption, False)


# --- Text events -------------------------------------------------------------------------------

def test_the_value_boxs_removals_are_no_longer_than_its_text(start_tintora, xdisplay,
                                                             screen_reader):
    """A screen reader told of a removal reads that much of the box: told of
    one character more than the box held, it asked Qt for text beyond its
    end, and Qt wrote "QTextCursor::setPosition: Position '8' out of range"
    for each change of colour."""
    from gi.repository import Atspi  # noqa: PLC0415

    removals, reading = [], []

    def read_what_was_removed(event):
        if not reading:
            return
        try:
            Atspi.Text.get_text(event.source, event.detail1, event.detail1 + event.detail2)
            removals.append((event.detail1, event.detail2))
        except Exception:  # noqa: BLE001 - the box may be gone
            pass

    screen_reader.listen("object:text-changed:delete", read_what_was_removed)
    tintora = start_tintora()
    tintora.main.activate()
    # A code first: the design's text at start ends in a line break, so the
    # code that takes its place is shorter than what was removed, and a
    # reader reading the removal from the new text reads beyond it however
    # it is counted. From one code to the next, none should.
    xdisplay.clipboard.set_text("#123456")
    xdisplay.keys("ctrl+v")
    screen_reader.dispatch_for(1)
    reading.append(True)
    for _ in range(4):
        xdisplay.keys("Up")
        screen_reader.dispatch_for(0.3)
    eventually(lambda: removals, until=lambda read: len(read) >= 4)
    with open(tintora.stderr_path, encoding="utf-8", errors="replace") as err:
        lines = [line for line in err.read().splitlines() if "out of range" in line]
    assert lines == [], "Qt wrote:\n" + "\n".join(lines)
    assert len(removals) >= 4 and all(length == 7 for _, length in removals), (
        f"each removal of a seven-character code counts seven: {removals}")


# --- Escape and Ctrl+Q -----------------------------------------------------------------------

def test_escape_closes_about_then_help(tintora, xdisplay, about_window):
    about_window.activate()
    xdisplay.keys("Escape")
    about_window.wait_unmapped()
    assert xdisplay.windows_titled(ABOUT_TITLE) == [], "Escape closed About"
    assert len(xdisplay.windows_titled(HELP_TITLE)) == 1, "and left Help open"
    help_window = xdisplay.windows_titled(HELP_TITLE)[0]
    help_window.activate()
    xdisplay.keys("Escape")
    help_window.wait_unmapped()
    assert xdisplay.windows_titled(HELP_TITLE) == [], "Escape closed Help"
    assert tintora.running() and tintora.main.viewable(), "the main window stays"


@pytest.mark.parametrize("window", [MAIN_TITLE, HELP_TITLE, ABOUT_TITLE])
def test_ctrl_q_ends_the_program_from_any_window(tintora, xdisplay, about_window, window):
    active = xdisplay.windows_titled(window, pid=tintora.pid)
    assert len(active) == 1, f"one window titled {window!r}"
    active[0].activate()
    xdisplay.keys("ctrl+q")
    assert tintora.wait_exit() == 0, "Ctrl+Q ends the program as closing the main window does"
    assert xdisplay.windows_titled(MAIN_TITLE) == [] and xdisplay.windows_titled(HELP_TITLE) == []
