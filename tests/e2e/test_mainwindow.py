# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""The main window as a person meets it under a real window manager: its
frame, place and start-up picture, a slide moved with the keyboard, the
boxes and captions redrawn on the new colour, and closing it."""

import design
from checks import assert_boxes, assert_near
from design import BARE_SPOT, BLACK, CAPTIONS, CHANNELS, GREEN, MAIN_TITLE, RED, VALUE_AREA_BOX
from screenreader import text
from waiting import eventually, settled

# Motif hints: minimise is 0x08 among the functions and 0x20 among the
# decorations; maximise 0x10 and 0x40. Each half counts only where its
# flag (1, 2) says it is given.
MWM_FUNCTIONS, MWM_DECORATIONS = 1, 2
MWM_MIN_MAX_FUNCTIONS, MWM_MIN_MAX_DECORATIONS = 0x18, 0x60


def caption_shades(main):
    """"white" or "black" for each of the HEX and RGB captions."""
    background = main.background()
    width, height = design.CAPTION_SAMPLE_SIZE
    return {where: main.window.picture(rect.x - 2, rect.y - 2, width, height)
            .text_shade(background) for where, rect in CAPTIONS.items()}


def all_captions(shade):
    return {where: shade for where in CAPTIONS}


def test_window_frame_and_place(main, xdisplay):
    window = main.window
    assert window.title() == MAIN_TITLE, f"main window's title: got {window.title()!r}"
    x, y, width, height = window.frame_geometry()
    assert (width, height) == design.MAIN_OUTER_SIZE, (
        f"outer size 4800 x 4200 twips, frame included: got {width} x {height}")
    screen_width, screen_height = xdisplay.screen_size()
    assert_near(window.frame_centre(), (screen_width / 2, screen_height / 2), 0.5,
                "frame centred on the screen")
    if (screen_width, screen_height) == (1024, 768):
        assert (x, y) == design.MAIN_FRAME_ORIGIN_ON_1024_768, (
            f"frame's top-left on a 1024 x 768 screen: got {(x, y)}")


def test_window_has_one_size_and_no_minimise_or_maximise(main):
    # Fixed single border: the window manager is told the one size it may have.
    window = main.window
    size = window.client_size()
    hints = window.normal_hints()
    assert (hints.min_width, hints.min_height) == size, (
        f"smallest size is the client size {size}: got {(hints.min_width, hints.min_height)}")
    assert (hints.max_width, hints.max_height) == size, (
        f"largest size is the client size {size}: got {(hints.max_width, hints.max_height)}")
    motif = window.motif_hints()
    assert motif is not None and len(motif) >= 3, f"Motif hints on the window: got {motif}"
    flags, functions, decorations = motif[:3]
    assert flags & MWM_FUNCTIONS and not functions & MWM_MIN_MAX_FUNCTIONS, (
        f"no minimise or maximise function asked of the window manager: "
        f"flags {flags:#x}, functions {functions:#x}")
    assert flags & MWM_DECORATIONS and not decorations & MWM_MIN_MAX_DECORATIONS, (
        f"no minimise or maximise button asked of the window manager: "
        f"flags {flags:#x}, decorations {decorations:#x}")


def test_screen_reader_reads_the_title(tintora, screen_reader):
    names = screen_reader.window_names(tintora.pid, [MAIN_TITLE])
    assert names == [MAIN_TITLE], f"the application's one window, by its title: got {names}"


def test_start_picture(main):
    for spot in (BARE_SPOT, design.BARE_BETWEEN_SLIDES, design.BARE_BESIDE_HELP_BUTTON):
        assert main.pixel(*spot) == BLACK, f"background black at {spot}: got {main.pixel(*spot)}"
    assert_boxes(main, BLACK, "at start")
    for channel in CHANNELS:
        labels = main.pixels(
            (channel.decimal_label.x + 2, channel.decimal_label.y + 2),
            (channel.hex_label.x + 2, channel.hex_label.y + 2))
        assert labels == (channel.label_colour,) * 2, (
            f"{channel.name} channel labels' background {channel.label_colour}: got {labels}")
    assert caption_shades(main) == all_captions("white"), "captions written in white on black"


def test_one_step_up_on_the_red_slide(main, xdisplay):
    window = main.window
    # The window opens with the keyboard on the red slide; a click on bare
    # background activates it without moving the focus.
    window.activate()
    window.click_at(*BARE_SPOT)

    def labels(channel):
        return main.checksum(channel.hex_label), main.checksum(channel.decimal_label)

    def looks():
        return ({channel.name: labels(channel) for channel in CHANNELS},
                main.checksum(design.VALUE_BOX), main.checksum(RED.slide),
                main.checksum(GREEN.slide))

    # Taken once the window is drawn as active: the click's activation may
    # still be repainting the controls.
    before, value_box, red_slide, green_slide = settled(looks)

    xdisplay.keys("Up")
    red_51 = (51, 0, 0)
    assert main.wait_background(red_51) == red_51, "one Up on the red slide: background red 51"
    spots = (design.BARE_BETWEEN_SLIDES, design.BARE_BESIDE_HELP_BUTTON)
    assert main.pixels(*spots) == (red_51, red_51), "the whole background follows"
    assert_boxes(main, red_51, "after Up")
    # The value area's box, 15 twips around the description and the value
    # box, is drawn in the window's foreground colour, black, now seen on red.
    box = VALUE_AREA_BOX
    x, y = box.centre
    edges = main.pixels((box.x, y), (box.right, y), (x, box.y), (x, box.bottom))
    assert edges == (design.FOREGROUND,) * 4, f"value area box's four edges black: got {edges}"
    outside = main.pixels((box.x - 1, y), (x, box.y - 1))
    assert outside == (red_51, red_51), f"background just outside the value area box: got {outside}"

    red_hex, red_decimal = labels(RED)
    assert red_hex != before["Red"][0], "the red hex label shows the new value"
    assert red_decimal != before["Red"][1], "the red decimal label shows the new value"
    for channel in CHANNELS[1:]:
        assert labels(channel) == before[channel.name], f"{channel.name} labels unchanged"
    assert main.checksum(design.VALUE_BOX) != value_box, "the value box shows a new code"
    assert main.checksum(RED.slide) != red_slide, "the red slide's thumb moved"
    assert main.checksum(GREEN.slide) == green_slide, "the green slide untouched"
    assert caption_shades(main) == all_captions("white"), "captions still white on dark red"


def test_screen_reader_reads_labels_and_code_after_a_step(main, xdisplay, screen_reader):
    main.window.activate()
    xdisplay.keys("Up")
    pid = main.tintora.pid
    expected = {RED.decimal_name: "51", RED.hex_name: "33",
                GREEN.decimal_name: "0", GREEN.hex_name: "00"}
    for label, caption in expected.items():
        got = screen_reader.control(pid, caption, attribute=text, role="label", name=label)
        assert got == caption, f"the label {label!r} read: expected {caption!r}, got {got!r}"
    code = screen_reader.control(pid, "#330000", attribute=text, role="text",
                                 description=design.VALUE_BOX_TOOLTIP)
    assert code == "#330000", f"the value box read out: expected '#330000', got {code!r}"


def test_captions_turn_black_above_a_channel_sum_of_400(main, xdisplay):
    main.window.activate()
    xdisplay.keys(*["Up"] * 5)
    assert main.wait_background((255, 0, 0)) == (255, 0, 0), "red at its top end"
    xdisplay.keys("Tab", "Up", "Up")
    assert main.wait_background((255, 102, 0)) == (255, 102, 0), (
        "Tab moves to the green slide; green 102")
    assert caption_shades(main) == all_captions("white"), "captions white at channel sum 357"
    xdisplay.keys("Up")
    assert main.wait_background((255, 153, 0)) == (255, 153, 0), "green 153"
    assert caption_shades(main) == all_captions("black"), "captions black at channel sum 408"
    assert_boxes(main, (255, 153, 0), "on the light colour")


def test_boxes_survive_being_covered(main, xdisplay):
    main.window.activate()
    xdisplay.keys("Tab", "Up", "Up", "Up")
    green = (0, 153, 0)
    assert main.wait_background(green) == green, "green 153 to draw the boxes on"
    ox, oy = main.window.client_origin()
    cover = xdisplay.open_solid_window("Cover", ox + 40, oy + 140, 200, 100, (200, 200, 200))
    assert cover is not None, "a covering window appeared"
    red_box = (RED.box.x, RED.slide.y + 60)
    assert main.pixel(*red_box) != RED.colour, "another window covers the red box"
    cover.destroy()
    assert xdisplay.window_gone("Cover"), "the covering window went"
    red_edges = ((RED.box.x, red_box[1]), (RED.box.right, red_box[1]))
    got = eventually(lambda: main.pixels(*red_edges), (RED.colour,) * 2)
    assert got == (RED.colour,) * 2, f"red box back after uncovering: got {got}"
    assert_boxes(main, green, "after uncovering")
    assert main.pixel(*design.BARE_MIDDLE) == green, "background back after uncovering"


def test_closing(tintora, xdisplay):
    status = tintora.close()
    assert xdisplay.windows_titled(MAIN_TITLE) == [], "the main window closed"
    assert status == 0, f"the program ended with status 0: got {status}"
