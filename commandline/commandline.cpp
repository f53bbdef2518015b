// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "commandline.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <istream>
#include <optional>
#include <ostream>
#include <vector>

#include "copyas.h"
#include "cssnames.h"
#include "tintora_version.h"

namespace commandline {
namespace {

// The options the program reads itself, in the order the help lists them. Each row gives the short
// name, the long name, the value shown in the help, whether Read takes a value for it, and the
// help text. --convert shows CODE... yet takes no value, because Read gathers every later argument
// that is not an option as a code. Read tells the rows apart by their long names, so a long name
// changed here must be changed there too.
constexpr std::array kOwnOptions{
    OwnOption{"-h", "--help", "", false, "print the usage, the options and the keys, and end"},
    OwnOption{"-v", "--version", "", false, "print the name and version and end"},
    OwnOption{"", "--pick", "", false,
              "show no window, pick one color from the screen as Pick Color from Screen does, "
              "print its code and a line break on standard output, put the code on the "
              "clipboard, and end at once; the clipboard keeps the code until another program "
              "takes the clipboard over. Status 1, and nothing printed or copied, when the pick "
              "is cancelled or cannot run here"},
    OwnOption{"", "--convert", "CODE...", false,
              "print each code in the format asked, one a line, in order, and end; \"-\" reads "
              "codes from standard input, one a line. Needs no display. A text that is no code "
              "is named on standard error and the others are still printed, with status 1"},
    OwnOption{"", "--color", "CODE", true,
              "start with the slides at the color of CODE, as a paste would"},
    OwnOption{"", "--format", "FORMAT", true,
              "the format --pick and --convert write codes in, letters of either case: html "
              "(the default), int, vb, rgb, hsl, hex, 0x or name, the formats of Copy As"},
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

// A linear search of kQtOptions by exact name, given without its dashes and without any "=value".
// The pointer returned points into the static table, and nullptr means no such option.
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

// Only wraps the text in double quotes; nothing inside is escaped, unlike QuotedForTerminal.
std::string Quoted(std::string_view text) {
    return Join({"\"", text, "\""});
}

// Only outcome and refusal are set. The sentence gets a pointer to the help added, so "The option
// \"--x\" needs a value after it" is followed by "; see \"", kCommand, " --help\"." and ends with
// a full stop.
Decision Refused(std::string_view sentence) {
    return {.outcome = Outcome::Refuse,
            .refusal = Join({sentence, "; see \"", tintora::kCommand, " --help\"."})};
}

// Words joined into lines of at most `width` characters, every line after
// the first starting with `indent`; a word longer than a line stands alone.
std::string Wrap(std::string_view text, std::size_t firstColumn, std::size_t indent,
                 std::size_t width = 79) {
    std::string out;
    // column counts the characters already on the current line, so a first line that starts after
    // a table's names breaks at the same width as the rest.
    std::size_t column = firstColumn;
    bool lineEmpty = true;
    while (!text.empty()) {
        // Runs of spaces between words, and any spaces before or after the text, collapse; each
        // word is taken whole up to the next space.
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        text.remove_prefix(start);
        const std::string_view word = text.substr(0, text.find(' '));
        text.remove_prefix(word.size());
        // A break comes only before a word that is not first on its line, and the 1 counts the
        // space that would come before it. With width 79 and column 70, a 9-letter word gives 70 +
        // 1 + 9 = 80 and breaks, while an 8-letter word reaches 79 and stays. The first word never
        // breaks, even when firstColumn is already past the width.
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
    // Two spaces of margin, the widest name, then two spaces of gap: with names of 10 and 21
    // characters, every action starts in column 25.
    const std::size_t column = 2 + widest + 2;
    std::string out;
    for (const Row& row : rows) {
        // names is called once here and once above for each row, so it must give the same text
        // both times.
        const std::string name = names(row);
        // The padding brings every name to the same column. Wrap then starts at that column and
        // indents its later lines to it, so wrapped actions stay under their first line.
        out += Join({"  ", name, std::string(column - 2 - name.size(), ' ')});
        out += Wrap(row.action, column, column) + '\n';
    }
    return out;
}

// Gives "-h, --help", or, with no short name, four spaces in its place so the long names line up,
// as in "    --format FORMAT".
std::string OwnNames(const OwnOption& option) {
    return Join({option.shortName.empty() ? "    " : option.shortName,
                 option.shortName.empty() ? "" : ", ", option.longName,
                 option.value.empty() ? "" : " ", option.value});
}

// A text from outside quoted for a terminal: a control character, which
// would end the line or drive the terminal, stands as its escape.
std::string QuotedForTerminal(std::string_view text) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes below 0x20 and the byte 0x7F become a backslash, an x and two upper-case hex
        // digits: a line feed, 0x0A, splits into 0 and 10 and is written \x0A. Bytes from 0x80 up
        // pass as they are, so UTF-8 text keeps its letters; quotes and backslashes are not
        // escaped.
        if (byte < 0x20 || byte == 0x7F)
            out += Join({"\\x", kDigits.substr(byte >> 4, 1), kDigits.substr(byte & 15, 1)});
        else
            out += c;
    }
    return out + '"';
}

std::optional<Format> FindFormat(std::string_view name) {
    for (const FormatName& row : kFormatNames) {
        // Only the given name is folded: an upper-case ASCII letter in it is compared, as lower
        // case, with the table's name as written, so "HTML" finds a row only if the table spells
        // it "html". The two-range std::equal also needs equal lengths, so a prefix matches
        // nothing. The first row that matches wins.
        if (std::equal(
                name.begin(), name.end(), row.name.begin(), row.name.end(),
                [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; }))
            return row.format;
    }
    return std::nullopt;
}

// "html, int, ... and name".
std::string FormatList() {
    // One name stands alone, two are joined by " and ", and three or more take commas between all
    // but the last two, as in "html, int and vb".
    std::string out;
    for (std::size_t i = 0; i < kFormatNames.size(); ++i)
        out += Join({i == 0                        ? ""
                     : i + 1 < kFormatNames.size() ? ", "
                                                   : " and ",
                     kFormatNames[i].name});
    return out;
}

}  // namespace

std::span<const OwnOption> OwnOptions() {
    return kOwnOptions;
}

// The codes of one fixed colour for the help's Copy As table. The sentence in Help names red 255,
// green 128, blue 0, so the two must change together.
std::vector<ExampleCode> CopyAsExample() {
    std::vector<ExampleCode> rows;
    for (const colorcodes::CopyAsCode& code : colorcodes::MakeCopyAsCodes(255, 128, 0))
        rows.push_back({code.name, code.code});
    return rows;
}

std::string MakeCode(Format format, colorcodes::Channels color) {
    const auto [red, green, blue] = color;
    // Html, Int and Vb dereference MakeColorCode's result at once, so "Web", "Int" and "VB" must
    // each be a name it makes a code for.
    switch (format) {
    case Format::Html:
        return *colorcodes::MakeColorCode("Web", red, green, blue);
    case Format::Int:
        return *colorcodes::MakeColorCode("Int", red, green, blue);
    case Format::Vb:
        return *colorcodes::MakeColorCode("VB", red, green, blue);
    case Format::Rgb:
        return colorcodes::MakeCssRgbCode(red, green, blue);
    case Format::Hsl:
        return colorcodes::MakeCssHslCode(red, green, blue);
    case Format::Hex:
        return colorcodes::MakeHexDigitsCode(red, green, blue);
    case Format::ZeroX:
        return colorcodes::MakeZeroXCode(red, green, blue);
    case Format::Name:
        // Name leaves the switch, as does any value no case lists, and gets the nearest CSS colour
        // name.
        break;
    }
    return std::string(colorcodes::NearestCssName(color).name);
}

int Convert(const Decision& decision, std::istream& in, std::ostream& out, std::ostream& err) {
    int status = 0;
    // A text that parses prints its code. One that does not is named on err and sets the status,
    // but the work goes on, so good codes still print.
    const auto convert = [&](std::string_view text, std::string_view where) {
        if (const auto color = colorcodes::ParseColorCode(text)) {
            out << MakeCode(decision.format, *color) << '\n';
            return;
        }
        err << tintora::kName << " reads no color code in " << where << QuotedForTerminal(text)
            << ".\n";
        status = kStatusFailed;
    };
    for (const std::string_view code : decision.codes) {
        if (code != "-") {
            // An empty where makes the message read as: reads no color code in "xyz".
            convert(code, "");
            continue;
        }
        std::string line;
        // number counts every line read, blank ones too, so a message names the line as it stands
        // in the input. Once one "-" has read standard input to its end, the stream stays at end
        // of file, so a later "-" reads no lines.
        for (std::size_t number = 1; std::getline(in, line); ++number) {
            // A carriage return left by CRLF line ends is dropped, so it is never taken as part of
            // the code.
            if (line.ends_with('\r'))
                line.pop_back();
            // A line that is empty or holds only spaces and tabs is skipped without error. Other
            // lines go to the parser as they are, spaces included.
            if (line.find_first_not_of(" \t") == std::string::npos)
                continue;
            convert(line, Join({"line ", std::to_string(number), " of standard input, "}));
        }
        // bad() marks a read that failed, as opposed to the end of input that ends the loop, so
        // reaching the end alone is no failure.
        if (in.bad()) {
            err << tintora::kName << " could not read standard input.\n";
            status = kStatusFailed;
        }
    }
    // Output may still sit in the stream's buffer. Flushing here brings out a write that failed,
    // which would otherwise go unreported, and turns it into the failed status.
    if (!out.flush()) {
        err << tintora::kName << " could not write to standard output.\n";
        status = kStatusFailed;
    }
    return status;
}

std::span<const QtOption> QtOptions() {
    return kQtOptions;
}

Decision Read(std::span<const std::string_view> args) {
    Decision decision;
    // Help or version, once asked, decides the outcome above every command, but only if the whole
    // loop gets through: an unknown option or a missing value still refuses, as "--help --bogus"
    // does.
    std::optional<Outcome> asked;
    // The command asked for besides help and version, with the argument
    // that asked for it.
    std::optional<Outcome> command;
    std::string_view commandArg;
    std::string_view formatArg;
    // After "--" every argument is a code. If --convert has not come before it, such an argument
    // is refused rather than read as an option.
    bool optionsEnded = false;
    // The same command twice, such as --pick --pick, is allowed; a second, different one is
    // refused with both arguments named. --color counts as the Start command, so it cannot be
    // joined with --pick or --convert either.
    const auto askFor = [&](Outcome outcome, std::string_view arg) -> std::optional<Decision> {
        if (command && *command != outcome)
            return Refused(Join({"The options ", Quoted(commandArg), " and ", Quoted(arg),
                                 " are not taken together"}));
        command = outcome;
        commandArg = arg;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // "-" and the empty string count as codes. Once --convert has come, every such argument
        // joins the codes while options are still read between them, so in "--convert A --format
        // html B" both A and B are codes.
        const bool isCode = optionsEnded || arg == "-" || arg.empty() || arg.front() != '-';
        if (isCode && command == Outcome::Convert) {
            decision.codes.push_back(arg);
            continue;
        }
        // Outside --convert a code has no place here. arg.size() < 2 catches "-" and "", so arg[1]
        // below always exists.
        if (optionsEnded || arg.size() < 2 || arg.front() != '-')
            return Refused(Join({tintora::kName, " does not take the argument ", Quoted(arg)}));
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // The options that take a value take the next argument as it is,
        // or what follows "=".
        std::string_view value;
        bool valueAfterEquals = false;
        std::string_view optionName = arg;
        // Only a two-dash argument is split at "=": "--format=hex" gives the name "--format" and
        // the value "hex", while "-h=x" is looked up whole.
        if (const std::size_t equals = arg.find('=');
            arg.starts_with("--") && equals != std::string_view::npos) {
            optionName = arg.substr(0, equals);
            value = arg.substr(equals + 1);
            valueAfterEquals = true;
        }
        const auto own = std::find_if(
            kOwnOptions.begin(), kOwnOptions.end(), [optionName](const OwnOption& option) {
                return optionName == option.shortName || optionName == option.longName;
            });
        // An own option written with "=" counts only when it takes a value. "--help=x" falls
        // through to the Qt table and is refused as unknown.
        if (own != kOwnOptions.end() && (own->takesValue || !valueAfterEquals)) {
            const std::string_view name = own->longName;
            if (own->takesValue && !valueAfterEquals) {
                if (i + 1 == args.size())
                    return Refused(Join({"The option ", Quoted(arg), " needs a value after it"}));
                // The next argument is taken as the value whatever it is, so in "--color --pick"
                // the text "--pick" is parsed as the colour code.
                value = args[++i];
            }
            if (name == "--help" || name == "--version") {
                // --help wins over --version, whichever comes first.
                const Outcome outcome = name == "--help" ? Outcome::Help : Outcome::Version;
                if (!asked || outcome == Outcome::Help)
                    asked = outcome;
            } else if (name == "--pick" || name == "--convert") {
                if (auto refused =
                        askFor(name == "--pick" ? Outcome::Pick : Outcome::Convert, name))
                    return *refused;
            } else if (name == "--color") {
                if (auto refused = askFor(Outcome::Start, name))
                    return *refused;
                // The code is parsed here, so a code that cannot be read refuses at once, before
                // later arguments are looked at.
                decision.startColor = colorcodes::ParseColorCode(value);
                if (!decision.startColor)
                    return Refused(Join(
                        {tintora::kName, " reads no color code in ", QuotedForTerminal(value)}));
            } else {
                // The only own option left is --format. A later --format overrides an earlier one,
                // and formatArg keeps the argument as written for the message after the loop.
                const std::optional<Format> format = FindFormat(value);
                if (!format)
                    return {.outcome = Outcome::Refuse,
                            .refusal =
                                Join({tintora::kName, " knows no format ", QuotedForTerminal(value),
                                      "; the formats are ", FormatList(), "."})};
                decision.format = *format;
                formatArg = arg;
            }
            continue;
        }
        // Qt reads "--name" as "-name".
        std::string_view name = arg.substr(arg[1] == '-' ? 2 : 1);
        if (const QtOption* qt = FindQtOption(name)) {
            // A Qt option with a value takes the next argument whatever it is, and both go to
            // qtArguments in order, as written, for Qt to read again.
            if (!qt->value.empty()) {
                if (i + 1 == args.size())
                    return Refused(Join({"The option ", Quoted(arg), " needs a value after it"}));
                ++i;
            }
            decision.qtArguments.push_back(arg);
            if (!qt->value.empty())
                decision.qtArguments.push_back(args[i]);
            // These flags only ever turn on: any occurrence, wherever it stands, sets them.
            decision.platformGiven = decision.platformGiven || qt->name == "platform";
            decision.displayGiven = decision.displayGiven || qt->name == "display";
            decision.themeOrStyleGiven =
                decision.themeOrStyleGiven || qt->name == "platformtheme" || qt->name == "style";
            continue;
        }
        // Only options marked alsoWithEquals take "name=value", and they pass on as one argument.
        // "--platform=xcb" is refused, because its name "platform=xcb" matches no row and platform
        // is not so marked.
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
    // Help or version returns what was gathered without the checks below, so --help with a
    // --format but no --pick is no error.
    if (asked) {
        decision.outcome = *asked;
        return decision;
    }
    // Checked after the loop, so --format may stand before or after --pick or --convert.
    if (!formatArg.empty() && command != Outcome::Pick && command != Outcome::Convert)
        return Refused(
            Join({"The option ", Quoted(formatArg), " goes with \"--pick\" or \"--convert\""}));
    // A --convert with no codes is refused, and so is one with any Qt option; the message names
    // the first argument in qtArguments.
    if (command == Outcome::Convert) {
        if (decision.codes.empty())
            return Refused(
                "The option \"--convert\" needs a code after it, or \"-\" to read "
                "codes from standard input");
        // It shows nothing, so Qt's options would do nothing.
        if (!decision.qtArguments.empty())
            return Refused(Join({"The option \"--convert\" shows no window, so Qt's option ",
                                 Quoted(decision.qtArguments.front()), " has no use"}));
    }
    // With no command, outcome keeps the value Decision starts with.
    if (command)
        decision.outcome = *command;
    return decision;
}

std::string Help() {
    const std::string_view command = tintora::kCommand;
    // The sections follow in order: usage, options, Qt's options, keys, the Copy As example, what
    // a paste reads, exit statuses and key bindings. Each table aligns its own names separately.
    std::string out = Join({"Usage: ", command, " [QT-OPTION]...\n",                             //
                            "       ", command, " [QT-OPTION]... --color CODE\n",                //
                            "       ", command, " [QT-OPTION]... --pick [--format FORMAT]\n",    //
                            "       ", command, " --convert CODE... [--format FORMAT]\n",        //
                            "       ", command, " --help | --version\n", tintora::kDescription,  //
                            ".\n\nOptions:\n"});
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
    // Each Table call takes a span of its rows and a function that gives a row's name as text,
    // since the tables keep their names in fields of different types.
    const auto codes = CopyAsExample();
    out += Table(std::span<const ExampleCode>(codes),
                 [](const ExampleCode& code) { return code.name; });
    out += Join({"\n", Wrap(kPasteReads, 0, 0), "\n"});
    out += "\nExit status:\n";
    out += Table(std::span<const Status>(kStatuses),
                 [](const Status& status) { return std::string(status.status); });
    out += Join({"\n",
                 Wrap("To pick a color with a key, bind \"tintora --pick\" to it; the desktop "
                      "entry's action Pick a Color runs it as well:",
                      0, 0),
                 "\n"});
    out += Table(std::span<const Binding>(kBindings),
                 [](const Binding& binding) { return std::string(binding.desktop); });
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

}  // namespace commandline
