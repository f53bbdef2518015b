# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""Tintora (TINTORA_BIN) running: on the test's X session, its main window
waited for and closed as a person does it, with Alt+F4; or where there is
no display at all."""

import os
import subprocess
from typing import NamedTuple

from design import MAIN_TITLE, QT_NOTE_PREFIX
from waiting import TIMEOUT

# Alt+F4 and the program's own winding down; under valgrind many times that.
EXIT_TIMEOUT = TIMEOUT


class Finished(NamedTuple):
    status: int
    stdout: str
    stderr: list  # its lines, Qt's own notes left out


def run_without_display(*args, env=None, timeout=60, stdin=None):
    """Runs Tintora where no display exists at all, and waits for it to end;
    `stdin`, a text, is its standard input (else it has none)."""
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    environment.update(env or {})
    given = {"stdin": subprocess.DEVNULL} if stdin is None else {"input": stdin}
    done = subprocess.run([binary(), *args], env=environment, **given, capture_output=True,
                          text=True, timeout=timeout, check=False)
    return Finished(done.returncode, done.stdout, without_qt_notes(done.stderr))


def without_qt_notes(text):
    return [line for line in text.splitlines() if not line.startswith(QT_NOTE_PREFIX)]


def binary():
    path = os.environ.get("TINTORA_BIN")
    if not path:
        raise RuntimeError("TINTORA_BIN names no program: set it to the tintora to test")
    return path


def running_programs():
    """The processes running the program under test, by their executable."""
    program = os.path.realpath(binary())
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                if os.path.realpath(f"/proc/{entry}/exe") == program:
                    found.append(int(entry))
            except OSError:
                continue
    return found


class Tintora:
    def __init__(self, session, xdisplay, args=(), env=None, wrapper=(), name="tintora"):
        self.session, self.xdisplay = session, xdisplay
        stem = os.path.join(session.directory, f"{name}-{id(self):x}")
        self.stdout_path, self.stderr_path = stem + ".out", stem + ".err"
        self.process = session.start([*wrapper, binary(), *args],
                                     {"QT_QPA_PLATFORM": "xcb", **(env or {})},
                                     log=self.stdout_path, err_log=self.stderr_path)
        self.main = None

    @property
    def pid(self):
        return self.process.pid

    def wait_for_main_window(self, timeout=TIMEOUT):
        """The main window, mapped, framed and at rest; None if it did not come."""
        self.main = self.xdisplay.wait_for_window(MAIN_TITLE, pid=self.pid, timeout=timeout)
        return self.main

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=EXIT_TIMEOUT):
        """The exit status once the program has ended, or None while it runs."""
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def close(self, timeout=EXIT_TIMEOUT):
        """Closes the main window with Alt+F4 and returns the exit status
        (None when the program has not ended)."""
        if self.main is not None and self.running():
            self.main.activate()
            self.xdisplay.input.keys("alt+F4")
            self.main.wait_unmapped()
        return self.wait_exit(timeout)

    def stop(self):
        """Closes the program if it still runs: as a person does, or else
        by force."""
        if self.running():
            try:
                self.close(timeout=5)
            except Exception:  # noqa: BLE001 - the display may have gone
                pass
        if self.running():
            self.session.stop_program(self.process)

    def stderr_lines(self):
        """What the program wrote on standard error, Qt's own notes left out."""
        with open(self.stderr_path, encoding="utf-8", errors="replace") as log:
            return without_qt_notes(log.read())

    def maps(self):
        """The files mapped into the running program."""
        with open(f"/proc/{self.pid}/maps", encoding="utf-8", errors="replace") as maps:
            return maps.read()
