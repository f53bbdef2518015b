# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""A person's hands on the X server: the pointer, its buttons and the
keyboard, sent through the XTEST extension, as real devices would."""

import time

from Xlib import X, XK
from Xlib.ext import xtest

from waiting import eventually

LEFT, MIDDLE, RIGHT, WHEEL_UP, WHEEL_DOWN = 1, 2, 3, 4, 5

MODIFIERS = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L", "super": "Super_L"}

# A person's pace between two strokes: what the strokes do is waited for
# by the caller, this only keeps them apart as a hand would.
STROKE_PAUSE = 0.02


class Input:
    def __init__(self, display):
        if not display.has_extension("XTEST"):
            raise RuntimeError("the X server has no XTEST extension")
        self._display = display
        self._root = display.screen().root

    def pointer(self):
        reply = self._root.query_pointer()
        return reply.root_x, reply.root_y

    def move(self, x, y):
        """Moves the pointer to a place on the screen and returns once the
        server has it there."""
        x, y = int(x), int(y)
        if self.pointer() == (x, y):
            return
        xtest.fake_input(self._display, X.MotionNotify, x=x, y=y, root=self._root)
        self._display.sync()
        where = eventually(self.pointer, (x, y))
        if where != (x, y):
            raise RuntimeError(f"the pointer stayed at {where} instead of moving to {(x, y)}")

    def press(self, button=LEFT):
        self._fake(X.ButtonPress, button)

    def release(self, button=LEFT):
        self._fake(X.ButtonRelease, button)

    def click(self, button=LEFT, times=1, pause=STROKE_PAUSE):
        for i in range(times):
            if i:
                time.sleep(pause)
            self.press(button)
            self.release(button)

    def keys(self, *strokes):
        """Types key strokes such as "Up", "ctrl+c" or "alt+F4" (X keysym
        names, modifiers first) into whatever has the keyboard focus."""
        for i, stroke in enumerate(strokes):
            if i:
                time.sleep(STROKE_PAUSE)
            *modifiers, key = stroke.split("+")
            held = [self._keycode(MODIFIERS[name.lower()]) for name in modifiers]
            self._stroke(held, self._keycode(key))

    def type_text(self, text):
        """Types a text character by character, with Shift where the
        keyboard map has a character on its shifted level."""
        shift = self._keycode(MODIFIERS["shift"])
        for i, char in enumerate(text):
            if i:
                time.sleep(STROKE_PAUSE)
            keysym = XK.string_to_keysym(_CHAR_NAMES.get(char, char))
            codes = sorted(self._display.keysym_to_keycodes(keysym), key=lambda c: c[1])
            if not codes:
                raise ValueError(f"no key types {char!r}")
            keycode, level = codes[0]
            self._stroke([shift] if level % 2 else [], keycode)

    def _stroke(self, modifiers, keycode):
        for code in modifiers:
            self._fake(X.KeyPress, code)
        self._fake(X.KeyPress, keycode)
        self._fake(X.KeyRelease, keycode)
        for code in reversed(modifiers):
            self._fake(X.KeyRelease, code)

    def _keycode(self, name):
        keysym = XK.string_to_keysym(name)
        keycode = self._display.keysym_to_keycode(keysym) if keysym else 0
        if not keycode:
            raise ValueError(f"no key {name!r} on the keyboard map")
        return keycode

    def _fake(self, event_type, detail):
        xtest.fake_input(self._display, event_type, detail)
        self._display.sync()


_CHAR_NAMES = {" ": "space", "#": "numbersign", "&": "ampersand", "(": "parenleft",
               ")": "parenright", ",": "comma", ".": "period", "-": "minus", "?": "question"}
