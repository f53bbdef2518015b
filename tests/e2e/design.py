# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""What Tintora should look like and say, written once from its designs:
the windows' titles, their layouts in twips (15 to a pixel) and so in
client pixels, their texts, and the program's messages. The tests compare
the running program against these; nothing here is read from it."""

from dataclasses import dataclass
from typing import NamedTuple

TWIPS_PER_PIXEL = 15


class Rect(NamedTuple):
    """A place in client pixels."""
    x: int
    y: int
    width: int
    height: int

    @classmethod
    def twips(cls, left, top, width, height):
        return cls(*(int(v // TWIPS_PER_PIXEL) for v in (left, top, width, height)))

    @property
    def right(self):
        """The last column inside."""
        return self.x + self.width - 1

    @property
    def bottom(self):
        """The last row inside."""
        return self.y + self.height - 1

    @property
    def centre(self):
        return self.x + self.width // 2, self.y + self.height // 2

    def grown(self, by):
        return Rect(self.x - by, self.y - by, self.width + 2 * by, self.height + 2 * by)

    def union(self, other):
        x, y = min(self.x, other.x), min(self.y, other.y)
        return Rect(x, y, max(self.right, other.right) - x + 1,
                    max(self.bottom, other.bottom) - y + 1)


BLACK = (0, 0, 0)
WHITE = (255, 255, 255)

# --- The main window ------------------------------------------------------------

MAIN_TITLE = "Tintora... Made by Varnholt"
# The design's client area, 4710 x 3825 twips; Load then makes the whole
# window 4800 x 4200 twips, frame included, and the client area never
# shrinks below the design's.
MAIN_CLIENT = Rect.twips(0, 0, 4710, 3825)
MAIN_OUTER_SIZE = (4800 // TWIPS_PER_PIXEL, 4200 // TWIPS_PER_PIXEL)
# Where Load puts the frame on a 1024 x 768 screen: centred.
MAIN_FRAME_ORIGIN_ON_1024_768 = (352, 244)
# The window's DrawWidth: the boxes around the slides are 2 pixels wide,
# 30 twips out from them.
BOX_WIDTH = 2

# A spot of bare background, left of the red slide and clear of every
# hidden button's place.
BARE_SPOT = (20, 200)
# More bare background: between the green and blue slides, beside "?", and
# in the middle column.
BARE_BETWEEN_SLIDES = (196, 200)
BARE_BESIDE_HELP_BUTTON = (280, 244)
BARE_MIDDLE = (110, 200)


@dataclass(frozen=True)
class Channel:
    name: str             # also what a screen reader calls its slide
    slide: Rect
    hex_label: Rect
    decimal_label: Rect
    colour: tuple         # the box around the slide
    label_colour: tuple   # the labels' background

    @property
    def decimal_name(self):
        """What a screen reader calls the decimal label; its text is the value."""
        return f"{self.name}, decimal"

    @property
    def hex_name(self):
        return f"{self.name}, hexadecimal"

    @property
    def box(self):
        """The box drawn around the slide, its outer edge."""
        return self.slide.grown(BOX_WIDTH)


def _channel(name, left, colour, label_colour):
    return Channel(name, Rect.twips(left, 1800, 375, 1935),
                   Rect.twips(left - 60, 1080, 495, 255), Rect.twips(left - 60, 1440, 495, 255),
                   colour, label_colour)


CHANNELS = (
    _channel("Red", 960, (255, 0, 0), (255, 128, 128)),
    _channel("Green", 2160, (0, 255, 0), (128, 255, 128)),
    _channel("Blue", 3360, (0, 0, 255), (128, 128, 255)),
)
RED, GREEN, BLUE = CHANNELS

# The slides' up arrows and a spot in a track above the thumb at 0.
def slide_up_arrow(channel):
    return channel.slide.x + channel.slide.width // 2, channel.slide.y + 7


def slide_track_above_thumb(channel):
    return channel.slide.x + channel.slide.width // 2, channel.slide.y + 30


# The "HEX" and "RGB" captions between the columns (autosized, so a little
# more than their designed place is looked at).
CAPTIONS = {
    "HEX left": Rect.twips(1560, 1140, 330, 195),
    "RGB left": Rect.twips(1560, 1500, 345, 195),
    "HEX right": Rect.twips(2760, 1140, 330, 195),
    "RGB right": Rect.twips(2760, 1500, 345, 195),
}
CAPTION_SAMPLE_SIZE = (30, 16)

DESCRIPTION = Rect.twips(1050, 360, 1350, 255)
DESCRIPTION_TOOLTIP = "Color Code Format"
VALUE_BOX = Rect.twips(2400, 360, 1275, 255)
# What a screen reader finds the value box by: its tooltip, which is its
# description; its name is the description label's caption.
VALUE_BOX_TOOLTIP = "Color Code Value Box"
VALUE_BOX_START_TEXT = "#000000\r\n"
DESCRIPTION_START_TEXT = " HTML VALUE ="
# The value area's box: 15 twips around the description and the value box,
# in the window's foreground colour.
VALUE_AREA_BOX = DESCRIPTION.union(VALUE_BOX).grown(1)
FOREGROUND = BLACK

HELP_BUTTON = Rect.twips(4440, 3540, 255, 255)  # "?"


@dataclass(frozen=True)
class HiddenButton:
    caption: str
    place: Rect
    description: str  # what a screen reader says it does


HIDDEN_BUTTONS = (
    HiddenButton("Web Safe?", Rect.twips(30, 360, 975, 255),
                 "Tells whether the color is web safe"),
    HiddenButton("Help", Rect.twips(3720, 360, 975, 255), "Opens the Help window"),
    HiddenButton("Copy Code Value", Rect.twips(2340, 660, 1395, 255),
                 "Copies the color code to the clipboard (Ctrl+C)"),
    HiddenButton("Top Position", Rect.twips(1020, 660, 1335, 255),
                 "Keeps the window above all others, or not"),
)
WEB_SAFE, HELP, COPY, TOP = range(4)
NORMAL_POSITION_CAPTION = "Normal Position"
# cmd(0) spans 30..1005 twips across and 360..615 down, both ends inside:
# one pixel more than the button itself covers.
WEB_SAFE_REACH = (1005 // TWIPS_PER_PIXEL, 615 // TWIPS_PER_PIXEL)

WEB_SAFE_MESSAGES = {
    True: "Displayed Color should be Web Safe for Most Platforms",
    False: "Displayed Color is not Web Safe for Most Platforms",
}
MESSAGE_TITLE = "Tintora"


@dataclass(frozen=True)
class Selector:
    place: Rect
    start_text: str
    entries: tuple

    @property
    def arrow(self):
        return self.place.x + self.place.width - 9, self.place.height // 2

    @property
    def text_field(self):
        """Where the selector shows its text, clear of the arrow."""
        return Rect(self.place.x + 4, 3, 120, 15)


FORMATS = ("Show HTML (Web) Value", "Show Integer Value", "Show VB Value")
FORMAT_DESCRIPTIONS = (" HTML Value =", " Integer Value =", " VB Code Value =")
HTML, INTEGER, VB = range(3)
INCREMENTS = ("Increments of 1", "Increments of 8", "Increments of 16", "Web Safe Increments 51")
STEP_1, STEP_8, STEP_16, WEB_SAFE_STEPS = range(4)
# Before any pick every step is the web-safe one.
START_STEP = 51

FORMAT_SELECTOR = Selector(Rect.twips(0, 0, 2360, 315), "Change Color Code", FORMATS)
STEP_SELECTOR = Selector(Rect.twips(2340, 0, 2360, 315), "Change Slide Increments", INCREMENTS)

# Captions turn from white to black above this channel sum.
CAPTION_WHITE_UP_TO = 400

# The context menu, beyond the design: its entries in order (separators
# left out), each with its key.
CONTEXT_MENU_NAME = "Color commands"
CONTEXT_MENU = (
    ("Copy Code Value", "Ctrl+C"),
    ("Copy As", None),
    ("Paste Color", "Ctrl+V"),
    ("Pick Color from Screen", "Ctrl+Shift+P"),
    ("Web Safe?", None),
    (HIDDEN_BUTTONS[TOP].caption, None),
    ("Help", "F1"),
)
MENU_COPY, MENU_COPY_AS, MENU_PASTE, MENU_PICK, MENU_WEB_SAFE, MENU_TOP, MENU_HELP = range(7)
# The Copy As submenu's entries in order, as a screen reader names them.
COPY_AS = ("HTML", "Integer", "VB", "CSS rgb()", "CSS hsl()", "Hex digits", "0x literal",
           "CSS name")
PICK_KEYS = "ctrl+shift+p"
# The dragged colour's swatch under the pointer, 8 pixels up and left.
DRAG_SWATCH_SIZE = (24, 24)
DRAG_SWATCH_OFFSET = (8, 8)

# --- Help ---------------------------------------------------------------------------

HELP_TITLE = "Help"
# 4095 x 2400 twips below the menu bar.
HELP_CLIENT_WIDTH = 4095 // TWIPS_PER_PIXEL
HELP_BELOW_MENU_BAR = 2400 // TWIPS_PER_PIXEL
HELP_TEXT_BOX = Rect.twips(120, 300, 3855, 1995)  # below the menu bar
HELP_MENUS = ("Select a Topic", "About")
# The menu bar's band where the entries' text stands, and how far apart the
# words within one entry lie at most.
HELP_MENU_TEXT_BAND = (2, 15)
HELP_MENU_WORD_GAP = 10
HELP_START_TOPIC = "Hidden Options"

# --- About ----------------------------------------------------------------------------

ABOUT_TITLE = "About Varnholt"
ABOUT_CLIENT_SIZE = (4680 // TWIPS_PER_PIXEL, 3195 // TWIPS_PER_PIXEL)
ABOUT_BUTTON = Rect.twips(2880, 2880, 1695, 255)
ABOUT_BUTTON_CAPTIONS = ("About Varnholt", "Back")
# The box showing the legal notice or the contact lines.
ABOUT_BOX = Rect.twips(240, 1740, 4215, 975)
ABOUT_LEGAL_NOTICE = (
    "This program is free software: you may share and change it under the GNU General "
    "Public License, version 3 or later. It comes with no warranty of any kind.")
ABOUT_CONTACT_LINES = (
    "Varnholt Software\r\n"
    "12 Example Street, Springfield, IL 62704\r\n"
    "Tel. 555-0142\r\n"
    "Visit us online at varnholt.example.com")

# --- The program ------------------------------------------------------------------------

WM_CLASS_NAME = "Tintora"
USAGE_FIRST_LINE = "Usage: tintora [QT-OPTION]..."
NO_DISPLAY_SENTENCE = "Tintora cannot start: no graphical display is available"
CANNOT_START = "Tintora cannot start"
DISPLAY_LOST_SENTENCE = "Tintora has closed because its display went away."
WAYLAND_PLACEMENT_NOTE = "window placement and stay-on-top are not available"
UNKNOWN_OPTION = 'Tintora does not know the option "{}"; see "tintora --help".'
UNWANTED_ARGUMENT = 'Tintora does not take the argument "{}"; see "tintora --help".'
MISSING_VALUE = 'The option "{}" needs a value after it; see "tintora --help".'
# Qt's note on XDG_RUNTIME_DIR, which is not Tintora's to say.
QT_NOTE_PREFIX = "QStandardPaths"
