# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""The real desktops' compositors, headless, for the end-to-end tests.

start(name, directory) brings up GNOME Shell, KWin or sway without a GPU,
each with XWayland, a private session bus and an empty private system
bus and, where the desktop has one, xdg-desktop-portal with the desktop's
own backend. The session it returns gives the environment to start a
client with, injects a person's pointer and keys through the compositor
(so that they reach Wayland windows and the compositor's own picker, not
only XWayland), takes screenshots, shows windows of one solid colour,
moves X11 windows, starts an accessibility bus, watches what passes
between the portal and its clients, and answers the portal's picker as a
person does.

Headless sway's XWayland (22.1) was seen to stop passing button presses
to an X11 window once another X11 window had taken one, or once a pop-up
had closed at a click on a Wayland window, for any X11 program, though
sway sends the presses to XWayland's surface of that window and no X
program holds a grab. A test there keeps the clicks on one X11 window (a
pop-up that grabs the pointer gets its own).

unavailable_reason(name) and portal_unavailable_reason(name) say why a
compositor, or its portal, cannot run here, for skips.

Run as a program, the module is the solid Wayland window's helper.
"""

import array
import itertools
import os
import pwd
import queue
import re
import select
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import xsession  # noqa: E402 - the X sessions' own helpers
from pictures import Picture  # noqa: E402
from xsession import SessionError, wait_for  # noqa: E402

NAMES = ("gnome", "kwin", "sway")
PYTHON = "/usr/bin/python3"

# Generous: a loaded machine renders everything in software.
STARTUP_TIMEOUT = 120.0
CALL_TIMEOUT = 30.0
WINDOW_TIMEOUT = 60.0
PICK_TIMEOUT = 60.0
STOP_TIMEOUT = 15.0

BUTTONS = {1: 0x110, 2: 0x112, 3: 0x111, "left": 0x110, "middle": 0x112, "right": 0x111}

# The caller's own desktop must not leak into a session.
_FOREIGN_VARIABLES = (
    "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS",
    "DBUS_SYSTEM_BUS_ADDRESS", "XDG_RUNTIME_DIR", "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE",
    "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME",
    "GDK_BACKEND", "SWAYSOCK", "I3SOCK", "KDE_FULL_SESSION", "XCURSOR_THEME", "XCURSOR_PATH",
    "XCURSOR_SIZE",
)


# --- Whether a compositor can run here -------------------------------------------

_PROGRAMS = {
    "gnome": ("gnome-shell", "Xwayland", "dbus-daemon", "pipewire"),
    "kwin": ("kwin_wayland", "Xwayland", "dbus-daemon"),
    "sway": ("sway", "swaymsg", "Xwayland", "dbus-daemon", "grim"),
}
_PORTAL = "/usr/libexec/xdg-desktop-portal"
_PORTAL_BACKENDS = {
    "gnome": ("/usr/libexec/xdg-desktop-portal-gnome", "org.freedesktop.impl.portal.desktop.gnome"),
    "kwin": ("/usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde",
             "org.freedesktop.impl.portal.desktop.kde"),
    "sway": ("/usr/libexec/xdg-desktop-portal-wlr", "org.freedesktop.impl.portal.desktop.wlr"),
}
_PORTAL_PROGRAMS = {"sway": ("pipewire", "slurp", "grim")}
_QT5_WAYLAND = "/usr/lib/x86_64-linux-gnu/qt5/plugins/platforms/libqwayland-generic.so"
_GI_NAMESPACES = (("Gio", "2.0"), ("GdkPixbuf", "2.0"), ("Gdk", "3.0"), ("Gtk", "3.0"))
_reasons = {}


def unavailable_reason(name):
    """None when the compositor can run here, else why not."""
    if name not in NAMES:
        return f"unknown compositor {name!r}"
    if name not in _reasons:
        _reasons[name] = _find_unavailable_reason(name)
    return _reasons[name]


def portal_unavailable_reason(name):
    """None when the session can offer xdg-desktop-portal with the desktop's
    own backend, else why not."""
    reason = unavailable_reason(name)
    if reason:
        return reason
    missing = [p for p in (_PORTAL, _PORTAL_BACKENDS[name][0]) if not os.access(p, os.X_OK)]
    missing += [p for p in _PORTAL_PROGRAMS.get(name, ()) if not shutil.which(p)]
    if name == "kwin" and not os.path.exists(_QT5_WAYLAND):
        missing.append("qtwayland5, for xdg-desktop-portal-kde")
    return "missing: " + ", ".join(missing) if missing else None


def _find_unavailable_reason(name):
    missing = [p for p in _PROGRAMS[name] if not shutil.which(p)]
    if missing:
        return "missing programs: " + ", ".join(missing)
    missing = _missing_python_modules()
    if missing:
        return f"missing for {PYTHON}: " + ", ".join(missing)
    if name == "kwin":
        return _kwin_problem()
    if name == "sway":
        return _sway_user_problem()
    return None


def _missing_python_modules():
    import importlib

    missing = []
    for module, package in (("Xlib", "python3-xlib"), ("gi", "python3-gi")):
        try:
            importlib.import_module(module)
        except ImportError:
            missing.append(package)
    if missing:
        return missing
    import gi

    for namespace, version in _GI_NAMESPACES:
        try:
            gi.require_version(namespace, version)
        except ValueError:
            missing.append(f"the {namespace} {version} typelib")
    return missing


def _kwin_problem():
    """KWin's binary carries a file capability that some containers refuse
    to execute; a plain copy runs the same, and the session uses one."""
    binary = shutil.which("kwin_wayland")
    probe = tempfile.mkdtemp(prefix="tintora-kwin-probe-")
    try:
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "XDG_RUNTIME_DIR": probe}
        argv = [_kwin_binary(binary, probe), "--version"]
        subprocess.run(argv, env=env, capture_output=True, timeout=CALL_TIMEOUT, check=True)
        return None
    except (OSError, subprocess.SubprocessError) as error:
        return f"kwin_wayland does not run here: {error}"
    finally:
        shutil.rmtree(probe, ignore_errors=True)


def _kwin_binary(binary, directory):
    try:
        if not os.getxattr(binary, "security.capability"):
            return binary
    except OSError:
        return binary
    copy = os.path.join(directory, "kwin_wayland")
    shutil.copyfile(binary, copy)  # without the original's extended attributes
    os.chmod(copy, 0o755)
    return copy


def _sway_user_problem():
    if os.geteuid() != 0:
        return None
    if not shutil.which("setpriv"):
        return "sway refuses root, and setpriv (util-linux) is missing to run it as nobody"
    try:
        pwd.getpwnam("nobody")
    except KeyError:
        return "sway refuses root, and there is no user nobody to run it as"
    return None


# --- Processes ----------------------------------------------------------------------


def _stop_pids(pids, timeout=STOP_TIMEOUT):
    """Ends processes that a session's bus started on demand."""
    for pid in pids:
        _signal(pid, signal.SIGTERM)
    xsession.eventually(lambda: not any(map(_is_alive, pids)), timeout=timeout)
    for pid in filter(_is_alive, pids):
        _signal(pid, signal.SIGKILL)


def _signal(pid, sig):
    try:
        os.kill(pid, sig)
    except ProcessLookupError:
        pass


def _proc_stat(pid):
    """State and parent of a process, from /proc."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return fields[0], int(fields[1])


def _is_alive(pid):
    try:
        return _proc_stat(pid)[0] != "Z"
    except OSError:
        return False


def _children(pid):
    children = []
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            if _proc_stat(entry)[1] == pid:
                children.append(int(entry))
        except (OSError, ValueError, IndexError):
            continue
    return children


def _xwayland_arguments(compositor_pid):
    """The arguments of the Xwayland that the compositor started."""
    for child in _children(compositor_pid):
        try:
            with open(f"/proc/{child}/cmdline", "rb") as cmdline:
                args = [a.decode() for a in cmdline.read().split(b"\0") if a]
        except OSError:
            continue
        if args and os.path.basename(args[0]) == "Xwayland":
            return args
    return None


def _accepts_connection(path):
    probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        probe.connect(path)
        return True
    except OSError:
        return False
    finally:
        probe.close()


# --- D-Bus --------------------------------------------------------------------------


def _gio():
    import gi

    gi.require_version("Gio", "2.0")
    from gi.repository import Gio, GLib

    return Gio, GLib


# All that a session's bus starts on demand is the store the portals keep
# permissions in. The session starts everything else itself, so that
# nothing outside its directory comes up behind its back (a11y's bus, the
# documents portal's FUSE mount).
_ON_DEMAND = {"org.freedesktop.impl.portal.PermissionStore": "/usr/libexec/xdg-permission-store"}


class DBus:
    """The test's own connection to a session's bus, through Gio."""

    def __init__(self, address):
        self.Gio, self.GLib = _gio()
        flags = (self.Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                 | self.Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        self.connection = self.Gio.DBusConnection.new_for_address_sync(address, flags, None,
                                                                       None)

    def call(self, name, path, interface, method, signature=None, args=(), reply=None,
             timeout=CALL_TIMEOUT, fds=None):
        """Calls a method and returns its reply's values as a tuple."""
        GLib = self.GLib
        parameters = GLib.Variant(f"({signature})", tuple(args)) if signature else None
        reply_type = GLib.VariantType(f"({reply})") if reply else None
        milliseconds = int(timeout * 1000)
        if fds is None:
            result = self.connection.call_sync(name, path, interface, method, parameters,
                                               reply_type, 0, milliseconds, None)
        else:
            result, _ = self.connection.call_with_unix_fd_list_sync(
                name, path, interface, method, parameters, reply_type, 0, milliseconds, fds,
                None)
        return result.unpack() if result is not None else ()

    def bus_call(self, method, signature=None, args=(), reply=None):
        return self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         method, signature, args, reply)

    def get_property(self, name, path, interface, prop):
        return self.call(name, path, "org.freedesktop.DBus.Properties", "Get", "ss",
                         (interface, prop), "v")[0]

    def set_property(self, name, path, interface, prop, signature, value):
        self.call(name, path, "org.freedesktop.DBus.Properties", "Set", "ssv",
                  (interface, prop, self.GLib.Variant(signature, value)))

    def wait_for_name(self, name, alive, owned=True):
        """Waits until name has an owner (or, not owned, none), while
        alive() does not raise."""
        def as_wanted():
            alive()
            return self.bus_call("NameHasOwner", "s", (name,), "b")[0] == owned

        wait_for(as_wanted, STARTUP_TIMEOUT,
                   f"{'an' if owned else 'no'} owner of {name} on the session bus", 0.1)

    def own_name(self, name):
        if self.bus_call("RequestName", "su", (name, 4), "u")[0] not in (1, 4):
            raise SessionError(f"could not own {name}")

    @property
    def unique_name(self):
        return self.connection.get_unique_name()

    def peer_pids(self):
        """The process of every other connection to the bus."""
        pids = set()
        for name in self.bus_call("ListNames", reply="as")[0]:
            if name.startswith(":") and name != self.unique_name:
                try:
                    pids.add(self.bus_call("GetConnectionUnixProcessID", "s", (name,), "u")[0])
                except Exception:  # noqa: BLE001 - it may have left meanwhile
                    continue
        pids.discard(os.getpid())
        return pids

    def close(self):
        try:
            self.connection.close_sync(None)
        except Exception:  # noqa: BLE001 - the bus may be gone already
            pass


# --- Just enough of a Wayland client -------------------------------------------------


class WaylandConnection:
    """The Wayland wire protocol, enough to bind a compositor's globals and
    send them requests. Of the events, only the registry's, errors and sync
    callbacks are understood; the rest are dropped."""

    def __init__(self, socket_path):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(socket_path)
        self.ids = itertools.count(2)
        self.globals = {}
        self.done = set()
        self.errors = []
        self.buffer = b""
        self.registry = self.new_id()
        self.request(1, 1, uint(self.registry))
        self.roundtrip()

    def new_id(self):
        """The next object id: ids must be used in the order taken."""
        return next(self.ids)

    def request(self, obj, opcode, *arguments, fds=()):
        body = b"".join(arguments)
        message = struct.pack("=II", obj, ((8 + len(body)) << 16) | opcode) + body
        ancillary = [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", fds))] if fds else []
        self.socket.sendmsg([message], ancillary)

    def bind(self, interface, version):
        if interface not in self.globals:
            raise SessionError(f"the compositor offers no {interface}")
        name, offered = self.globals[interface]
        obj = self.new_id()
        self.request(self.registry, 0, uint(name), string(interface),
                     uint(min(version, offered)), uint(obj))
        return obj

    def roundtrip(self, timeout=CALL_TIMEOUT):
        """Waits until the compositor has handled every request sent."""
        callback = self.new_id()
        self.request(1, 0, uint(callback))
        deadline = time.monotonic() + timeout
        while callback not in self.done:
            if self.errors:
                raise SessionError(f"Wayland protocol error: {self.errors}")
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("the compositor did not answer a Wayland sync")
            if select.select([self.socket], [], [], left)[0]:
                data = self.socket.recv(65536)
                if not data:
                    raise SessionError("the compositor closed the Wayland connection")
                self.buffer += data
                self._read_events()
        self.done.discard(callback)

    def _read_events(self):
        while len(self.buffer) >= 8:
            obj, word = struct.unpack_from("=II", self.buffer)
            size, opcode = word >> 16, word & 0xFFFF
            if len(self.buffer) < size:
                return
            body, self.buffer = self.buffer[8:size], self.buffer[size:]
            self._event(obj, opcode, body)

    def _event(self, obj, opcode, body):
        if obj == self.registry and opcode == 0:
            name, length = struct.unpack_from("=II", body)
            interface = body[8:8 + length - 1].decode()
            (version,) = struct.unpack_from("=I", body, 8 + length + (-length % 4))
            self.globals[interface] = (name, version)
        elif obj == 1 and opcode == 0:
            target, code, length = struct.unpack_from("=III", body)
            self.errors.append((target, code, body[12:12 + length - 1].decode()))
        elif obj not in (1, self.registry) and opcode == 0:
            self.done.add(obj)

    def close(self):
        self.socket.close()


def uint(value):
    return struct.pack("=I", value & 0xFFFFFFFF)


def fixed(value):
    return struct.pack("=i", int(round(value * 256)))


def string(value):
    data = value.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


def _milliseconds():
    return int(time.monotonic() * 1000)


# --- Input as a person's ---------------------------------------------------------------


class _MutterInput:
    """org.gnome.Mutter.RemoteDesktop. An absolute pointer position is given
    within a screen cast of the monitor, which needs PipeWire."""

    SERVICE = "org.gnome.Mutter.RemoteDesktop"
    SESSION = "org.gnome.Mutter.RemoteDesktop.Session"

    def __init__(self, bus, connector):
        self.bus = bus
        (self.session,) = bus.call(self.SERVICE, "/org/gnome/Mutter/RemoteDesktop", self.SERVICE,
                                   "CreateSession", reply="o")
        session_id = bus.get_property(self.SERVICE, self.session, self.SESSION, "SessionId")
        cast_id = {"remote-desktop-session-id": bus.GLib.Variant("s", session_id)}
        (cast,) = bus.call("org.gnome.Mutter.ScreenCast", "/org/gnome/Mutter/ScreenCast",
                           "org.gnome.Mutter.ScreenCast", "CreateSession", "a{sv}", (cast_id,),
                           "o")
        (self.stream,) = bus.call("org.gnome.Mutter.ScreenCast", cast,
                                  "org.gnome.Mutter.ScreenCast.Session", "RecordMonitor",
                                  "sa{sv}", (connector, {}), "o")
        self._call("Start")

    def _call(self, method, signature=None, args=()):
        self.bus.call(self.SERVICE, self.session, self.SESSION, method, signature, args)

    def move(self, x, y):
        self._call("NotifyPointerMotionAbsolute", "sdd", (self.stream, float(x), float(y)))

    def button(self, code, pressed):
        self._call("NotifyPointerButton", "ib", (code, pressed))

    def key(self, code, pressed, modifiers):
        self._call("NotifyKeyboardKeycode", "ub", (code, pressed))

    def close(self):
        try:
            self._call("Stop")
        except Exception:  # noqa: BLE001 - the shell may be gone already
            pass


class _KwinInput:
    """KWin's fake-input protocol, which KWIN_WAYLAND_NO_PERMISSION_CHECKS
    opens to a client that no desktop file vouches for."""

    def __init__(self, socket_path):
        self.wayland = WaylandConnection(socket_path)
        self.fake = self.wayland.bind("org_kde_kwin_fake_input", 4)
        self._send(0, string("Tintora tests"), string("drive the desktop as a person"))

    def _send(self, opcode, *arguments):
        self.wayland.request(self.fake, opcode, *arguments)
        self.wayland.roundtrip()

    def move(self, x, y):
        self._send(9, fixed(x), fixed(y))

    def button(self, code, pressed):
        self._send(2, uint(code), uint(int(pressed)))

    def key(self, code, pressed, modifiers):
        self._send(10, uint(code), uint(int(pressed)))

    def close(self):
        self.wayland.close()


_KEYMAP = """xkb_keymap {
    xkb_keycodes { include "evdev+aliases(qwerty)" };
    xkb_types { include "complete" };
    xkb_compat { include "complete" };
    xkb_symbols { include "pc+us+inet(evdev)" };
};
"""


class _WlrInput:
    """wlroots' virtual pointer and virtual keyboard. One of each for the
    whole session: each new one is a new device to the seat, and XWayland
    reloads its keymap for every new keyboard."""

    def __init__(self, socket_path, size):
        self.size = size
        self.wayland = WaylandConnection(socket_path)
        seat = self.wayland.bind("wl_seat", 1)
        self.pointer = self._create(self.wayland.bind("zwlr_virtual_pointer_manager_v1", 1),
                                    seat)
        self.keyboard = self._create(self.wayland.bind("zwp_virtual_keyboard_manager_v1", 1),
                                     seat)
        self._send_keymap()

    def _create(self, manager, seat):
        device = self.wayland.new_id()
        self.wayland.request(manager, 0, uint(seat), uint(device))
        return device

    def _send_keymap(self):
        data = _KEYMAP.encode() + b"\0"
        fd = os.memfd_create("tintora-keymap")
        try:
            os.write(fd, data)
            self.wayland.request(self.keyboard, 0, uint(1), uint(len(data)), fds=(fd,))
            self.wayland.roundtrip()
        finally:
            os.close(fd)

    def _pointer(self, opcode, *arguments):
        self.wayland.request(self.pointer, opcode, uint(_milliseconds()), *arguments)
        self.wayland.request(self.pointer, 4)  # frame
        self.wayland.roundtrip()

    def move(self, x, y):
        width, height = self.size
        self._pointer(1, uint(int(x)), uint(int(y)), uint(width), uint(height))

    def button(self, code, pressed):
        self._pointer(2, uint(code), uint(int(pressed)))

    def key(self, code, pressed, modifiers):
        # wlroots leaves a virtual keyboard's modifier state to its client.
        self.wayland.request(self.keyboard, 1, uint(_milliseconds()), uint(code),
                             uint(int(pressed)))
        self.wayland.request(self.keyboard, 2, uint(modifiers), uint(0), uint(0), uint(0))
        self.wayland.roundtrip()

    def close(self):
        self.wayland.close()


# The modifier masks of the keymaps here, and names for the modifiers.
_MODIFIER_MASKS = {"Shift_L": 1, "Shift_R": 1, "Control_L": 4, "Control_R": 4, "Alt_L": 8,
                   "Alt_R": 8, "Super_L": 64, "Super_R": 64}
_SHIFT = 42
_MODIFIER_NAMES = {"ctrl": "Control_L", "control": "Control_L", "shift": "Shift_L",
                   "alt": "Alt_L", "super": "Super_L", "meta": "Super_L"}


class _Keyboard:
    """Key names (X keysym names) to evdev codes through XWayland's keymap,
    where an X key code is the evdev one plus 8, with the held modifiers."""

    def __init__(self, backend, display, xauthority):
        self.backend = backend
        self.display = display
        self.xauthority = xauthority
        self.connection = None
        self.held = 0

    def press(self, name, pressed):
        code, shifted = self._code(name)
        if shifted and pressed:
            self._send("Shift_L", True)
        self._send(name, pressed, code)
        if shifted and not pressed:
            self._send("Shift_L", False)

    def _send(self, name, pressed, code=None):
        if code is None:
            code, _ = self._code(name)
        mask = _MODIFIER_MASKS.get(name, 0)
        self.held = self.held | mask if pressed else self.held & ~mask
        self.backend.key(code, pressed, self.held)

    def _code(self, name):
        from Xlib import XK

        keysym = XK.string_to_keysym(name)
        if not keysym:
            raise ValueError(f"no key named {name!r}")
        if self.connection is None:
            self.connection = xsession.open_display(self.display, self.xauthority)
        codes = sorted(self.connection.keysym_to_keycodes(keysym), key=lambda code: code[1])
        if not codes:
            raise ValueError(f"XWayland's keymap has no key for {name!r}")
        keycode, index = codes[0]
        return keycode - 8, index % 2 == 1

    def close(self):
        if self.connection is not None:
            self.connection.close()


# --- X11 --------------------------------------------------------------------------------


# Run as sway's user: XWayland lets only the user who started it connect.
_GRANT_X11_ACCESS = """
import sys
from Xlib import X, display
connection = display.Display(sys.argv[1])
connection.change_hosts(X.HostInsert, 5, list(b"localuser\\0" + sys.argv[2].encode()))
connection.sync()
"""


def net_supported(display, xauthority=None):
    """The atoms in the root window's _NET_SUPPORTED."""
    connection = xsession.open_display(display, xauthority)
    try:
        prop = connection.screen().root.get_full_property(
            connection.intern_atom("_NET_SUPPORTED"), 0)
        return {connection.get_atom_name(atom) for atom in (prop.value if prop else [])}
    finally:
        connection.close()


def root_get_image(display, xauthority=None):
    """Whether an X11 program can read the screen's pixels from the root
    window: None when it can, else the X error's name."""
    from Xlib import X, error

    connection = xsession.open_display(display, xauthority)
    try:
        connection.screen().root.get_image(0, 0, 4, 4, X.ZPixmap, 0xFFFFFFFF)
        return None
    except error.XError as problem:
        return type(problem).__name__
    finally:
        connection.close()


class X11Window:
    """A python-xlib window of one solid colour with an invisible cursor,
    on a connection of its own, that keeps the events it is sent."""

    def __init__(self, display, rgb, size=(200, 150), position=(0, 0), title="solid x11",
                 xauthority=None):
        from Xlib import X

        self.rgb = tuple(rgb)
        self.events = []
        self.display = xsession.open_display(display, xauthority)
        screen = self.display.screen()
        self.window = screen.root.create_window(
            *position, *size, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
            background_pixel=_pixel_value(screen, self.rgb), cursor=_blank_cursor(screen),
            event_mask=(X.StructureNotifyMask | X.ExposureMask | X.PointerMotionMask
                        | X.EnterWindowMask | X.ButtonPressMask | X.ButtonReleaseMask
                        | X.KeyPressMask | X.KeyReleaseMask))
        self._describe(title, size, position)
        self.window.map()
        self.display.flush()

    def _describe(self, title, size, position):
        utf8 = self.display.intern_atom("UTF8_STRING")
        self.window.set_wm_name(title)
        self.window.change_property(self.display.intern_atom("_NET_WM_NAME"), utf8, 8,
                                    title.encode())
        self.window.set_wm_class("tintora-test", "TintoraTest")
        # Placed by the program, of a fixed size: USPosition, PPosition and
        # PMinSize, PMaxSize.
        self.window.set_wm_normal_hints(flags=1 | 4 | 16 | 32, x=position[0], y=position[1],
                                        min_width=size[0], min_height=size[1],
                                        max_width=size[0], max_height=size[1])

    @property
    def id(self):
        return self.window.id

    @property
    def parent_window(self):
        """Its name as the portal's parent window."""
        return f"x11:{self.window.id:x}"

    def _poll(self, timeout):
        if not self.display.pending_events():
            select.select([self.display.fileno()], [], [], timeout)
        while self.display.pending_events():
            self.events.append(self.display.next_event())

    def wait_for_event(self, predicate, what, timeout=WINDOW_TIMEOUT):
        """Waits for an event that satisfies predicate, and returns it."""
        seen = 0

        def arrived():
            nonlocal seen
            self._poll(0.05)
            found = next((e for e in self.events[seen:] if predicate(e)), None)
            seen = len(self.events)
            return found

        return wait_for(arrived, timeout, what, interval=0)

    def wait_mapped(self, timeout=WINDOW_TIMEOUT):
        from Xlib import X

        self.wait_for_event(lambda e: e.type == X.MapNotify and e.window.id == self.id,
                            "MapNotify", timeout)

    def geometry(self):
        """Its client area on the screen: x, y, width, height."""
        root = self.display.screen().root
        origin = root.translate_coords(self.window, 0, 0)
        size = self.window.get_geometry()
        return origin.x, origin.y, size.width, size.height

    def centre(self):
        x, y, width, height = self.geometry()
        return x + width // 2, y + height // 2

    def close(self):
        try:
            self.window.destroy()
            self.display.close()
        except Exception:  # noqa: BLE001 - its display may be gone already
            pass


def _pixel_value(screen, rgb):
    visual = next(v for depth in screen.allowed_depths if depth.depth == screen.root_depth
                  for v in depth.visuals if v.visual_id == screen.root_visual)
    value = 0
    for channel, mask in zip(rgb, (visual.red_mask, visual.green_mask, visual.blue_mask)):
        value |= (channel << ((mask & -mask).bit_length() - 1)) & mask
    return value


def _blank_cursor(screen):
    """Keeps the pointer's own pixels off the colour that it is over."""
    pixmap = screen.root.create_pixmap(1, 1, 1)
    gc = pixmap.create_gc(foreground=0, background=0)
    pixmap.fill_rectangle(gc, 0, 0, 1, 1)
    gc.free()
    return pixmap.create_cursor(pixmap, (0, 0, 0), (0, 0, 0), 0, 0)


# --- Images ------------------------------------------------------------------------------


def _packed_rgb(data, width, height, stride, offsets, step):
    """Rows of R, G, B from rows of pixels of step bytes each."""
    rgb = bytearray(width * height * 3)
    for y in range(height):
        row = data[y * stride:y * stride + width * step]
        out = memoryview(rgb)[y * width * 3:(y + 1) * width * 3]
        for channel, offset in enumerate(offsets):
            out[channel::3] = row[offset::step]
    return bytes(rgb)


def _image_from_png(path):
    import gi

    gi.require_version("GdkPixbuf", "2.0")
    from gi.repository import GdkPixbuf

    pixbuf = GdkPixbuf.Pixbuf.new_from_file(path)
    width, height, step = pixbuf.get_width(), pixbuf.get_height(), pixbuf.get_n_channels()
    return Picture(width, height, _packed_rgb(pixbuf.get_pixels(), width, height,
                                            pixbuf.get_rowstride(), (0, 1, 2), step))


def _image_from_ppm(data):
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    if not header:
        raise ValueError(f"not an 8-bit PPM: {data[:20]!r}")
    width, height = int(header.group(1)), int(header.group(2))
    return Picture(width, height, bytes(data[header.end():header.end() + width * height * 3]))


# --- An invisible cursor theme --------------------------------------------------------------

INVISIBLE_CURSOR_THEME = "tintora-invisible"
_CURSOR_NAMES = (
    "default", "left_ptr", "arrow", "top_left_arrow", "crosshair", "cross", "tcross", "text",
    "xterm", "ibeam", "pointer", "hand1", "hand2", "pointing_hand", "grab", "grabbing",
    "openhand", "closedhand", "wait", "watch", "progress", "left_ptr_watch", "move", "fleur",
    "all-scroll", "not-allowed", "forbidden", "help", "question_arrow", "context-menu",
    "col-resize", "row-resize", "split_h", "split_v", "n-resize", "s-resize", "e-resize",
    "w-resize", "ne-resize", "nw-resize", "se-resize", "sw-resize", "ew-resize", "ns-resize",
    "nesw-resize", "nwse-resize", "size_hor", "size_ver", "size_bdiag", "size_fdiag",
    "top_side", "bottom_side", "left_side", "right_side", "top_left_corner", "top_right_corner",
    "bottom_left_corner", "bottom_right_corner", "sb_h_double_arrow", "sb_v_double_arrow",
    "X_cursor", "dnd-none", "dnd-move", "dnd-copy", "dnd-link", "copy", "alias", "cell",
    "vertical-text", "zoom-in", "zoom-out",
)


def _blank_xcursor(nominal_size=24):
    """An Xcursor file of one transparent pixel."""
    header = struct.pack("<4sIII", b"Xcur", 16, 0x10000, 1)
    toc = struct.pack("<III", 0xFFFD0002, nominal_size, 16 + 12)
    image = struct.pack("<9I", 36, 0xFFFD0002, nominal_size, 1, 1, 1, 0, 0, 0)
    return header + toc + image + struct.pack("<I", 0)


def make_invisible_cursor_theme(directory):
    """Makes, for XCURSOR_PATH, a theme of invisible cursors, found also
    under the names of the themes that programs fall back to."""
    cursors = os.path.join(directory, INVISIBLE_CURSOR_THEME, "cursors")
    os.makedirs(cursors, exist_ok=True)
    blank = _blank_xcursor()
    for name in _CURSOR_NAMES:
        with open(os.path.join(cursors, name), "wb") as out:
            out.write(blank)
    with open(os.path.join(directory, INVISIBLE_CURSOR_THEME, "index.theme"), "w") as out:
        out.write(f"[Icon Theme]\nName={INVISIBLE_CURSOR_THEME}\n")
    for alias in ("default", "Adwaita", "breeze_cursors", "DMZ-White"):
        if not os.path.lexists(os.path.join(directory, alias)):
            os.symlink(INVISIBLE_CURSOR_THEME, os.path.join(directory, alias))


# --- Windows of one solid colour --------------------------------------------------------------


class SolidWaylandWindow:
    """A small undecorated GTK window of one colour, a Wayland client of the
    session, which tells on its stdout where the pointer enters and moves
    over it."""

    def __init__(self, session, rgb, size, title):
        self.session, self.rgb, self.title = session, tuple(rgb), title
        env = dict(session.env, GDK_BACKEND="wayland")
        env.pop("DISPLAY")
        argv = [PYTHON, os.path.abspath(__file__), "solid-wayland-window", *map(str, rgb),
                *map(str, size), title]
        self.process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        start_new_session=True, text=True)
        self.lines = queue.Queue()
        self.output = []
        self.geometry = None
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))

    def wait_for_line(self, line, timeout=WINDOW_TIMEOUT):
        """Waits until the window has told this line."""
        deadline = time.monotonic() + timeout
        while line not in self.output:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError(f"the solid window did not tell {line!r}: {self.output[-9:]}")
            try:
                self.output.append(self.lines.get(timeout=min(left, 0.5)))
            except queue.Empty:
                if self.process.poll() is not None:
                    raise SessionError(f"the solid window exited: {self.output[-20:]}")
        return line

    def wait_shown(self, timeout=WINDOW_TIMEOUT):
        """Waits until the screen shows it whole and still, and returns
        where: x, y, width, height."""
        self.wait_for_line("mapped", timeout)
        boxes = [None]

        def settled():
            boxes.append(self.session.screenshot().find(self.rgb))
            return boxes[-1] if boxes[-1] is not None and boxes[-1] == boxes[-2] else None

        self.geometry = wait_for(settled, timeout, f"window of colour {self.rgb} on screen",
                                   0.2)
        return self.geometry

    def centre(self):
        x, y, width, height = self.geometry
        return x + width // 2, y + height // 2

    def stop(self):
        xsession.stop_group(self.process, STOP_TIMEOUT)


def _solid_wayland_window(r, g, b, width, height, title):
    import gi

    gi.require_version("Gtk", "3.0")
    from gi.repository import Gtk

    window = Gtk.Window(title=title)
    window.set_decorated(False)
    window.set_size_request(int(width), int(height))
    window.set_resizable(False)
    css = Gtk.CssProvider()
    css.load_from_data(f"window {{ background: rgb({r},{g},{b}); }}".encode())
    Gtk.StyleContext.add_provider_for_screen(window.get_screen(), css,
                                             Gtk.STYLE_PROVIDER_PRIORITY_USER)
    window.connect("map-event", lambda *_: print("mapped", flush=True))
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    Gtk.main()


# --- The session ------------------------------------------------------------------------------


class PortalWatch:
    """What passes between the portal and the session's other programs, as
    a bus monitor sees it, on a connection of its own: each call of the
    Screenshot portal's PickColor (who called, for which window, and the
    request that answers it) and each request's Response."""

    def __init__(self, address):
        self.bus = DBus(address)
        self._lock = threading.Lock()
        self._calls, self._responses = [], {}
        # Both are addressed to the caller alone: only eavesdropping, which
        # the session's bus allows, sees them.
        for rule in ("type='method_call',interface='org.freedesktop.portal.Screenshot',"
                     "member='PickColor'",
                     "type='signal',interface='org.freedesktop.portal.Request',"
                     "member='Response'"):
            self.bus.bus_call("AddMatch", "s", (f"eavesdrop='true',{rule}",))
        self._filter = self.bus.connection.add_filter(self._seen)

    def _seen(self, _connection, message, incoming):
        # On GDBus's own thread: kept, nothing asked of the bus here.
        if not incoming or message.get_destination() == self.bus.unique_name:
            return message
        member, body = message.get_member(), message.get_body()
        with self._lock:
            if member == "PickColor" and body is not None:
                parent_window, options = body.unpack()
                self._calls.append(PickCall(message.get_sender(), parent_window,
                                            options.get("handle_token")))
            elif member == "Response" and body is not None:
                self._responses[message.get_path()] = PickResult(*body.unpack())
        # Dropped: a call seen only by eavesdropping would otherwise be
        # answered "unknown method" from here, before the portal answers.
        return None

    def pick_calls(self):
        with self._lock:
            return list(self._calls)

    def response(self, request):
        """The Response of a request, or None while it has none."""
        with self._lock:
            return self._responses.get(request)

    def caller_pid(self, call):
        return self.bus.bus_call("GetConnectionUnixProcessID", "s", (call.sender,), "u")[0]

    def close(self):
        self.bus.connection.remove_filter(self._filter)
        self.bus.close()


class PickCall:
    """A PickColor call: its caller's bus name, the parent window it gave,
    and the path of the request the portal answers it with."""

    def __init__(self, sender, parent_window, token):
        self.sender, self.parent_window, self.token = sender, parent_window, token
        self.request = (f"/org/freedesktop/portal/desktop/request/"
                        f"{sender[1:].replace('.', '_')}/{token}")

    def __repr__(self):
        return f"PickCall({self.sender}, {self.parent_window!r}, {self.token!r})"


class PickResult:
    """What the portal's colour pick answered: response 0 and the colour
    (0..255 each), 1 when cancelled, 2 on an error."""

    def __init__(self, response, results):
        self.response = response
        self.results = results
        colour = results.get("color")
        self.rgb = None if colour is None else tuple(round(v * 255) for v in colour)

    def __repr__(self):
        return f"PickResult(response={self.response}, rgb={self.rgb})"


class Session:
    """One compositor's headless session: a context manager, or call
    stop(). env is what to start a client with; display, wayland_display
    and xauthority are in it too. pointer is where the pointer was sent
    last, timings the seconds from the start to each step."""

    name = None

    def __init__(self, directory, size=(1024, 768), portal=True, scale=1, data_files=None):
        self.directory = os.path.abspath(directory)
        self.size = tuple(size)
        self.scale = scale
        self.data_files = dict(data_files or {})
        self.portal = False
        self.timings = {}
        self.env = {}
        self.display = self.wayland_display = self.xauthority = None
        self.runtime_dir = None
        self.pointer = (size[0] // 2, size[1] // 2)
        self._bus = self._input = self._keyboard = None
        self._scratch = []
        self._began = time.monotonic()
        os.makedirs(self.directory, exist_ok=True)
        self.logs = os.path.join(self.directory, "logs")
        os.makedirs(self.logs, exist_ok=True)
        self.processes = xsession.Processes()
        try:
            self._start(portal)
        except BaseException:
            self.stop()
            raise

    def __enter__(self):
        return self

    def __exit__(self, kind, *_):
        left = self.stop()
        if left and kind is None:
            raise SessionError("still running after the session ended: " + ", ".join(left))

    # The steps every compositor's session goes through.

    def _start(self, portal):
        self.runtime_dir, self.home = self._private_directories()
        # Where a capture has the pointer in it, the pointer's pixels would
        # be picked for those under it: every cursor is an invisible one.
        self.cursor_path = os.path.join(os.path.dirname(self.home), "icons")
        make_invisible_cursor_theme(self.cursor_path)
        self.base_env = self._session_environment()
        for kind in ("system", "session"):
            directory = os.path.join(self.directory, f"{kind}-bus")
            os.makedirs(directory, exist_ok=True)
            bus = xsession.SessionBus(self.processes, directory, "bus", standard_services=False,
                                      kind=kind, env=self.base_env,
                                      services=_ON_DEMAND if kind == "session" else None)
            self.base_env[f"DBUS_{kind.upper()}_BUS_ADDRESS"] = bus.address
        self._bus = DBus(self.base_env["DBUS_SESSION_BUS_ADDRESS"])
        self._write_settings()
        self._install_data_files()
        _ensure_x11_socket_directory()
        self.compositor = self._start_compositor()
        self.wayland_display = self._wait_wayland_socket()
        self.display, self.xauthority = self._wait_xwayland()
        self._wait_x11_accepts()
        self._mark("xwayland")
        self.env = self._client_environment()
        self._settle()
        self._input = self._start_input()
        self._keyboard = _Keyboard(self._input, self.display, self.xauthority)
        self._mark("ready")
        if portal and portal_unavailable_reason(self.name) is None:
            self._start_portal()
            self.portal = True
            self._mark("portal")

    def log(self, name):
        """Where the program named logs its output."""
        return os.path.join(self.logs, f"{name}.log")

    def _mark(self, step):
        self.timings[step] = round(time.monotonic() - self._began, 3)

    def _alive(self):
        self.processes.check_running(self.compositor)

    def _private_directories(self):
        """The runtime directory and the home. A socket's path has at most
        107 bytes, so the runtime directory moves to /tmp when the
        session's own path is long."""
        runtime = os.path.join(self.directory, "run")
        if len(runtime) > 64:
            runtime = self._scratch_directory("tintora-run-")
        home = os.path.join(self.directory, "home")
        return self._make_private(runtime, home)

    def _scratch_directory(self, prefix):
        path = tempfile.mkdtemp(prefix=prefix)
        self._scratch.append(path)
        return path

    @staticmethod
    def _make_private(runtime, home):
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        os.chmod(runtime, 0o700)
        for sub in (".config", ".local/share", ".local/state", ".cache"):
            os.makedirs(os.path.join(home, sub), exist_ok=True)
        return runtime, home

    def _session_environment(self):
        env = {k: v for k, v in os.environ.items() if k not in _FOREIGN_VARIABLES}
        env.update(LANG=env.get("LANG", "C.UTF-8"), LIBGL_ALWAYS_SOFTWARE="1",
                   NO_AT_BRIDGE="1", GTK_A11Y="none", GSETTINGS_BACKEND="keyfile",
                   XCURSOR_THEME=INVISIBLE_CURSOR_THEME, XCURSOR_SIZE="24",
                   XCURSOR_PATH=self.cursor_path,
                   XDG_SESSION_TYPE="wayland", XDG_RUNTIME_DIR=self.runtime_dir, HOME=self.home,
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_DATA_HOME=os.path.join(self.home, ".local/share"),
                   XDG_STATE_HOME=os.path.join(self.home, ".local/state"),
                   XDG_CACHE_HOME=os.path.join(self.home, ".cache"))
        env.update(self._desktop_environment())
        return env

    def _desktop_environment(self):
        return {}

    def _write_settings(self):
        pass

    def _install_data_files(self):
        """Copies each data file (a desktop entry, an icon) to its path in
        XDG_DATA_HOME before the compositor starts, which then finds it."""
        for relative, source in self.data_files.items():
            target = os.path.join(self.base_env["XDG_DATA_HOME"], relative)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(source, target)

    def _wait_wayland_socket(self, directory=None):
        directory = directory or self.runtime_dir

        def socket_name():
            self._alive()
            for entry in sorted(os.listdir(directory)):
                if re.fullmatch(r"wayland-\d+", entry) and _accepts_connection(
                        os.path.join(directory, entry)):
                    return entry
            return None

        return wait_for(socket_name, STARTUP_TIMEOUT, f"{self.name}'s Wayland socket", 0.1)

    def _wait_xwayland(self):
        """The display and the Xauthority file of the compositor's Xwayland."""
        def arguments():
            self._alive()
            return _xwayland_arguments(self.compositor.pid)

        args = wait_for(arguments, STARTUP_TIMEOUT, f"Xwayland started by {self.name}", 0.1)
        return args[1], args[args.index("-auth") + 1] if "-auth" in args else None

    def _wait_x11_accepts(self):
        def connects():
            self._alive()
            xsession.open_display(self.display, self.xauthority).close()
            return True

        wait_for(connects, STARTUP_TIMEOUT, f"X11 connection to {self.display}", 0.1)

    def _client_environment(self):
        env = dict(self.base_env, DISPLAY=self.display, WAYLAND_DISPLAY=self.wayland_display)
        if self.xauthority:
            env["XAUTHORITY"] = self.xauthority
        return env

    def _settle(self):
        pass

    def _start_portal_with(self, backend_env):
        """Starts the desktop's portal backend and, once it is on the bus,
        xdg-desktop-portal, and waits for its Screenshot interface."""
        program, bus_name = _PORTAL_BACKENDS[self.name]
        backend = self.processes.start([program, *self._portal_arguments()], backend_env,
                                       log=self.log("portal-backend"))
        self._bus.wait_for_name(bus_name, lambda: self.processes.check_running(backend))
        self.restart_portal()

    def _portal_arguments(self):
        return []

    def portal_process(self):
        """The running xdg-desktop-portal (the front end the programs ask)."""
        running = [p for p in self.processes.running() if p.args[0] == _PORTAL]
        return running[-1] if running else None

    def kill_portal(self):
        """Ends xdg-desktop-portal by its PID, as a crash ends it, and waits
        until its name has left the bus; the desktop's backend stays."""
        process = self.portal_process()
        os.kill(process.pid, signal.SIGKILL)
        process.wait(STOP_TIMEOUT)
        self.processes.stop(process)
        self._bus.wait_for_name("org.freedesktop.portal.Desktop", lambda: None, owned=False)

    def restart_portal(self):
        """Starts xdg-desktop-portal, at first or again once killed, beside
        the backend, and waits for its Screenshot interface."""
        portal = self.processes.start([_PORTAL, "--verbose"], self.env,
                                      log=self.log("xdg-desktop-portal"))
        self._bus.wait_for_name("org.freedesktop.portal.Desktop",
                                lambda: self.processes.check_running(portal))
        wait_for(self.screenshot_portal_version, STARTUP_TIMEOUT,
                   "the portal's Screenshot interface")

    def _start_portal(self):
        self._start_portal_with(self.env)

    def start_accessibility_bus(self):
        """Starts the accessibility bus that screen readers read programs
        through, announced on the session's bus, where the session's
        programs look for it, and returns its address; None where
        at-spi2-core is missing. A program started after it can be read."""
        try:
            bus = xsession.AccessibilityBus(
                self.processes, self.logs, self.base_env["DBUS_SESSION_BUS_ADDRESS"], self.base_env)
        except xsession.MissingTool:
            return None
        return bus.address

    def screen_reader(self):
        """A screen reader on the session's accessibility bus, and None; or
        None and why there is none. Made before Tintora starts: a program
        sends only the events that are listened to when it starts."""
        address = self.start_accessibility_bus()
        if address is None:
            return None, "at-spi2-core is not installed"
        try:
            from screenreader import ScreenReader  # noqa: PLC0415 - only where pyatspi is
        except ImportError as error:
            return None, f"python3-pyatspi is not installed: {error}"
        return ScreenReader(address), None

    # Input as a person's.

    def pointer_to(self, x, y):
        self._input.move(x, y)
        self.pointer = (x, y)

    def button_down(self, button=1):
        self._input.button(BUTTONS[button], True)

    def button_up(self, button=1):
        self._input.button(BUTTONS[button], False)

    def click(self, button=1):
        self.button_down(button)
        self.button_up(button)

    def click_at(self, x, y, button=1):
        self.pointer_to(x, y)
        self.click(button)

    def key_down(self, name):
        self._keyboard.press(name, True)

    def key_up(self, name):
        self._keyboard.press(name, False)

    def key(self, name):
        """Presses and releases a key, or keys together, by their X keysym
        names: "Escape", "a", "A", "ctrl+q", "shift+Tab"."""
        names = [_MODIFIER_NAMES.get(key.lower(), key) for key in name.split("+")]
        for key in names:
            self.key_down(key)
        for key in reversed(names):
            self.key_up(key)

    # What the screen shows.

    def screenshot(self):
        """The whole screen as a Picture, without the pointer."""
        raise NotImplementedError

    def pixel(self, x, y):
        return self.screenshot().pixel(x, y)

    def start_solid_wayland_window(self, rgb, size=(200, 150), title="solid wayland"):
        """Shows a Wayland window of one colour where the compositor places
        it, and waits until the screen shows it; its geometry tells where."""
        window = SolidWaylandWindow(self, rgb, size, title)
        try:
            window.wait_shown()
        except BaseException:
            window.stop()
            raise
        return window

    def start_solid_x11_window(self, rgb, size=(200, 150), position=(0, 0), title="solid x11"):
        """Shows an X11 window of one colour through XWayland, asking for
        position, and waits until it is mapped and the screen shows it."""
        window = X11Window(self.display, rgb, size, position, title, self.xauthority)
        try:
            window.wait_mapped()
            self._place(window, position)
            self._wait_on_screen(window)
        except BaseException:
            window.close()
            raise
        return window

    def _place(self, window, position):
        pass

    def move_x11_window(self, window_id, x, y):
        """Moves an X11 window, frame and all, to x, y on the screen, as a
        person dragging it does (EWMH's _NET_MOVERESIZE_WINDOW, told by a
        pager on a person's behalf)."""
        from Xlib import X
        from Xlib.protocol import event

        connection = xsession.open_display(self.display, self.xauthority)
        try:
            window = connection.create_resource_object("window", window_id)
            north_west, with_x, with_y, from_pager = 1, 1 << 8, 1 << 9, 2 << 12
            message = event.ClientMessage(
                window=window, client_type=connection.intern_atom("_NET_MOVERESIZE_WINDOW"),
                data=(32, [north_west | with_x | with_y | from_pager, x, y, 0, 0]))
            connection.screen().root.send_event(
                message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
            connection.sync()
        finally:
            connection.close()

    def _wait_on_screen(self, window):
        """Waits until the window manager has placed the window where it
        stays: the screen shows its colour just where X11 says it is."""
        wait_for(lambda: self.screenshot().find(window.rgb) == window.geometry(),
                   WINDOW_TIMEOUT, f"X11 window of colour {window.rgb} where X11 has it", 0.2)

    def net_supported(self):
        return net_supported(self.display, self.xauthority)

    @property
    def logical_size(self):
        """The screen in the compositor's logical pixels, its device pixels
        divided by its scale."""
        return tuple(int(v / self.scale) for v in self.size)

    def wayland_windows(self):
        """The Wayland windows the compositor manages, each a dict: title,
        app_id (the application id the compositor took it by; GNOME's shell
        gives the id of the desktop entry it matched instead) and what else
        the compositor tells."""
        raise NotImplementedError

    def root_get_image(self):
        return root_get_image(self.display, self.xauthority)

    # The portal's colour pick.

    def screenshot_portal_version(self):
        return self._bus.get_property("org.freedesktop.portal.Desktop",
                                      "/org/freedesktop/portal/desktop",
                                      "org.freedesktop.portal.Screenshot", "version")

    def portal_methods(self, interface="org.freedesktop.portal.Screenshot"):
        """The names of the methods of one of the portal's interfaces."""
        import xml.etree.ElementTree as ElementTree

        (xml,) = self._bus.call("org.freedesktop.portal.Desktop",
                                "/org/freedesktop/portal/desktop",
                                "org.freedesktop.DBus.Introspectable", "Introspect", reply="s")
        for node in ElementTree.fromstring(xml).iter("interface"):
            if node.get("name") == interface:
                return [method.get("name") for method in node.iter("method")]
        return []

    def watch_portal(self):
        """A PortalWatch of the session's bus; close it when done."""
        return PortalWatch(self.base_env["DBUS_SESSION_BUS_ADDRESS"])

    # Where the picker needs the pointer before the pick begins: GNOME's,
    # in its first moments, can miss the motion to where a pick begun
    # elsewhere is answered, and then picks where it began.
    points_before_pick = True

    def answer_pick(self, begin, answered, at=None, key=None, timeout=PICK_TIMEOUT, retry=2.0):
        """Begins a pick with begin() (a client's keys: the pointer must be
        where the client takes keys), which returns whether the portal was
        asked, and answers the portal's picker as a person does, with a
        click at `at` or with a key, until answered(t) returns something
        within t seconds, and returns that. An answer that found no picker
        yet is given again after retry seconds. Where the portal was not
        asked, the answer is given once, and None returned."""
        if at is not None and self.points_before_pick:
            self.pointer_to(*at)
        reference = self.picker_reference()
        asked = begin()
        if asked:
            self.wait_picker_shown(reference, timeout)
        if at is not None:
            self.pointer_to(*at)

        def answer():
            if at is not None:
                self.click()
            else:
                self.key(key)
            return answered(retry) if asked else None

        if not asked:
            return answer()
        return wait_for(answer, timeout, "answer to the pick", interval=0)

    def picker_reference(self):
        """What wait_picker_shown compares the screen with, taken before
        the pick begins."""
        return None

    def wait_picker_shown(self, reference, timeout=PICK_TIMEOUT):
        """Waits until the portal's picker shows on the screen, where it
        shows (sway); elsewhere, repeat the answer until it lands."""

    # Figures, and the end.

    def stop(self):
        """Ends everything the session started, and waits for it; gives back
        the command names of what was left running all the same."""
        for step in (self._close_input, self._stop_bus_started,
                     lambda: self.processes.stop_all(STOP_TIMEOUT)):
            try:
                step()
            except Exception:  # noqa: BLE001 - stop all that can be stopped
                pass
        left = xsession.end_processes_of(self.runtime_dir) if self.runtime_dir else []
        self._remove_scratch()
        return left

    def _close_input(self):
        for device in (self._keyboard, self._input):
            if device is not None:
                device.close()
        self._keyboard = self._input = None

    def _stop_bus_started(self):
        """Ends what the session's bus started on demand."""
        if self._bus is None:
            return
        ours = self.processes.pids()
        started = {pid for pid in self._bus.peer_pids()
                   if pid not in ours and not _descends_from(pid, ours)}
        self._bus.close()
        self._bus = None
        _stop_pids(sorted(started))

    def _remove_scratch(self):
        for path in self._scratch:
            shutil.rmtree(path, ignore_errors=True)
        self._scratch.clear()


def _descends_from(pid, ancestors):
    for _ in range(64):
        try:
            pid = _proc_stat(pid)[1]
        except (OSError, ValueError, IndexError):
            return False
        if pid in ancestors:
            return True
        if pid <= 1:
            return False
    return False


# --- GNOME Shell ------------------------------------------------------------------------------


class GnomeSession(Session):
    """gnome-shell --wayland --headless with a virtual monitor. Input goes
    through Mutter's RemoteDesktop, screenshots through the shell's own
    Screenshot, which answers only a caller that owns org.gnome.Screenshot."""

    name = "gnome"

    def _desktop_environment(self):
        return {"XDG_CURRENT_DESKTOP": "GNOME", "XDG_SESSION_DESKTOP": "gnome"}

    def _write_settings(self):
        # No animations: a window is where it stays as soon as it maps.
        path = os.path.join(self.home, ".config", "glib-2.0", "settings")
        os.makedirs(path, exist_ok=True)
        with open(os.path.join(path, "keyfile"), "w") as out:
            out.write("[org/gnome/desktop/interface]\nenable-animations=false\n"
                      f"cursor-theme='{INVISIBLE_CURSOR_THEME}'\n")
        if self.scale != 1:
            width, height = self.size
            with open(os.path.join(self.home, ".config", "monitors.xml"), "w") as out:
                out.write(_GNOME_MONITORS.format(width=width, height=height, scale=self.scale))

    def _start_compositor(self):
        self.processes.start(["pipewire"], self.base_env, log=self.log("pipewire"))
        width, height = self.size
        return self.processes.start([
            "gnome-shell", "--wayland", "--headless", f"--virtual-monitor={width}x{height}"],
            self.base_env, log=self.log("gnome-shell"))

    def _settle(self):
        for name in ("org.gnome.Shell", "org.gnome.Mutter.RemoteDesktop",
                     "org.gnome.Mutter.ScreenCast", "org.gnome.Shell.Screenshot"):
            self._bus.wait_for_name(name, self._alive)
        # The shell starts in the overview, which would take every click.
        shell = ("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "OverviewActive")
        wait_for(lambda: self._bus.get_property(*shell), STARTUP_TIMEOUT,
                   "the overview at start-up", 0.1)
        self._bus.set_property(*shell, "b", False)
        wait_for(lambda: not self._bus.get_property(*shell), STARTUP_TIMEOUT,
                   "the overview closed", 0.1)
        self._bus.own_name("org.gnome.Screenshot")

    def _monitor_connector(self):
        state = self._bus.call("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                               "org.gnome.Mutter.DisplayConfig", "GetCurrentState",
                               reply="ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv}")
        return state[1][0][0][0]

    def _start_input(self):
        wait_for(lambda: os.path.exists(os.path.join(self.runtime_dir, "pipewire-0")),
                   STARTUP_TIMEOUT, "PipeWire's socket", 0.1)
        device = _MutterInput(self._bus, self._monitor_connector())
        # Mutter makes the virtual keyboard at its first key, and the seat's
        # clients learn of it only after that key: tap one that nobody minds.
        device.key(_SHIFT, True, 0)
        device.key(_SHIFT, False, 0)
        device.move(self.size[0] // 2, self.size[1] // 2)  # so with its pointer
        return device

    def _start_portal(self):
        self._start_portal_with(self.env)

    def wayland_windows(self):
        # The shell tells its windows only to the desktop portal's backends:
        # the tests' connection takes the name of one that never runs here,
        # which the shell learns of a moment later.
        if not getattr(self, "_introspecting", False):
            self._bus.own_name("org.freedesktop.impl.portal.desktop.gtk")
            self._introspecting = True
        (windows,) = wait_for(lambda: self._bus.call(
            "org.gnome.Shell", "/org/gnome/Shell/Introspect", "org.gnome.Shell.Introspect",
            "GetWindows", reply="a{ta{sv}}"), CALL_TIMEOUT, "the shell's list of windows", 0.2)
        return [{"title": w.get("title"), "app_id": w.get("app-id"),
                 "wayland": w.get("client-type") == 0} for w in windows.values()
                if w.get("client-type") == 0]

    def screenshot(self):
        path = self._shell_screenshot("Screenshot", "bb", (False, False))
        try:
            return _image_from_png(path)
        finally:
            os.unlink(path)

    def _shell_screenshot(self, method, signature, args):
        path = os.path.join(self.directory, "screenshot.png")
        # The shell may not yet know that we own org.gnome.Screenshot.
        wait_for(lambda: self._bus.call(
            "org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
            "org.gnome.Shell.Screenshot", method, f"{signature}s", (*args, path), "bs")[0],
            CALL_TIMEOUT, "screenshot from the shell", 0.2)
        return path


# The headless shell's one virtual monitor, as its DisplayConfig names it.
_GNOME_MONITORS = """<monitors version="2">
  <configuration>
    <logicalmonitor>
      <x>0</x><y>0</y><scale>{scale}</scale><primary>yes</primary>
      <monitor>
        <monitorspec><connector>Meta-0</connector><vendor>MetaVendor</vendor>
          <product>MetaVirtualMonitor</product><serial>0x00</serial></monitorspec>
        <mode><width>{width}</width><height>{height}</height><rate>60.000</rate></mode>
      </monitor>
    </logicalmonitor>
  </configuration>
</monitors>
"""


# --- KWin ---------------------------------------------------------------------------------------


class KwinSession(Session):
    """kwin_wayland --virtual. Input through the fake-input protocol,
    screenshots through org.kde.KWin.ScreenShot2: both with their
    permission checks off, as no desktop file vouches for the tests."""

    name = "kwin"

    def _desktop_environment(self):
        return {"XDG_CURRENT_DESKTOP": "KDE", "XDG_SESSION_DESKTOP": "KDE",
                "KDE_SESSION_VERSION": "5", "KWIN_WAYLAND_NO_PERMISSION_CHECKS": "1",
                "KWIN_SCREENSHOT_NO_PERMISSION_CHECKS": "1"}

    def _write_settings(self):
        # No animations: a window is where it stays as soon as it maps.
        with open(os.path.join(self.home, ".config", "kdeglobals"), "w") as out:
            out.write("[KDE]\nAnimationDurationFactor=0\n")

    def _start_compositor(self):
        # KWin's virtual output takes its size in logical pixels.
        width, height = self.logical_size
        binary = _kwin_binary(shutil.which("kwin_wayland"), self.directory)
        return self.processes.start([
            binary, "--virtual", "--xwayland", "--width", str(width), "--height", str(height),
            "--scale", str(self.scale), "--no-lockscreen", "--no-global-shortcuts",
            "--no-kactivities"], self.base_env, log=self.log("kwin"))

    def _settle(self):
        self._bus.wait_for_name("org.kde.KWin", self._alive)

    def _start_input(self):
        return _KwinInput(os.path.join(self.runtime_dir, self.wayland_display))

    def _start_portal(self):
        self._start_portal_with(dict(self.env, QT_QPA_PLATFORM="wayland"))

    _KWIN_LIST = ('for (const w of workspace.clientList()) if (!w.x11Client) print("{marker}", '
                  'JSON.stringify({{title: w.caption, app_id: w.desktopFileName, '
                  'icon: String(w.icon).indexOf("QIcon(null)") < 0, '
                  'maximizable: w.maximizable, minimizable: w.minimizable}}));'
                  'print("{marker}-end");')

    def wayland_windows(self):
        # A KWin script prints them into KWin's log, one line each.
        import json

        self._listings = getattr(self, "_listings", 0) + 1
        marker = f"tintora-windows-{self._listings}"
        script = os.path.join(self.directory, f"{marker}.js")
        with open(script, "w") as out:
            out.write(self._KWIN_LIST.format(marker=marker))
        scripting = ("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting")
        (number,) = self._bus.call(*scripting, "loadScript", "ss", (script, marker), "i")
        try:
            self._bus.call("org.kde.KWin", f"/{number}", "org.kde.kwin.Script", "run")
            log = self.log("kwin")

            def printed():
                with open(log, errors="replace") as lines:
                    told = [line.split(marker, 1)[1].strip() for line in lines if marker in line]
                return told if "-end" in told else None

            told = wait_for(printed, CALL_TIMEOUT, "KWin's list of windows", 0.1)
        finally:
            self._bus.call(*scripting, "unloadScript", "s", (marker,), "b")
        return [dict(json.loads(line), wayland=True) for line in told if line != "-end"]

    def screenshot(self):
        Gio, GLib = _gio()
        read_end, write_end = os.pipe()
        fds = Gio.UnixFDList.new()
        fds.append(write_end)
        os.close(write_end)
        pixels = []
        reader = threading.Thread(target=lambda: pixels.append(_read_all(read_end)), daemon=True)
        reader.start()
        options = {"include-cursor": GLib.Variant("b", False),
                   "native-resolution": GLib.Variant("b", True)}
        try:
            (meta,) = self._bus.call("org.kde.KWin", "/org/kde/KWin/ScreenShot2",
                                     "org.kde.KWin.ScreenShot2", "CaptureArea", "iiuua{sv}h",
                                     (0, 0, *self.logical_size, options, 0), "a{sv}", fds=fds)
        finally:
            for fd in fds.steal_fds():
                os.close(fd)
        reader.join(CALL_TIMEOUT)
        # QImage's 32-bit formats (RGB32, ARGB32, premultiplied): B, G, R, A.
        if meta.get("format") not in (4, 5, 6) or not pixels:
            raise SessionError(f"unexpected screenshot from KWin: {meta}")
        width, height = meta["width"], meta["height"]
        return Picture(width, height, _packed_rgb(pixels[0], width, height, meta["stride"],
                                                (2, 1, 0), 4))


def _read_all(fd):
    with os.fdopen(fd, "rb") as pipe:
        return pipe.read()


# --- sway ---------------------------------------------------------------------------------------

_SWAY_CONFIG = """\
xwayland force
output * resolution {width}x{height} position 0 0 scale {scale}
seat * xcursor_theme {cursor_theme} 24
{floating}
exec env > {env_file}.new && mv {env_file}.new {env_file}
"""
_SWAY_FLOATING = """\
for_window [app_id=".*"] floating enable
for_window [class=".*"] floating enable
"""


class SwaySession(Session):
    """sway on wlroots' headless backend, rendering in software, with no
    input devices but the session's virtual pointer and keyboard. sway
    refuses root, so as root it runs as nobody, in a directory of nobody's,
    and opens XWayland to root. Windows float, unless floating=False."""

    name = "sway"

    def __init__(self, directory, size=(1024, 768), portal=True, floating=True, **options):
        self.floating = floating
        self.user = pwd.getpwnam("nobody") if os.geteuid() == 0 else None
        super().__init__(directory, size, portal, **options)

    def _private_directories(self):
        runtime, home = super()._private_directories()
        self.sway_runtime_dir = runtime
        if self.user is None:
            return runtime, home
        # nobody cannot reach into a directory of root's such as pytest's,
        # and a client wants a runtime directory of its own user's.
        own = self._scratch_directory("tintora-sway-")
        os.chmod(own, 0o755)
        self.sway_runtime_dir, home = self._make_private(os.path.join(own, "run"),
                                                         os.path.join(own, "home"))
        for path in (own, self.sway_runtime_dir, home):
            _chown_tree(path, self.user.pw_uid, self.user.pw_gid)
        return runtime, home

    def _desktop_environment(self):
        return {"XDG_CURRENT_DESKTOP": "sway", "XDG_SESSION_DESKTOP": "sway"}

    def _as_user(self, argv):
        if self.user is None:
            return argv
        return ["setpriv", f"--reuid={self.user.pw_uid}", f"--regid={self.user.pw_gid}",
                "--clear-groups", "--", *argv]

    def _start_compositor(self):
        own = os.path.dirname(self.home)
        self.env_file = os.path.join(self.sway_runtime_dir, "sway-env")
        config = os.path.join(own, "sway.config")
        with open(config, "w") as out:
            out.write(_SWAY_CONFIG.format(
                width=self.size[0], height=self.size[1], scale=self.scale,
                cursor_theme=INVISIBLE_CURSOR_THEME,
                floating=_SWAY_FLOATING if self.floating else "", env_file=self.env_file))
        env = dict(self.base_env, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                   WLR_RENDERER="pixman", WLR_HEADLESS_OUTPUTS="1",
                   XDG_RUNTIME_DIR=self.sway_runtime_dir)
        return self.processes.start(self._as_user(["sway", "-c", config]), env,
                                    log=self.log("sway"), cwd=own)

    def _wait_wayland_socket(self):
        name = super()._wait_wayland_socket(self.sway_runtime_dir)
        if self.sway_runtime_dir != self.runtime_dir:
            os.symlink(os.path.join(self.sway_runtime_dir, name),
                       os.path.join(self.runtime_dir, name))
        return name

    def _sway_environment(self):
        self._alive()
        with open(self.env_file) as lines:
            return dict(line.rstrip("\n").split("=", 1) for line in lines if "=" in line)

    def _wait_xwayland(self):
        sway_env = wait_for(self._sway_environment, STARTUP_TIMEOUT, "sway's environment", 0.1)
        self.swaysock = sway_env["SWAYSOCK"]
        display = sway_env["DISPLAY"]
        if self.user is not None:
            me = pwd.getpwuid(os.geteuid()).pw_name
            subprocess.run(self._as_user([PYTHON, "-c", _GRANT_X11_ACCESS, display, me]),
                           env=dict(self.base_env, DISPLAY=display), check=True,
                           cwd=os.path.dirname(self.home), capture_output=True,
                           timeout=STARTUP_TIMEOUT)
        return display, None

    def _client_environment(self):
        return dict(super()._client_environment(), SWAYSOCK=self.swaysock)

    def _start_input(self):
        return _WlrInput(os.path.join(self.runtime_dir, self.wayland_display), self.size)

    def _start_portal(self):
        pipewire = self.processes.start(["pipewire"], self.env, log=self.log("pipewire"))
        socket_path = os.path.join(self.runtime_dir, "pipewire-0")
        wait_for(lambda: self.processes.check_running(pipewire) or os.path.exists(socket_path),
                   STARTUP_TIMEOUT, "PipeWire's socket", 0.1)
        self._start_portal_with(self.env)

    def _portal_arguments(self):
        return ["--loglevel", "WARN"]

    def wayland_windows(self):
        import json

        found = []

        def walk(node):
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                if child.get("shell") == "xdg_shell":
                    found.append({"title": child.get("name"), "app_id": child.get("app_id"),
                                  "wayland": True})
                walk(child)

        walk(json.loads(self.swaymsg("-t", "get_tree")))
        return found

    def swaymsg(self, *args):
        return subprocess.run(["swaymsg", "-s", self.swaysock, *args], capture_output=True,
                              text=True, timeout=CALL_TIMEOUT, check=True).stdout

    def _place(self, window, position):
        # sway centres a floating X11 window, whatever place it asks for.
        if self.floating:
            self.move_x11_window(window.id, *position)

    def move_x11_window(self, window_id, x, y):
        # Its window manager takes no _NET_MOVERESIZE_WINDOW; and a window
        # just mapped may not be sway's yet, which then matches none.
        wait_for(lambda: self.swaymsg(f"[id={window_id}] move absolute position {x} {y}")
                   is not None, WINDOW_TIMEOUT, f"sway moving X11 window {window_id:#x}", 0.1)

    # The focus follows the pointer: the keys that begin a pick go to the
    # window under it, so the pointer goes to the picked place only once
    # the picker shows.
    points_before_pick = False

    def picker_reference(self):
        return self.screenshot()

    def wait_picker_shown(self, reference, timeout=PICK_TIMEOUT):
        # The portal's picker here is slurp, which veils the whole screen; a
        # click begun before the veil came would cancel the pick.
        wait_for(lambda: self.screenshot() != reference, timeout,
                   "slurp's veil over the screen", 0.1)

    def screenshot(self):
        return self._grim()

    def pixel(self, x, y):
        return self._grim("-g", f"{x},{y} 1x1").pixel(0, 0)

    def _grim(self, *args):
        data = subprocess.run(["grim", *args, "-t", "ppm", "-"], env=self.env,
                              capture_output=True, timeout=CALL_TIMEOUT, check=True).stdout
        return _image_from_ppm(data)


X11_SOCKET_DIRECTORY = "/tmp/.X11-unix"


def _ensure_x11_socket_directory():
    """Every X server of every user puts its socket in one shared
    directory, which must be writable by all and sticky: Mutter refuses to
    start XWayland otherwise, and sway's, as nobody, could not make its
    socket. A server started under umask 022 may have made it 1755."""
    try:
        os.mkdir(X11_SOCKET_DIRECTORY)
    except FileExistsError:
        pass
    mode = os.stat(X11_SOCKET_DIRECTORY).st_mode & 0o7777
    if mode != 0o1777:
        try:
            os.chmod(X11_SOCKET_DIRECTORY, 0o1777)
        except PermissionError as error:
            raise SessionError(f"{X11_SOCKET_DIRECTORY} is {mode:o}, not 1777, and cannot be "
                               f"changed: {error}") from error


def _chown_tree(path, uid, gid):
    os.chown(path, uid, gid)
    for root, dirs, files in os.walk(path):
        for name in dirs + files:
            os.lchown(os.path.join(root, name), uid, gid)


_SESSIONS = {"gnome": GnomeSession, "kwin": KwinSession, "sway": SwaySession}


def start(name, directory, **options):
    """Starts the named compositor's session in directory, and returns it
    once it is ready for clients: start("kwin", tmp_path, size=(1024, 768),
    portal=True); sway also takes floating=True. Raises SessionError when
    the compositor cannot run here."""
    reason = unavailable_reason(name)
    if reason:
        raise SessionError(f"{name} cannot run here: {reason}")
    return _SESSIONS[name](directory, **options)


if __name__ == "__main__":
    if sys.argv[1:2] != ["solid-wayland-window"] or len(sys.argv) != 8:
        sys.exit("usage: compositors.py solid-wayland-window R G B WIDTH HEIGHT TITLE")
    _solid_wayland_window(*sys.argv[2:])
