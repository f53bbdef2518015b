# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""The X display as a person meets it, read and driven in-process: the
windows the window manager manages and the pop-ups that bypass it, their
places, states and hints, the screen's pixels, and the person's hands.
Everything goes through one connection of the test's own, but for the
server's beeps, which are recorded on two more."""

import threading

from Xlib import X, Xatom, Xutil
from Xlib import display as xlib_display
from Xlib import error as xerror
from Xlib.ext import randr, record
from Xlib.protocol import event as xevent
from Xlib.protocol import rq

import xsession
from pictures import Picture
from waiting import TIMEOUT, eventually, settled
from xclipboard import Clipboard
from xinput import LEFT, Input

# Where the pointer rests off every window, where no tooltip follows it.
OFF_WINDOWS = (5, 5)

# Who asks, in an EWMH message to the root: a pager, on a person's behalf,
# is granted what a program asking for itself may be refused.
_SOURCE_PAGER = 2


class BellWatch:
    """Counts the X server's beeps of every client (the core Bell request,
    and XKB's, which Qt's beep sends where the server has XKB), as the
    server's RECORD extension reports them, from the moment it is made;
    close it when done."""

    _BELL = 104
    _XKB_BELL = 3

    def __init__(self, display_name):
        self._control = xlib_display.Display(display_name)
        self._data = xlib_display.Display(display_name)
        self._lock = threading.Lock()
        self._count = 0
        xkb = self._control.query_extension("XKEYBOARD")
        self._xkb = xkb.major_opcode if xkb is not None else 0
        ranges = [{"core_requests": (self._BELL, self._BELL), "core_replies": (0, 0),
                   "ext_requests": (0, 0, 0, 0), "ext_replies": (0, 0, 0, 0),
                   "delivered_events": (0, 0), "device_events": (0, 0), "errors": (0, 0),
                   "client_started": False, "client_died": False}]
        if self._xkb:
            ranges.append(dict(ranges[0], core_requests=(0, 0),
                               ext_requests=(self._xkb, self._xkb,
                                             self._XKB_BELL, self._XKB_BELL)))
        self._context = self._control.record_create_context(0, [record.AllClients], ranges)
        self._control.sync()
        self._started = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()
        # The context is enabled once the server's first reply has come.
        if not self._started.wait(5):
            raise RuntimeError("the X server's RECORD extension did not start recording")

    def _run(self):
        self._data.record_enable_context(self._context, self._seen)

    def _seen(self, reply):
        if reply.category == record.StartOfData:
            self._started.set()
        elif reply.category == record.FromClient and (
                reply.data[:1] == bytes([self._BELL])
                or (self._xkb and reply.data[:2] == bytes([self._xkb, self._XKB_BELL]))):
            with self._lock:
                self._count += 1

    @property
    def count(self):
        # The server hands on what it recorded only as it next writes to some
        # client: a round trip makes it write.
        self._control.sync()
        with self._lock:
            return self._count

    def close(self):
        self._control.record_disable_context(self._context)
        self._control.sync()
        self._thread.join(5)
        self._control.record_free_context(self._context)
        self._control.close()
        self._data.close()


class XDisplay:
    def __init__(self, display_name, xauthority=None):
        self.display_name = display_name
        self.display = xsession.open_display(display_name, xauthority)
        # Windows vanish while they are looked at; what is read of them then
        # fails where it is read, and nothing else is to be reported.
        self.display.set_error_handler(lambda *_: None)
        self.root = self.display.screen().root
        # Qt answers a ping to the root's structure, which only those listening
        # to it hear.
        self.root.change_attributes(event_mask=X.StructureNotifyMask)
        self.input = Input(self.display)
        self.clipboard = Clipboard(display_name, xauthority)
        self.primary = Clipboard(display_name, xauthority, "primary")
        self._pings = 0

    def close(self):
        for connection in (self.clipboard, self.primary, self.display):
            try:
                connection.close()
            except Exception:  # noqa: BLE001 - the server may have gone
                pass

    # --- Atoms and properties -----------------------------------------------

    def atom(self, name):
        return self.display.intern_atom(name)

    def atom_name(self, atom):
        return self.display.get_atom_name(atom)

    def prop(self, window_id, name, kind=X.AnyPropertyType):
        """A property's values, or None where the window has none."""
        window = self.display.create_resource_object("window", window_id)
        value = window.get_full_property(self.atom(name), kind)
        return None if value is None else value.value

    # --- Windows --------------------------------------------------------------

    def window(self, window_id):
        return Window(self, window_id)

    def managed_windows(self):
        """The mapped windows that the window manager manages, now. Pop-ups
        (a selector's list, a tooltip) bypass it and do not count."""
        found = []
        for window_id in self.prop(self.root.id, "_NET_CLIENT_LIST", Xatom.WINDOW) or []:
            window = Window(self, window_id)
            try:
                if window.viewable() and not window.override_redirect():
                    found.append(window)
            except xerror.XError:
                continue
        return found

    def windows_titled(self, title, pid=None):
        found = []
        for window in self.managed_windows():
            try:
                if window.title() == title and (pid is None or window.pid() == pid):
                    found.append(window)
            except xerror.XError:
                continue
        return found

    def wait_for_window(self, title, pid=None, timeout=TIMEOUT):
        """Waits for a window with exactly this title (of this process, if
        given) to be mapped, framed by the window manager and at rest."""
        def framed():
            return [w for w in self.windows_titled(title, pid) if w.frame_extents() is not None]

        found = eventually(framed, timeout=timeout)
        if not found:
            return None
        window = found[0]
        # A program may still move or resize a window once it knows its frame.
        settled(window.frame_geometry, interval=0.15)
        return window

    def window_gone(self, title, timeout=TIMEOUT):
        return not eventually(lambda: self.windows_titled(title), [], timeout=timeout)

    def active_window(self):
        active = self.prop(self.root.id, "_NET_ACTIVE_WINDOW", Xatom.WINDOW)
        return Window(self, active[0]) if active and active[0] else None

    def focus_window(self):
        focus = self.display.get_input_focus().focus
        return getattr(focus, "id", None)

    def top_level_windows(self):
        """The root's children: frames, pop-ups and the like, bottom first."""
        return [Window(self, child.id) for child in self.root.query_tree().children]

    def popups(self, wm_class=None):
        """The mapped pop-up windows (a selector's list, a menu) that bypass
        the window manager, tooltips and slivers left out; bottom first."""
        found = []
        for window in self.top_level_windows():
            try:
                if not (window.override_redirect() and window.viewable()):
                    continue
                width, height = window.client_size()
                names = window.wm_class()
                if (width > 20 and height > 10 and names and "TOOLTIP" not in window.types()
                        and (wm_class is None or wm_class in names)):
                    found.append(window)
            except xerror.XError:
                continue
        return found

    def wait_for_popup(self, timeout=TIMEOUT):
        found = eventually(self.popups, timeout=timeout)
        return found[-1] if found else None

    def tooltip(self):
        """The mapped tooltip window, if one shows now."""
        for window in self.top_level_windows():
            try:
                if window.viewable() and "TOOLTIP" in window.types():
                    return window
            except xerror.XError:
                continue
        return None

    def screen_size(self):
        screen = self.display.screen()
        return screen.width_in_pixels, screen.height_in_pixels

    # --- Pixels ------------------------------------------------------------------

    def picture(self, x, y, width, height):
        return Picture(width, height, xsession.grab_rgb(self.display, x, y, width, height))

    def pixel(self, x, y):
        return self.picture(x, y, 1, 1).pixel(0, 0)

    # --- The hands ----------------------------------------------------------------

    def point(self, x, y):
        self.input.move(x, y)

    def pointer_off(self):
        """Moves the pointer off every window and waits until no tooltip
        follows it."""
        self.input.move(*OFF_WINDOWS)
        eventually(self.tooltip, None)

    def keys(self, *strokes):
        """Types key strokes; returns once the program with the keyboard
        focus has taken them in."""
        self.input.keys(*strokes)
        self.taken_in(self.focus_window())

    def click(self, button=LEFT, times=1):
        """Clicks where the pointer is; returns once the program under it
        has taken the click in. A pointer moved on before Qt has read the
        click was seen to make it act on no click at all, now and then."""
        self.input.click(button, times)
        self.taken_in(self.window_under_pointer())
        # A program that has grabbed the pointer (a screen pick) gets the
        # click wherever it lands.
        self.taken_in(self.focus_window())

    def window_under_pointer(self):
        """The top-level window under the pointer: a framed client or a pop-up."""
        child = self.root.query_pointer().child
        if not child:
            return None
        for window_id in self.prop(self.root.id, "_NET_CLIENT_LIST", Xatom.WINDOW) or []:
            try:
                if Window(self, window_id).frame_id() == child.id:
                    return window_id
            except xerror.XError:
                continue
        return child.id

    def taken_in(self, window_id, timeout=TIMEOUT):
        """Waits until the program that owns a window has read everything
        sent to it so far: it answers a _NET_WM_PING (EWMH) only once it gets
        there. Windows that take no pings are not waited for."""
        if not window_id or window_id == self.root.id:
            return True
        ping = self.atom("_NET_WM_PING")
        try:
            protocols = self.prop(window_id, "WM_PROTOCOLS", Xatom.ATOM) or []
        except xerror.XError:
            return False
        if ping not in protocols:
            return True
        self._pings += 1
        stamp = self._pings
        window = self.display.create_resource_object("window", window_id)
        message = xevent.ClientMessage(window=window, client_type=self.atom("WM_PROTOCOLS"),
                                       data=(32, [ping, stamp, window_id, 0, 0]))
        window.send_event(message, event_mask=0)
        self.display.flush()

        def answered():
            while self.display.pending_events():
                event = self.display.next_event()
                if (event.type == X.ClientMessage and event.data[1][0] == ping
                        and event.data[1][1] == stamp):
                    return True
            # A window that the strokes closed answers nothing any more.
            return not Window(self, window_id).exists()

        return eventually(answered, True, interval=0.005, timeout=timeout)

    # --- What else lies on the desktop ----------------------------------------------

    def colour_pixel(self, colour):
        """The pixel value of an (r, g, b) colour in the root's true-colour visual."""
        screen = self.display.screen()
        visual = next(v for depth in screen.allowed_depths for v in depth.visuals
                      if v.visual_id == screen.root_visual)
        value = 0
        for channel, mask in zip(colour, (visual.red_mask, visual.green_mask, visual.blue_mask)):
            value |= (channel << ((mask & -mask).bit_length() - 1)) & mask
        return value

    def paint_root(self, colour):
        """The desktop's background in one colour."""
        self.root.change_attributes(background_pixel=self.colour_pixel(colour))
        self.root.clear_area(0, 0, 0, 0)
        self.display.sync()

    def tile_root(self, tile):
        """The desktop's background tiled with a small picture, given as
        rows of (r, g, b) colours."""
        screen = self.display.screen()
        height, width = len(tile), len(tile[0])
        pixmap = self.root.create_pixmap(width, height, screen.root_depth)
        gc = pixmap.create_gc()
        for y, row in enumerate(tile):
            for x, colour in enumerate(row):
                gc.change(foreground=self.colour_pixel(colour))
                pixmap.fill_rectangle(gc, x, y, 1, 1)
        self.root.change_attributes(background_pixmap=pixmap)
        self.root.clear_area(0, 0, 0, 0)
        gc.free()
        pixmap.free()
        self.display.sync()

    def open_solid_window(self, title, x, y, width, height, colour):
        """Another program's window, of one colour, asked for at a place on
        the screen as a person's -geometry would; waits until it is framed."""
        window = self.root.create_window(
            x, y, width, height, 0, self.display.screen().root_depth, X.InputOutput,
            X.CopyFromParent, background_pixel=self.colour_pixel(colour))
        window.set_wm_name(title)
        window.set_wm_class("solidwindow", "SolidWindow")
        window.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.USSize, x=x, y=y,
                                   width=width, height=height)
        window.map()
        self.display.sync()
        return self.wait_for_window(title)

    def set_monitors(self, monitors):
        """Splits the screen into monitors: (name, primary, x, y, width,
        height, width_mm, height_mm) each, as xrandr --setmonitor does."""
        for name, primary, x, y, width, height, width_mm, height_mm in monitors:
            info = randr.MonitorInfo.to_binary(
                name=self.atom(name), primary=primary, automatic=False, x=x, y=y,
                width_in_pixels=width, height_in_pixels=height, width_in_millimeters=width_mm,
                height_in_millimeters=height_mm, crtcs=[])
            _SetMonitor(display=self.display.display, window=self.root,
                        opcode=self.display.display.get_extension_major(randr.extname), info=info)
        self.display.sync()

    def monitors(self):
        """The monitors the server lists: (name, primary, x, y, width,
        height, width_mm, height_mm) each."""
        return [(self.atom_name(m.name), bool(m.primary), m.x, m.y, m.width_in_pixels,
                 m.height_in_pixels, m.width_in_millimeters, m.height_in_millimeters)
                for m in self.root.xrandr_get_monitors(is_active=False).monitors]


def has_randr_monitors(xdisplay):
    return xdisplay.display.has_extension(randr.extname) and hasattr(randr, "MonitorInfo")


class _SetMonitor(rq.Request):
    """RRSetMonitor with its monitor packed beforehand: python-xlib 0.33's
    own request cannot pack the monitor it is given."""
    _request = rq.Struct(rq.Card8("opcode"), rq.Opcode(43), rq.RequestLength(),
                         rq.Window("window"), rq.String8("info"))


class Window:
    """A window by its id, read and driven as a person does: by its place on
    the screen and what shows there."""

    def __init__(self, xdisplay, window_id):
        self.xdisplay = xdisplay
        self.id = window_id
        self._x = xdisplay.display.create_resource_object("window", window_id)

    def __eq__(self, other):
        return isinstance(other, Window) and other.id == self.id

    def __hash__(self):
        return self.id

    def __repr__(self):
        return f"<window {self.id:#x}>"

    # --- What the window says of itself ----------------------------------------------

    def title(self):
        name = self.xdisplay.prop(self.id, "_NET_WM_NAME", self.xdisplay.atom("UTF8_STRING"))
        if name is None:
            name = self.xdisplay.prop(self.id, "WM_NAME")
        if name is None:
            return None
        return name.decode("utf-8", "replace") if isinstance(name, bytes) else str(name)

    def pid(self):
        pid = self.xdisplay.prop(self.id, "_NET_WM_PID", Xatom.CARDINAL)
        return pid[0] if pid else None

    def wm_class(self):
        """WM_CLASS as (instance, class), or () where there is none."""
        value = self.xdisplay.prop(self.id, "WM_CLASS", Xatom.STRING)
        if not value:
            return ()
        text = value.decode("latin-1") if isinstance(value, bytes) else value
        return tuple(text.rstrip("\0").split("\0"))

    def types(self):
        """The _NET_WM_WINDOW_TYPE atoms, short: "TOOLTIP", "POPUP_MENU"..."""
        values = self.xdisplay.prop(self.id, "_NET_WM_WINDOW_TYPE", Xatom.ATOM) or []
        return {self.xdisplay.atom_name(a).removeprefix("_NET_WM_WINDOW_TYPE_") for a in values}

    def wm_state(self):
        """The _NET_WM_STATE atoms, full names."""
        values = self.xdisplay.prop(self.id, "_NET_WM_STATE", Xatom.ATOM) or []
        return {self.xdisplay.atom_name(a) for a in values}

    def kept_above(self):
        """Whether the window manager keeps the window above the others."""
        return "_NET_WM_STATE_ABOVE" in self.wm_state()

    def normal_hints(self):
        return self._x.get_wm_normal_hints()

    def motif_hints(self):
        """_MOTIF_WM_HINTS: flags, functions, decorations, input mode, status."""
        return self.xdisplay.prop(self.id, "_MOTIF_WM_HINTS")

    def viewable(self):
        return self._x.get_attributes().map_state == X.IsViewable

    def override_redirect(self):
        return bool(self._x.get_attributes().override_redirect)

    def exists(self):
        try:
            self._x.get_attributes()
            return True
        except xerror.XError:
            return False

    # --- Its place on the screen ----------------------------------------------------

    def client_origin(self):
        origin = self.xdisplay.root.translate_coords(self._x, 0, 0)
        return origin.x, origin.y

    def client_size(self):
        geometry = self._x.get_geometry()
        return geometry.width, geometry.height

    def frame_id(self):
        """The window manager's frame around the window (the window itself
        where there is none)."""
        return xsession.frame_of(self.xdisplay.display, self._x).id

    def frame_extents(self):
        """(left, right, top, bottom) of the window manager's frame, or None
        before the window manager has framed the window."""
        extents = self.xdisplay.prop(self.id, "_NET_FRAME_EXTENTS", Xatom.CARDINAL)
        return tuple(extents) if extents is not None and len(extents) == 4 else None

    def frame_geometry(self):
        """The outer (framed) geometry: (x, y, width, height)."""
        x, y = self.client_origin()
        width, height = self.client_size()
        left, right, top, bottom = self.frame_extents() or (0, 0, 0, 0)
        return x - left, y - top, width + left + right, height + top + bottom

    def frame_centre(self):
        x, y, width, height = self.frame_geometry()
        return x + width / 2, y + height / 2

    # --- What shows in it ---------------------------------------------------------------

    def picture(self, x, y, width, height):
        """A rectangle of the client area, by client pixel coordinates."""
        ox, oy = self.client_origin()
        return self.xdisplay.picture(ox + x, oy + y, width, height)

    def pixel(self, x, y):
        return self.picture(x, y, 1, 1).pixel(0, 0)

    # --- What a person does with it --------------------------------------------------------

    def point_at(self, x, y):
        ox, oy = self.client_origin()
        self.xdisplay.input.move(ox + x, oy + y)

    def click_at(self, x, y, button=LEFT):
        self.point_at(x, y)
        self.xdisplay.click(button)

    def activate(self, timeout=TIMEOUT):
        """Makes the window the active one, as a click on its title would,
        and returns once the window manager says it is and the keyboard
        goes to it."""
        def active():
            return (self.xdisplay.active_window() == self
                    and self.xdisplay.focus_window() == self.id)

        self._send_root_message("_NET_ACTIVE_WINDOW", [_SOURCE_PAGER, X.CurrentTime, 0, 0, 0])
        if not eventually(active, True, timeout=timeout):
            # A window manager that keeps the focus where it is still lets
            # the window take it.
            self._x.raise_window()
            self._x.set_input_focus(X.RevertToParent, X.CurrentTime)
            self.xdisplay.display.sync()
            eventually(active, True, timeout=timeout)

    def move_frame_to(self, x, y):
        """Moves the window, frame and all, to a place on the screen, as a
        person dragging its title does; returns once it stands there."""
        north_west, with_x, with_y = 1, 1 << 8, 1 << 9
        self._send_root_message("_NET_MOVERESIZE_WINDOW",
                                [north_west | with_x | with_y | _SOURCE_PAGER << 12, x, y, 0, 0])
        return eventually(lambda: self.frame_geometry()[:2], (x, y))

    def destroy(self):
        self._x.destroy()
        self.xdisplay.display.sync()

    def wait_unmapped(self, timeout=TIMEOUT):
        """Whether the window has been unmapped or destroyed in time."""
        def gone():
            try:
                return not self.viewable()
            except xerror.XError:
                return True

        return eventually(gone, True, timeout=timeout)

    def _send_root_message(self, name, data):
        message = xevent.ClientMessage(window=self._x, client_type=self.xdisplay.atom(name),
                                       data=(32, data))
        self.xdisplay.root.send_event(
            message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.xdisplay.display.sync()
