# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""Every text of the three windows measured against its control on X11: with
Qt's own platform theme and the system's default fonts, and as on GNOME,
with Qt's GTK platform theme put in force and GNOME's font. The measuring is
texts_test's (TINTORA_TEXTS_TEST), run on xcb; under GNOME it also checks
that the theme's family is the one in use."""

import os
import re

import pytest

import xsession

MEASURING_TIMEOUT = 120
# The lines of texts_test's output that tell what was measured and what failed.
REPORT_LINE = re.compile(r"^  (fits|CUT|the font)|Failure|FAILED")


def texts_test():
    path = os.environ.get("TINTORA_TEXTS_TEST")
    if not path:
        pytest.fail("TINTORA_TEXTS_TEST names no texts_test to run")
    return path


@pytest.mark.parametrize("desktop_name", [None, "GNOME"],
                         ids=["qt-own-theme", "gnome-gtk-theme-cantarell"])
def test_every_text_stands_whole_in_its_control(x_session, desktop_name):
    env = {"QT_QPA_PLATFORM": "xcb"}
    if desktop_name:
        env.update(xsession.desktop_env(desktop_name, x_session.directory),
                   TINTORA_TEST_FONT_FAMILY="Cantarell")
    log = os.path.join(x_session.directory, f"texts-{desktop_name or 'qt'}.log")
    process = x_session.start([texts_test()], env, log=log)
    status = process.wait(MEASURING_TIMEOUT)
    with open(log, encoding="utf-8", errors="replace") as out:
        report = [line for line in out.read().splitlines() if REPORT_LINE.search(line)]
    assert status == 0, "every text stands whole in its control:\n" + "\n".join(report)
