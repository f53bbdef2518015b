# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""One start-up and close under valgrind's memcheck: no invalid read, write
or free."""

import os
import re
import shutil

import pytest

# Start-up and winding down under memcheck are many times slower.
MEMCHECK_TIMEOUT = 120


def test_start_and_close_under_memcheck(x_session, start_tintora):
    valgrind = shutil.which("valgrind")
    if valgrind is None:
        pytest.skip("valgrind not installed")
    log = os.path.join(x_session.directory, "memcheck.log")
    tintora = start_tintora(wrapper=[valgrind, "--tool=memcheck", "--leak-check=no",
                                     f"--log-file={log}"],
                            readable=False, wait=False)
    assert tintora.wait_for_main_window(MEMCHECK_TIMEOUT) is not None, (
        "the main window mapped under memcheck")
    status = tintora.close(MEMCHECK_TIMEOUT)
    assert status == 0, f"closed, and ended with status 0: got {status}"
    with open(log, encoding="utf-8", errors="replace") as out:
        report = out.read()
    assert "ERROR SUMMARY" in report, "memcheck ran to the end"
    for kind in ("Invalid read", "Invalid write", "Invalid free|Mismatched free"):
        found = re.findall(rf"^==\d+== ({kind}).*$", report, re.MULTILINE)
        first = report[report.find(found[0]):][:1500] if found else ""
        assert not found, f"no {kind.lower()}: {len(found)} reported, the first:\n{first}"
