# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""tintora --pick as a desktop shortcut runs it, under Xvfb and a window
manager: no main window, the loupe over another program's window, the code
printed once a colour is taken by Enter or a click, the command ended at
once, and the code still on the clipboard afterwards until another program
takes the clipboard over, with nothing of Tintora's left running then;
Esc ends it with status 1 and the clipboard as it was. And tintora --color,
whose window opens as a paste right after the start leaves it."""

import os
import signal
import subprocess
import time

import pytest

import design
from gestures import MainWindow
from tintora import binary, running_programs, without_qt_notes
from waiting import eventually, settled
from xinput import LEFT

COLOUR = (160, 30, 100)
CODES = {"html": "#A01E64", "int": "6561440", "vb": "&H641EA0&", "rgb": "rgb(160, 30, 100)",
         "hex": "A01E64", "0x": "0xA01E64", "name": "mediumvioletred", "hsl": None}
WINDOW = "Another program"
# Well inside the other program's window.
SPOT = (400, 300)
BEFORE = "what the clipboard held before"


@pytest.fixture
def backdrop(xdisplay):
    window = xdisplay.open_solid_window(WINDOW, 300, 200, 200, 200, COLOUR)
    assert window is not None, "the other program's window came"
    xdisplay.point(*SPOT)
    yield window
    window.destroy()


@pytest.fixture
def clipboard(xdisplay):
    return xdisplay.clipboard


@pytest.fixture
def nothing_left():
    """No Tintora from before; none left behind by a failed test."""
    assert running_programs() == [], "no Tintora runs before the test"
    yield
    for pid in running_programs():
        os.kill(pid, signal.SIGKILL)
    assert eventually(running_programs, []) == [], "what was left has ended"


class Pick:
    """tintora --pick as a script runs it, reading its output through pipes
    to their end, as `code=$(tintora --pick)` does."""

    def __init__(self, x_session, xdisplay, args, env):
        self.process = subprocess.Popen(
            [binary(), "--pick", *args], env=x_session.env({"QT_QPA_PLATFORM": "xcb", **env}),
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.pid = self.process.pid
        loupe = eventually(xdisplay.tooltip, until=lambda window: window is not None)
        assert loupe is not None, "the loupe shows beside the pointer"
        assert xdisplay.windows_titled(design.MAIN_TITLE) == [], "no main window shows"

    def returned(self, timeout=10):
        """Status, standard output and the lines of standard error, once the
        program has ended and nothing holds its output open any more."""
        try:
            out, err = self.process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            # Whatever holds the output open goes too.
            for pid in [self.pid, *running_programs()]:
                os.kill(pid, signal.SIGKILL)
            self.process.communicate()
            pytest.fail(f"the command did not return within {timeout} s")
        return self.process.returncode, out, without_qt_notes(err)


@pytest.fixture
def pick(x_session, xdisplay, accessibility, nothing_left):
    started = []

    def start(*args, readable=False):
        env = accessibility.bus.program_env() if readable and accessibility.bus else {}
        started.append(Pick(x_session, xdisplay, args, env))
        return started[-1]

    yield start
    for picking in started:
        if picking.process.poll() is None:
            picking.process.kill()
        picking.process.communicate()


TAKE = pytest.mark.parametrize("take", [
    pytest.param(lambda xdisplay: xdisplay.input.keys("Return"), id="enter"),
    pytest.param(lambda xdisplay: xdisplay.input.click(LEFT), id="click"),
])


@TAKE
def test_a_colour_taken_is_printed_and_kept_on_the_clipboard(pick, x_session, xdisplay, backdrop,
                                                             clipboard, take):
    clipboard.set_text(BEFORE)
    picking = pick()
    take(xdisplay)
    taken = time.monotonic()
    status, out, err = picking.returned()
    assert time.monotonic() - taken < 5, "the command returns at once"
    assert (status, out, err) == (0, CODES["html"] + "\n", []), (
        "a colour taken: status 0, its code in HTML and a line break, nothing on standard error")
    assert xdisplay.tooltip() is None, "the loupe has gone"
    time.sleep(1)
    assert clipboard.text() == CODES["html"], (
        "a second after the command returned, the clipboard holds the code, no line break")
    assert running_programs() != [], "kept for the clipboard"
    clipboard.set_text("another program's text")
    assert eventually(running_programs, []) == [], (
        "once another program has taken the clipboard, nothing of Tintora's runs")
    assert clipboard.text() == "another program's text", "and the clipboard is theirs"


def test_escape_prints_nothing_and_leaves_the_clipboard(pick, xdisplay, backdrop, clipboard):
    clipboard.set_text(BEFORE)
    picking = pick()
    xdisplay.input.keys("Escape")
    assert picking.returned() == (1, "", []), "given up: status 1, nothing printed or said"
    assert clipboard.text() == BEFORE, "the clipboard as it was"
    assert eventually(running_programs, []) == [], "nothing of Tintora's runs"


@pytest.mark.parametrize("name", sorted(CODES))
def test_the_loupe_and_the_output_are_in_the_format_asked(pick, xdisplay, backdrop, clipboard,
                                                          screen_reader, name):
    # The hsl() code's decimals are the colour rules' own choice, which the
    # unit tests hold to Copy As's.
    code = CODES[name] or subprocess.run(
        [binary(), "--convert", "#A01E64", "--format", name], capture_output=True, text=True,
        check=True).stdout.strip()
    picking = pick("--format", name.upper(), readable=True)
    read = screen_reader.control(picking.pid, code, attribute=lambda c: c.name,
                                 description="Color under the pointer")
    assert read == code, f"the loupe shows the code as {name}: got {read!r}"
    xdisplay.input.keys("Return")
    assert picking.returned() == (0, code + "\n", []), f"--format {name}: printed so"
    assert eventually(clipboard.text, code) == code, f"copied as {name}"


# --- tintora --color ---------------------------------------------------------------------

def window_as_seen(main):
    """The main window's whole client area and its code, read one window
    at a time: two would lie over each other in the middle of the screen."""
    picture = settled(lambda: main.picture(design.MAIN_CLIENT))
    code = main.code_by_ctrl_c()
    assert main.tintora.close() == 0, "closed, it ends with status 0"
    return picture, code


@pytest.mark.parametrize("code", ["rgb(160, 30, 100)", "&H80FF&", "teal", "#0a0B0c"])
def test_color_opens_as_a_paste_right_after_the_start_leaves_it(start_tintora, xdisplay, code):
    started = window_as_seen(MainWindow(xdisplay, start_tintora("--color", code)))
    pasted = MainWindow(xdisplay, start_tintora())
    pasted.window.activate()
    pasted.paste(code)
    assert started == window_as_seen(pasted), (
        f"--color {code}: the window and its code exactly as after pasting it")
