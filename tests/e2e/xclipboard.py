# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""The X clipboard as any program has it: read by asking its owner for the
text, and set by owning it and answering the programs that ask, as a text
editor does; or held by a hung program, which answers nobody."""

import select
import threading

from Xlib import X, Xatom
from Xlib import display as xlib_display
from Xlib.protocol import event as xevent

from waiting import eventually

_TEXT_TARGETS = ("UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING", "TEXT")


class Clipboard:
    def __init__(self, display_name):
        self._display_name = display_name
        self._display = xlib_display.Display(display_name)
        self._window = self._display.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self._atom = self._display.intern_atom
        self._owner = None

    def text(self, timeout=3.0):
        """The clipboard's text, exactly; None when nobody holds one."""
        d = self._display
        prop = self._atom("TINTORA_TEST_CLIPBOARD")
        d.flush()
        while d.pending_events():
            d.next_event()
        self._window.convert_selection(self._atom("CLIPBOARD"), self._atom("UTF8_STRING"), prop,
                                       X.CurrentTime)
        d.flush()
        answer = eventually(lambda: self._selection_notify(), until=lambda e: e is not None,
                            timeout=timeout, interval=0.01)
        if answer is None or answer.property == X.NONE:
            return None
        value = self._window.get_full_property(prop, X.AnyPropertyType)
        self._window.delete_property(prop)
        d.flush()
        if value is None:
            return None
        if value.property_type == self._atom("INCR"):
            raise RuntimeError("the clipboard holds more text than one transfer takes")
        data = value.value
        return data.decode("utf-8", "replace") if isinstance(data, bytes) else str(data)

    def _selection_notify(self):
        d = self._display
        while d.pending_events():
            e = d.next_event()
            if e.type == X.SelectionNotify and e.requestor == self._window:
                return e
        select.select([d], [], [], 0.01)
        return None

    def set_text(self, text):
        """Owns the clipboard with a text, and returns once it is read back."""
        self.release()
        self._owner = _Owner(self._display_name, text.encode("utf-8"))
        self._owner.start()
        got = eventually(self.text, text)
        if got != text:
            raise RuntimeError(f"the clipboard holds {got!r} instead of the {text!r} just set")

    def hang(self):
        """Takes the clipboard as a hung program holds it: every request for
        it is read and none answered. Returns the owner, which counts the
        requests it left unanswered."""
        self.release()
        self._owner = _Owner(self._display_name, b"", answers=False)
        self._owner.start()
        return self._owner

    def release(self):
        if self._owner is not None:
            self._owner.stop()
            self._owner = None

    def close(self):
        self.release()
        self._display.close()


class _Owner(threading.Thread):
    """Holds the clipboard on a connection of its own until another program
    takes it or it is stopped."""

    def __init__(self, display_name, data, answers=True):
        super().__init__(daemon=True)
        self.answers = answers
        self.unanswered = 0
        self._display = xlib_display.Display(display_name)
        self._display.set_error_handler(lambda *_: None)  # a requestor may be gone
        self._data = data
        self._stopping = threading.Event()
        atom = self._display.intern_atom
        self._clipboard = atom("CLIPBOARD")
        self._targets = atom("TARGETS")
        self._timestamp_target = atom("TIMESTAMP")
        self._text_targets = {atom(name): name for name in _TEXT_TARGETS}
        self._window = self._display.screen().root.create_window(
            0, 0, 1, 1, 0, X.CopyFromParent, event_mask=X.PropertyChangeMask)
        self._time = self._server_time()
        self._window.set_selection_owner(self._clipboard, self._time)
        self._display.sync()

    def _server_time(self):
        """A timestamp of the server's, as ICCCM asks for taking a selection:
        the time of a property change of the owner's own window."""
        self._window.change_property(Xatom.WM_NAME, Xatom.STRING, 8, b"clipboard")
        self._display.flush()
        while True:
            e = self._display.next_event()
            if e.type == X.PropertyNotify:
                return e.time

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
                        if self.answers:
                            self._answer(e)
                        else:
                            self.unanswered += 1
                select.select([d], [], [], 0.05)
        finally:
            d.close()

    def _answer(self, request):
        d = self._display
        prop = request.property or request.target
        target = request.target
        if target == self._targets:
            request.requestor.change_property(
                prop, Xatom.ATOM, 32, [self._targets, self._timestamp_target, *self._text_targets])
        elif target == self._timestamp_target:
            request.requestor.change_property(prop, Xatom.INTEGER, 32, [self._time])
        elif target in self._text_targets:
            kind = d.intern_atom("UTF8_STRING") if self._text_targets[target] == "TEXT" else target
            request.requestor.change_property(prop, kind, 8, self._data)
        else:
            prop = X.NONE
        notice = xevent.SelectionNotify(time=request.time, requestor=request.requestor,
                                        selection=request.selection, target=target, property=prop)
        request.requestor.send_event(notice)
        d.flush()
