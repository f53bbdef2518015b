# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""The X clipboard as any program has it: read and set with xclip, which
asks the owner for the text and owns it as a text editor does; or held by
a hung program, which answers nobody.

The hung holder is the one thing here written by hand: xclip always
answers what it is asked, and a test of a program that never answers needs
an owner that reads each request and leaves it unanswered, counting them."""

import os
import select
import subprocess
import threading

from Xlib import X, Xatom
import xsession
from waiting import eventually

# A read of a clipboard whose owner does not answer is given up after this.
READ_TIMEOUT = 3.0


class Clipboard:
    """The clipboard, or X11's other selection (selection="primary": what
    was selected last, which a middle click pastes)."""

    def __init__(self, display_name, xauthority=None, selection="clipboard"):
        self._selection = selection
        self._env = dict(os.environ, DISPLAY=display_name)
        if xauthority:
            self._env["XAUTHORITY"] = xauthority
        self._display_name, self._xauthority = display_name, xauthority
        self._holder = None
        self._hung = None

    def _xclip(self, *args, **run):
        return subprocess.run(["xclip", "-selection", self._selection, *args], env=self._env,
                              stdin=run.pop("stdin", subprocess.DEVNULL), **run)

    def text(self, timeout=READ_TIMEOUT):
        """The clipboard's text, exactly; None when nobody holds one."""
        try:
            done = self._xclip("-o", "-t", "UTF8_STRING", stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, timeout=timeout)
        except subprocess.TimeoutExpired:
            return None
        if done.returncode != 0:
            return None
        return done.stdout.decode("utf-8", "replace")

    def set_text(self, text):
        """Owns the clipboard with a text, and returns once it is read back.
        xclip keeps it in the foreground, so that the test ends it."""
        self.release()
        self._holder = subprocess.Popen(
            ["xclip", "-selection", self._selection, "-i", "-quiet"], env=self._env,
            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._holder.stdin.write(text.encode("utf-8"))
        self._holder.stdin.close()
        got = eventually(self.text, text)
        if got != text:
            raise RuntimeError(f"the clipboard holds {got!r} instead of the {text!r} just set")

    def hang(self):
        """Takes the clipboard as a hung program holds it: every request for
        it is read and none answered. Returns the holder, which counts the
        requests it left unanswered."""
        self.release()
        self._hung = _HungOwner(self._display_name, self._xauthority)
        self._hung.start()
        return self._hung

    def release(self):
        if self._holder is not None:
            if self._holder.poll() is None:
                self._holder.terminate()
                try:
                    self._holder.wait(5)
                except subprocess.TimeoutExpired:
                    self._holder.kill()
                    self._holder.wait()
            self._holder = None
        if self._hung is not None:
            self._hung.stop()
            self._hung = None

    def close(self):
        self.release()


def server_time(display, window, name):
    """A timestamp of the server's, as ICCCM asks for taking a selection:
    the time of a property change of the owner's own window, which listens
    for such changes; the window is named by the way."""
    window.change_property(Xatom.WM_NAME, Xatom.STRING, 8, name)
    display.flush()
    while True:
        e = display.next_event()
        if e.type == X.PropertyNotify:
            return e.time


class _HungOwner(threading.Thread):
    """Holds the clipboard on a connection of its own, reading every
    request and answering none, until another program takes it or it is
    stopped."""

    def __init__(self, display_name, xauthority=None):
        super().__init__(daemon=True)
        self.unanswered = 0
        self._display = xsession.open_display(display_name, xauthority)
        self._stopping = threading.Event()
        self._window = self._display.screen().root.create_window(
            0, 0, 1, 1, 0, X.CopyFromParent, event_mask=X.PropertyChangeMask)
        self._window.set_selection_owner(self._display.intern_atom("CLIPBOARD"),
                                         server_time(self._display, self._window, b"clipboard"))
        self._display.sync()

    def stop(self):
        self._stopping.set()
        self.join(timeout=5)

    def run(self):
        d = self._display
        try:
            while not self._stopping.is_set():
                while d.pending_events():
                    e = d.next_event()
                    if e.type == X.SelectionClear:
                        return
                    if e.type == X.SelectionRequest:
                        self.unanswered += 1
                select.select([d], [], [], 0.05)
        finally:
            d.close()
