// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "commandline.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <vector>

#include "copyas.h"
#include "tintora_version.h"

namespace commandline {
namespace {

struct OwnOption {
    std::string_view shortName;
    std::string_view longName;
    Outcome outcome;
    std::string_view action;
};

constexpr std::array kOwnOptions{
    OwnOption{"-h", "--help", Outcome::Help, "print the usage, the options and the keys, and end"},
    OwnOption{"-v", "--version", Outcome::Version, "print the name and version and end"},
};

// The options that Qt 6 itself takes from the command line on Linux
// (QCoreApplication, QGuiApplication, QApplication and the xcb platform),
// each with one dash or two. Those with a value take the next argument,
// whatever it is; a few also take it after "=". A test starts Qt with each
// of them and checks that Qt takes exactly what this table says.
constexpr std::array kQtOptions{
    QtOption{"platform", "name[:options]", false, false,
             "the platform plug-in that shows the windows, such as xcb or wayland"},
    QtOption{"platformpluginpath", "path", false, false, "where to look for platform plug-ins"},
    QtOption{"platformtheme", "name", false, false, "the platform theme, such as gtk3"},
    QtOption{"plugin", "name", false, false,
             "a further plug-in to load, such as an input device's"},
    QtOption{"display", "host:screen", false, true,
             "the X server and screen to show the windows on, in place of DISPLAY"},
    QtOption{"geometry", "WxH+X+Y", false, true, "on X11, the same as -qwindowgeometry"},
    QtOption{"qwindowgeometry", "WxH+X+Y", false, false,
             "size and place of the first window shown"},
    QtOption{"title", "title", false, true, "on X11, the same as -qwindowtitle"},
    QtOption{"qwindowtitle", "title", false, false, "the title of the first window shown"},
    QtOption{"icon", "icon", false, true, "on X11, the same as -qwindowicon"},
    QtOption{"qwindowicon", "icon", false, false, "the icon of every window"},
    QtOption{"name", "name", false, true, "on X11, the instance name in the windows' WM_CLASS"},
    QtOption{"visual", "id", false, true, "on X11, the visual to draw with"},
    QtOption{"style", "style", true, false, "the widget style, such as Fusion"},
    QtOption{"stylesheet", "file", true, false, "a Qt style sheet to apply"},
    QtOption{"session", "id", false, false, "the session that a session manager restores"},
    QtOption{"qmljsdebugger", "port:N[,block]", true, false,
             "for QML debugging; of no use here, as Tintora has no QML"},
    QtOption{"reverse", "", false, false, "lay the windows out from right to left"},
    QtOption{"widgetcount", "", false, false,
             "report, at the end, how many widgets were left over"},
    QtOption{"nograb", "", false, true, "never grab the mouse or the keyboard"},
    QtOption{"dograb", "", false, true, "grab them also under a debugger"},
    QtOption{"testability", "", false, false, "load Qt's testability plug-in"},
};

const QtOption* FindQtOption(std::string_view name) {
    const auto found = std::find_if(kQtOptions.begin(), kQtOptions.end(),
                                    [name](const QtOption& option) { return option.name == name; });
    return found == kQtOptions.end() ? nullptr : &*found;
}

// Texts are joined by appending: GCC 12 wrongly warns about overlapping
// copies where a literal is put in front of a std::string (GCC bug 105329).
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (const std::string_view part : parts)
        out += part;
    return out;
}

std::string Quoted(std::string_view text) {
    return Join({"\"", text, "\""});
}

Decision Refused(std::string_view sentence) {
    return {.outcome = Outcome::Refuse,
            .refusal = Join({sentence, "; see \"", tintora::kCommand, " --help\"."})};
}

// Words joined into lines of at most `width` characters, every line after
// the first starting with `indent`; a word longer than a line stands alone.
std::string Wrap(std::string_view text, std::size_t firstColumn, std::size_t indent,
                 std::size_t width = 79) {
    std::string out;
    std::size_t column = firstColumn;
    bool lineEmpty = true;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        text.remove_prefix(start);
        const std::string_view word = text.substr(0, text.find(' '));
        text.remove_prefix(word.size());
        if (!lineEmpty && column + 1 + word.size() > width) {
            out += '\n';
            out.append(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineEmpty = false;
    }
    return out;
}

// "  names   action", the actions of one table in one column.
template <typename Row, typename Names>
std::string Table(std::span<const Row> rows, Names names) {
    std::size_t widest = 0;
    for (const Row& row : rows)
        widest = std::max(widest, names(row).size());
    const std::size_t column = 2 + widest + 2;
    std::string out;
    for (const Row& row : rows) {
        const std::string name = names(row);
        out += Join({"  ", name, std::string(column - 2 - name.size(), ' ')});
        out += Wrap(row.action, column, column) + '\n';
    }
    return out;
}

std::string OwnNames(const OwnOption& option) {
    return Join({option.shortName, ", ", option.longName});
}

// --- roff --------------------------------------------------------------------

// Text in a roff line: a backslash is printed as one, and a line that would
// start with a control character starts with a zero-width one instead.
std::string Roff(std::string_view text, bool minusSigns) {
    std::string out;
    if (!text.empty() && (text.front() == '.' || text.front() == '\''))
        out += "\\&";
    for (const char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-' && minusSigns)
            out += "\\-";
        else
            out += c;
    }
    return out;
}

// A tagged paragraph: the tag in bold, the text under it.
std::string TaggedParagraph(std::string_view tag, std::string_view text, bool tagHasOptions) {
    return Join({".TP\n.B ", Roff(tag, tagHasOptions), "\n", Roff(text, false), "\n"});
}

std::string RoffOwnOptions() {
    std::string out;
    for (const OwnOption& option : kOwnOptions)
        out += TaggedParagraph(OwnNames(option), option.action, true);
    return out;
}

std::string RoffQtOptions() {
    std::string out;
    for (const QtOption& option : kQtOptions) {
        const std::string name = Roff(Join({"-", option.name}), true);
        const std::string value = Roff(option.value, false);
        out += ".TP\n";
        if (option.value.empty())
            out += Join({".B ", name, "\n"});
        else if (!option.alsoWithEquals)
            out += Join({".BI ", name, " \" ", value, "\"\n"});
        else
            out += Join({".BI ", name, " \" ", value, "\" \", ", name, "=\" ", value, "\n"});
        out += Join({Roff(option.action, false), "\n"});
    }
    return out;
}

std::string RoffKeys() {
    std::string out;
    for (const Key& key : kKeys)
        out += TaggedParagraph(key.keys, key.action, false);
    return out;
}

// Each code Copy As gives, made by the color rules themselves for one
// color, as a row for a table.
struct ExampleCode {
    std::string name;
    std::string action;
};

std::vector<ExampleCode> CopyAsExample() {
    std::vector<ExampleCode> rows;
    for (const colorcodes::CopyAsCode& code : colorcodes::MakeCopyAsCodes(255, 128, 0))
        rows.push_back({code.name, code.code});
    return rows;
}

std::string RoffCodes() {
    std::string out;
    for (const ExampleCode& code : CopyAsExample())
        out += TaggedParagraph(code.name, code.action, false);
    return out;
}

}  // namespace

std::span<const QtOption> QtOptions() {
    return kQtOptions;
}

Decision Read(std::span<const std::string_view> args) {
    Decision decision;
    std::optional<Outcome> asked;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg.front() != '-')
            return Refused(Join({tintora::kName, " does not take the argument ", Quoted(arg)}));
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const auto own =
            std::find_if(kOwnOptions.begin(), kOwnOptions.end(), [arg](const OwnOption& option) {
                return arg == option.shortName || arg == option.longName;
            });
        if (own != kOwnOptions.end()) {
            // --help wins over --version, whichever comes first.
            if (!asked || own->outcome == Outcome::Help)
                asked = own->outcome;
            continue;
        }
        // Qt reads "--name" as "-name".
        std::string_view name = arg.substr(arg[1] == '-' ? 2 : 1);
        if (const QtOption* qt = FindQtOption(name)) {
            if (!qt->value.empty()) {
                if (i + 1 == args.size())
                    return Refused(Join({"The option ", Quoted(arg), " needs a value after it"}));
                ++i;
            }
            decision.qtArguments.push_back(arg);
            if (!qt->value.empty())
                decision.qtArguments.push_back(args[i]);
            decision.platformGiven = decision.platformGiven || qt->name == "platform";
            decision.displayGiven = decision.displayGiven || qt->name == "display";
            decision.themeOrStyleGiven =
                decision.themeOrStyleGiven || qt->name == "platformtheme" || qt->name == "style";
            continue;
        }
        const std::size_t equals = name.find('=');
        if (equals != std::string_view::npos) {
            const QtOption* qt = FindQtOption(name.substr(0, equals));
            if (qt && qt->alsoWithEquals) {
                decision.qtArguments.push_back(arg);
                decision.themeOrStyleGiven = decision.themeOrStyleGiven || qt->name == "style";
                continue;
            }
        }
        return Refused(Join({tintora::kName, " does not know the option ", Quoted(arg)}));
    }
    if (asked)
        decision.outcome = *asked;
    return decision;
}

std::string Help() {
    const std::string_view command = tintora::kCommand;
    std::string out = Join({"Usage: ", command, " [QT-OPTION]...\n", "       ", command,
                            " --help | --version\n", tintora::kDescription, ".\n\nOptions:\n"});
    out += Table(std::span<const OwnOption>(kOwnOptions), OwnNames);
    std::string qt = "Qt's own options are let through to Qt, with one dash or two:";
    for (std::size_t i = 0; i < kQtOptions.size(); ++i)
        qt += Join({" -", kQtOptions[i].name, i + 1 < kQtOptions.size() ? "," : ";"});
    qt += Join({" the manual page ", command, "(1) says what each does and which take a value."});
    out += Join({"\n", Wrap(qt, 0, 0), "\n\nKeys in the main window:\n"});
    out += Table(std::span<const Key>(kKeys), [](const Key& key) { return std::string(key.keys); });
    out += Join({"\n",
                 Wrap("The context menu's Copy As copies the color as any of these codes, shown "
                      "here for red 255, green 128, blue 0:",
                      0, 0),
                 "\n"});
    const auto codes = CopyAsExample();
    out += Table(std::span<const ExampleCode>(codes),
                 [](const ExampleCode& code) { return code.name; });
    out += Join({"\n", Wrap(kPasteReads, 0, 0), "\n"});
    return out;
}

std::string Version() {
    return Join({tintora::kName, " ", tintora::kVersion, "\n"}) +
           "Copyright 2026 Varnholt Software\n"
           "License GPLv3+: GNU GPL version 3 or later "
           "<https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string ManualPage(std::string_view source) {
    std::string out;
    while (!source.empty()) {
        const std::size_t end = source.find('\n');
        const std::string_view line = source.substr(0, end);
        source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
        if (line == "@OPTIONS@") {
            out += RoffOwnOptions();
        } else if (line == "@QT_OPTIONS@") {
            out += RoffQtOptions();
        } else if (line == "@KEYS@") {
            out += RoffKeys();
        } else if (line == "@CODES@") {
            out += RoffCodes();
        } else if (line == "@PASTE_READS@") {
            out += Roff(kPasteReads, false) + '\n';
        } else {
            std::string filled(line);
            for (std::size_t at; (at = filled.find("@VERSION@")) != std::string::npos;)
                filled.replace(at, 9, tintora::kVersion);
            out += filled + '\n';
        }
    }
    return out;
}

}  // namespace commandline
