# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""Qt's own options still reach Qt: with DISPLAY unset, an X server named
only by --display shows the main window, and -name's value becomes the
instance name in its WM_CLASS."""

from design import WM_CLASS_NAME

INSTANCE = "tintora-by-option"


def test_display_and_name_options(x_session, start_tintora):
    tintora = start_tintora("--display", x_session.display, "-name", INSTANCE, readable=False,
                            env={"DISPLAY": None, "QT_QPA_PLATFORM": None}, wait=False)
    assert tintora.wait_for_main_window() is not None, (
        "the main window on the server that --display names")
    names = tintora.main.wm_class()
    assert names == (INSTANCE, WM_CLASS_NAME), f"-name gives the instance name: got {names}"
    status = tintora.close()
    assert status == 0, f"closed with status 0: got {status}"
