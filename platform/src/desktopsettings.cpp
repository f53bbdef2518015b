// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "desktopsettings.h"

#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

constexpr std::array<std::string_view, 6> kGtkDesktops = {"GNOME", "X-CINNAMON", "UNITY",
                                                          "MATE",  "XFCE",       "LXDE"};

std::string Upper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

// The desktop as Qt tells it: XDG_CURRENT_DESKTOP (a list such as
// "ubuntu:GNOME"), or else the variables older sessions set.
std::string CurrentDesktop(const Environment& environment) {
    if (const std::string_view desktop = environment("XDG_CURRENT_DESKTOP"); !desktop.empty())
        return Upper(desktop);
    if (!environment("KDE_FULL_SESSION").empty())
        return "KDE";
    if (!environment("GNOME_DESKTOP_SESSION_ID").empty())
        return "GNOME";
    // It may be the path of a session file (whose DesktopNames Qt reads
    // first); its name then tells.
    std::string_view session = environment("DESKTOP_SESSION");
    if (const std::size_t slash = session.rfind('/'); slash != std::string_view::npos)
        session.remove_prefix(slash + 1);
    if (session == "gnome")
        return "GNOME";
    if (session == "xfce")
        return "XFCE";
    return {};
}

bool OnGtkDesktop(const Environment& environment) {
    const std::string desktops = CurrentDesktop(environment);
    std::string_view rest = desktops;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view name = rest.substr(0, colon);
        if (std::find(kGtkDesktops.begin(), kGtkDesktops.end(), name) != kGtkDesktops.end())
            return true;
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    return false;
}

}  // namespace

std::span<const std::string_view> GtkDesktops() {
    return kGtkDesktops;
}

bool SkipGtkTheme(const Environment& environment, bool themeOrStyleNamed) {
    if (themeOrStyleNamed || !environment("QT_QPA_PLATFORMTHEME").empty() ||
        !environment("QT_STYLE_OVERRIDE").empty())
        return false;
    return OnGtkDesktop(environment);
}

// Qt's GTK theme plugin loads GTK 3, which reads its whole CSS theme (and on
// a session's first GTK start sets up OpenGL): twice the instructions of all
// the rest of Tintora's start-up, and megabytes of memory. What a program
// gets from it in Qt 6.4 is the desktop's font, its double-click time, cursor
// blink and drag distance, the icon theme and GTK's file dialogs. Tintora's
// windows have their own colours, sizes and icons and open no file dialog;
// without the desktop's settings Qt starts as on any other desktop, with its
// own theme, the Fusion style and fontconfig's default font family.
void ChooseDesktopSettings(bool themeOrStyleNamed) {
    const Environment environment = [](const char* name) -> std::string_view {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    if (SkipGtkTheme(environment, themeOrStyleNamed))
        QGuiApplication::setDesktopSettingsAware(false);
}

}  // namespace platform
