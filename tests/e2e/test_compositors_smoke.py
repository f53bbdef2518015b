# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""Each real desktop's compositor runs headless here as the end-to-end
tests need it: an X11 program maps through its XWayland, a person's
pointer reaches it and a Wayland window, and the portal's colour pick,
answered by a click, gives the exact colour under the pointer."""

import pytest

import compositors

# Neither red is 9..13 or 32: sway's portal backend reads grim's PPM with a
# pattern that skips white space, and so fails on a first byte of those.
WAYLAND_RGB = (30, 160, 70)
X11_RGB = (200, 40, 90)
X11_POSITION = (600, 400)

# What each XWayland's window manager says it supports, of what Tintora
# uses: keeping above, and the frame's extents (asked for and told).
NET_SUPPORTED = {
    "gnome": {"_NET_WM_STATE_ABOVE", "_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS"},
    "kwin": {"_NET_WM_STATE_ABOVE", "_NET_FRAME_EXTENTS"},
    "sway": set(),
}
# A cancelled pick: xdg-desktop-portal-wlr tells a cancel from slurp as an
# error.
CANCEL_RESPONSE = {"gnome": 1, "kwin": 1, "sway": 2}


@pytest.fixture(scope="module", params=compositors.NAMES)
def session(request, tmp_path_factory):
    name = request.param
    reason = compositors.unavailable_reason(name)
    if reason:
        pytest.skip(f"{name}: {reason}")
    with compositors.start(name, tmp_path_factory.mktemp(name)) as started:
        yield started


@pytest.fixture(scope="module")
def windows(session):
    wayland = session.start_solid_wayland_window(WAYLAND_RGB)
    x11 = session.start_solid_x11_window(X11_RGB, position=X11_POSITION)
    yield wayland, x11
    x11.close()
    wayland.stop()


@pytest.fixture
def portal(session):
    reason = compositors.portal_unavailable_reason(session.name)
    if reason:
        pytest.skip(f"{session.name}'s portal: {reason}")
    return session


def test_x11_window_maps_where_x11_says(session, windows):
    _, x11 = windows
    x, y, width, height = x11.geometry()
    assert (width, height) == (200, 150)
    assert session.screenshot().find(X11_RGB) == (x, y, width, height)


def test_wayland_window_shows_its_colour(session, windows):
    wayland, _ = windows
    assert session.pixel(*wayland.centre()) == WAYLAND_RGB


def test_injected_pointer_reaches_the_x11_window(session, windows):
    _, x11 = windows
    x, y = x11.centre()
    session.pointer_to(x, y)
    x11.wait_pointer_at(x, y)
    session.click()
    x11.wait_button(1)


def test_injected_keys_reach_the_x11_window(session, windows):
    from Xlib import X

    _, x11 = windows
    session.click_at(*x11.centre())
    session.key("Escape")
    escape = x11.display.keysym_to_keycode(0xFF1B)
    x11.wait_for_event(lambda e: e.type == X.KeyPress and e.detail == escape, "Escape")


def test_injected_pointer_reaches_the_wayland_window(session, windows):
    wayland, _ = windows
    x, y = wayland.centre()
    session.pointer_to(x - 7, y + 5)
    wayland.wait_pointer_at(x - 7, y + 5)


def test_portal_offers_pick_color(portal, record_property):
    methods = portal.portal_methods()
    version = portal.screenshot_portal_version()
    record_property("screenshot_portal", f"version {version}, methods {methods}")
    print(f"{portal.name}: org.freedesktop.portal.Screenshot version {version}: {methods}")
    assert version >= 2
    assert "PickColor" in methods


def test_pick_over_the_wayland_window(portal, windows):
    wayland, x11 = windows
    result = portal.pick_color_at(*wayland.centre(), x11.parent_window)
    assert (result.response, result.rgb) == (0, WAYLAND_RGB)


def test_pick_over_the_x11_window(portal, windows):
    _, x11 = windows
    result = portal.pick_color_at(*x11.centre(), x11.parent_window)
    assert (result.response, result.rgb) == (0, X11_RGB)


def test_escape_cancels_the_pick(portal, windows):
    _, x11 = windows
    result = portal.pick_color(lambda: portal.key("Escape"), x11.parent_window)
    assert (result.response, result.rgb) == (CANCEL_RESPONSE[portal.name], None)


def test_net_supported(session, record_property):
    wanted = {"_NET_WM_STATE_ABOVE", "_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS"}
    found = session.net_supported() & wanted
    record_property("net_supported", sorted(found))
    print(f"{session.name}: XWayland's _NET_SUPPORTED has {sorted(found)}")
    assert found == NET_SUPPORTED[session.name]


def test_root_window_pixels_cannot_be_read(session):
    # Rootless XWayland has no root window contents to give.
    assert session.root_get_image() == "BadMatch"
