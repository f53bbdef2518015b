#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""A virtual X session: Xvfb, a window manager, and on demand a private
session bus with an accessibility bus, the way a desktop provides them.

The end-to-end tests import it; run.sh uses it where there is no display:

    /usr/bin/python3 tools/xsession.py screenshot OUT.png -- PROGRAM [ARGS]

starts the session with openbox, starts the program, waits until its first
window is mapped, framed and its picture has settled, saves that window with
its frame as a PNG and stops everything again. The tests that need a bare X
server, with no window manager, run in one:

    /usr/bin/python3 tools/xsession.py run -- PROGRAM [ARGS]

ends with the program's own status.
"""

import argparse
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from Xlib import X, Xatom
from Xlib import display as xlib_display
from Xlib import error as xerror

WINDOW_MANAGERS = ("openbox", "metacity", "xfwm4")
DEFAULT_SCREEN = "1024x768x24"
# Starting a program on a loaded machine can take many seconds; these are
# the limits after which it is taken as not starting at all.
START_TIMEOUT = 30.0
STOP_GRACE = 3.0
# A window manager that takes windows in frames one within moments.
PROBE_WAIT = 0.5

ACCESSIBILITY_LAUNCHERS = (
    "/usr/libexec/at-spi-bus-launcher",
    "/usr/lib/at-spi2-core/at-spi-bus-launcher",
)


class SessionError(RuntimeError):
    """A program of the session did not start, or died: waiting longer
    cannot help."""


class MissingTool(SessionError):
    """A program the session needs is not installed."""


ANY = object()


def eventually(read, expected=ANY, *, until=None, timeout, interval=0.05):
    """The one wait of the session and its tests: reads until the value
    equals expected (or until(value) holds, or is true when neither is
    given) and returns the value read last, so that the caller's check
    shows what came. A read that fails counts as not there yet, and when
    every read failed the last failure is raised; a SessionError is raised
    at once, since a program of the session has gone."""
    if until is None:
        until = (lambda value: value == expected) if expected is not ANY else bool
    deadline = time.monotonic() + timeout
    value, failure, read_once = None, None, False
    while True:
        try:
            value, failure, read_once = read(), None, True
            if until(value):
                return value
        except SessionError:
            raise
        except Exception as exc:  # noqa: BLE001 - a window may vanish while it is read
            failure = exc
        if time.monotonic() >= deadline:
            if failure is not None and not read_once:
                raise failure
            return value
        time.sleep(interval)


def wait_for(read, timeout, what, interval=0.05):
    """eventually, for a state without which nothing can go on: returns the
    true value read, or raises TimeoutError naming what did not come."""
    failures = []

    def noted():
        try:
            return read()
        except SessionError:
            raise
        except Exception as exc:
            failures[:] = [exc]
            raise

    value = None
    try:
        value = eventually(noted, timeout=timeout, interval=interval)
    except SessionError:
        raise
    except Exception:  # noqa: BLE001 - noted, and told below with what was waited for
        pass
    if value:
        return value
    reason = f" (last: {failures[0]!r})" if failures else ""
    raise TimeoutError(f"no {what} within {timeout:.0f} s{reason}")


def require(program):
    path = shutil.which(program)
    if path is None:
        raise MissingTool(f"{program} not installed")
    return path


def _end_with_parent():
    """Run in the child before it starts the program: on Linux the program
    is killed should the session's own process die without stopping it (a
    test run killed at its time limit)."""
    try:
        import ctypes  # noqa: PLC0415

        ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)
    except (OSError, AttributeError):
        pass


_PR_SET_PDEATHSIG = 1


class Processes:
    """The programs a session started, each in a process group of its own
    so that what it starts in turn ends with it; stopped newest first."""

    def __init__(self):
        self._running = []

    def start(self, args, env, log=None, err_log=None, **popen):
        """Starts a program, its output going to log (its standard error to
        err_log, where given)."""
        with open(log or os.devnull, "ab") as out, open(err_log or os.devnull, "ab") as err:
            process = subprocess.Popen(
                args, env=env, stdin=subprocess.DEVNULL, stdout=out,
                stderr=err if err_log else out, start_new_session=True,
                preexec_fn=_end_with_parent, **popen)
        process.log = err_log or log
        self._running.append(process)
        return process

    def running(self):
        """The programs started that still run, oldest first."""
        return [process for process in self._running if process.poll() is None]

    def check_running(self, process):
        """Raises SessionError, with the end of its log, once process has
        ended: whatever waits on it would wait in vain."""
        if process.poll() is not None:
            raise SessionError(f"{os.path.basename(process.args[0])} exited with "
                               f"{process.returncode}: {_tail(process.log) if process.log else '(no log)'}")

    def stop(self, process, grace=STOP_GRACE):
        """Ends a process the session started: asked first, then made."""
        stop_group(process, grace)
        if process in self._running:
            self._running.remove(process)
        return process.returncode

    def stop_all(self, grace=STOP_GRACE):
        for process in reversed(list(self._running)):
            self.stop(process, grace)


def stop_group(process, grace=STOP_GRACE):
    """Ends a process started in a process group of its own: asked first,
    then made; whatever it left of its group goes with it."""
    if process.poll() is None:
        _signal_group(process, signal.SIGTERM)
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            _signal_group(process, signal.SIGKILL)
            process.wait()
    _signal_group(process, signal.SIGKILL)
    return process.returncode


def _signal_group(process, signum):
    try:
        os.killpg(process.pid, signum)
    except (ProcessLookupError, PermissionError):
        pass


def _xvfb():
    """The X server is what everything else runs on: without it there is no
    session, and that is no optional tool missing."""
    path = shutil.which("Xvfb")
    if path is None:
        raise SessionError("Xvfb not installed (package xvfb): no X session can start")
    return path


class XServer:
    """Xvfb on a display it picks itself: several sessions may start at the
    same moment, and probing for a free number first would let two of them
    take the same one. Without -noreset the server resets whenever its last
    client leaves, and a program connecting at that moment is refused."""

    def __init__(self, processes, directory, screen=DEFAULT_SCREEN):
        self._processes = processes
        read_end, write_end = os.pipe()
        try:
            self.process = processes.start(
                [_xvfb(), "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
                 "-screen", "0", screen],
                env=os.environ.copy(), log=os.path.join(directory, "xvfb.log"),
                pass_fds=(write_end,))
        finally:
            os.close(write_end)
        try:
            number = self._read_display_number(read_end)
        finally:
            os.close(read_end)
        if number is None:
            processes.stop(self.process)
            raise SessionError("Xvfb did not start: " + _tail(os.path.join(directory, "xvfb.log")))
        self.display = f":{number}"

    @staticmethod
    def _read_display_number(fd):
        text = b""
        deadline = time.monotonic() + START_TIMEOUT
        while b"\n" not in text and time.monotonic() < deadline:
            ready, _, _ = select.select([fd], [], [], 0.5)
            if ready:
                chunk = os.read(fd, 64)
                if not chunk:
                    break
                text += chunk
        number = text.strip()
        return number.decode() if number.isdigit() else None

    def alive(self):
        return self.process.poll() is None

    def stop(self):
        self._processes.stop(self.process)


class SessionBus:
    """A D-Bus bus of the session's own. With the standard services it
    starts what a desktop's programs ask for (xfwm4's settings daemon);
    without them it starts only the services given (name: program) and
    nothing else that was not started by hand. A compositor's session has a
    system bus of this kind too; every user of the machine may connect,
    since a compositor may run as another."""

    def __init__(self, processes, directory, name, standard_services, kind="session",
                 services=None, env=None):
        path = os.path.join(directory, name)
        self.address = f"unix:path={path}"
        if standard_services:
            config = ["--session"]
        else:
            config_file = os.path.join(directory, name + ".conf")
            with open(config_file, "w", encoding="utf-8") as out:
                out.write(_BARE_BUS_CONFIG.format(
                    kind=kind, address=self.address,
                    servicedir=_service_directory(os.path.join(directory, name + "-services"),
                                                  services)))
            config = ["--config-file", config_file]
        self.process = processes.start(
            [require("dbus-daemon"), *config, "--nofork", "--nopidfile",
             f"--address={self.address}"],
            env=env or os.environ.copy(), log=os.path.join(directory, name + ".log"))
        started = eventually(lambda: os.path.exists(path) or self.process.poll() is not None,
                             timeout=START_TIMEOUT)
        if not started or not os.path.exists(path):
            raise SessionError(f"the {kind} bus {name} did not start: "
                               f"{_tail(os.path.join(directory, name + '.log'))}")


def _service_directory(directory, services):
    """The configuration's line naming where the services the bus starts
    on demand are described; empty where it starts none."""
    if not services:
        return ""
    os.makedirs(directory, exist_ok=True)
    for name, program in services.items():
        with open(os.path.join(directory, f"{name}.service"), "w", encoding="utf-8") as out:
            out.write(f"[D-BUS Service]\nName={name}\nExec={program}\n")
    return f"<servicedir>{directory}</servicedir>"


_BARE_BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>{kind}</type>
  <listen>{address}</listen>
  <auth>EXTERNAL</auth>
  {servicedir}
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def open_display(display_name, xauthority=None):
    """A python-xlib connection, with the cookie of the Xauthority file
    where one is given: python-xlib takes it from the process's environment
    only."""
    saved = os.environ.get("XAUTHORITY")
    try:
        if xauthority:
            os.environ["XAUTHORITY"] = xauthority
        return xlib_display.Display(display_name)
    finally:
        if saved is None:
            os.environ.pop("XAUTHORITY", None)
        else:
            os.environ["XAUTHORITY"] = saved


def _connect(display_name):
    """An X connection, or None while the server refuses it."""
    try:
        return open_display(display_name)
    except (xerror.DisplayError, ConnectionError, OSError):
        return None


def supporting_wm_window(display):
    """The window manager's check window named on the root, or None: before
    the window manager is up the root holds no such window."""
    root = display.screen().root
    prop = root.get_full_property(display.intern_atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW)
    if prop is None or not prop.value or not prop.value[0]:
        return None
    return prop.value[0]


def frames_windows(display, timeout):
    """Whether the window manager frames a window mapped now, within the
    time. openbox names its check window before it takes windows in, and a
    window mapped in between is never shown (measured: the first probe
    mapped as soon as the check window is named, every time), so a session
    is ready once a probe is framed; each probe that is not goes, and
    another is mapped. The last goes again at once."""
    root = display.screen().root
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        probe = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        probe.set_wm_name("window manager probe")
        probe.map()
        display.sync()
        try:
            if eventually(lambda: probe.query_tree().parent.id != root.id, timeout=PROBE_WAIT):
                return True
        finally:
            probe.destroy()
            display.sync()
    return False


class WindowManager:
    """openbox, metacity (GNOME's classic frame) or xfwm4 (XFCE's) on the
    session's display. metacity and xfwm4 are GTK programs of a desktop that
    has a session bus (xfwm4 reads its settings from xfconfd, which the bus
    starts on demand); they get a bus of their own, settings kept in memory
    and no accessibility bridge, which would only slow them down."""

    def __init__(self, processes, directory, display_name, name):
        if name not in WINDOW_MANAGERS:
            raise SessionError(f"unknown window manager {name!r}: one of {', '.join(WINDOW_MANAGERS)}")
        self.name = name
        env = dict(os.environ, DISPLAY=display_name, XDG_RUNTIME_DIR=directory)
        if name in ("metacity", "xfwm4"):
            bus = SessionBus(processes, directory, "wm-bus", standard_services=True)
            env.update(DBUS_SESSION_BUS_ADDRESS=bus.address, GSETTINGS_BACKEND="memory",
                       NO_AT_BRIDGE="1", GTK_A11Y="none")
        args = {
            "openbox": ["openbox"],
            "metacity": ["metacity", "--replace"],
            "xfwm4": ["xfwm4", "--replace", "--compositor=off"],
        }[name]
        log = os.path.join(directory, "wm.log")
        display = _connect(display_name)
        if display is None:
            raise SessionError(f"cannot connect to {display_name}")
        try:
            self.process = processes.start([require(args[0]), *args[1:]], env=env, log=log)
            up = eventually(
                lambda: self.process.poll() is not None or supporting_wm_window(display),
                timeout=START_TIMEOUT)
            if self.process.poll() is not None or not up:
                raise SessionError(f"{name} did not start on {display_name}: {_tail(log)}")
            if not frames_windows(display, START_TIMEOUT):
                raise SessionError(f"{name} frames no window on {display_name}: {_tail(log)}")
        finally:
            display.close()


class AccessibilityBus:
    """The accessibility bus that screen readers read programs through:
    at-spi-bus-launcher announces it on a private session bus and starts
    its own bus daemon, which starts at-spi2-registryd when first asked. It
    does not use the X server, so it outlives the sessions of several tests.
    A desktop's session that has a bus of its own (a compositor's) gives it
    with its environment, and the launcher announces itself there."""

    def __init__(self, processes, directory, bus_address=None, env=None):
        launcher = next((path for path in ACCESSIBILITY_LAUNCHERS if os.access(path, os.X_OK)),
                        None)
        if launcher is None:
            raise MissingTool("at-spi2-core not installed: no at-spi-bus-launcher")
        try:
            import gi
            gi.require_version("Gio", "2.0")
            from gi.repository import Gio, GLib
        except (ImportError, ValueError) as exc:
            raise MissingTool(f"python3-gi not installed: {exc}") from exc
        if bus_address is None:
            self.session_bus = SessionBus(processes, directory, "session-bus",
                                          standard_services=False)
            env = dict(os.environ, XDG_RUNTIME_DIR=directory, GSETTINGS_BACKEND="memory")
        else:
            self.session_bus = _GivenBus(bus_address)
        env = {key: value for key, value in env.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS")}
        env.update(DBUS_SESSION_BUS_ADDRESS=self.session_bus.address)
        self.process = processes.start([launcher, "--launch-immediately", "--a11y=1"], env=env,
                                       log=os.path.join(directory, "at-spi.log"))
        connection = Gio.DBusConnection.new_for_address_sync(
            self.session_bus.address,
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

        def address():
            try:
                reply = connection.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                             "GetAddress", None, GLib.VariantType("(s)"),
                                             Gio.DBusCallFlags.NO_AUTO_START, 1000, None)
            except GLib.Error:
                return None
            return reply.unpack()[0] or None

        self.address = eventually(lambda: self.process.poll() is not None or address(),
                                  timeout=START_TIMEOUT, interval=0.1)
        connection.close_sync(None)
        if self.process.poll() is not None or not isinstance(self.address, str):
            raise SessionError("the accessibility bus did not start")

    def program_env(self):
        """What a program needs to be read through the bus: Qt looks for it on
        the session bus, and only reads itself out when asked to or when a
        screen reader says it runs."""
        return {"DBUS_SESSION_BUS_ADDRESS": self.session_bus.address,
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}


class _GivenBus:
    """A session bus another part of the session started."""

    def __init__(self, address):
        self.address = address


def desktop_env(name, directory):
    """The environment of a program started as on a desktop: "GNOME" (Qt's
    GTK platform theme, with GNOME's font, Cantarell 11, in the GTK settings
    that the theme reads)."""
    if name != "GNOME":
        raise ValueError(f"no desktop environment {name!r}")
    config = os.path.join(directory, "config")
    os.makedirs(os.path.join(config, "gtk-3.0"), exist_ok=True)
    with open(os.path.join(config, "gtk-3.0", "settings.ini"), "w", encoding="utf-8") as out:
        out.write("[Settings]\ngtk-font-name=Cantarell 11\n")
    return {"XDG_CURRENT_DESKTOP": "GNOME", "QT_QPA_PLATFORMTHEME": "gtk3",
            "XDG_CONFIG_HOME": config}


class Session:
    """An X server with a window manager, and the programs started on it,
    which are stopped before them."""

    def __init__(self, screen=DEFAULT_SCREEN, window_manager="openbox"):
        self.directory = tempfile.mkdtemp(prefix="xsession-")
        os.chmod(self.directory, 0o700)
        self._servers = Processes()
        self._clients = Processes()
        try:
            self.server = XServer(self._servers, self.directory, screen)
            self.display = self.server.display
            self.window_manager = (WindowManager(self._servers, self.directory, self.display,
                                                 window_manager)
                                   if window_manager else None)
        except BaseException:
            self.stop()
            raise

    def env(self, extra=None):
        """The environment of a program on the session: its display, and no
        bus of the desktop the session itself runs on. Qt 6.4 told the
        accessibility bus by AT_SPI_BUS_ADDRESS connects to it but never
        registers there; it finds the bus through the session bus instead.
        A variable given as None is left out."""
        env = dict(os.environ, DISPLAY=self.display, XDG_RUNTIME_DIR=self.directory)
        for name in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
            env.pop(name, None)
        for name, value in (extra or {}).items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        return env

    def start(self, args, extra_env=None, log=None, err_log=None):
        """Starts a program on the session's display; it is stopped first."""
        return self._clients.start(args, env=self.env(extra_env), log=log, err_log=err_log)

    def stop_program(self, process, grace=STOP_GRACE):
        return self._clients.stop(process, grace)

    def stop(self):
        """Stops everything and says what was left running all the same: a
        program that leaves its process group (a bus autolaunched for it)
        outlives its group's end; it is ended here and named."""
        self._clients.stop_all()
        self._servers.stop_all()
        self.left_running = end_processes_of(self.directory)
        shutil.rmtree(self.directory, ignore_errors=True)
        return self.left_running

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def end_processes_of(directory):
    """Ends every process whose environment names this runtime directory,
    which only a session's own programs and what they started have; gives
    back their command names."""
    marker = f"XDG_RUNTIME_DIR={directory}".encode()
    ended = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as environ:
                if marker not in environ.read().split(b"\0"):
                    continue
            with open(f"/proc/{entry}/comm", encoding="utf-8", errors="replace") as comm:
                name = comm.read().strip()
            os.kill(int(entry), signal.SIGKILL)
        except (OSError, ProcessLookupError):
            continue
        ended.append(name)
    return sorted(ended)


def _tail(path, lines=20):
    try:
        with open(path, encoding="utf-8", errors="replace") as log:
            return "".join(log.readlines()[-lines:]).strip() or "(nothing logged)"
    except OSError:
        return "(no log)"


# --- Pictures ---------------------------------------------------------------


def grab_rgb(display, x, y, width, height):
    """The screen's pixels in a rectangle as bytes, 3 a pixel (red, green,
    blue), row by row. The server's 32-bit true-colour pixels are taken
    apart by the visual's masks."""
    screen = display.screen()
    image = screen.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
    visual = next(v for depth in screen.allowed_depths for v in depth.visuals
                  if v.visual_id == screen.root_visual)
    depth_bits = next(f.bits_per_pixel for f in display.display.info.pixmap_formats
                      if f.depth == image.depth)
    if depth_bits != 32:
        raise SessionError(f"{depth_bits}-bit pixels are not read here")
    data = image.data
    if len(data) != width * height * 4:
        raise SessionError("rows of pixels padded beyond 32 bits are not read here")
    msb = display.display.info.image_byte_order == X.MSBFirst
    out = bytearray(width * height * 3)
    for channel, mask in enumerate((visual.red_mask, visual.green_mask, visual.blue_mask)):
        shift = (mask & -mask).bit_length() - 1
        if mask >> shift != 0xFF or shift % 8:
            raise SessionError(f"a colour mask {mask:#x} is not read here")
        byte = 3 - shift // 8 if msb else shift // 8
        out[channel::3] = data[byte::4]
    return bytes(out)


def png_bytes(width, height, rgb):
    """A PNG file of 8-bit RGB pixels, row by row."""
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    stride = width * 3
    raw = b"".join(b"\0" + rgb[row * stride:(row + 1) * stride] for row in range(height))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def frame_of(display, window):
    """The window manager's frame around a client window: the ancestor that
    is a child of the root (the window itself where there is no frame)."""
    root = display.screen().root
    while True:
        parent = window.query_tree().parent
        if parent.id == root.id:
            return window
        window = parent


# --- The screenshot command ---------------------------------------------------


def _program_window(display, pid):
    """The program's first mapped window that the window manager has framed,
    found by the process id Qt and GTK put on their windows."""
    root = display.screen().root
    clients = root.get_full_property(display.intern_atom("_NET_CLIENT_LIST"), Xatom.WINDOW)
    for window_id in (clients.value if clients else []):
        window = display.create_resource_object("window", window_id)
        try:
            owner = window.get_full_property(display.intern_atom("_NET_WM_PID"), Xatom.CARDINAL)
            framed = window.get_full_property(display.intern_atom("_NET_FRAME_EXTENTS"),
                                              Xatom.CARDINAL)
            viewable = window.get_attributes().map_state == X.IsViewable
        except xerror.XError:
            continue
        if owner and owner.value[0] == pid and framed and viewable:
            return window
    return None


def settled(read, timeout, interval=0.15):
    """Reads until two reads in a row agree, and returns that; for a picture
    that is still being drawn or a window still being placed. When the time
    is up first, returns the last read."""
    last = read()
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        time.sleep(interval)
        now = read()
        if now == last:
            break
        last = now
    return last


def screenshot(out_path, program):
    with Session() as session:
        process = session.start(program, {"QT_QPA_PLATFORM": "xcb"})
        display = _connect(session.display)
        try:
            window = eventually(lambda: process.poll() is not None
                                or _program_window(display, process.pid), timeout=START_TIMEOUT)
            if window is None or window is True:
                print(f"{program[0]} showed no window", file=sys.stderr)
                return 1
            frame = frame_of(display, window)

            def picture():
                geometry = frame.get_geometry()
                origin = display.screen().root.translate_coords(frame, 0, 0)
                return (geometry.width, geometry.height,
                        grab_rgb(display, origin.x, origin.y, geometry.width, geometry.height))

            # A program may still move, resize and draw its window once it
            # knows its frame; once the picture stops changing it is the
            # window as a person sees it.
            width, height, rgb = settled(picture, START_TIMEOUT)
        finally:
            display.close()
        with open(out_path, "wb") as out:
            out.write(png_bytes(width, height, rgb))
        print(f"The window's picture, frame included: {out_path}")
        return 0


def run(program):
    """Runs a program on a bare X server of its own and gives back its
    status."""
    with Session(window_manager=None) as session:
        return subprocess.run(program, env=session.env(), check=False).returncode


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    shot = commands.add_parser("screenshot", help="save a program's first window as a PNG")
    shot.add_argument("out", help="the PNG file to write")
    shot.add_argument("program", nargs=argparse.REMAINDER, help="-- PROGRAM [ARGS]")
    bare = commands.add_parser("run", help="run a program on a bare X server")
    bare.add_argument("program", nargs=argparse.REMAINDER, help="-- PROGRAM [ARGS]")
    args = parser.parse_args(argv)
    program = args.program[1:] if args.program[:1] == ["--"] else args.program
    if not program:
        parser.error("no program given after --")
    try:
        if args.command == "run":
            return run(program)
        return screenshot(args.out, program)
    except SessionError as exc:
        print(exc, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
