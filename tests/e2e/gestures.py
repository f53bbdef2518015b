# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""The gestures a person makes on Tintora's windows, and what they see
there: the main window's background and hidden buttons, copying and
pasting its code, its selectors' lists, and Help's menu bar."""

import design
from design import BARE_SPOT, HIDDEN_BUTTONS, Rect
from waiting import eventually, eventually_not, settled
from xinput import LEFT

ALL_HIDDEN = ("hidden",) * len(HIDDEN_BUTTONS)


def _buttons_band():
    """The hidden buttons' places together, from the client area's left
    edge, where the bare background is read level with their first row."""
    band = HIDDEN_BUTTONS[0].place
    for button in HIDDEN_BUTTONS[1:]:
        band = band.union(button.place)
    return band.union(Rect(0, band.y, 1, 1))


_BUTTONS_BAND = _buttons_band()
_BAND_BACKGROUND = (0, HIDDEN_BUTTONS[0].place.y + 6)

SENTINEL = "(nothing copied)"


class MainWindow:
    """The main window of one running Tintora."""

    def __init__(self, xdisplay, tintora):
        self.xdisplay, self.tintora, self.window = xdisplay, tintora, tintora.main

    def pixel(self, x, y):
        return self.window.pixel(x, y)

    def pixels(self, *spots):
        return tuple(self.window.pixel(x, y) for x, y in spots)

    def picture(self, rect):
        return self.window.picture(*rect)

    def checksum(self, rect):
        return self.picture(rect).checksum()

    def background(self):
        return self.pixel(*BARE_SPOT)

    def wait_background(self, colour):
        return eventually(self.background, tuple(colour))

    # --- The hidden buttons ---------------------------------------------------------

    def button_states(self):
        """("hidden", "shown", ...) for cmd(0)..cmd(3): a button is shown
        when anything is drawn at its place, hidden when its place is all
        background. The places' outermost pixels are left out: cmd(2) and
        cmd(3) overlap by one. One picture of the band serves all four."""
        band = self.picture(_BUTTONS_BAND)
        bare = band.pixel(_BAND_BACKGROUND[0] - _BUTTONS_BAND.x,
                          _BAND_BACKGROUND[1] - _BUTTONS_BAND.y)
        states = []
        for button in HIDDEN_BUTTONS:
            p = button.place
            drawn = any(band.pixel(x - _BUTTONS_BAND.x, y - _BUTTONS_BAND.y) != bare
                        for y in range(p.y + 1, p.bottom) for x in range(p.x + 1, p.right))
            states.append("shown" if drawn else "hidden")
        return tuple(states)

    def button_state(self, index):
        return self.button_states()[index]

    def pointer_to_bare(self):
        """Moves the pointer onto bare background, where every hidden button hides."""
        self.window.point_at(*BARE_SPOT)
        eventually(self.button_states, ALL_HIDDEN)

    def hover(self, index):
        """Moves the pointer from bare background onto a hidden button's
        place and waits for it to show."""
        self.pointer_to_bare()
        self.window.point_at(*HIDDEN_BUTTONS[index].place.centre)
        eventually(lambda: self.button_state(index), "shown")

    def press(self, index):
        """Clicks a hidden button the way a person does: point at its place,
        wait for it to appear, click."""
        self.hover(index)
        self.xdisplay.click(LEFT)

    def button_face(self, index):
        """The checksum of a hidden button's face, pointer on it."""
        self.hover(index)
        return settled(lambda: self.checksum(HIDDEN_BUTTONS[index].place))

    # --- The clipboard -----------------------------------------------------------------

    def copied_by(self, action):
        """What an action puts on the clipboard, exactly: the clipboard holds
        a sentinel until the action copies."""
        self.xdisplay.clipboard.set_text(SENTINEL)
        action()
        return eventually_not(self.xdisplay.clipboard.text, SENTINEL)

    def copied_code(self):
        """What "Copy Code Value" puts on the clipboard."""
        return self.copied_by(lambda: self.press(design.COPY))

    def code_by_ctrl_c(self):
        """The code the value box shows, by Ctrl+C: once it is on the
        clipboard, every key typed before it has been handled."""
        return self.copied_by(lambda: self.xdisplay.keys("ctrl+c"))

    def paste(self, text):
        """Puts a text on the clipboard and pastes it with Ctrl+V."""
        self.xdisplay.clipboard.set_text(text)
        self.xdisplay.keys("ctrl+v")

    # --- The selectors -------------------------------------------------------------------

    def open_selector(self, selector):
        """Opens a selector's list by clicking its arrow; returns the list's window."""
        self.window.click_at(*selector.arrow)
        popup = self.xdisplay.wait_for_popup()
        assert popup is not None, f"the list of {selector.start_text!r} did not open"
        return popup

    def pick_by_mouse(self, selector, row):
        popup = self.open_selector(selector)
        x, y = popup.client_origin()
        width, height = popup.client_size()
        n = len(selector.entries)
        self.xdisplay.point(x + width // 3, y + height * (2 * row + 1) // (2 * n))
        self.xdisplay.click(LEFT)
        popup.wait_unmapped()
        self.pointer_to_bare()

    def pick_by_keys(self, selector, row):
        """Opens a selector's list with the mouse and picks with the keyboard."""
        popup = self.open_selector(selector)
        self.xdisplay.keys("Home", *["Down"] * row, "Return")
        popup.wait_unmapped()
        self.pointer_to_bare()

    # --- The context menu -------------------------------------------------------------------

    def open_menu(self, *strokes):
        self.xdisplay.keys(*strokes)
        return self.xdisplay.wait_for_popup()

    def choose_menu_entry(self, row):
        """Opens the context menu with the Menu key and chooses an entry
        with the keys."""
        popup = self.open_menu("Menu")
        assert popup is not None, "the Menu key opened no context menu"
        self.xdisplay.keys(*["Down"] * (row + 1), "Return")
        popup.wait_unmapped()

    def open_copy_as(self):
        """Opens the context menu and its Copy As submenu with the keys;
        returns the submenu's window."""
        popup = self.open_menu("Menu")
        assert popup is not None, "the Menu key opened no context menu"
        self.xdisplay.keys(*["Down"] * (design.MENU_COPY_AS + 1), "Right")
        # The submenu shows beside the menu, above it in the stacking order.
        shown = eventually(lambda: self.xdisplay.popups()[1:])
        assert shown, "Right on Copy As opened no submenu"
        return shown[-1]

    def choose_copy_as_entry(self, row):
        """Chooses a Copy As entry with the keys."""
        submenu = self.open_copy_as()
        self.xdisplay.keys(*["Down"] * row, "Return")
        submenu.wait_unmapped()

    # --- Help ----------------------------------------------------------------------------------

    def open_help(self):
        """Opens Help with "?"; returns its window."""
        self.window.activate()
        self.window.click_at(*design.HELP_BUTTON.centre)
        self.xdisplay.pointer_off()
        return self.xdisplay.wait_for_window(design.HELP_TITLE)


def help_menu_entries(help_window):
    """The column ranges of the Help window's menu bar entries, left to
    right, found by their text."""
    width, _ = help_window.client_size()
    top, height = design.HELP_MENU_TEXT_BAND
    return help_window.picture(0, top, width, height).dark_column_runs(design.HELP_MENU_WORD_GAP)


def open_about_from_help(xdisplay, help_window):
    """Opens About from the Help window's menu bar with the mouse; returns
    About's window, or None when the menu bar shows no second entry."""
    # Raised first: About, once open, may cover Help's menu bar.
    help_window.activate()
    entries = help_menu_entries(help_window)
    if len(entries) != len(design.HELP_MENUS):
        return None
    first, last = entries[design.HELP_MENUS.index("About")]
    top, height = design.HELP_MENU_TEXT_BAND
    help_window.click_at((first + last) // 2, top + height // 2)
    xdisplay.pointer_off()
    return xdisplay.wait_for_window(design.ABOUT_TITLE)
