// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// When Qt's GTK theme plugin is left out: on the desktops for which Qt
// would load it, and never when the user names a theme or a style.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desktopsettings_p.h"

namespace {

struct Row {
    const char* name;
    std::map<std::string, std::string> environment;
    std::vector<const char*> args;  // after the program's name
    bool skip;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class SkipGtkTheme : public ::testing::TestWithParam<Row> {};

TEST_P(SkipGtkTheme, FollowsTheDesktopAndTheUsersChoice) {
    const Row& row = GetParam();
    const tk::detail::Environment environment = [&row](const char* name) -> std::string_view {
        const auto found = row.environment.find(name);
        return found == row.environment.end() ? std::string_view{} : found->second;
    };
    std::vector<const char*> argv = {"tintora"};
    argv.insert(argv.end(), row.args.begin(), row.args.end());
    EXPECT_EQ(tk::detail::SkipGtkTheme(environment, static_cast<int>(argv.size()), argv.data()),
              row.skip);
}

const std::map<std::string, std::string> kGnome = {{"XDG_CURRENT_DESKTOP", "GNOME"}};

INSTANTIATE_TEST_SUITE_P(
    Desktops, SkipGtkTheme,
    ::testing::Values(
        Row{"Gnome", kGnome, {}, true},
        Row{"DesktopList", {{"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}}, {}, true},
        // Qt reads the name in any case.
        Row{"LowerCase", {{"XDG_CURRENT_DESKTOP", "gnome"}}, {}, true},
        Row{"Cinnamon", {{"XDG_CURRENT_DESKTOP", "X-Cinnamon"}}, {}, true},
        Row{"Xfce", {{"XDG_CURRENT_DESKTOP", "XFCE"}}, {}, true},
        Row{"Mate", {{"XDG_CURRENT_DESKTOP", "MATE"}}, {}, true},
        Row{"GnomeLater", {{"XDG_CURRENT_DESKTOP", "Budgie:GNOME"}}, {}, true},
        // Qt's own KDE theme and other desktops' plugins stay.
        Row{"Kde", {{"XDG_CURRENT_DESKTOP", "KDE"}}, {}, false},
        Row{"Lxqt", {{"XDG_CURRENT_DESKTOP", "LXQt"}}, {}, false},
        Row{"NameContainingGnome", {{"XDG_CURRENT_DESKTOP", "GNOME-Flashback-X"}}, {}, false},
        Row{"NoDesktop", {}, {}, false},
        // Older sessions, as Qt reads them when XDG_CURRENT_DESKTOP is unset.
        Row{"GnomeSessionId", {{"GNOME_DESKTOP_SESSION_ID", "this-is-deprecated"}}, {}, true},
        Row{"SessionName", {{"DESKTOP_SESSION", "xfce"}}, {}, true},
        Row{"SessionPath", {{"DESKTOP_SESSION", "/usr/share/xsessions/gnome"}}, {}, true},
        Row{"KdeSessionFirst",
            {{"KDE_FULL_SESSION", "true"}, {"DESKTOP_SESSION", "gnome"}},
            {},
            false},
        Row{"CurrentDesktopFirst",
            {{"XDG_CURRENT_DESKTOP", "KDE"}, {"GNOME_DESKTOP_SESSION_ID", "1"}},
            {},
            false}),
    [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(
    UsersChoice, SkipGtkTheme,
    ::testing::Values(
        Row{"ThemeVariable",
            {{"XDG_CURRENT_DESKTOP", "GNOME"}, {"QT_QPA_PLATFORMTHEME", "gtk3"}},
            {},
            false},
        // Qt, too, takes an empty variable for an unset one.
        Row{"EmptyThemeVariable",
            {{"XDG_CURRENT_DESKTOP", "GNOME"}, {"QT_QPA_PLATFORMTHEME", ""}},
            {},
            true},
        Row{"StyleVariable",
            {{"XDG_CURRENT_DESKTOP", "GNOME"}, {"QT_STYLE_OVERRIDE", "Fusion"}},
            {},
            false},
        Row{"ThemeOption", kGnome, {"-platformtheme", "gtk3"}, false},
        Row{"ThemeOptionTwoDashes", kGnome, {"--platformtheme", "gtk3"}, false},
        Row{"StyleOption", kGnome, {"-style", "Windows"}, false},
        Row{"StyleOptionWithValue", kGnome, {"-style=Windows"}, false},
        Row{"StyleOptionTwoDashes", kGnome, {"--style=Windows"}, false},
        Row{"StyleAfterOtherOptions", kGnome, {"-platform", "xcb", "-style", "Windows"}, false},
        // Lookalikes are no choice of theme or style.
        Row{"StyleSheetOption", kGnome, {"-stylesheet=look.qss"}, true},
        Row{"ThemeAsValue", kGnome, {"-title=-platformtheme"}, true}),
    [](const auto& row) { return std::string(row.param.name); });

// argv[0] is the program's name, never an option, as for Qt.
TEST(SkipGtkThemeProgramName, IsNotReadAsAnOption) {
    const tk::detail::Environment environment = [](const char* name) -> std::string_view {
        return std::string_view(name) == "XDG_CURRENT_DESKTOP" ? "GNOME" : "";
    };
    const char* argv[] = {"-style"};
    EXPECT_TRUE(tk::detail::SkipGtkTheme(environment, 1, argv));
}

}  // namespace
