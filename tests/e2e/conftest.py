# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""The end-to-end tests' fixtures: a virtual X server with a window manager
(TINTORA_E2E_WM: openbox unless named), the accessibility bus a screen
reader reads through, and Tintora (TINTORA_BIN) running on them."""

import os
import pathlib
import shutil
import signal
import sys
import tempfile
import time

import pytest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))

import xsession  # noqa: E402
from design import ABOUT_TITLE, HELP_TITLE  # noqa: E402
from gestures import MainWindow, open_about_from_help  # noqa: E402
from tintora import Tintora  # noqa: E402
from waiting import TIMEOUT  # noqa: E402
from xdisplay import XDisplay  # noqa: E402

# ctest shows a test that exits with this status as skipped.
ALL_SKIPPED_STATUS = 77

# The seconds the whole module may take (TINTORA_E2E_BUDGET, set short of
# ctest's own limit); none where it is not set.
BUDGET = float(os.environ.get("TINTORA_E2E_BUDGET") or 0)
_STARTED = time.monotonic()


def pytest_configure(config):
    config.addinivalue_line("markers", "screen(size): the X screen, WIDTHxHEIGHTxDEPTH")


def pytest_sessionfinish(session, exitstatus):
    reporter = session.config.pluginmanager.get_plugin("terminalreporter")
    stats = reporter.stats if reporter else {}
    ran = any(stats.get(kind) for kind in ("passed", "failed", "error", "xfailed", "xpassed"))
    if exitstatus == pytest.ExitCode.OK and stats.get("skipped") and not ran:
        session.exitstatus = ALL_SKIPPED_STATUS


def _out_of_time(signum, frame):
    pytest.fail(f"the module's {BUDGET:.0f} seconds are up: this wait never ended")


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_call(item):
    """Ends a test whose wait never ends before ctest would end the whole
    module without a word: the test then fails where it waited, with the
    picture of the screen, and every test after it fails at once. Set-up
    and tear-down have limits of their own and are left to end, so that
    what the module started is still stopped."""
    if BUDGET:
        left = BUDGET - (time.monotonic() - _STARTED)
        signal.signal(signal.SIGALRM, _out_of_time)
        signal.setitimer(signal.ITIMER_REAL, max(left, 0.001))
    try:
        yield
    finally:
        if BUDGET:
            signal.setitimer(signal.ITIMER_REAL, 0)


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    """Keeps a picture of the screen as it was when a test failed."""
    outcome = yield
    report = outcome.get_result()
    xdisplay = item.funcargs.get("xdisplay") if hasattr(item, "funcargs") else None
    if not report.failed or xdisplay is None:
        return
    try:
        width, height = xdisplay.screen_size()
        picture = xsession.grab_rgb(xdisplay.display, 0, 0, width, height)
    except Exception:  # noqa: BLE001 - the server may be what failed
        return
    folder = pathlib.Path(tempfile.gettempdir()) / "tintora-e2e-failures"
    folder.mkdir(exist_ok=True)
    path = folder / (item.nodeid.replace("/", "_").replace("::", "-") + f"-{report.when}.png")
    path.write_bytes(xsession.png_bytes(width, height, picture))
    report.sections.append(("screen", f"the screen when it failed: {path}"))


def window_manager_name():
    return os.environ.get("TINTORA_E2E_WM", "openbox")


@pytest.fixture(scope="module")
def x_session(request):
    """An X server (the screen size of the module's screen mark) with the
    window manager, for one test module."""
    marker = request.node.get_closest_marker("screen")
    screen = marker.args[0] if marker else xsession.DEFAULT_SCREEN
    try:
        session = xsession.Session(screen, window_manager_name())
    except xsession.MissingTool as exc:
        pytest.skip(str(exc))
    yield session
    left = session.stop()
    if left:
        pytest.fail("still running after the session ended: " + ", ".join(left))


@pytest.fixture(scope="module")
def xdisplay(x_session):
    """The test's own connection to the session's X server."""
    xdisplay = XDisplay(x_session.display)
    yield xdisplay
    xdisplay.close()


class Accessibility:
    """The accessibility bus and a screen reader on it, or why there are none."""

    def __init__(self):
        self.directory = tempfile.mkdtemp(prefix="a11y-")
        self.processes = xsession.Processes()
        self.bus = self.reader = None
        self.missing = None
        try:
            self.bus = xsession.AccessibilityBus(self.processes, self.directory)
            from screenreader import ScreenReader  # noqa: PLC0415
            self.reader = ScreenReader(self.bus.address)
        except xsession.MissingTool as exc:
            self.missing = str(exc)
        except ImportError as exc:
            self.missing = f"python3-pyatspi not installed: {exc}"
        except BaseException:
            self.stop()
            raise

    def stop(self):
        """Stops the buses; gives back what was left running all the same."""
        self.processes.stop_all()
        left = xsession.end_processes_of(self.directory)
        shutil.rmtree(self.directory, ignore_errors=True)
        return left


@pytest.fixture(scope="session")
def accessibility():
    accessibility = Accessibility()
    yield accessibility
    left = accessibility.stop()
    if left:
        pytest.fail("still running after the accessibility bus ended: " + ", ".join(left))


@pytest.fixture
def screen_reader(accessibility):
    """Reads programs as a screen reader does; skips where it cannot."""
    if accessibility.reader is None:
        pytest.skip(accessibility.missing)
    return accessibility.reader


@pytest.fixture
def start_tintora(request, x_session, xdisplay):
    """Starts Tintora (arguments, environment, a wrapper such as valgrind)
    and waits for its main window; whatever still runs at the end is closed
    as a person does it. A program started readable can be read through the
    accessibility bus, where there is one."""
    started = []

    def start(*args, env=None, wrapper=(), readable=True, wait=True, timeout=TIMEOUT):
        extra = {}
        if readable:
            bus = request.getfixturevalue("accessibility").bus
            if bus is not None:
                extra.update(bus.program_env())
        extra.update(env or {})
        tintora = Tintora(x_session, xdisplay, args, extra, wrapper)
        started.append(tintora)
        if wait and tintora.wait_for_main_window(timeout) is None:
            pytest.fail("the main window did not appear; the program wrote:\n"
                        + "\n".join(tintora.stderr_lines()))
        return tintora

    yield start
    for tintora in reversed(started):
        tintora.stop()


@pytest.fixture
def tintora(start_tintora):
    return start_tintora()


@pytest.fixture
def main(xdisplay, tintora):
    """The gestures on the running Tintora's main window."""
    return MainWindow(xdisplay, tintora)


@pytest.fixture
def help_window(main):
    """The Help window, opened with the "?" button."""
    window = main.open_help()
    assert window is not None, f'"?" opens a window titled {HELP_TITLE}'
    return window


@pytest.fixture
def about_window(xdisplay, help_window):
    """The About window, opened from Help's menu."""
    window = open_about_from_help(xdisplay, help_window)
    assert window is not None, f'Help\'s "About" opens a window titled {ABOUT_TITLE}'
    return window
