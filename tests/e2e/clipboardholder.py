#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""A program that holds the clipboard as desktop programs do, for the
end-to-end tests: a small GTK 3 window that takes the clipboard once it
has the keyboard focus (Wayland lets only the focused program take it) and
offers a text and, where channels are given, the colour as
application/x-color (four 16-bit channels, alpha last).

    clipboardholder.py TITLE TEXT [RED GREEN BLUE] [--hang] [--primary]

With --primary it holds the primary selection (what was selected last)
instead. With --hang it is a hung holder: it takes each request for the clipboard
and answers none, until a line "answer" on its standard input makes it
answer those still open and every later one. It prints "holding" once it
holds the clipboard and "asked" for each request."""

import struct
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

COLOR, TEXT = 1, 2
# GTK's own text targets (as gtk_target_list_add_text_targets adds them).
TEXT_TARGETS = ("UTF8_STRING", "TEXT", "COMPOUND_TEXT", "STRING", "text/plain;charset=utf-8",
                "text/plain")


def main():
    options = {a for a in sys.argv[1:] if a.startswith("--")}
    arguments = [a for a in sys.argv[1:] if a not in options]
    hung = ["--hang" in options]
    title, text = arguments[0], arguments[1]
    channels = tuple(map(int, arguments[2:5])) if len(arguments) >= 5 else None
    window = Gtk.Window(title=title)
    window.set_default_size(160, 120)
    window.connect("destroy", Gtk.main_quit)
    clipboard = Gdk.Atom.intern("PRIMARY" if "--primary" in options else "CLIPBOARD", False)
    waiting = []

    def take(*_):
        window.disconnect(focused)
        # What it offers first, then the offer: a compositor tells the
        # others the forms of data an offer has as it is made.
        targets = [Gtk.TargetEntry.new(name, 0, TEXT) for name in TEXT_TARGETS]
        if channels:
            targets.append(Gtk.TargetEntry.new("application/x-color", 0, COLOR))
        Gtk.selection_add_targets(window, clipboard, targets)
        if not Gtk.selection_owner_set(window, clipboard, Gtk.get_current_event_time()):
            print("refused", flush=True)
            return False
        # Out of the way a moment later, holding on: the focus goes back to
        # the program that was before it. GDK hands the offer to the
        # compositor once idle, and the compositor takes it only from the
        # program with the keyboard.
        def held():
            window.hide()
            print("holding", flush=True)
            return False

        GLib.timeout_add(300, held)
        return False

    def answer(data, info):
        if info == COLOR:
            data.set(Gdk.Atom.intern("application/x-color", False), 16,
                     struct.pack("=4H", *channels, 65535))
        else:
            data.set_text(text, -1)

    def selection_get(_widget, data, info, _time):
        print("asked", flush=True)
        if not hung[0]:
            answer(data, info)
            return
        # Hung: the request stays open while the window goes on, until told.
        loop = GLib.MainLoop()
        waiting.append(loop)
        loop.run()
        answer(data, info)

    def told(source, _condition):
        line = source.readline()
        if not line:
            return False
        if line.strip() == "answer":
            hung[0] = False
            for loop in waiting:
                loop.quit()
            waiting.clear()
        return True

    window.connect("selection-get", selection_get)
    focused = window.connect("focus-in-event", take)
    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, told)
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()
