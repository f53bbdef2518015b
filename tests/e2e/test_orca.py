# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""What Orca itself says, running headless beside Tintora, its speech read
from its debug log: as the main window opens, as About opens and its button
swaps the box, after Ctrl+C, a paste and a refused paste, and during a pick;
and that Qt writes no "out of range" line while Orca asks after the texts."""

import pytest

from design import ABOUT_CONTACT_LINES, ABOUT_LEGAL_NOTICE, ABOUT_TITLE, MAIN_TITLE, PICK_KEYS
from gestures import MainWindow, open_about_from_help
from screenreader import MissingOrca, Orca

DESKTOP_COLOUR, DESKTOP_CODE = (60, 141, 47), "#3C8D2F"
OTHER_COLOUR, OTHER_CODE = (160, 30, 100), "#A01E64"
ON_THE_DESKTOP = (60, 700)


def spoken(text):
    """A text as Orca's log gives it: lines joined by blanks."""
    return " ".join(text.split())


def notification(text):
    """What Orca says of a notification: its role, its name and a full stop
    where the name ends in none."""
    said = f"notification {spoken(text)}"
    return said + "." if said[-1].isalnum() else said


def saying(text):
    return lambda said: text in said


@pytest.fixture(scope="module")
def orca(accessibility, x_session):
    if accessibility.bus is None:
        pytest.skip(accessibility.missing)
    try:
        reader = Orca(accessibility.processes, x_session.directory, accessibility.bus,
                      x_session.display)
    except MissingOrca as exc:
        pytest.skip(str(exc))
    yield reader
    reader.stop(accessibility.processes)


@pytest.fixture
def quiet_qt(request):
    """Fails a test whose Tintora wrote one of Qt's "out of range" lines: a
    screen reader told of more text than a box holds asks for text beyond
    its end."""
    started = []
    yield started
    for tintora in started:
        with open(tintora.stderr_path, encoding="utf-8", errors="replace") as err:
            lines = [line for line in err.read().splitlines() if "out of range" in line]
        assert lines == [], "Qt wrote:\n" + "\n".join(lines)


@pytest.fixture
def spoken_main(orca, start_tintora, xdisplay, quiet_qt):
    """Tintora started while Orca listens, and what Orca said as it opened."""
    opened = {}

    def start():
        opened["tintora"] = start_tintora()

    said = orca.says(start, until=lambda said: any("slider" in line for line in said))
    quiet_qt.append(opened["tintora"])
    main = MainWindow(xdisplay, opened["tintora"])
    main.window.activate()
    return main, said


def test_the_main_window_is_read_as_a_window_as_it_opens(spoken_main):
    _, said = spoken_main
    assert f"{MAIN_TITLE} frame." in said, f"read as a window by its title: {said}"
    assert "Red slider 0." in said, f"the focus read as a slider with its value: {said}"


def test_about_is_read_as_it_opens_and_its_box_as_the_button_swaps_it(spoken_main, orca,
                                                                       xdisplay):
    main, _ = spoken_main
    help_window = main.open_help()
    opening = f"{ABOUT_TITLE} dialog"
    said = orca.says(lambda: open_about_from_help(xdisplay, help_window),
                     until=lambda said: any(line.startswith(opening) for line in said))
    read = next((line for line in said if line.startswith(opening)), "")
    assert "Tintora Version " in read, f"its version lines read as it opens: {said}"
    assert spoken(ABOUT_LEGAL_NOTICE) in read, f"and the notice its box shows: {said}"
    # The contact lines lie under the notice, unseen until the button is pressed.
    assert spoken(ABOUT_CONTACT_LINES) not in read, f"not the box's hidden side: {said}"
    for shown in (ABOUT_CONTACT_LINES, ABOUT_LEGAL_NOTICE):
        said = orca.says(lambda: xdisplay.keys("space"), until=saying(notification(shown)))
        assert notification(shown) in said, f"the button swaps the box: {said}"


def test_ctrl_c_says_what_it_copied(spoken_main, orca, xdisplay):
    main, _ = spoken_main
    # Each key waits for Orca, which Qt tells of every key first.
    orca.says(lambda: xdisplay.keys("Up"), until=saying("51"))
    said = orca.says(lambda: xdisplay.keys("ctrl+c"), until=saying(notification("Copied #330000")))
    assert notification("Copied #330000") in said, f"the copy said: {said}"


@pytest.mark.parametrize("pasted, result", [
    pytest.param("rgb(51, 102, 204)", "Pasted #3366CC", id="a-code"),
    pytest.param("no colour at all", "Not a color code", id="refused"),
])
def test_a_paste_says_its_result_wherever_the_focus_is(spoken_main, orca, xdisplay, pasted,
                                                       result):
    main, _ = spoken_main
    for focus in ("the red slide", "the value box"):
        main.xdisplay.clipboard.set_text(pasted)
        said = orca.says(lambda: xdisplay.keys("ctrl+v"), until=saying(notification(result)))
        assert notification(result) in said, f"with the focus on {focus}: {said}"
        # On to the value box: Green, Blue, the two selectors, the box.
        orca.says(lambda: xdisplay.keys(*["Tab"] * 5),
                  until=lambda said: any("VALUE =" in line for line in said))


@pytest.fixture
def backdrop(xdisplay):
    xdisplay.paint_root(DESKTOP_COLOUR)
    window = xdisplay.open_solid_window("Another program", 820, 40, 160, 160, OTHER_COLOUR)
    assert window is not None, "the other program's window came"
    yield window
    window.destroy()


def test_a_pick_says_the_code_under_the_pointer_and_the_code_taken(spoken_main, orca, xdisplay,
                                                                   backdrop):
    main, _ = spoken_main
    # With the focus on the value box, whose text follows the pointer.
    main.window.activate()
    orca.says(lambda: xdisplay.keys(*["Tab"] * 5),
              until=lambda said: any("VALUE =" in line for line in said))
    xdisplay.point(*ON_THE_DESKTOP)
    said = orca.says(lambda: xdisplay.keys(PICK_KEYS), until=saying(notification(DESKTOP_CODE)))
    assert notification(DESKTOP_CODE) in said, f"the code under the pointer at the start: {said}"
    x, y = backdrop.client_origin()
    said = orca.says(lambda: xdisplay.point(x + 10, y + 10),
                     until=saying(notification(OTHER_CODE)))
    assert notification(OTHER_CODE) in said, f"the code as it changes: {said}"
    assert OTHER_CODE not in said and not any("HTML VALUE" in line for line in said), (
        f"the value box is not read out meanwhile: {said}")
    said = orca.says(lambda: xdisplay.keys("Return"),
                     until=saying(notification(f"Picked {OTHER_CODE}")))
    assert notification(f"Picked {OTHER_CODE}") in said, f"the code taken: {said}"
