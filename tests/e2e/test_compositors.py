# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""Pick Color from Screen under a real desktop's compositor, headless, with
Tintora started as the desktop starts it and so on XWayland
(TINTORA_E2E_COMPOSITOR: gnome, kwin or sway). Ctrl+Shift+P asks the
desktop portal's PickColor, a click over a Wayland window and over an X11
window gives their exact colours, and a pick cancelled in the portal's
picker changes nothing. Once a pick has ended, wherever the pointer ended
it, Tintora takes the pointer and the keys again. Where XWayland's window
manager keeps no window above the others, "Top Position" is disabled as a
screen reader reads it, with the reason, and Tintora says so once. A
portal killed mid-pick ends the pick with a sentence, hands the window back
active, and the next Ctrl+Shift+P asks the portal (started again) anew."""

import os
import subprocess

import pytest

import compositors
import xsession
import design
from design import BARE_SPOT, MAIN_TITLE, PICK_KEYS
from gestures import SENTINEL
from tintora import binary, without_qt_notes
from waiting import TIMEOUT, eventually, eventually_not, settled
from xdisplay import XDisplay

COMPOSITOR = os.environ.get("TINTORA_E2E_COMPOSITOR", "")


def _why_not_here():
    if COMPOSITOR not in compositors.NAMES:
        return f"TINTORA_E2E_COMPOSITOR names no compositor: one of {', '.join(compositors.NAMES)}"
    reason = compositors.unavailable_reason(COMPOSITOR)
    return f"{COMPOSITOR}: {reason}" if reason else None


# Each test skipped rather than the module: pytest tells a module skipped
# whole as no tests at all, and conftest tells ctest "skipped" only of tests.
pytestmark = pytest.mark.skipif(_why_not_here() is not None, reason=str(_why_not_here()))

# No red is 9..13 or 32: sway's portal backend reads grim's picture with a
# pattern that skips white space, and so fails on a first byte of those.
WAYLAND_RGB, WAYLAND_CODE = (30, 160, 70), "#1EA046"
X11_RGB, X11_CODE = (200, 40, 90), "#C8285A"
OWN_RGB, OWN_CODE = (18, 52, 86), "#123456"
PASTED_RGB, PASTED_CODE = (75, 45, 120), "#4B2D78"
TARGETS = {"wayland": (WAYLAND_RGB, WAYLAND_CODE), "x11": (X11_RGB, X11_CODE)}

# The X11 window low on the left; Tintora's frame low on the right, clear of
# it and of the Wayland window, which KWin and sway centre and GNOME puts
# high on the left.
X11_POSITION = (40, 560)
TINTORA_POSITION = (680, 420)
# sway frames a floating window with a border and a title that it does not
# tell XWayland's clients of: the frame they see stands this far off.
FRAME_SLACK = 40
MOVES = 3

# What each XWayland's window manager lists in _NET_SUPPORTED of what
# Tintora asks for: keeping a window above, and the frame's extents.
NET_SUPPORTED = {
    "gnome": {"_NET_WM_STATE_ABOVE", "_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS"},
    "kwin": {"_NET_WM_STATE_ABOVE", "_NET_FRAME_EXTENTS"},
    "sway": set(),
}
ASKED_FOR = {"_NET_WM_STATE_ABOVE", "_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS"}
KEEPS_ABOVE = "_NET_WM_STATE_ABOVE" in NET_SUPPORTED.get(COMPOSITOR, ())
# Escape in the picker: xdg-desktop-portal-wlr tells slurp's cancel as an
# error.
CANCEL_RESPONSE = {"gnome": 1, "kwin": 1, "sway": 2}.get(COMPOSITOR)
NO_STAY_ON_TOP_REASON = "Not available here: the window manager does not keep a window above " \
                        "the others."
NO_STAY_ON_TOP_SAID = "stay-on-top is not available"


# --- The desktop -------------------------------------------------------------------------


@pytest.fixture(scope="module")
def session(tmp_path_factory):
    with compositors.start(COMPOSITOR, tmp_path_factory.mktemp(COMPOSITOR)) as started:
        yield started


@pytest.fixture(scope="module")
def xwayland(session):
    """The test's own connection to XWayland."""
    display = XDisplay(session.display, session.xauthority)
    yield display
    display.close()


@pytest.fixture(scope="module")
def screen_readers(session):
    return session.screen_reader()


@pytest.fixture
def screen_reader(screen_readers):
    reader, missing = screen_readers
    if reader is None:
        pytest.skip(missing)
    return reader


@pytest.fixture(scope="module")
def portal(session):
    """What passes between the portal and Tintora."""
    reason = compositors.portal_unavailable_reason(COMPOSITOR)
    if reason:
        pytest.skip(f"{COMPOSITOR}'s portal: {reason}")
    watch = session.watch_portal()
    yield watch
    watch.close()


@pytest.fixture(scope="module")
def windows(session):
    """A Wayland window and an X11 window, each of one colour."""
    wayland = session.start_solid_wayland_window(WAYLAND_RGB)
    x11 = session.start_solid_x11_window(X11_RGB, position=X11_POSITION)
    yield {"wayland": wayland, "x11": x11}
    x11.close()
    wayland.stop()


def target_spot(windows, target):
    return windows[target].centre()


# --- Tintora on the desktop ---------------------------------------------------------------


class Tintora:
    """Tintora started as the desktop starts a program: both WAYLAND_DISPLAY
    and DISPLAY set and no platform named, so that Qt takes xcb, on
    XWayland. Its main window is moved clear of the solid windows."""

    def __init__(self, session, xwayland, directory, env):
        self.session, self.xwayland = session, xwayland
        self.stderr_path = os.path.join(directory, "tintora.err")
        with open(os.path.join(directory, "tintora.out"), "wb") as out, \
                open(self.stderr_path, "wb") as err:
            self.process = subprocess.Popen([binary()], env={**session.env, **env},
                                            stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                            start_new_session=True)
        self.window = eventually(self._main_window, timeout=compositors.WINDOW_TIMEOUT)
        if self.window is None:
            raise AssertionError("the main window did not appear; the program wrote:\n"
                                 + "\n".join(self.stderr_lines()))

    def _main_window(self):
        """Its main window, mapped: a child of the root, or within a frame."""
        level = [self.xwayland.root.id]
        for _ in range(3):
            following = []
            for window_id in level:
                parent = self.xwayland.display.create_resource_object("window", window_id)
                for child in parent.query_tree().children:
                    window = self.xwayland.window(child.id)
                    if (window.title() == MAIN_TITLE and window.pid() == self.process.pid
                            and window.viewable()):
                        return window
                    following.append(child.id)
            level = following
        return None

    def move_clear_of(self, boxes):
        """Moves the main window to TINTORA_POSITION, and waits until the
        screen shows it there at rest, on none of the boxes."""
        def near(frame):
            return all(abs(frame[i] - TINTORA_POSITION[i]) <= FRAME_SLACK for i in (0, 1))

        # Tintora itself places its window again once it knows the frame:
        # moved only once at rest, and moved again if it was placed anew.
        settled(self.window.frame_geometry, timeout=TIMEOUT, interval=0.2)
        for _ in range(MOVES):
            self.session.move_x11_window(self.window.id, *TINTORA_POSITION)
            placed = eventually(self.window.frame_geometry, until=near)
            if near(placed):
                break
        assert near(placed), f"the main window moved to {TINTORA_POSITION}: its frame is at {placed}"
        client = (*self.window.client_origin(), *self.window.client_size())
        for box in boxes:
            assert not _overlap(client, box), f"the main window at {client} is clear of {box}"
        shown = eventually(self.shown_colour, design.BLACK, timeout=compositors.WINDOW_TIMEOUT)
        assert shown == design.BLACK, f"the screen shows the main window, black: got {shown}"

    def bare_spot(self):
        """Where the screen shows the main window's bare background."""
        x, y = self.window.client_origin()
        return x + BARE_SPOT[0], y + BARE_SPOT[1]

    def shown_colour(self):
        return self.session.pixel(*self.bare_spot())

    def wait_shown(self, colour):
        return eventually(self.shown_colour, tuple(colour), timeout=compositors.PICK_TIMEOUT)

    def has_focus(self):
        return self.xwayland.focus_window() == self.window.id

    def stderr_lines(self):
        with open(self.stderr_path, encoding="utf-8", errors="replace") as err:
            return without_qt_notes(err.read())

    def stop(self):
        xsession.stop_group(self.process, compositors.STOP_TIMEOUT)


def _overlap(a, b):
    return (a[0] < b[0] + b[2] and b[0] < a[0] + a[2]
            and a[1] < b[1] + b[3] and b[1] < a[1] + a[3])


@pytest.fixture
def tintora(session, xwayland, screen_readers, windows, tmp_path):
    reader, _ = screen_readers
    env = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"} if reader is not None else {}
    running = Tintora(session, xwayland, str(tmp_path), env)
    try:
        running.move_clear_of([windows["wayland"].geometry, windows["x11"].geometry()])
        yield running
    finally:
        running.stop()


# --- A person's gestures on it ----------------------------------------------------------


def click_bare(session, tintora):
    """Clicks the main window's bare background, which gives it the
    keyboard."""
    session.click_at(*tintora.bare_spot())
    assert eventually(tintora.has_focus, timeout=compositors.WINDOW_TIMEOUT), (
        "a click on the main window gives it the keyboard")


def copied_code(session, xwayland):
    """What Ctrl+C puts on the clipboard, exactly: the clipboard holds a
    sentinel until Tintora copies."""
    xwayland.clipboard.set_text(SENTINEL)
    session.key("ctrl+c")
    return eventually_not(xwayland.clipboard.text, SENTINEL)


def paste(session, xwayland, tintora, code, rgb):
    """Pastes a code with Ctrl+V, and returns the colour the screen then
    shows."""
    xwayland.clipboard.set_text(code)
    session.key("ctrl+v")
    return tintora.wait_shown(rgb)


def own_colour(session, xwayland, tintora):
    """The main window has the keyboard and a colour of its own."""
    click_bare(session, tintora)
    assert paste(session, xwayland, tintora, OWN_CODE, OWN_RGB) == OWN_RGB, (
        f"Ctrl+V pastes {OWN_CODE} before the pick")


def pick(session, portal, tintora, at=None, key=None, begin=None):
    """Begins a pick with Ctrl+Shift+P (or begin()) and answers it as a
    person does, with a click at `at` or a key. Returns Tintora's call of
    the portal's PickColor and the portal's answer; (None, None) where
    Tintora asked no portal, and then the answer is given once."""
    seen = len(portal.pick_calls())
    calls = []

    def begun():
        (begin or (lambda: session.key(PICK_KEYS)))()
        new = eventually(lambda: portal.pick_calls()[seen:])
        calls.extend(call for call in new if portal.caller_pid(call) == tintora.process.pid)
        return bool(calls)

    def answered(timeout):
        return eventually(lambda: portal.response(calls[0].request), timeout=timeout)

    result = session.answer_pick(begun, answered, at=at, key=key)
    return (calls[0] if calls else None), result


def assert_through_the_portal(call, tintora):
    assert call is not None, f"{PICK_KEYS} asks the desktop portal's PickColor"
    assert call.parent_window == f"x11:{tintora.window.id:x}", (
        f"for its main window as the parent: got {call.parent_window!r}")


def grabs_held(xwayland):
    """Which of the pointer and the keyboard some X program holds grabbed:
    the test's own grab of each is then refused."""
    from Xlib import X  # noqa: PLC0415

    root, now, held = xwayland.root, X.CurrentTime, []
    if root.grab_pointer(False, 0, X.GrabModeAsync, X.GrabModeAsync, X.NONE, X.NONE,
                         now) == X.GrabSuccess:
        xwayland.display.ungrab_pointer(now)
    else:
        held.append("pointer")
    if root.grab_keyboard(False, X.GrabModeAsync, X.GrabModeAsync, now) == X.GrabSuccess:
        xwayland.display.ungrab_keyboard(now)
    else:
        held.append("keyboard")
    xwayland.display.sync()
    return held


def context_menu_opened_at(session, xwayland, spot):
    """Right-clicks at a spot and returns the pop-up menu that then shows
    there, with a corner at the pointer (flipped where it would not fit
    below), or None."""
    x, y = spot

    def at_the_pointer(menu):
        left, top = menu.client_origin()
        width, height = menu.client_size()
        return left - 1 <= x <= left + width and top - 1 <= y <= top + height

    session.click_at(x, y, "right")
    found = eventually(lambda: [menu for menu in xwayland.popups(design.WM_CLASS_NAME)
                                if at_the_pointer(menu)], timeout=compositors.WINDOW_TIMEOUT)
    return found[-1] if found else None


# --- The desktop as Tintora meets it ----------------------------------------------------------


def test_the_desktop_tintora_meets(session, capsys, record_property):
    # Said for the log, whatever follows: Tintora's ways depend on these.
    supported = session.net_supported() & ASKED_FOR
    facts = {"timings": session.timings, "net_supported": sorted(supported),
             "root_get_image": session.root_get_image()}
    if session.portal:
        facts["screenshot_portal"] = (session.screenshot_portal_version(),
                                      session.portal_methods())
    for name, value in facts.items():
        record_property(name, value)
    with capsys.disabled():
        print(f"\n{COMPOSITOR}: {facts}")
    assert supported == NET_SUPPORTED[COMPOSITOR], "XWayland's window manager supports"
    assert facts["root_get_image"] == "BadMatch", (
        "rootless XWayland gives no program the screen's pixels from the root")
    if session.portal:
        version, methods = facts["screenshot_portal"]
        assert version >= 2 and "PickColor" in methods, "the portal offers PickColor"


# --- Picking -------------------------------------------------------------------------------


@pytest.mark.parametrize("target", sorted(TARGETS))
def test_a_click_takes_the_windows_exact_colour(session, xwayland, portal, windows, tintora,
                                                target):
    colour, code = TARGETS[target]
    own_colour(session, xwayland, tintora)
    call, result = pick(session, portal, tintora, at=target_spot(windows, target))
    assert_through_the_portal(call, tintora)
    assert (result.response, result.rgb) == (0, colour), (
        f"the portal picked over the {target} window: {result}")
    shown = tintora.wait_shown(colour)
    assert shown == colour, f"the main window shows the {target} window's colour: got {shown}"
    # The desktop's picker hands the keyboard back after the colour is in.
    assert eventually(tintora.has_focus, timeout=compositors.WINDOW_TIMEOUT), (
        "the main window has the keyboard again after the pick")
    assert copied_code(session, xwayland) == code, "Ctrl+C copies exactly its code"


def test_a_cancelled_pick_changes_nothing(session, xwayland, portal, windows, tintora):
    own_colour(session, xwayland, tintora)
    call, result = pick(session, portal, tintora, at=None, key="Escape")
    assert_through_the_portal(call, tintora)
    assert (result.response, result.rgb) == (CANCEL_RESPONSE, None), (
        f"Escape cancels the portal's pick: {result}")
    # Only one pick runs at a time: once the next one has asked the portal,
    # Tintora has taken the cancel in; nothing shows live meanwhile.
    click_bare(session, tintora)
    call, result = pick(session, portal, tintora, at=None, key="Escape")
    assert_through_the_portal(call, tintora)
    shown = tintora.shown_colour()
    assert shown == OWN_RGB, f"the main window keeps its colour: got {shown}"
    click_bare(session, tintora)
    assert copied_code(session, xwayland) == OWN_CODE, "and its code"


def test_after_escape_the_main_window_is_the_active_one(session, xwayland, portal, tintora):
    own_colour(session, xwayland, tintora)
    pick(session, portal, tintora, key="Escape")
    active = eventually(xwayland.active_window, tintora.window,
                        timeout=compositors.WINDOW_TIMEOUT)
    assert active == tintora.window, (
        f"_NET_ACTIVE_WINDOW names the main window again: got {active}")
    assert paste(session, xwayland, tintora, PASTED_CODE, PASTED_RGB) == PASTED_RGB, (
        "and Ctrl+V reaches it")


# --- Never stuck -------------------------------------------------------------------------


def begin_by_keys(session, screen_reader, tintora):
    return lambda: session.key(PICK_KEYS)


def begin_by_menu_click(session, screen_reader, tintora):
    """The context menu's entry clicked: the menu closes under the pointer
    as the pick begins."""
    def begin():
        menu = screen_reader.popup_menu_shown_by(
            lambda: session.click_at(*tintora.bare_spot(), "right"))
        assert menu is not None, "a right click opens the context menu"
        name = design.CONTEXT_MENU[design.MENU_PICK][0]
        entry = menu_item(menu, name)
        assert entry is not None, f"the context menu has {name!r}"
        x, y, width, height = entry.queryComponent().getExtents(0)  # on the screen
        session.click_at(x + width // 2, y + height // 2)

    return begin


def menu_item(menu, name):
    from screenreader import children  # noqa: PLC0415 - only where pyatspi is

    return next((item for item in children(menu) if item.name == name), None)


@pytest.mark.parametrize("begin", [begin_by_keys, begin_by_menu_click], ids=["keys", "menu"])
def test_after_a_pick_over_a_wayland_window_tintora_takes_input(
        session, xwayland, portal, windows, tintora, request, begin):
    reader = request.getfixturevalue("screen_reader") if begin is begin_by_menu_click else None
    own_colour(session, xwayland, tintora)
    pick(session, portal, tintora, at=target_spot(windows, "wayland"),
         begin=begin(session, reader, tintora))
    assert grabs_held(xwayland) == [], "no X program keeps the pointer or the keys"
    menu = context_menu_opened_at(session, xwayland, tintora.bare_spot())
    assert menu is not None, "a right click on the main window opens its context menu there"
    session.key("Escape")
    assert menu.wait_unmapped(), "Escape closes it"
    assert eventually(tintora.has_focus, timeout=compositors.WINDOW_TIMEOUT), (
        f"and the keyboard is the main window's ({tintora.window.id:#x}): it is with "
        f"{xwayland.focus_window():#x}")
    assert paste(session, xwayland, tintora, PASTED_CODE, PASTED_RGB) == PASTED_RGB, (
        "Ctrl+V pastes")


# --- A portal that goes away mid-pick -----------------------------------------------------

PORTAL_GONE_SAID = "Tintora: the desktop portal went away during the pick."


def test_a_portal_killed_mid_pick_ends_the_pick_and_the_next_asks_again(
        session, xwayland, portal, tintora):
    own_colour(session, xwayland, tintora)
    seen = len(portal.pick_calls())
    reference = session.picker_reference()
    session.key(PICK_KEYS)
    calls = eventually(lambda: [call for call in portal.pick_calls()[seen:]
                                if portal.caller_pid(call) == tintora.process.pid],
                       timeout=compositors.PICK_TIMEOUT)
    assert_through_the_portal(calls[0] if calls else None, tintora)
    session.wait_picker_shown(reference)
    session.kill_portal()
    said = eventually(lambda: [line for line in tintora.stderr_lines() if PORTAL_GONE_SAID in line],
                      timeout=TIMEOUT)
    assert said == [PORTAL_GONE_SAID], (
        f"the pick ends with its sentence once the portal is gone: {tintora.stderr_lines()}")
    # The desktop's own picker may outlive the portal that asked for it.
    session.key("Escape")
    active = eventually(xwayland.active_window, tintora.window,
                        timeout=compositors.WINDOW_TIMEOUT)
    assert active == tintora.window, (
        f"_NET_ACTIVE_WINDOW names the main window again: got {active}")
    assert tintora.shown_colour() == OWN_RGB, "the main window keeps its colour"
    session.restart_portal()
    click_bare(session, tintora)
    call, result = pick(session, portal, tintora, at=None, key="Escape")
    assert_through_the_portal(call, tintora)
    assert (result.response, result.rgb) == (CANCEL_RESPONSE, None), (
        f"the next Ctrl+Shift+P asks the portal again, which answers: {result}")


# --- Stay-on-top where the window manager keeps no window above ------------------------------


def test_top_position_is_offered_where_the_window_manager_keeps_windows_above(
        session, xwayland, screen_reader, tintora):
    menu = screen_reader.popup_menu_shown_by(
        lambda: session.click_at(*tintora.bare_spot(), "right"))
    assert menu is not None, "a screen reader is told of the context menu showing"
    from screenreader import menu_entries  # noqa: PLC0415 - only where pyatspi is

    entries = menu_entries(menu)
    pick_entry = entries[design.MENU_PICK]
    assert pick_entry == (design.CONTEXT_MENU[design.MENU_PICK][0], session.portal), (
        f"the pick's entry is enabled where the desktop portal picks: {pick_entry}")
    top = entries[design.MENU_TOP]
    assert top == (design.HIDDEN_BUTTONS[design.TOP].caption, KEEPS_ABOVE), (
        f"the stay-on-top entry is enabled exactly where _NET_WM_STATE_ABOVE is supported: {top}")
    reason = f"{top[0]}: {NO_STAY_ON_TOP_REASON}"
    assert (reason in menu.description) == (not KEEPS_ABOVE), (
        f"the menu's description gives the reason where it is disabled: {menu.description!r}")
    session.key("Escape")
    said = [line for line in tintora.stderr_lines() if NO_STAY_ON_TOP_SAID in line]
    assert len(said) == (0 if KEEPS_ABOVE else 1), (
        f"said once on standard error where it is not available: {tintora.stderr_lines()}")
