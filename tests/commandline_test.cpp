// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The command line without any display: what each argument list asks for,
// and the texts of --help, --version and the manual page.
#include "commandline.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "copyas.h"
#include "tintora_version.h"

namespace {

using commandline::Outcome;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

commandline::Decision ReadArgs(const std::vector<std::string_view>& args) {
    return commandline::Read(args);
}

// --- What an argument list asks for --------------------------------------------

struct ReadRow {
    const char* name;
    std::vector<std::string_view> args;
    Outcome outcome;
    bool platformGiven = false;
    bool displayGiven = false;
};

void PrintTo(const ReadRow& row, std::ostream* out) {
    *out << row.name;
}

class ReadAccepted : public ::testing::TestWithParam<ReadRow> {};

TEST_P(ReadAccepted, AsksForItsOutcome) {
    const ReadRow& row = GetParam();
    const commandline::Decision decision = ReadArgs(row.args);
    EXPECT_EQ(decision.outcome, row.outcome);
    EXPECT_EQ(decision.refusal, "");
    EXPECT_EQ(decision.platformGiven, row.platformGiven);
    EXPECT_EQ(decision.displayGiven, row.displayGiven);
}

const ReadRow kAccepted[] = {
    {"Nothing", {}, Outcome::Start},
    {"HelpLong", {"--help"}, Outcome::Help},
    {"HelpShort", {"-h"}, Outcome::Help},
    {"VersionLong", {"--version"}, Outcome::Version},
    {"VersionShort", {"-v"}, Outcome::Version},
    {"HelpWinsOverAnEarlierVersion", {"--version", "--help"}, Outcome::Help},
    {"HelpWinsOverALaterVersion", {"-h", "-v"}, Outcome::Help},
    {"QtOptionWithValueOneDash", {"-display", ":1"}, Outcome::Start, false, true},
    {"QtOptionWithValueTwoDashes", {"--platform", "offscreen"}, Outcome::Start, true, false},
    {"QtFlag", {"-reverse"}, Outcome::Start},
    {"QtFlagTwoDashes", {"--nograb"}, Outcome::Start},
    {"QtValueAfterEquals", {"-style=Fusion"}, Outcome::Start},
    {"QtValueAfterEqualsTwoDashes", {"--stylesheet=dark.qss"}, Outcome::Start},
    {"QtOptionsThenHelp",
     {"-platform", "offscreen", "-display", ":2", "--help"},
     Outcome::Help,
     true,
     true},
    // Qt takes the next argument as the value whatever it is: it is no
    // request for help.
    {"ValueThatLooksLikeOurOption", {"-qwindowtitle", "--help"}, Outcome::Start},
    {"ValueThatLooksLikeAQtOption", {"-name", "-style"}, Outcome::Start},
    {"EndOfOptionsAlone", {"--"}, Outcome::Start},
};

INSTANTIATE_TEST_SUITE_P(Lists, ReadAccepted, ::testing::ValuesIn(kAccepted),
                         [](const auto& row) { return std::string(row.param.name); });

// Whether the user named a platform theme or a style, which the desktop
// settings then keep to.
struct ThemeOrStyleRow {
    const char* name;
    std::vector<std::string_view> args;
    bool named;
};

void PrintTo(const ThemeOrStyleRow& row, std::ostream* out) {
    *out << row.name;
}

class ReadThemeOrStyle : public ::testing::TestWithParam<ThemeOrStyleRow> {};

TEST_P(ReadThemeOrStyle, IsFoundWhereQtWouldTakeIt) {
    const ThemeOrStyleRow& row = GetParam();
    const commandline::Decision decision = ReadArgs(row.args);
    EXPECT_EQ(decision.outcome, Outcome::Start);
    EXPECT_EQ(decision.themeOrStyleGiven, row.named);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ReadThemeOrStyle,
    ::testing::Values(
        ThemeOrStyleRow{"Nothing", {}, false},
        ThemeOrStyleRow{"ThemeOption", {"-platformtheme", "gtk3"}, true},
        ThemeOrStyleRow{"ThemeOptionTwoDashes", {"--platformtheme", "gtk3"}, true},
        ThemeOrStyleRow{"StyleOption", {"-style", "Windows"}, true},
        ThemeOrStyleRow{"StyleOptionWithValue", {"-style=Windows"}, true},
        ThemeOrStyleRow{"StyleOptionTwoDashes", {"--style=Windows"}, true},
        ThemeOrStyleRow{"StyleAfterOtherOptions", {"-platform", "xcb", "-style", "Windows"}, true},
        // Lookalikes are no choice of theme or style.
        ThemeOrStyleRow{"StyleSheetOption", {"-stylesheet=look.qss"}, false},
        ThemeOrStyleRow{"ThemeAfterEquals", {"-stylesheet=-platformtheme"}, false},
        // Regression: "-style" there is the title, as Qt reads it, where a
        // second reading of argv took it for a style.
        ThemeOrStyleRow{"StyleAsATitle", {"-title", "-style"}, false},
        ThemeOrStyleRow{"ThemeAsAName", {"--name", "-platformtheme"}, false}),
    [](const auto& row) { return std::string(row.param.name); });

struct RefusedRow {
    const char* name;
    std::vector<std::string_view> args;
    const char* sentence;
};

void PrintTo(const RefusedRow& row, std::ostream* out) {
    *out << row.name;
}

class ReadRefused : public ::testing::TestWithParam<RefusedRow> {};

TEST_P(ReadRefused, SaysWhatInOneSentence) {
    const RefusedRow& row = GetParam();
    const commandline::Decision decision = ReadArgs(row.args);
    EXPECT_EQ(decision.outcome, Outcome::Refuse);
    EXPECT_EQ(decision.refusal, row.sentence);
    EXPECT_EQ(decision.refusal.find('\n'), std::string::npos);
}

const RefusedRow kRefused[] = {
    {"UnknownLong",
     {"--frob"},
     "Tintora does not know the option \"--frob\"; see \"tintora --help\"."},
    {"UnknownShort", {"-x"}, "Tintora does not know the option \"-x\"; see \"tintora --help\"."},
    {"ThreeDashes",
     {"---help"},
     "Tintora does not know the option \"---help\"; see \"tintora --help\"."},
    {"OurOptionWithAValue",
     {"--help=all"},
     "Tintora does not know the option \"--help=all\"; see \"tintora --help\"."},
    // Qt would ignore it without a word, and the user would think it works.
    {"EqualsWhereQtTakesTheNextArgument",
     {"-platform=offscreen"},
     "Tintora does not know the option \"-platform=offscreen\"; see \"tintora --help\"."},
    {"AnArgument",
     {"colours.txt"},
     "Tintora does not take the argument \"colours.txt\"; see \"tintora --help\"."},
    {"ALoneDash", {"-"}, "Tintora does not take the argument \"-\"; see \"tintora --help\"."},
    {"AnEmptyArgument", {""}, "Tintora does not take the argument \"\"; see \"tintora --help\"."},
    {"OurOptionAfterEndOfOptions",
     {"--", "--help"},
     "Tintora does not take the argument \"--help\"; see \"tintora --help\"."},
    {"QtOptionWithoutItsValue",
     {"-display"},
     "The option \"-display\" needs a value after it; see \"tintora --help\"."},
    {"QtOptionWithoutItsValueTwoDashes",
     {"--platform"},
     "The option \"--platform\" needs a value after it; see \"tintora --help\"."},
    // A wrong argument is never hidden by a request for help beside it.
    {"UnknownAfterHelp",
     {"--help", "--frob"},
     "Tintora does not know the option \"--frob\"; see \"tintora --help\"."},
    {"FirstOfTwoUnknown",
     {"-reverse", "--one", "--two"},
     "Tintora does not know the option \"--one\"; see \"tintora --help\"."},
};

INSTANTIATE_TEST_SUITE_P(Lists, ReadRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& row) { return std::string(row.param.name); });

// --- --help and --version --------------------------------------------------------

TEST(Help, GivesUsageOptionsAndEveryKeyInLinesThatFitATerminal) {
    const std::string help = commandline::Help();
    const std::vector<std::string> lines = Lines(help);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(help.back(), '\n');
    EXPECT_EQ(lines[0], "Usage: " + std::string(tintora::kCommand) + " [QT-OPTION]...");
    for (const std::string& line : lines)
        EXPECT_LE(line.size(), 79u) << line;

    EXPECT_NE(help.find("  -h, --help "), std::string::npos);
    EXPECT_NE(help.find("  -v, --version "), std::string::npos);
    EXPECT_NE(help.find(" -display,"), std::string::npos);
    EXPECT_NE(help.find(" -platform,"), std::string::npos);

    // Each key on a line of its own, in the list's order, its action beside it.
    std::size_t from = help.find("Keys in the main window:\n");
    ASSERT_NE(from, std::string::npos);
    for (const commandline::Key& key : commandline::kKeys) {
        const std::string row = "\n  " + std::string(key.keys) + "  ";
        const std::size_t at = help.find(row, from);
        ASSERT_NE(at, std::string::npos) << key.keys;
        const std::string_view firstWord = key.action.substr(0, key.action.find(' '));
        EXPECT_EQ(help.substr(help.find_first_not_of(' ', at + row.size()), firstWord.size()),
                  firstWord);
        from = at + row.size();
    }
}

TEST(Version, NamesTheProgramAndTheVersionFromTheBuildThenTheLicence) {
    const std::vector<std::string> lines = Lines(commandline::Version());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(tintora::kName) + " " + std::string(tintora::kVersion));
    EXPECT_EQ(lines[1].rfind("Copyright ", 0), 0u) << lines[1];
    EXPECT_NE(lines[2].find("GNU GPL version 3 or later"), std::string::npos) << lines[2];
}

// --- The manual page ---------------------------------------------------------------

constexpr std::string_view kSource =
    ".TH TINTORA 1 2026-12-16 \"Tintora @VERSION@\"\n"
    ".SH OPTIONS\n"
    "@OPTIONS@\n"
    ".SS Qt\n"
    "@QT_OPTIONS@\n"
    ".SH KEYS\n"
    "@KEYS@\n"
    ".SH CODES\n"
    "@CODES@\n"
    ".PP\n"
    "@PASTE_READS@\n"
    "A line that only mentions @KEYS@ stays.\n";

// The tagged paragraphs between two lines of the page: tag line and text.
struct Paragraph {
    std::string tag;
    std::string text;
};

std::vector<Paragraph> ParagraphsBetween(const std::vector<std::string>& lines,
                                         std::string_view first, std::string_view last) {
    std::vector<Paragraph> found;
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == first)
            inside = true;
        else if (lines[i] == last)
            break;
        else if (inside && lines[i] == ".TP" && i + 2 < lines.size())
            found.push_back({lines[i + 1], lines[i + 2]});
    }
    return found;
}

TEST(ManualPage, FillsInTheVersionAndTheListsAndLeavesOtherLines) {
    const std::vector<std::string> lines = Lines(commandline::ManualPage(kSource));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(),
              ".TH TINTORA 1 2026-12-16 \"Tintora " + std::string(tintora::kVersion) + "\"");
    EXPECT_EQ(lines.back(), "A line that only mentions @KEYS@ stays.");
    for (const std::string& line : lines)
        EXPECT_TRUE(line.empty() || line.front() != '@') << line;

    const std::vector<Paragraph> options = ParagraphsBetween(lines, ".SH OPTIONS", ".SS Qt");
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].tag, ".B \\-h, \\-\\-help");
    EXPECT_EQ(options[1].tag, ".B \\-v, \\-\\-version");
}

TEST(ManualPage, ListsEveryKeyAsHelpDoesInTheSameOrder) {
    const std::vector<std::string> lines = Lines(commandline::ManualPage(kSource));
    const std::vector<Paragraph> keys = ParagraphsBetween(lines, ".SH KEYS", ".SH CODES");
    ASSERT_EQ(keys.size(), commandline::kKeys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].tag, ".B " + std::string(commandline::kKeys[i].keys));
        EXPECT_EQ(keys[i].text, commandline::kKeys[i].action);
    }
}

// Help and the page list what Copy As gives, made by the color rules, and
// say what paste reads.
TEST(Codes, HelpAndThePageListWhatCopyAsGives) {
    const std::string help = commandline::Help();
    const std::vector<std::string> lines = Lines(commandline::ManualPage(kSource));
    const std::vector<Paragraph> codes = ParagraphsBetween(lines, ".SH CODES", ".PP");
    const auto made = colorcodes::MakeCopyAsCodes(255, 128, 0);
    ASSERT_EQ(codes.size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(codes[i].tag, ".B " + made[i].name);
        EXPECT_EQ(codes[i].text, made[i].code);
        EXPECT_NE(help.find("\n  " + made[i].name + " "), std::string::npos) << made[i].name;
        EXPECT_NE(help.find(made[i].code + "\n"), std::string::npos) << made[i].code;
    }
    EXPECT_NE(help.find("Paste and drop read"), std::string::npos);
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(commandline::kPasteReads)),
              lines.end());
}

// The page says which of Qt's options take a value; reading the command line
// must do what it says, or a value would be taken for an option or the
// reverse.
TEST(ManualPage, QtOptionsTakeAValueExactlyWhereThePageSaysSo) {
    const std::vector<std::string> lines = Lines(commandline::ManualPage(kSource));
    const std::vector<Paragraph> qt = ParagraphsBetween(lines, ".SS Qt", ".SH KEYS");
    ASSERT_GE(qt.size(), 10u);
    for (const Paragraph& paragraph : qt) {
        const bool takesValue = paragraph.tag.rfind(".BI \\-", 0) == 0;
        ASSERT_TRUE(takesValue || paragraph.tag.rfind(".B \\-", 0) == 0) << paragraph.tag;
        const std::size_t nameStart = paragraph.tag.find("\\-") + 2;
        const std::string name =
            "-" + paragraph.tag.substr(nameStart, paragraph.tag.find(' ', nameStart) - nameStart);
        EXPECT_FALSE(paragraph.text.empty()) << name;

        const std::string twoDashes = "-" + name;
        if (takesValue) {
            EXPECT_EQ(ReadArgs({name, "value"}).outcome, Outcome::Start) << name;
            EXPECT_EQ(ReadArgs({twoDashes, "value"}).outcome, Outcome::Start) << twoDashes;
            EXPECT_EQ(ReadArgs({name}).outcome, Outcome::Refuse) << name;
        } else {
            EXPECT_EQ(ReadArgs({name}).outcome, Outcome::Start) << name;
            EXPECT_EQ(ReadArgs({twoDashes}).outcome, Outcome::Start) << twoDashes;
            EXPECT_EQ(ReadArgs({name, "value"}).outcome, Outcome::Refuse) << name;
        }
    }
}

}  // namespace
