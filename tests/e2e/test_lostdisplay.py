# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""When the X server goes away under it, Tintora ends with one plain
sentence and a non-zero status, without a core dump."""

import time

import design


def test_the_display_going_away_ends_the_program(x_session, start_tintora):
    tintora = start_tintora(readable=False, wait=False)
    assert tintora.wait_for_main_window() is not None, "the main window mapped"
    x_session.server.stop()
    went = time.monotonic()
    status = tintora.wait_exit()
    took = time.monotonic() - went
    assert status is not None, f"the program ended once its display went (still running after {took:.1f} s)"
    assert status == 1, f"status 1, not a signal: got {status} after {took:.1f} s"
    lines = tintora.stderr_lines()
    assert lines == [design.DISPLAY_LOST_SENTENCE], f"one plain sentence on standard error: got {lines}"
