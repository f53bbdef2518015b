# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""With no display to show windows on, Tintora says so in one plain sentence
and ends with status 1: no abort, no core dump."""

import pytest

import design
from tintora import run_without_display


@pytest.mark.parametrize("env, sentence", [
    pytest.param({}, design.NO_DISPLAY_SENTENCE, id="no-display"),
    # A display that names no server fails inside Qt, which would abort.
    pytest.param({"DISPLAY": ":4711"}, design.CANNOT_START, id="unreachable-display"),
])
def test_no_usable_display_is_one_plain_sentence(env, sentence):
    run = run_without_display(env=env)
    assert run.status == 1, f"exit status 1: got {run.status}"
    assert len(run.stderr) == 1, f"one line on standard error: got {run.stderr}"
    assert run.stderr[0].startswith(sentence), f"the plain sentence {sentence!r}: got {run.stderr}"


def test_only_a_wayland_display():
    # Said once that placement needs X11, then a sentence on why it cannot
    # start where Qt cannot use it.
    run = run_without_display(env={"WAYLAND_DISPLAY": "no-such-wayland-display"})
    assert run.status == 1, f"exit status 1: got {run.status}"
    notes = [line for line in run.stderr if design.WAYLAND_PLACEMENT_NOTE in line]
    assert len(notes) == 1, f"says once that placement is not available: got {run.stderr}"
    aborts = [line for line in run.stderr
              if "abort" in line.lower() or "core dumped" in line.lower()]
    assert aborts == [], f"no abort message: got {aborts}"
