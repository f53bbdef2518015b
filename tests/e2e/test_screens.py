# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""Two screens side by side, the primary one on the right: the main window
and the About window open centred on the primary screen, not at the middle
of the whole xdisplay."""

import shutil
import subprocess

import pytest

from checks import assert_near
from gestures import open_about_from_help
from xdisplay import has_randr_monitors

pytestmark = pytest.mark.screen("2048x768x24")

# name, primary, x, y, width, height, width mm, height mm
LEFT = ("left", False, 0, 0, 1024, 768, 271, 203)
RIGHT = ("right", True, 1024, 0, 1024, 768, 271, 203)
PRIMARY_CENTRE = (1024 + 1024 / 2, 768 / 2)


def xrandr_monitor(monitor):
    name, primary, x, y, width, height, width_mm, height_mm = monitor
    # A name starting with "*" makes the monitor the primary one.
    return [("*" if primary else "") + name, f"{width}/{width_mm}x{height}/{height_mm}+{x}+{y}",
            "none"]


@pytest.fixture(scope="module", autouse=True)
def two_monitors(x_session, xdisplay):
    if has_randr_monitors(xdisplay):
        xdisplay.set_monitors([LEFT, RIGHT])
    elif shutil.which("xrandr"):
        for monitor in (LEFT, RIGHT):
            subprocess.run(["xrandr", "--setmonitor", *xrandr_monitor(monitor)],
                           env=x_session.env(), check=True)
    else:
        pytest.skip("xrandr not installed, and python-xlib cannot set RandR monitors")
    primary = [m for m in xdisplay.monitors() if m[1]]
    assert primary == [RIGHT], f"the primary screen stands right of the other: got {primary}"


def test_main_window_opens_centred_on_the_primary_screen(main):
    assert_near(main.window.frame_centre(), PRIMARY_CENTRE, 0.5,
                "main window centred on the primary screen")


def test_about_opens_centred_on_the_primary_screen(main, xdisplay, tintora):
    help_window = main.open_help()
    about = open_about_from_help(xdisplay, help_window) if help_window else None
    assert about is not None, "Help and then About open"
    assert_near(about.frame_centre(), PRIMARY_CENTRE, 1, "About centred on the primary screen")
    assert tintora.close() == 0, "the program ended with status 0"
