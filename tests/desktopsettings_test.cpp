// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// When Qt's GTK theme plugin is left out: on the desktops for which Qt
// would load it, and never when the user names a theme or a style.
#include "desktopsettings.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace {

struct Row {
    const char* name;
    std::map<std::string, std::string> environment;
    bool namedOnTheCommandLine;  // as the command line's reader found
    bool skip;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class SkipGtkTheme : public ::testing::TestWithParam<Row> {};

TEST_P(SkipGtkTheme, FollowsTheDesktopAndTheUsersChoice) {
    const Row& row = GetParam();
    const platform::Environment environment = [&row](const char* name) -> std::string_view {
        const auto found = row.environment.find(name);
        return found == row.environment.end() ? std::string_view{} : found->second;
    };
    EXPECT_EQ(platform::SkipGtkTheme(environment, row.namedOnTheCommandLine), row.skip);
}

const std::map<std::string, std::string> kGnome = {{"XDG_CURRENT_DESKTOP", "GNOME"}};

INSTANTIATE_TEST_SUITE_P(
    Desktops, SkipGtkTheme,
    ::testing::Values(
        Row{"Gnome", kGnome, false, true},
        Row{"DesktopList", {{"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}}, false, true},
        // Qt reads the name in any case.
        Row{"LowerCase", {{"XDG_CURRENT_DESKTOP", "gnome"}}, false, true},
        Row{"Cinnamon", {{"XDG_CURRENT_DESKTOP", "X-Cinnamon"}}, false, true},
        Row{"Xfce", {{"XDG_CURRENT_DESKTOP", "XFCE"}}, false, true},
        Row{"Mate", {{"XDG_CURRENT_DESKTOP", "MATE"}}, false, true},
        Row{"GnomeLater", {{"XDG_CURRENT_DESKTOP", "Budgie:GNOME"}}, false, true},
        // Qt's own KDE theme and other desktops' plugins stay.
        Row{"Kde", {{"XDG_CURRENT_DESKTOP", "KDE"}}, false, false},
        Row{"Lxqt", {{"XDG_CURRENT_DESKTOP", "LXQt"}}, false, false},
        Row{"NameContainingGnome", {{"XDG_CURRENT_DESKTOP", "GNOME-Flashback-X"}}, false, false},
        Row{"NoDesktop", {}, false, false},
        // Older sessions, as Qt reads them when XDG_CURRENT_DESKTOP is unset.
        Row{"GnomeSessionId", {{"GNOME_DESKTOP_SESSION_ID", "this-is-deprecated"}}, false, true},
        Row{"SessionName", {{"DESKTOP_SESSION", "xfce"}}, false, true},
        Row{"SessionPath", {{"DESKTOP_SESSION", "/usr/share/xsessions/gnome"}}, false, true},
        Row{"KdeSessionFirst",
            {{"KDE_FULL_SESSION", "true"}, {"DESKTOP_SESSION", "gnome"}},
            false,
            false},
        Row{"CurrentDesktopFirst",
            {{"XDG_CURRENT_DESKTOP", "KDE"}, {"GNOME_DESKTOP_SESSION_ID", "1"}},
            false,
            false}),
    [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(
    UsersChoice, SkipGtkTheme,
    ::testing::Values(
        Row{"ThemeVariable",
            {{"XDG_CURRENT_DESKTOP", "GNOME"}, {"QT_QPA_PLATFORMTHEME", "gtk3"}},
            false,
            false},
        // Qt, too, takes an empty variable for an unset one.
        Row{"EmptyThemeVariable",
            {{"XDG_CURRENT_DESKTOP", "GNOME"}, {"QT_QPA_PLATFORMTHEME", ""}},
            false,
            true},
        Row{"StyleVariable",
            {{"XDG_CURRENT_DESKTOP", "GNOME"}, {"QT_STYLE_OVERRIDE", "Fusion"}},
            false,
            false},
        // What the command line names (its reader's tests say which
        // arguments do) is kept as well, whatever the environment says.
        Row{"NamedOnTheCommandLine", kGnome, true, false},
        Row{"NamedOnTheCommandLineElsewhere", {{"XDG_CURRENT_DESKTOP", "KDE"}}, true, false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
