# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
"""On a GNOME desktop with Qt's GTK theme plugin installed, Tintora starts
without it, and so without GTK; a platform theme or a style the user names,
in the environment or on the command line, is kept, and then Qt loads the
plugin as it would for any program. The window comes up either way."""

import glob

import pytest

GTK_THEME_PLUGIN = "/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so"
GNOME = {"XDG_CURRENT_DESKTOP": "GNOME", "QT_QPA_PLATFORMTHEME": None, "QT_STYLE_OVERRIDE": None}


@pytest.fixture(scope="module", autouse=True)
def gtk_theme_plugin():
    if not glob.glob(GTK_THEME_PLUGIN):
        pytest.skip("Qt's GTK theme plugin not installed: qt6-gtk-platformtheme")


@pytest.mark.parametrize("env, args, gtk", [
    pytest.param({}, (), False, id="gnome-nothing-chosen"),
    pytest.param({"XDG_CURRENT_DESKTOP": "ubuntu:GNOME"}, (), False,
                 id="gnome-listed-after-another-desktop"),
    pytest.param({"QT_QPA_PLATFORMTHEME": "gtk3"}, (), True, id="QT_QPA_PLATFORMTHEME=gtk3"),
    pytest.param({"QT_STYLE_OVERRIDE": "Fusion"}, (), True, id="QT_STYLE_OVERRIDE=Fusion"),
    pytest.param({}, ("-platformtheme", "gtk3"), True, id="-platformtheme-gtk3"),
    pytest.param({}, ("-style=Fusion",), True, id="-style=Fusion"),
])
def test_gtk_only_where_chosen(start_tintora, env, args, gtk):
    tintora = start_tintora(*args, env={**GNOME, **env}, readable=False, wait=False)
    assert tintora.wait_for_main_window() is not None, "the main window mapped"
    loaded = "libgtk-3.so" in tintora.maps()
    assert loaded == gtk, f"GTK {'loaded' if gtk else 'not loaded'}: it is {'' if loaded else 'not '}loaded"
