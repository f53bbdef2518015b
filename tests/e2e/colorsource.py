#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""A colour program's swatch as the end-to-end tests drag it: a GTK 3
window of one colour that, dragged, offers the colour as
application/x-color (four 16-bit channels, alpha last, as Qt and KDE
programs take it) and the code it shows as text.

    colorsource.py TITLE RED GREEN BLUE TEXT

The channels are 16-bit (0..65535). It prints "ready" once its window is
shown, and runs until it is ended."""

import struct
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

COLOR, TEXT = 1, 2


def main():
    title, red, green, blue, text = sys.argv[1], *map(int, sys.argv[2:5]), sys.argv[5]
    window = Gtk.Window(title=title)
    window.set_default_size(160, 120)
    window.connect("destroy", Gtk.main_quit)
    swatch = Gtk.EventBox()
    swatch.override_background_color(
        Gtk.StateFlags.NORMAL, Gdk.RGBA(red / 65535, green / 65535, blue / 65535, 1))
    targets = Gtk.TargetList.new([Gtk.TargetEntry.new("application/x-color", 0, COLOR)])
    targets.add_text_targets(TEXT)
    swatch.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
    swatch.drag_source_set_target_list(targets)

    def data_get(_widget, _context, data, info, _time):
        if info == COLOR:
            data.set(Gdk.Atom.intern("application/x-color", False), 16,
                     struct.pack("=4H", red, green, blue, 65535))
        else:
            data.set_text(text, -1)

    swatch.connect("drag-data-get", data_get)
    window.add(swatch)
    window.connect("map-event", lambda *_: print("ready", flush=True))
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()
