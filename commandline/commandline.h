// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The command line, read before any display is needed: the program's own
// options, Qt's options let through to Qt, --convert, and the texts of
// --help and --version, with the tables the manual page is written from at
// build time (packaging/). Standard C++ only, so that it is tested without
// a display.

#include <array>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "colorcodes.h"

namespace commandline {

// One key or shortcut of the main window. The one list of them: --help and
// the manual page are both made from it.
struct Key {
    std::string_view keys;
    std::string_view action;
};

inline constexpr std::array kKeys{
    Key{"Tab, Shift+Tab",
        "move between the slides, the selectors, the value box and the \"?\" button"},
    Key{"Up, Down", "move a slide by its small step"},
    Key{"Page Up, Page Down", "move a slide by its large step"},
    Key{"F1", "open Help, as the \"?\" button does"},
    Key{"Ctrl+C",
        "copy the color code, as \"Copy Code Value\" does; in a text box with a selection, "
        "copy the selection. A double-click in the value box selects its whole code"},
    Key{"Ctrl+V",
        "paste a color code from the clipboard, as \"Paste Color\" does. On X11 a middle click "
        "on the bare background, a label or the value box pastes the selection (the text "
        "selected last anywhere) the same way"},
    Key{"Ctrl+Shift+P",
        "pick a color from the screen, as \"Pick Color from Screen\" does. On X11 a crosshair "
        "and a loupe follow the pointer: a left click, Enter or Space takes the color under it, "
        "Esc or a right click gives back the color there was, the arrow keys move the pointer "
        "by a pixel, by ten with Shift. On a Wayland desktop whose portal offers it (GNOME, KDE "
        "Plasma, also through XWayland) the desktop's own picker takes the color. Where neither "
        "works, the command is disabled and says why"},
    Key{"Menu, Shift+F10", "open the context menu"},
    Key{"Esc", "in Help or About, close that window, as its close box does"},
    Key{"Ctrl+Q",
        "in any of Tintora's windows, close the main window, and with it Help and About, as "
        "its close box does"},
};

// The exit statuses and what each says. The one list: --help and the
// manual page are both made from it.
struct Status {
    std::string_view status;
    std::string_view action;  // what it says
};

inline constexpr std::array kStatuses{
    Status{"0",
           "the main window was closed; --help or --version printed its text; --pick took a "
           "color, printed its code and left it on the clipboard; --convert printed every code"},
    Status{"1",
           "there was no display, or it went away; --pick was given up, or could not run or "
           "keep the code on the clipboard here; --convert met a text that is no code (the others "
           "are printed all the same) or could not write its output. One sentence on standard "
           "error says why, except for a pick given up"},
    Status{"2",
           "the command line held an argument Tintora does not take, an option without its "
           "value, a format it does not know, options that do not go together, or a --color "
           "that is no code; one sentence on standard error names it"},
};

// How a desktop runs `tintora --pick` from a key of the user's choosing.
struct Binding {
    std::string_view desktop;
    std::string_view action;  // how
};

inline constexpr std::array kBindings{
    Binding{"GNOME",
            "Settings, Keyboard, View and Customize Shortcuts, Custom Shortcuts: add one named "
            "Pick a Color with the command \"tintora --pick\" and set its key"},
    Binding{"KDE Plasma",
            "System Settings, Shortcuts, Add New, Application: choose Tintora, then set a key "
            "for its action Pick a Color (or Add New, Command or Script: \"tintora --pick\")"},
    Binding{"sway",
            "a line such as \"bindsym $mod+Shift+c exec tintora --pick\" in ~/.config/sway/config, "
            "then swaymsg reload"},
};

// What paste and drop read, beside every code that Copy As gives.
inline constexpr std::string_view kPasteReads =
    "Paste and drop read every one of these back, letters in either case and blanks at both "
    "ends allowed, and also the short #F80 and a literal with fewer digits (&H5&). Every rgb(), "
    "rgba(), hsl(), hsla(), hex and named color that CSS Color 4 allows gives the channels a "
    "browser computes, calc() aside: the forms with blanks (rgb(255 128 0), hsl(30deg 100% "
    "50%)), percentages, decimals (rgb(12.25, 100.75, 3.5)), values beyond their range clamped "
    "(rgb(300, 0, 0) is red), exponents, signs, none, the hue in deg, grad, rad or turn, "
    "comments and line breaks, a function left open at the end; an alpha channel (#FF800080, "
    "rgba(), a fourth value) is dropped: Tintora has none. One code in a CSS declaration, in "
    "quotes or with a ; or , after it is taken too (color: #FF8000;). Decimal digits alone are "
    "the integer code; six hex digits with a letter among them are hex digits. Two codes, or "
    "anything else, change nothing and beep. A color a color program drags or copies beside a "
    "code within one step of it in every channel gives that code, as the program showed it.";

// What the command line asks for.
enum class Outcome {
    Start,    // show the main window, as without any option
    Help,     // print Help() and end with status 0
    Version,  // print Version() and end with status 0
    Refuse,   // print the refusal and end with kStatusRefused
    Pick,     // pick one color from the screen, print and copy its code, end
    Convert,  // print each code in the format asked and end, with no display
};

inline constexpr int kStatusRefused = 2;
// A pick cancelled or impossible, a code that was no code, output lost.
inline constexpr int kStatusFailed = 1;

// The formats a command writes a code in: those of Copy As, in its order.
enum class Format { Html, Int, Vb, Rgb, Hsl, Hex, ZeroX, Name };

struct FormatName {
    std::string_view name;  // as --format takes it, letters of either case
    Format format;
};

inline constexpr std::array kFormatNames{
    FormatName{"html", Format::Html}, FormatName{"int", Format::Int},
    FormatName{"vb", Format::Vb},     FormatName{"rgb", Format::Rgb},
    FormatName{"hsl", Format::Hsl},   FormatName{"hex", Format::Hex},
    FormatName{"0x", Format::ZeroX},  FormatName{"name", Format::Name},
};

// The code of a color in a format, exactly as Copy As gives it; for Name
// the nearest CSS name alone.
std::string MakeCode(Format format, colorcodes::Channels color);

struct Decision {
    Outcome outcome = Outcome::Start;
    // One sentence naming what was not understood, for standard error.
    std::string refusal;
    // Qt's -platform was given: Qt picks the platform.
    bool platformGiven = false;
    // Qt's -display was given: an X server is named.
    bool displayGiven = false;
    // Qt's -platformtheme or -style was given: the user chose how Tintora
    // looks.
    bool themeOrStyleGiven = false;
    // The arguments that are Qt's, options and their values, in order: what
    // Qt takes out of the command line when it starts.
    std::vector<std::string_view> qtArguments;
    // --format's, for Pick and Convert.
    Format format = Format::Html;
    // Convert's codes in order, "-" for standard input.
    std::vector<std::string_view> codes;
    // --color's: the main window starts at this color.
    std::optional<colorcodes::Channels> startColor;
};

// Reads the arguments after the program's name. Qt's own options, with one
// dash or two, and their values are let through; the first argument that is
// neither Qt's nor the program's is refused. An option's value is taken as
// it is, also where it looks like an option.
Decision Read(std::span<const std::string_view> args);

// Writes each code of a Convert in its format on a line of `out`, in order;
// "-" stands for the lines of `in`, blank lines skipped, a CR before the
// line feed dropped. A text that is no code is named in one sentence on
// `err` and the others are still written. Returns 0, or kStatusFailed when
// a text was no code or `out` could not be written.
int Convert(const Decision& decision, std::istream& in, std::ostream& out, std::ostream& err);

// One of the program's own options.
struct OwnOption {
    std::string_view shortName;  // empty where there is none
    std::string_view longName;
    std::string_view value;  // what its value is, empty when there is none
    // It takes the next argument, or what follows "=", as its value.
    bool takesValue;
    std::string_view action;
};

std::span<const OwnOption> OwnOptions();

// One of the options that Qt itself takes from the command line.
struct QtOption {
    std::string_view name;   // without its dash
    std::string_view value;  // what the value is, empty when there is none
    // The value may also follow "=" in the same argument.
    bool alsoWithEquals;
    // Only the X11 platform takes it.
    bool x11Only;
    std::string_view action;
};

std::span<const QtOption> QtOptions();

// Usage, the options and the keys, for standard output.
std::string Help();

// The name and version, the copyright and the licence, for standard output.
std::string Version();

// Each code Copy As gives, made by the color rules themselves for one
// color (red 255, green 128, blue 0), by its format's name.
struct ExampleCode {
    std::string name;
    std::string action;
};

std::vector<ExampleCode> CopyAsExample();

}  // namespace commandline
