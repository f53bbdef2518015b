# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""Tintora as a native Wayland client under a real desktop's compositor,
headless (TINTORA_E2E_COMPOSITOR: gnome, kwin or sway), framed by Qt's own
decorations (GNOME Shell) or by the compositor's (KWin, sway), which tell
Qt no frame. With a colour set from the keyboard, the screen shows the
window's client area as exactly the design's 314 x 255, every pixel of its
edge that colour: no band under the "?" button. The compositor knows the
window by the id of the installed desktop entry, and no maximise is
offered where the compositor says. Top Position's hidden button and its
menu entry both say why they cannot work, and a click leaves the caption
as it was.

On a screen at scale 2 Tintora started as the desktop starts it (both
displays, no platform named) runs natively: its client area is 628 x 510
device pixels and its texts are drawn at that resolution, as sharp as the
scale-1 run, which goes through XWayland as before.

A program holding the clipboard that never hands it over (the tests' GTK 3
holder, hung) stops neither the window nor a later paste: a key typed
after Ctrl+V shows within a second, the paste gives up after a second
with its reason on standard error, and once the holder answers the next
paste reads its text, and the colour it offers beside it. GNOME's Shell
lets a program read the clipboard only through Qt's own read, which stops
the window: there only the reason is checked, the rest is expected to
fail."""

import os
import pathlib
import queue
import subprocess
import threading
import time

import pytest

import compositors
import xsession
import design
from design import BARE_SPOT, MAIN_TITLE, VALUE_BOX
from tintora import binary, without_qt_notes
from waiting import TIMEOUT, eventually

COMPOSITOR = os.environ.get("TINTORA_E2E_COMPOSITOR", "")
ROOT = pathlib.Path(__file__).resolve().parents[2]
PACKAGING = ROOT / "packaging"


def _why_not_here():
    if COMPOSITOR not in compositors.NAMES:
        return f"TINTORA_E2E_COMPOSITOR names no compositor: one of {', '.join(compositors.NAMES)}"
    reason = compositors.unavailable_reason(COMPOSITOR)
    if reason:
        return f"{COMPOSITOR}: {reason}"
    if not _wayland_plugin():
        return "Qt's Wayland platform plugin is not installed (qt6-wayland)"
    return None


def _wayland_plugin():
    folder = pathlib.Path("/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms")
    return any(folder.glob("libqwayland-*.so"))


pytestmark = pytest.mark.skipif(_why_not_here() is not None, reason=str(_why_not_here()))

# Set from the keyboard: the red slide has the focus at the start and steps
# by 51; no desktop here shows these colours anywhere else. The run the
# platform is chosen for takes the second, so that it is told apart from
# the first where both show.
KEYS = ("Up",) * 4 + ("Tab", "Tab", "Up")
SHOWN = (204, 0, 51)
CHOSEN_KEYS = ("Tab",) + ("Up",) * 4 + ("Tab", "Up")
CHOSEN_SHOWN = (0, 204, 51)
CLIENT = (design.MAIN_CLIENT.width, design.MAIN_CLIENT.height)
# An icon, where the desktops look for it, beside the desktop entry.
ICONS = {
    "icons/hicolor/48x48/apps/tintora.png": str(PACKAGING / "icons/hicolor/48x48/apps/tintora.png"),
    "icons/hicolor/scalable/apps/tintora.svg":
        str(PACKAGING / "icons/hicolor/scalable/apps/tintora.svg"),
}
# The id each compositor takes the window by: GNOME's shell tells the
# desktop entry it matched, KWin and sway the application id itself.
APP_ID = {"gnome": "tintora.desktop", "kwin": "tintora", "sway": "tintora"}
NO_STAY_ON_TOP_REASON = ("Not available on Wayland without X11: Wayland lets no program keep "
                         "its window above the others.")
ON_WAYLAND_SAID = "stay-on-top are not available there"
# A colour is "in between" where it is neither the value box's white nor
# its text's black.
NEAR = 24


# --- The desktops ------------------------------------------------------------------------------


def installed_desktop_entry(folder):
    """The desktop entry as installed, its command found where the tests'
    binary is: GLib takes no entry whose command it cannot find."""
    entry = (PACKAGING / "tintora.desktop").read_text()
    path = folder / "tintora.desktop"
    path.write_text(entry.replace("\nExec=tintora\n", f"\nExec={binary()}\n"))
    return str(path)


@pytest.fixture(scope="module")
def session(tmp_path_factory):
    data_files = dict(ICONS, **{"applications/tintora.desktop": installed_desktop_entry(
        tmp_path_factory.mktemp("entry"))})
    with compositors.start(COMPOSITOR, tmp_path_factory.mktemp(f"{COMPOSITOR}-1"), portal=False,
                           data_files=data_files) as started:
        yield started


@pytest.fixture(scope="module")
def scaled_session(tmp_path_factory):
    """At scale 2 on a screen of 2048 x 1536 device pixels: GNOME offers
    scale 2 only where the desktop stays at least 1024 x 768 pixels."""
    with compositors.start(COMPOSITOR, tmp_path_factory.mktemp(f"{COMPOSITOR}-2"), portal=False,
                           size=(2048, 1536), scale=2) as started:
        yield started


@pytest.fixture(scope="module")
def screen_readers(session):
    return session.screen_reader()


@pytest.fixture
def screen_reader(screen_readers):
    reader, missing = screen_readers
    if reader is None:
        pytest.skip(missing)
    return reader


# --- Tintora on them ---------------------------------------------------------------------------


class Running:
    """Tintora started on a session, with a colour set from the keyboard
    once its window shows; client is where the screen shows it, in device
    pixels."""

    def __init__(self, session, directory, platform=None, env=None, keys=KEYS, shown=SHOWN):
        self.session, self.keys, self.shown = session, keys, shown
        # Another Tintora may show already: the new one is a window more.
        before = len(self.windows())
        self.stderr_path = os.path.join(directory, "tintora.err")
        environment = {**session.env, **(env or {})}
        if platform:
            environment["QT_QPA_PLATFORM"] = platform
        with open(os.path.join(directory, "tintora.out"), "wb") as out, \
                open(self.stderr_path, "wb") as err:
            self.process = subprocess.Popen([binary()], env=environment,
                                            stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                            start_new_session=True)
        try:
            self.client = self._coloured(before)
            self.native = self._on_wayland()
        except BaseException:
            self.stop()
            raise

    def _on_wayland(self):
        """Whether it runs as a Wayland client: the platform plug-in Qt
        loaded, which no count of the compositor's windows can mistake
        for another program's."""
        with open(f"/proc/{self.process.pid}/maps", encoding="utf-8", errors="replace") as maps:
            loaded = maps.read()
        assert ("/platforms/libqwayland" in loaded) != ("/platforms/libqxcb" in loaded), (
            "one platform plug-in loaded")
        return "/platforms/libqwayland" in loaded

    def _coloured(self, before):
        """Sets the colour once the screen shows the window, and returns
        where the screen shows that colour: x, y, width, height."""
        def shown():
            if self.process.poll() is not None:
                raise xsession.SessionError(
                    "Tintora exited: " + " | ".join(self.stderr_lines()))
            return len(self.windows()) > before or _x11_titled(self.session)

        xsession.wait_for(shown, compositors.WINDOW_TIMEOUT, "Tintora's window", 0.2)
        box = [None]

        def settled():
            box.append(self.session.screenshot().find(self.shown))
            return box[-1] if box[-1] is not None and box[-1] == box[-2] else None

        # Keys that come before the window has the keyboard are lost.
        time.sleep(1)
        for key in self.keys:
            self.session.key(key)
        return xsession.wait_for(settled, compositors.WINDOW_TIMEOUT,
                                      f"the window in {self.shown}", 0.2)

    def windows(self):
        # KWin tells a second window of the same title apart by a number
        # after it, "<2>", also one of XWayland's, which its list holds too
        # but without the application id.
        return [w for w in self.session.wayland_windows() if w["title"] == MAIN_TITLE or (
            w["title"].startswith(MAIN_TITLE + " <") and w["app_id"] == APP_ID[COMPOSITOR])]

    def stderr_lines(self):
        with open(self.stderr_path, encoding="utf-8", errors="replace") as err:
            return without_qt_notes(err.read())

    def spot(self, x, y):
        """A client point on the screen, in the compositor's logical pixels."""
        scale = self.session.scale
        return self.client[0] // scale + x, self.client[1] // scale + y

    def stop(self):
        xsession.stop_group(self.process, compositors.STOP_TIMEOUT)


@pytest.fixture(scope="module")
def native(session, screen_readers, tmp_path_factory):
    """Tintora with the Wayland platform named, as a user names it."""
    reader, _ = screen_readers
    env = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"} if reader is not None else {}
    running = Running(session, str(tmp_path_factory.mktemp("native")), "wayland", env)
    yield running
    running.stop()


def started_as_the_desktop_starts_it(session, directory):
    return Running(session, directory, keys=CHOSEN_KEYS, shown=CHOSEN_SHOWN)


def _x11_titled(session):
    """Whether an X11 window of XWayland's has the main window's title."""
    connection = xsession.open_display(session.display, session.xauthority)
    try:
        name = connection.intern_atom("_NET_WM_NAME")
        level = [connection.screen().root]
        for _ in range(3):
            following = []
            for window in level:
                for child in window.query_tree().children:
                    title = child.get_full_property(name, 0)
                    if title is not None and title.value == MAIN_TITLE.encode():
                        return True
                    following.append(child)
            level = following
        return False
    finally:
        connection.close()


# --- Pictures of it ----------------------------------------------------------------------------


# The two selectors stand on the client area's top edge.
ON_THE_EDGE = (design.FORMAT_SELECTOR.place.grown(1), design.STEP_SELECTOR.place.grown(1))


def edge_pixels(image, box):
    """Every pixel of the box's edge, as (client x, y) and its colour,
    but where a selector stands."""
    x, y, width, height = box
    edge = {(i, j) for i in range(width) for j in (0, height - 1)}
    edge |= {(i, j) for i in (0, width - 1) for j in range(height)}
    for i, j in sorted(edge):
        if not any(r.x <= i <= r.right and r.y <= j <= r.bottom for r in ON_THE_EDGE):
            yield (i, j), image.pixel(x + i, y + j)


def value_box_crop(image, client, scale):
    """The value box's pixels, inside its border, in device pixels."""
    inner = VALUE_BOX.grown(-2)
    left, top = client[0] + inner.x * scale, client[1] + inner.y * scale
    return [[image.pixel(left + i, top + j) for i in range(inner.width * scale)]
            for j in range(inner.height * scale)]


def sharpness(rows):
    """How a text is drawn: the share of its ink pixels (any not white)
    that are in between white and black, and the share of 2 x 2 blocks
    that are not one colour (none where every pixel is doubled)."""
    def grey(pixel):
        return any(NEAR < c < 255 - NEAR for c in pixel)

    ink = [pixel for row in rows for pixel in row if min(pixel) < 255 - NEAR]
    between = sum(1 for pixel in ink if grey(pixel))
    blocks = [(rows[j][i], rows[j][i + 1], rows[j + 1][i], rows[j + 1][i + 1])
              for j in range(0, len(rows) - 1, 2) for i in range(0, len(rows[0]) - 1, 2)]
    mixed = sum(1 for block in blocks if len(set(block)) > 1)
    return round(between / max(1, len(ink)), 3), round(mixed / max(1, len(blocks)), 3)


# --- The window ---------------------------------------------------------------------------------


def test_the_client_area_is_the_designs_and_its_whole_edge_the_colour(session, native):
    image = session.screenshot()
    box = image.find(SHOWN)
    assert box[2:] == CLIENT, (
        f"the screen shows the client area as {box[2]} x {box[3]}, the design's {CLIENT}")
    edge = list(edge_pixels(image, box))
    wrong = [(at, pixel) for at, pixel in edge if pixel != SHOWN]
    assert len(edge) >= CLIENT[0] + 2 * (CLIENT[1] - 25), "the edge, but for the selectors' place"
    assert not wrong, f"every edge pixel of the client area is {SHOWN}: {wrong[:8]}"


def test_the_compositor_knows_it_by_its_desktop_entry(session, native):
    windows = eventually(native.windows, until=lambda found: len(found) == 1)
    assert len(windows) == 1, f"one Wayland window titled {MAIN_TITLE!r}: {windows}"
    window = windows[0]
    assert window["app_id"] == APP_ID[COMPOSITOR], (
        f"the compositor takes it by its desktop entry's id: {window}")
    if COMPOSITOR == "kwin":
        assert window["icon"], f"KWin shows the icon of the entry: {window}"
        assert (window["maximizable"], window["minimizable"]) == (False, True), (
            f"a window of fixed size offers minimise and close, no maximise: {window}")


# --- Top Position -------------------------------------------------------------------------------


def test_top_position_says_why_and_its_caption_stays(session, native, screen_reader):
    from screenreader import find_control, is_showing, menu_entries  # noqa: PLC0415

    pid = native.process.pid
    menu = screen_reader.popup_menu_shown_by(
        lambda: session.click_at(*native.spot(*BARE_SPOT), "right"))
    assert menu is not None, "a right click opens the context menu"
    top = menu_entries(menu)[design.MENU_TOP]
    assert top == (design.HIDDEN_BUTTONS[design.TOP].caption, False), (
        f"the menu's Top Position is disabled: {top}")
    assert f"{top[0]}: {NO_STAY_ON_TOP_REASON}" in menu.description, (
        f"and says why to a screen reader: {menu.description!r}")
    session.key("Escape")

    place = design.HIDDEN_BUTTONS[design.TOP].place

    def shown_button():
        session.pointer_to(*native.spot(*BARE_SPOT))
        session.pointer_to(*native.spot(*place.centre))
        app = screen_reader.application(pid, timeout=1)
        button = find_control(app, role="push button", description=NO_STAY_ON_TOP_REASON)
        return button if button is not None and is_showing(button) else None

    button = eventually(shown_button, until=lambda found: found is not None)
    assert button is not None, (
        "the hidden button shows under the pointer and says why to a screen reader")
    assert button.name == design.HIDDEN_BUTTONS[design.TOP].caption
    session.click()
    button = eventually(shown_button, until=lambda found: found is not None)
    assert button is not None and button.name == design.HIDDEN_BUTTONS[design.TOP].caption, (
        f"after its click the caption stays: {button.name if button else None!r}")
    said = [line for line in native.stderr_lines() if ON_WAYLAND_SAID in line]
    assert len(said) == 1, f"said once on standard error: {native.stderr_lines()}"


# --- The platform chosen, and a scaled screen ------------------------------------------------


def test_at_scale_2_the_window_is_native_sharp_and_the_desktops_size(
        session, scaled_session, tmp_path, record_property, capsys):
    figures = {}
    for name, on in (("scale 1", session), ("scale 2", scaled_session)):
        folder = tmp_path / name.replace(" ", "")
        folder.mkdir()
        running = started_as_the_desktop_starts_it(on, str(folder))
        try:
            image = on.screenshot()
            figures[name] = {"client": running.client[2:], "native": running.native,
                             "sharpness": sharpness(value_box_crop(image, running.client,
                                                                   on.scale))}
        finally:
            running.stop()
    record_property("figures", figures)
    with capsys.disabled():
        print(f"\n{COMPOSITOR}: {figures}")
    one, two = figures["scale 1"], figures["scale 2"]
    # Through XWayland the window manager's frame decides what of the
    # 320 x 280 goes to the client area (KWin's Breeze: 320 x 255).
    assert not one["native"], f"at scale 1 it runs through XWayland: {one}"
    assert two["native"], f"at scale 2 it runs natively: {two}"
    assert two["client"] == (2 * CLIENT[0], 2 * CLIENT[1]), (
        f"its client area is the design's at scale 2 in device pixels: {two}")
    (between_one, _), (between_two, mixed_two) = one["sharpness"], two["sharpness"]
    assert mixed_two > 0.2, f"its text is drawn at the screen's resolution, not doubled: {two}"
    assert between_two <= between_one * 1.1, (
        f"and no less sharp than at scale 1 (in-between greys of its ink): {figures}")


# --- A clipboard held by a hung program ---------------------------------------------------------

HUNG_SAID = "Tintora: the program holding the clipboard did not hand it over within a second."
HUNG_SELECTION_SAID = ("Tintora: the program holding the selection did not hand it over within "
                       "a second.")
# Where the window stops while the paste waits, it stops for a second or
# more from Ctrl+V: a key's effect comes only after that.
KEY_BOUND = 1.0
HOLDER = pathlib.Path(__file__).resolve().parent / "clipboardholder.py"
# A colour of its own, told apart from the module's other windows, with the
# focus on the blue slide.
PASTE_KEYS = ("Up", "Up", "Tab", "Up", "Tab", "Up", "Up", "Up")
PASTE_SHOWN = (102, 51, 153)
AFTER_DOWN = (102, 51, 102)
HELD_TEXT = "#336699"
# GNOME's Shell has no data-control protocol, which lets the program read
# the clipboard without Qt; there Qt's read stops the window up to a
# second a format, and then keeps the text it did not get for that offer.
QT_READS_HERE = COMPOSITOR == "gnome"
QT_READS_REASON = ("GNOME's Shell offers no data-control protocol: Qt's own read, which stops "
                   "the window a second a format and keeps what it did not get")


class ClipboardHolder:
    """The tests' GTK 3 holder of the clipboard (or of the primary
    selection), a native Wayland program of the session: it takes it when
    it has the keyboard, then hides, and the focus goes back to the window
    before it. Hung, it answers no request until told to."""

    def __init__(self, session, text, channels=None, hang=False, primary=False):
        env = dict(session.env, GDK_BACKEND="wayland")
        env.pop("DISPLAY")
        argv = [compositors.PYTHON, str(HOLDER), "clipboard holder", text,
                *map(str, channels or ()), *(["--hang"] if hang else []),
                *(["--primary"] if primary else [])]
        self.process = subprocess.Popen(argv, env=env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        start_new_session=True, text=True)
        self.lines = queue.Queue()
        self.told = []
        threading.Thread(target=self._read, daemon=True).start()
        try:
            self._wait_for("holding")
        except BaseException:
            self.stop()
            raise

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.strip())

    def _wait_for(self, wanted, timeout=compositors.WINDOW_TIMEOUT):
        def told():
            while not self.lines.empty():
                self.told.append(self.lines.get())
            if self.process.poll() is not None and self.lines.empty():
                raise xsession.SessionError(f"the clipboard holder exited: {self.told}")
            return wanted in self.told

        xsession.wait_for(told, timeout, f"the clipboard holder {wanted} (it told {self.told})")
        self.told.remove(wanted)

    def wait_asked(self):
        """Waits until it has had a request for the clipboard."""
        self._wait_for("asked", TIMEOUT)

    def answer(self):
        self.process.stdin.write("answer\n")
        self.process.stdin.flush()

    def stop(self):
        xsession.stop_group(self.process, compositors.STOP_TIMEOUT)


@pytest.fixture
def pasting(session, tmp_path):
    running = Running(session, str(tmp_path), "wayland", keys=PASTE_KEYS, shown=PASTE_SHOWN)
    yield running
    running.stop()


def keyboard_back(session, pasting):
    """Gives the window the keyboard again, once the holder has taken the
    clipboard: Down has moved the blue slide."""
    session.click_at(*pasting.spot(*BARE_SPOT))
    session.key("Down")
    assert shown(session, AFTER_DOWN) is not None, "the window has the keyboard again"


def shown(session, colour):
    return eventually(lambda: session.screenshot().find(colour), until=lambda box: box is not None)


@pytest.mark.xfail(QT_READS_HERE, reason=QT_READS_REASON, strict=True)
def test_a_hung_clipboard_holder_never_stops_the_window(session, pasting):
    holder = ClipboardHolder(session, HELD_TEXT, hang=True)
    try:
        keyboard_back(session, pasting)
        # Timed from Ctrl+V: a window that waits for the holder stops a
        # second or more from there.
        pressed = time.monotonic()
        session.key("ctrl+v")
        session.key("Up")
        box = shown(session, PASTE_SHOWN)
        took = time.monotonic() - pressed
        holder.wait_asked()
        assert box is not None, f"Up moves the blue slide a step of 51, back to {PASTE_SHOWN}"
        assert took < KEY_BOUND, (
            f"while the paste waits, Ctrl+V and Up show within a second: {took:.1f} s")
    finally:
        holder.stop()


# The clipboard and Ctrl+V, and the primary selection (what was selected
# last) and a middle click, which Wayland has through a protocol of its own.
@pytest.mark.parametrize("primary, paste, reason", [
    (False, lambda session, pasting: session.key("ctrl+v"), HUNG_SAID),
    (True, lambda session, pasting: session.click_at(*pasting.spot(*BARE_SPOT), "middle"),
     HUNG_SELECTION_SAID),
], ids=["clipboard", "selection"])
def test_a_paste_given_up_says_why_and_changes_nothing(session, pasting, primary, paste, reason):
    holder = ClipboardHolder(session, HELD_TEXT, hang=True, primary=primary)
    try:
        keyboard_back(session, pasting)
        paste(session, pasting)
        holder.wait_asked()
        said = eventually(lambda: [line for line in pasting.stderr_lines() if reason in line])
        assert said == [reason], f"the paste given up says why: {pasting.stderr_lines()}"
        assert session.screenshot().find(AFTER_DOWN) is not None, "and changes nothing"
    finally:
        holder.stop()


# The holder's text alone, and its colour beside a text that is no code:
# the colour is read after the text, from the same offer.
@pytest.mark.parametrize("channels, text, pasted", [
    (None, "#CC9933", (204, 153, 51)),
    ((0x3333, 0x9999, 0xcccc), "a swatch", (51, 153, 204)),
], ids=["text", "colour beside a text"])
@pytest.mark.xfail(QT_READS_HERE, reason=QT_READS_REASON, strict=True)
def test_a_holder_that_answers_again_is_read_at_once(session, pasting, channels, text, pasted):
    holder = ClipboardHolder(session, text, channels, hang=True)
    try:
        keyboard_back(session, pasting)
        session.key("ctrl+v")
        holder.wait_asked()
        eventually(lambda: [line for line in pasting.stderr_lines() if HUNG_SAID in line],
                   until=bool)
        holder.answer()
        session.key("ctrl+v")
        assert shown(session, pasted) is not None, f"the next paste shows {pasted}"
    finally:
        holder.stop()
