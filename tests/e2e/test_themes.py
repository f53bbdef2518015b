# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""Tintora under the looks people give their desktops: Qt's own, Qt's GTK
theme with Adwaita, Adwaita:dark, HighContrast and HighContrastInverse, and
a dark palette for Qt's Fusion style from qt6ct. Every text of the main,
Help and About windows, read off a screenshot, stands out from what is
behind it by at least 4.5 : 1 (WCAG 2 AA); each control of the main window
shows when it has the keyboard focus and looks as before once it leaves,
the slides by a ring that stands out by at least 3 : 1."""

import glob
import os
import time

import pytest

import design
from design import CHANNELS, Rect
from gestures import MainWindow
from tintora import Tintora
from waiting import settled

# WCAG 2's least contrast for text (level AA), and for a focus indicator
# against the same place without the focus (WCAG 2.2's focus appearance).
TEXT_CONTRAST = 4.5
FOCUS_CONTRAST = 3.0
# A pixel this much lighter or darker than the background is ink; fainter
# ones are the smoothing at a glyph's edge.
INK = 1.2
# Fewer ink pixels than this: no text is seen at all.
LEAST_INK = 6

GTK_THEME_PLUGIN = "/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so"
QT6CT_PLUGIN = "/usr/lib/*/qt6/plugins/platformthemes/libqt6ct.so"
QT6CT_DARK_SCHEME = "/usr/share/qt6ct/colors/darker.conf"

# name: (platform theme plugin or None, environment)
THEMES = {
    "no-theme": (None, {}),
    "gtk-Adwaita": (GTK_THEME_PLUGIN, {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita"}),
    "gtk-Adwaita-dark": (GTK_THEME_PLUGIN,
                         {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}),
    "fusion-dark-palette": (QT6CT_PLUGIN, {"QT_QPA_PLATFORMTHEME": "qt6ct"}),
    "gtk-HighContrast": (GTK_THEME_PLUGIN,
                         {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "HighContrast"}),
    "gtk-HighContrastInverse": (GTK_THEME_PLUGIN, {"QT_QPA_PLATFORMTHEME": "gtk3",
                                                   "GTK_THEME": "HighContrastInverse"}),
}


def relative_luminance(colour):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    red, green, blue = (linear(c) for c in colour)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast(a, b):
    la, lb = sorted((relative_luminance(a), relative_luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def text_contrast(picture):
    """The contrast of the text in a picture against its background: text
    covers the lesser part of it, so the background is the pixel of middle
    luminance (a style's gradient gives no one commonest colour), and the
    text's colour is what the glyphs' cores have, the ink pixels' most
    contrasting tenth. 1.0 where no text is seen."""
    pixels = picture.pixels()
    background = sorted(pixels, key=relative_luminance)[len(pixels) // 2]
    ink = sorted(c for c in (contrast(p, background) for p in pixels) if c >= INK)
    if len(ink) < LEAST_INK:
        return 1.0
    return ink[len(ink) * 9 // 10]


def inset(rect, by):
    return Rect(rect.x + by, rect.y + by, rect.width - 2 * by, rect.height - 2 * by)


def theme_env(name, directory):
    """The environment a program gets under one of THEMES, or skips where
    the theme's plugin is not installed."""
    plugin, env = THEMES[name]
    if plugin and not glob.glob(plugin):
        pytest.skip(f"the platform theme plugin {plugin} is not installed "
                    "(qt6-gtk-platformtheme, qt6ct)")
    # No settings of the machine's user reach the program.
    config = os.path.join(directory, f"config-{name}")
    os.makedirs(config, exist_ok=True)
    if env.get("QT_QPA_PLATFORMTHEME") == "qt6ct":
        if not os.path.exists(QT6CT_DARK_SCHEME):
            pytest.skip(f"qt6ct's dark colour scheme {QT6CT_DARK_SCHEME} is not installed")
        os.makedirs(os.path.join(config, "qt6ct"), exist_ok=True)
        with open(os.path.join(config, "qt6ct", "qt6ct.conf"), "w", encoding="utf-8") as out:
            out.write("[Appearance]\nstyle=Fusion\ncustom_palette=true\n"
                      f"color_scheme_path={QT6CT_DARK_SCHEME}\n")
    return {"XDG_CONFIG_HOME": config, "XDG_CURRENT_DESKTOP": None,
            "QT_QPA_PLATFORMTHEME": None, "QT_STYLE_OVERRIDE": None, "GTK_THEME": None, **env}


# --- Where each text stands -----------------------------------------------------------

def _main_texts():
    texts = {}
    width, height = design.CAPTION_SAMPLE_SIZE
    for where, rect in design.CAPTIONS.items():
        texts[where] = Rect(rect.x, rect.y, width, height)
    for channel in CHANNELS:
        # Inside the labels' one-pixel border.
        texts[f"{channel.name} hex label"] = inset(channel.hex_label, 2)
        texts[f"{channel.name} decimal label"] = inset(channel.decimal_label, 2)
    texts["description"] = inset(design.DESCRIPTION, 1)
    texts["value box"] = inset(design.VALUE_BOX, 1)
    texts["format selector"] = design.FORMAT_SELECTOR.text_field
    texts["step selector"] = design.STEP_SELECTOR.text_field
    # Inside the button's frame.
    texts['"?" button'] = inset(design.HELP_BUTTON, 3)
    return texts


MAIN_TEXTS = _main_texts()
HIDDEN_BUTTON_TEXTS = {f'hidden button "{b.caption}"': inset(b.place, 3)
                       for b in design.HIDDEN_BUTTONS}
LIST_TEXTS = {"format list": design.FORMAT_SELECTOR, "step list": design.STEP_SELECTOR}
# In the Help window, below its menu bar.
HELP_TEXTS = {
    # Its bottom row lies under the text box's frame.
    "Help topic": inset(Rect.twips(780, 60, 2475, 255), 1),
    # Left of the scroll bar, inside the frame.
    "Help text": Rect(design.HELP_TEXT_BOX.x + 3, design.HELP_TEXT_BOX.y + 3,
                      design.HELP_TEXT_BOX.width - 24, design.HELP_TEXT_BOX.height - 6),
}
ABOUT_TEXTS = {
    "About version": Rect.twips(660, 660, 3495, 735),
    "About copyright line": Rect.twips(240, 1440, 660, 195),
    "About copyright holder": Rect.twips(1200, 1440, 2955, 195),
    "About legal notice": inset(design.ABOUT_BOX, 2),
    "About button": inset(design.ABOUT_BUTTON, 3),
}
ABOUT_CONTACTS = "About contact lines"

EVERY_TEXT = [*MAIN_TEXTS, *HIDDEN_BUTTON_TEXTS, *LIST_TEXTS, "Help menu bar", *HELP_TEXTS,
              *ABOUT_TEXTS, ABOUT_CONTACTS]


def list_contrasts(main, selector):
    """The lowest contrast among the entries of a selector's open list."""
    popup = main.open_selector(selector)
    width, height = popup.client_size()
    picture = settled(lambda: popup.picture(0, 0, width, height))
    n = len(selector.entries)
    rows = [picture_part(picture, Rect(3, height * row // n + 1, width - 6, height // n - 2))
            for row in range(n)]
    main.xdisplay.keys("Escape")
    popup.wait_unmapped()
    return min(text_contrast(row) for row in rows)


def picture_part(picture, rect):
    from pictures import Picture  # noqa: PLC0415
    rgb = bytearray()
    for y in range(rect.y, rect.y + rect.height):
        for x in range(rect.x, rect.x + rect.width):
            rgb.extend(picture.pixel(x, y))
    return Picture(rect.width, rect.height, bytes(rgb))


def open_about(xdisplay, help_window, bar):
    """Opens About from Help's menu bar, its entries found by their text in
    whatever colours the theme gives it; About's window, or None."""
    width, _ = help_window.client_size()
    picture = settled(lambda: help_window.picture(0, 0, width, bar))
    pixels = picture.pixels()
    background = max(set(pixels), key=pixels.count)
    columns = sorted({x for y in range(picture.height) for x in range(picture.width)
                      if contrast(picture.pixel(x, y), background) >= 2})
    runs = []
    for x in columns:
        if runs and x - runs[-1][1] <= design.HELP_MENU_WORD_GAP:
            runs[-1][1] = x
        else:
            runs.append([x, x])
    if len(runs) != len(design.HELP_MENUS):
        return None
    first, last = runs[design.HELP_MENUS.index("About")]
    help_window.click_at((first + last) // 2, bar // 2)
    xdisplay.pointer_off()
    return xdisplay.wait_for_window(design.ABOUT_TITLE)


def measure(x_session, xdisplay, theme):
    """Starts Tintora under a theme and measures every text of its three
    windows; returns {text: contrast}."""
    tintora = Tintora(x_session, xdisplay, (), theme_env(theme, x_session.directory))
    try:
        if tintora.wait_for_main_window() is None:
            pytest.fail(f"under {theme} the main window did not appear; the program wrote:\n"
                        + "\n".join(tintora.stderr_lines()))
        main = MainWindow(xdisplay, tintora)
        main.window.activate()
        xdisplay.pointer_off()
        window = main.window
        found = {}
        for text, rect in MAIN_TEXTS.items():
            found[text] = text_contrast(settled(lambda: window.picture(*rect)))
        for index, (text, rect) in enumerate(HIDDEN_BUTTON_TEXTS.items()):
            main.hover(index)
            found[text] = text_contrast(settled(lambda: window.picture(*rect)))
        main.pointer_to_bare()
        for text, selector in LIST_TEXTS.items():
            found[text] = list_contrasts(main, selector)
            main.pointer_to_bare()

        help_window = main.open_help()
        assert help_window is not None, f"under {theme} Help opens"
        help_width, help_height = help_window.client_size()
        bar = help_height - design.HELP_BELOW_MENU_BAR
        found["Help menu bar"] = text_contrast(
            settled(lambda: help_window.picture(0, 0, help_width, bar)))
        for text, rect in HELP_TEXTS.items():
            found[text] = text_contrast(
                settled(lambda: help_window.picture(rect.x, rect.y + bar, rect.width,
                                                    rect.height)))
        about = open_about(xdisplay, help_window, bar)
        assert about is not None, f"under {theme} About opens from Help"
        xdisplay.pointer_off()
        for text, rect in ABOUT_TEXTS.items():
            found[text] = text_contrast(settled(lambda: about.picture(*rect)))
        about.click_at(*design.ABOUT_BUTTON.centre)
        xdisplay.pointer_off()
        box = inset(design.ABOUT_BOX, 2)
        found[ABOUT_CONTACTS] = text_contrast(settled(lambda: about.picture(*box)))
        return found
    finally:
        tintora.stop()


@pytest.fixture(scope="module")
def measurements(x_session, xdisplay):
    """The contrasts under each theme, measured once per theme; the table is
    printed at the end (pytest -s shows it)."""
    measured = {}

    def of(theme):
        if theme not in measured:
            try:
                measured[theme] = measure(x_session, xdisplay, theme)
            except BaseException as exc:
                # Measured once: every text of the theme fails with it.
                measured[theme] = exc
        if isinstance(measured[theme], BaseException):
            raise measured[theme]
        return measured[theme]

    yield of
    themes = [t for t, m in measured.items() if isinstance(m, dict)]
    if themes:
        width = max(len(text) for text in EVERY_TEXT)
        print("\n" + " " * width + " | " + " | ".join(themes))
        for text in EVERY_TEXT:
            print(text.ljust(width) + " | " + " | ".join(
                f"{measured[t].get(text, 0):.2f}".rjust(len(t)) for t in themes))


@pytest.mark.parametrize("text", EVERY_TEXT)
@pytest.mark.parametrize("theme", THEMES)
def test_every_text_is_readable(measurements, theme, text):
    got = measurements(theme)[text]
    assert got >= TEXT_CONTRAST, (
        f"under {theme}, {text}: contrast {got:.2f} : 1 against its background, "
        f"at least {TEXT_CONTRAST} : 1 expected")


# --- The focus ------------------------------------------------------------------------

def changed_contrast(before, after):
    """How far the pixels that changed between two pictures stand apart:
    the largest contrast of a pixel against itself before, and how many
    pixels changed."""
    pairs = [(a, b) for a, b in zip(before.pixels(), after.pixels()) if a != b]
    return max((contrast(a, b) for a, b in pairs), default=1.0), len(pairs)


@pytest.mark.parametrize("index", range(len(CHANNELS)), ids=[c.name for c in CHANNELS])
@pytest.mark.parametrize("theme", THEMES)
def test_the_focus_shows_on_each_slide(start_tintora, xdisplay, x_session, theme, index):
    tintora = start_tintora(env=theme_env(theme, x_session.directory), readable=False)
    main = MainWindow(xdisplay, tintora)
    main.window.activate()
    xdisplay.pointer_off()
    slide = CHANNELS[index].slide

    def look():
        return settled(lambda: main.picture(slide))

    # The window opens with the focus on the red slide; Tab walks on.
    xdisplay.keys(*["Tab"] * (index + 1))
    without = look()
    xdisplay.keys("shift+Tab")
    focused = look()
    xdisplay.keys("Tab")
    again = look()
    apart, changed = changed_contrast(without, focused)
    assert changed > slide.height, (
        f"under {theme} the {CHANNELS[index].name} slide changes when it takes the focus: "
        f"{changed} pixels changed")
    assert apart >= FOCUS_CONTRAST, (
        f"under {theme} the {CHANNELS[index].name} slide's focus stands out by {apart:.2f} : 1, "
        f"at least {FOCUS_CONTRAST} : 1 expected")
    assert again == without, (
        f"under {theme} the {CHANNELS[index].name} slide looks as before once the focus leaves")



# The other controls in the focus order after the slides, each with its
# place in it. Their focus is the style's own: what is checked is that it
# shows and goes. A text's caret blinks, so each is read over a blink.
FOCUS_ORDER_AFTER_SLIDES = {
    "step selector": (3, design.STEP_SELECTOR.place),
    "format selector": (4, design.FORMAT_SELECTOR.place),
    "value box": (5, design.VALUE_BOX),
    '"?" button': (6, design.HELP_BUTTON),
}
BLINK = 1.2


def looks_over_a_blink(main, rect):
    # The keys just sent may not have been drawn yet: the first look waits
    # for the control to hold still across a third of a blink.
    settled(lambda: main.picture(rect), interval=BLINK / 4)
    seen, deadline = [], time.monotonic() + BLINK
    while time.monotonic() < deadline:
        seen.append(main.picture(rect))
        time.sleep(0.1)
    return seen


@pytest.mark.parametrize("control", FOCUS_ORDER_AFTER_SLIDES)
@pytest.mark.parametrize("theme", THEMES)
def test_the_focus_shows_on_every_other_control(start_tintora, xdisplay, x_session, theme,
                                                control):
    tintora = start_tintora(env=theme_env(theme, x_session.directory), readable=False)
    main = MainWindow(xdisplay, tintora)
    main.window.activate()
    xdisplay.pointer_off()
    place, rect = FOCUS_ORDER_AFTER_SLIDES[control]
    xdisplay.keys(*["Tab"] * (place + 1))
    without = looks_over_a_blink(main, rect)
    xdisplay.keys("shift+Tab")
    focused = looks_over_a_blink(main, rect)
    xdisplay.keys("Tab")
    again = looks_over_a_blink(main, rect)
    assert len(set(without)) == 1, f"under {theme} the {control} stays still without the focus"
    apart = max(changed_contrast(without[0], look)[0] for look in focused)
    assert apart > 1.0, f"under {theme} the {control} changes when it takes the focus"
    assert set(again) == {without[0]}, (
        f"under {theme} the {control} looks as before once the focus leaves "
        f"(its focus stood out by {apart:.2f} : 1)")
