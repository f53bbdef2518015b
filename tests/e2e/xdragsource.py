# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""A program dragging onto a window by XDND, as any X program drags, that
hands nothing over: a hung program, or one stopped in a debugger, in the
middle of a drag. It speaks the protocol itself (XdndAware read, XdndEnter
with its list of types, XdndPosition, each move only once the last one's
XdndStatus came, XdndDrop only where the target said it takes it), and
reads every request for its data (XdndSelection) and answers none,
counting them. Written by hand, since a real drag source (GTK's, Qt's)
always answers."""

import select
import threading
import time

from Xlib import X, Xatom
from Xlib.protocol import event as xevent

import xsession
from xclipboard import server_time

# The types a colour program offers: its colour, and the code it shows as
# text in the usual names. More than three travel in XdndTypeList.
OFFERED = ("application/x-color", "UTF8_STRING", "text/plain;charset=utf-8", "text/plain")
XDND_VERSION = 5
# How long a move waits for the target's XdndStatus before the drag is
# given up as a person gives it up; far beyond what the test allows.
STATUS_WAIT = 60.0


class HungDragSource(threading.Thread):
    """Drags onto `target` (a client window's id) through `points` (places
    of the screen) on a connection of its own, and drops at the last point
    where the target takes it. What it saw is read from its attributes while
    it runs: `statuses` (seconds each XdndStatus took, and whether it took
    the drag), `dropped`, `finished` (XdndFinished's accepted flag, None
    before) and `unanswered` (the requests for its data)."""

    def __init__(self, display_name, target, points, xauthority=None):
        super().__init__(daemon=True)
        self.statuses, self.dropped, self.finished, self.unanswered = [], False, None, 0
        self.failure = None
        self._target, self._points = target, list(points)
        self._display = xsession.open_display(display_name, xauthority)
        self._stopping = threading.Event()
        d = self._display
        self._atoms = {name: d.intern_atom(name) for name in (
            "XdndAware", "XdndSelection", "XdndTypeList", "XdndEnter", "XdndPosition",
            "XdndStatus", "XdndLeave", "XdndDrop", "XdndFinished", "XdndActionCopy", *OFFERED)}
        self._window = d.screen().root.create_window(
            0, 0, 1, 1, 0, X.CopyFromParent, event_mask=X.PropertyChangeMask)
        self._time = server_time(d, self._window, b"drag source")
        self._window.set_selection_owner(self._atoms["XdndSelection"], self._time)
        self._window.change_property(self._atoms["XdndTypeList"], Xatom.ATOM, 32,
                                     [self._atoms[name] for name in OFFERED])
        d.sync()

    def stop(self):
        self._stopping.set()
        self.join(timeout=5)

    def run(self):
        try:
            self._drag()
            self._hang()
        except Exception as exc:  # noqa: BLE001 - the test reads it
            self.failure = exc
        finally:
            self._display.close()

    def _send(self, name, *data):
        target = self._display.create_resource_object("window", self._target)
        message = xevent.ClientMessage(window=target, client_type=self._atoms[name],
                                       data=(32, [self._window.id, *data, *[0] * (4 - len(data))]))
        target.send_event(message, event_mask=0)
        self._display.flush()

    def _drag(self):
        target = self._display.create_resource_object("window", self._target)
        aware = target.get_full_property(self._atoms["XdndAware"], Xatom.ATOM)
        if aware is None or not aware.value:
            raise RuntimeError(f"window {self._target:#x} does not take drops (no XdndAware)")
        version = min(XDND_VERSION, aware.value[0])
        types = [self._atoms[name] for name in OFFERED[:3]]
        self._send("XdndEnter", (version << 24) | (1 if len(OFFERED) > 3 else 0), *types)
        taken = False
        for x, y in self._points:
            sent = time.monotonic()
            self._send("XdndPosition", 0, (x << 16) | y, self._time,
                       self._atoms["XdndActionCopy"])
            status = self._wait_for("XdndStatus", STATUS_WAIT)
            if status is None:
                self._send("XdndLeave")
                raise RuntimeError(f"no XdndStatus within {STATUS_WAIT:.0f} s of a move")
            taken = bool(status.data[1][1] & 1)
            self.statuses.append((time.monotonic() - sent, taken))
        if taken:
            self._send("XdndDrop", 0, self._time)
            self.dropped = True
        else:
            self._send("XdndLeave")

    def _wait_for(self, name, timeout):
        """The next client message of that name, the requests for the data
        read meanwhile; None when none came in time."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            e = self._next(deadline - time.monotonic())
            if e is not None and e.type == X.ClientMessage and e.client_type == self._atoms[name]:
                return e
        return None

    def _next(self, timeout):
        d = self._display
        if not d.pending_events():
            select.select([d], [], [], max(0.0, min(timeout, 0.05)))
            if not d.pending_events():
                return None
        e = d.next_event()
        if e.type == X.SelectionRequest:
            self.unanswered += 1
        elif e.type == X.ClientMessage and e.client_type == self._atoms["XdndFinished"]:
            self.finished = bool(e.data[1][1] & 1)
        return e

    def _hang(self):
        while not self._stopping.is_set():
            self._next(0.05)
