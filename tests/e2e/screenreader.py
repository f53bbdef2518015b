# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""What a screen reader reads of a program through AT-SPI: its windows,
their controls' names, descriptions, texts and states, and the pop-up menus
it is told of as they show. Every call to the program goes over D-Bus and
may block; each has a short time limit, and a read that fails is tried
again until the state has come or time is up."""

import os
import re
import shutil
import threading
import time
import tty

from waiting import TIMEOUT, eventually

# Milliseconds a single call to the program may take, and how long a
# program that has only just started may take to answer at all.
CALL_TIMEOUT_MS = 2000
STARTUP_TIMEOUT_MS = 10000
# Controls lie a few levels below their window; no search goes deeper.
MAX_DEPTH = 8
# Pop-up menus are no window of the application's tree: a screen reader
# learns of them as they show.
SHOWING = "object:state-changed:showing"


class ScreenReader:
    def __init__(self, bus_address):
        # libatspi takes the bus from here on its first call, before any
        # other way of finding it.
        os.environ["AT_SPI_BUS_ADDRESS"] = bus_address
        import pyatspi  # noqa: PLC0415 - only once the bus is known
        from gi.repository import GLib  # noqa: PLC0415

        self._pyatspi = pyatspi
        self._context = GLib.MainContext.default()
        pyatspi.setTimeout(CALL_TIMEOUT_MS, STARTUP_TIMEOUT_MS)
        self._shown = []
        # Listening from the start: a program asks which events are
        # listened to when it starts, and sends only those.
        pyatspi.Registry.registerEventListener(self._on_showing, SHOWING)

    def _on_showing(self, event):
        if event.detail1:
            self._shown.append(event.source)

    def _dispatch(self):
        while self._context.iteration(False):
            pass

    def listen(self, event_type, callback):
        """Calls callback(event) for each event of the type, as events are
        dispatched (while this reader waits, or in dispatch_for)."""
        self._pyatspi.Registry.registerEventListener(callback, event_type)

    def dispatch_for(self, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self._dispatch()
            time.sleep(0.02)

    # --- The program and its windows ---------------------------------------------------

    def application(self, pid, timeout=TIMEOUT):
        """The program's accessible application, once it has registered."""
        def registered():
            everything = self._pyatspi.Registry.getDesktop(0)
            for i in range(everything.childCount):
                app = everything.getChildAtIndex(i)
                if app is not None and app.get_process_id() == pid:
                    return app
            return None

        return eventually(registered, timeout=timeout)

    def read(self, pid, find, attribute, expected=None, timeout=TIMEOUT):
        """Finds a control of the program with find(application) and reads
        attribute(control), until it equals expected when that is given;
        returns what was read last."""
        def once():
            app = self.application(pid, timeout=1)
            if app is None:
                raise LookupError(f"no accessible application of process {pid}")
            control = find(app)
            if control is None:
                raise LookupError("no such control")
            return attribute(control)

        if expected is None:
            return eventually(once, until=lambda _: True, timeout=timeout)
        return eventually(once, expected, timeout=timeout)

    def window_names(self, pid, expected=None):
        return self.read(pid, lambda app: app, lambda app: [w.name for w in children(app)],
                         expected)

    def control(self, pid, expected=None, attribute=None, window=None, **properties):
        """Reads a control found by role, name or description (in a window
        named so, where given); its name unless told what to read."""
        def find(app):
            for top in children(app):
                if window is None or top.name == window:
                    found = find_control(top, **properties)
                    if found is not None:
                        return found
            return None

        return self.read(pid, find, attribute or name, expected)

    def popup_menu_shown_by(self, action, timeout=TIMEOUT):
        """Does action and returns the pop-up menu a screen reader is then
        told of showing, or None."""
        self._dispatch()
        self._shown.clear()
        action()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self._dispatch()
            for source in self._shown:
                try:
                    if source.getRoleName() == "popup menu":
                        return source
                except Exception:  # noqa: BLE001 - it may have closed again
                    continue
            time.sleep(0.02)
        return None


# --- Finding controls and reading them ---------------------------------------------------------


def find_controls(node, role=None, name=None, description=None, showing=None,
                  depth=MAX_DEPTH):
    """The controls below node (node itself included) with these
    properties, breadth first."""
    level = [node]
    for _ in range(depth + 1):
        following = []
        for item in level:
            if item is None:
                continue
            if ((role is None or item.getRoleName() == role)
                    and (name is None or item.name == name)
                    and (description is None or item.description == description)
                    and (showing is None or is_showing(item) == showing)):
                yield item
            following.extend(children(item))
        level = following


def find_control(node, **properties):
    """The first control below node (node itself included) with these properties."""
    return next(find_controls(node, **properties), None)


def as_read(text):
    """A program's text as a screen reader gets it: Qt hands out a line
    break "\\r\\n" as "\\n"."""
    return text.replace("\r\n", "\n")


def children(control):
    return [control.getChildAtIndex(i) for i in range(control.childCount)]


def name(control):
    return control.name


def text(control):
    from gi.repository import Atspi  # noqa: PLC0415

    return Atspi.Text.get_text(control, 0, Atspi.Text.get_character_count(control))


def _has_state(control, state_name):
    import pyatspi  # noqa: PLC0415

    return control.getState().contains(getattr(pyatspi, state_name))


def is_showing(control):
    return _has_state(control, "STATE_SHOWING")


def is_enabled(control):
    return _has_state(control, "STATE_ENABLED") and _has_state(control, "STATE_SENSITIVE")


def menu_entries(menu):
    """A menu's entries as a screen reader lists them: (name, enabled) each,
    separators left out."""
    return [(item.name, is_enabled(item)) for item in children(menu)
            if item.getRoleName() == "menu item"]


# --- Orca ----------------------------------------------------------------------------------------

# What Orca says, as its debug log records each utterance: the text, then
# the voice. An utterance may span lines.
_UTTERANCE = re.compile(r" - SPEECH OUTPUT: '(.*?)' ?\[?\{'", re.S)


class Orca:
    """Orca itself on the accessibility bus and the session's display,
    speaking to no one: what it says is read from its debug log. Its
    settings and the files it writes live in a folder of its own. Orca
    buffers a debug file but not a terminal, so the log is written to a
    pseudo-terminal, read as it comes."""

    def __init__(self, processes, directory, bus, display):
        program = shutil.which("orca")
        if program is None:
            raise MissingOrca("orca not installed")
        home = os.path.join(directory, "orca-home")
        prefs = os.path.join(home, "prefs")
        os.makedirs(prefs, exist_ok=True)
        self._master, self._terminal = os.openpty()
        tty.setraw(self._terminal)
        self._text, self._lock = [], threading.Lock()
        threading.Thread(target=self._read_log, daemon=True).start()
        env = {key: value for key, value in os.environ.items()
               if key not in ("WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS")}
        env.update(DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=bus.session_bus.address,
                   XDG_RUNTIME_DIR=directory, HOME=home, GSETTINGS_BACKEND="memory",
                   XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"))
        self.process = processes.start(
            [program, "--user-prefs", prefs, "--debug-file", os.ttyname(self._terminal),
             "--disable", "braille"],
            env=env, log=os.path.join(home, "orca.log"))
        # Ready once it has said so.
        if not eventually(lambda: any("Screen reader on" in said for said in self.said_since(0)),
                          timeout=60):
            raise RuntimeError("Orca did not start: " + self._log()[-2000:])

    def _read_log(self):
        while True:
            try:
                chunk = os.read(self._master, 65536)
            except OSError:
                return
            if not chunk:
                return
            with self._lock:
                self._text.append(chunk.decode("utf-8", errors="replace"))

    def stop(self, processes):
        processes.stop(self.process)
        for fd in (self._terminal, self._master):
            try:
                os.close(fd)
            except OSError:
                pass

    @staticmethod
    def _answer_calls():
        """Orca asks the programs on the bus about themselves, the tests'
        own reader among them, which answers only while its loop runs."""
        from gi.repository import GLib  # noqa: PLC0415

        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def _log(self):
        self._answer_calls()
        with self._lock:
            return "".join(self._text)

    def position(self):
        """Where the log ends now: what is said from here on is new."""
        return len(self._log())

    def said_since(self, position):
        """Every utterance since the position, in order, line breaks as blanks."""
        return [" ".join(match.group(1).split())
                for match in _UTTERANCE.finditer(self._log(), position)]

    def says(self, action, until, timeout=TIMEOUT):
        """Does action and returns what Orca says, once until(utterances)
        holds or the time is up, and a moment more for what follows."""
        start = self.position()
        action()
        eventually(lambda: self.said_since(start), until=until, timeout=timeout)
        deadline = time.monotonic() + 0.5
        while time.monotonic() < deadline:
            self._answer_calls()
            time.sleep(0.05)
        return self.said_since(start)


class MissingOrca(RuntimeError):
    """Orca is not installed."""
