# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""tintora --pick under GNOME Shell, KWin and sway, headless, as a key of
the desktop runs it: both DISPLAY and WAYLAND_DISPLAY set, no window of its
own, the desktop portal's picker asked; a colour taken over a Wayland and
an X11 window is printed, the command returns, and a Wayland program
(wl-paste) reads the code from the clipboard afterwards; once a Wayland
program has copied, nothing of Tintora's runs. A cancelled pick prints
nothing and ends with status 1."""

import os
import shutil
import signal
import subprocess
import time

import pytest

import compositors
import test_compositors as desktop
from tintora import binary, running_programs, without_qt_notes
from waiting import eventually

# The desktop of the compositor tests: its session, portal and two windows
# of one colour each, skipped where the compositor cannot run.
pytestmark = desktop.pytestmark
session, portal, windows = desktop.session, desktop.portal, desktop.windows
TARGETS, COMPOSITOR = desktop.TARGETS, desktop.COMPOSITOR

RETURN_TIMEOUT = 10
ON_WAYLAND_SAID = ("Tintora: running on Wayland without X11; window placement and stay-on-top "
                   "are not available there.")
BEFORE = "what the clipboard held before"
OTHER = "another program's text"


@pytest.fixture
def wayland_clipboard(session):
    """Reads and sets the clipboard as a Wayland program does."""
    if shutil.which("wl-paste") is None or shutil.which("wl-copy") is None:
        pytest.skip("wl-clipboard is not installed")

    def run(*args, stdin=None):
        output = subprocess.DEVNULL if stdin is not None else subprocess.PIPE
        done = subprocess.run(args, input=stdin, stdout=output, stderr=subprocess.DEVNULL,
                              env=session.env, text=True, timeout=10, check=False)
        return done.stdout

    class Clipboard:
        @staticmethod
        def text():
            return run("wl-paste", "--no-newline")

        @staticmethod
        def set_text(text):
            run("wl-copy", stdin=text)
            assert eventually(Clipboard.text, text) == text, "wl-copy has the clipboard"

    yield Clipboard
    for pid in running_programs():
        os.kill(pid, signal.SIGKILL)
    assert eventually(running_programs, []) == [], "what was left has ended"


def holding(text):
    """The processes whose command line holds the text: a helper that was
    handed it."""
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                    if text.encode() in cmdline.read().split(b"\0"):
                        found.append(int(entry))
            except OSError:
                continue
    return found


def pick_once(session, portal, at=None, key=None, env=None):
    """Runs tintora --pick and answers the portal's picker as a person
    does; returns the status, standard output and standard error's lines
    once the command has returned and nothing holds its output open."""
    seen = len(portal.pick_calls())
    started = []

    def begun():
        if not started:
            environment = {name: value for name, value in {**session.env, **(env or {})}.items()
                           if value is not None}
            started.append(subprocess.Popen(
                [binary(), "--pick"], env=environment, stdin=subprocess.DEVNULL,
                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                start_new_session=True))
        pid = started[0].pid
        calls = eventually(lambda: [call for call in portal.pick_calls()[seen:]
                                    if portal.caller_pid(call) == pid])
        begun.calls = calls
        return bool(calls)

    def answered(timeout):
        return eventually(lambda: portal.response(begun.calls[0].request), timeout=timeout)

    session.answer_pick(begun, answered, at=at, key=key)
    assert begun.calls, "tintora --pick asks the desktop portal's PickColor"
    pick_once.calls = begun.calls
    process = started[0]
    try:
        out, err = process.communicate(timeout=RETURN_TIMEOUT)
    except subprocess.TimeoutExpired:
        for pid in [process.pid, *running_programs()]:
            os.kill(pid, signal.SIGKILL)
        process.communicate()
        pytest.fail(f"the command did not return within {RETURN_TIMEOUT} s of the answer")
    return process.returncode, out, without_qt_notes(err)


@pytest.mark.parametrize("target", sorted(TARGETS))
def test_a_colour_picked_through_the_portal_is_printed_and_stays_on_the_clipboard(
        session, portal, windows, wayland_clipboard, target):
    rgb, code = TARGETS[target]
    wayland_clipboard.set_text(BEFORE)
    status, out, err = pick_once(session, portal, at=windows[target].centre())
    assert (status, out, err) == (0, code + "\n", []), (
        f"over the {target} window: status 0, its code and a line break, nothing said")
    time.sleep(1)
    assert wayland_clipboard.text() == code, (
        "a second after the command returned, wl-paste reads the code, no line break")
    wayland_clipboard.set_text(OTHER)
    assert eventually(running_programs, [], timeout=compositors.WINDOW_TIMEOUT) == [], (
        "once a Wayland program has copied, nothing of Tintora's runs")
    assert eventually(lambda: holding(code), []) == [], "nor any helper it handed the code"


# Without X11 the pick runs natively, and wl-copy keeps the code. GNOME
# Shell offers Wayland programs no way to copy without the keyboard focus
# (no data-control protocol), which it gives a new wl-copy now and then only.
def test_without_x11_a_colour_picked_is_printed_and_stays_on_the_clipboard(
        session, portal, windows, wayland_clipboard):
    if COMPOSITOR == "gnome":
        pytest.skip("GNOME Shell lets wl-copy copy only with the keyboard focus, which it may "
                    "not give")
    rgb, code = TARGETS["wayland"]
    wayland_clipboard.set_text(BEFORE)
    status, out, err = pick_once(session, portal, at=windows["wayland"].centre(),
                                 env={"DISPLAY": None, "XAUTHORITY": None})
    assert (status, out) == (0, code + "\n"), f"status 0, its code and a line break: {err}"
    assert err == [ON_WAYLAND_SAID], f"only what the start says on Wayland: {err}"
    time.sleep(1)
    assert wayland_clipboard.text() == code, "a second later, wl-paste reads the code"
    wayland_clipboard.set_text(OTHER)
    assert eventually(lambda: holding(code), []) == [], (
        "once another program has copied, nothing that was handed the code runs")
    assert eventually(running_programs, []) == [], "nor anything of Tintora's"


def test_a_cancelled_pick_prints_nothing_and_leaves_the_clipboard(
        session, portal, windows, wayland_clipboard):
    wayland_clipboard.set_text(BEFORE)
    status, out, _ = pick_once(session, portal, key="Escape")
    assert (status, out) == (1, ""), "cancelled: status 1, nothing printed"
    assert wayland_clipboard.text() == BEFORE, "the clipboard as it was"
    assert eventually(running_programs, []) == [], "nothing of Tintora's runs"


@pytest.fixture(scope="module")
def scaled_session(tmp_path_factory):
    """At scale 2, where the window of Tintora started as the desktop starts
    it is a native Wayland one."""
    with compositors.start(COMPOSITOR, tmp_path_factory.mktemp(f"{COMPOSITOR}-2"),
                           size=(2048, 1536), scale=2) as started:
        watch = started.watch_portal()
        yield started, watch
        watch.close()


# Regression: on a scaled screen the command ran natively on Wayland, said
# so on standard error although it shows no window, and gave the portal a
# parent window it could not know.
def test_on_a_scaled_screen_the_pick_goes_through_x11(scaled_session, wayland_clipboard):
    session, watch = scaled_session
    if compositors.portal_unavailable_reason(COMPOSITOR):
        pytest.skip(compositors.portal_unavailable_reason(COMPOSITOR))
    status, out, err = pick_once(session, watch, key="Escape")
    assert (status, out) == (1, ""), "cancelled: status 1, nothing printed"
    # sway's portal answers Esc as a failure, which is said.
    assert [line for line in err if "Wayland" in line] == [], f"nothing said of Wayland: {err}"
    assert pick_once.calls[0].parent_window.startswith("x11:"), (
        f"the portal's parent is an X11 window: {pick_once.calls[0].parent_window!r}")
