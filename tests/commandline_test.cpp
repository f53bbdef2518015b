// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The command line without any display: what each argument list asks for,
// and the texts of --help, --version and the manual page.
#include "commandline.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "copyas.h"
#include "manualpage.h"
#include "tintora_version.h"

namespace {

using colorcodes::Channels;
using commandline::Format;
using commandline::Outcome;

// Splits text at each newline with getline, so "a\nb\n" gives {"a", "b"}: a trailing newline adds
// no empty last line, a last line without one is still kept, and a carriage return stays part of
// its line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Wraps commandline::Read so each test can pass a braced list; std::string elements convert to
// string_view, and those temporaries outlive the call because the vector is built for that full
// expression.
commandline::Decision ReadArgs(const std::vector<std::string_view>& args) {
    return commandline::Read(args);
}

// --- What an argument list asks for --------------------------------------------

struct ReadRow {
    // Also becomes the test's name through the generator lambda at instantiation, so it must be
    // unique in the table and made only of letters, digits and underscores.
    const char* name;
    std::vector<std::string_view> args;
    Outcome outcome;
    // Defaults to false, so a row names it only when "-platform" or "--platform" appears among its
    // arguments.
    bool platformGiven = false;
    // Defaults to false, so a row sets it only when "-display" is given, as in the rows with ":1"
    // and ":2".
    bool displayGiven = false;
};

// GoogleTest finds this overload by argument-dependent lookup and prints only the row's name for a
// failing row, instead of dumping the struct's bytes.
void PrintTo(const ReadRow& row, std::ostream* out) {
    *out << row.name;
}

// Empty fixture, needed only so TEST_P can draw each ReadRow from kAccepted.
class ReadAccepted : public ::testing::TestWithParam<ReadRow> {};

TEST_P(ReadAccepted, AsksForItsOutcome) {
    const ReadRow& row = GetParam();
    // Every row here must be accepted, so the refusal has to stay empty while the outcome and both
    // "given" flags match the row.
    const commandline::Decision decision = ReadArgs(row.args);
    EXPECT_EQ(decision.outcome, row.outcome);
    EXPECT_EQ(decision.refusal, "");
    EXPECT_EQ(decision.platformGiven, row.platformGiven);
    EXPECT_EQ(decision.displayGiven, row.displayGiven);
}

// A help request beats a version request in either order, and a Qt option that takes a value
// swallows the next argument, so "--help" after "-qwindowtitle" asks for nothing.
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

// The lambda turns each row's name into the parameter suffix, giving test names such as
// Lists/ReadAccepted.AsksForItsOutcome/HelpShort.
INSTANTIATE_TEST_SUITE_P(Lists, ReadAccepted, ::testing::ValuesIn(kAccepted),
                         [](const auto& row) { return std::string(row.param.name); });

// The commands beyond the window, and what each is given.
struct CommandRow {
    const char* name;
    std::vector<std::string_view> args;
    Outcome outcome;
    // Html is what Read reports when no "--format" is given; rows that never name a format rely on
    // this default.
    Format format = Format::Html;
    // Expected codes in the order Read keeps them; "-" stays an entry of its own, to be read from
    // standard input later.
    std::vector<std::string_view> codes = {};
    // Stays empty unless "--color" was read; "#FF8000" must give Channels{255, 128, 0}.
    std::optional<Channels> startColor = std::nullopt;
};

void PrintTo(const CommandRow& row, std::ostream* out) {
    *out << row.name;
}

class ReadCommand : public ::testing::TestWithParam<CommandRow> {};

TEST_P(ReadCommand, TakesItsFormatCodesAndColor) {
    const CommandRow& row = GetParam();
    // Read must accept each list, so the refusal must be empty before the outcome, format, codes
    // and start color are compared.
    const commandline::Decision decision = ReadArgs(row.args);
    EXPECT_EQ(decision.refusal, "");
    EXPECT_EQ(decision.outcome, row.outcome);
    EXPECT_EQ(decision.format, row.format);
    EXPECT_EQ(decision.codes, row.codes);
    EXPECT_EQ(decision.startColor, row.startColor);
}

// Codes are kept in order and a repeated "--convert" appends to them; "--format" may stand
// anywhere, in any case, and the last one wins, as does the last "--color". Help and version still
// carry what was read beside them, so "--color red" after "--version" still yields {255, 0, 0].
// The VB code "&H80FF&" is read with red in its low byte: FF is red, 80 is green and 00 is blue,
// giving {255, 128, 0}.
const CommandRow kCommands[] = {
    {"Pick", {"--pick"}, Outcome::Pick},
    {"PickInAFormat", {"--pick", "--format", "HSL"}, Outcome::Pick, Format::Hsl},
    {"PickWithQtOptions", {"-display", ":3", "--pick", "-style=Fusion"}, Outcome::Pick},
    {"ConvertCodesInOrder",
     {"--convert", "red", "-", "#FF8000"},
     Outcome::Convert,
     Format::Html,
     {"red", "-", "#FF8000"}},
    {"ConvertFormatBefore",
     {"--format", "rgb", "--convert", "red"},
     Outcome::Convert,
     Format::Rgb,
     {"red"}},
    {"ConvertFormatBetweenCodes",
     {"--convert", "red", "--format", "0X", "lime"},
     Outcome::Convert,
     Format::ZeroX,
     {"red", "lime"}},
    {"ConvertFormatAfterEquals",
     {"--convert", "red", "--format=Name"},
     Outcome::Convert,
     Format::Name,
     {"red"}},
    {"ConvertLastFormatWins",
     {"--convert", "red", "--format", "vb", "--format", "hsl"},
     Outcome::Convert,
     Format::Hsl,
     {"red"}},
    // After "--" a code may start with a dash.
    {"ConvertCodesAfterEndOfOptions",
     {"--convert", "red", "--", "--help", "-"},
     Outcome::Convert,
     Format::Html,
     {"red", "--help", "-"}},
    {"ConvertEmptyCode", {"--convert", ""}, Outcome::Convert, Format::Html, {""}},
    {"ConvertTwice",
     {"--convert", "a", "--convert", "b"},
     Outcome::Convert,
     Format::Html,
     {"a", "b"}},
    {"ColorStartsTheWindow",
     {"--color", "#FF8000"},
     Outcome::Start,
     Format::Html,
     {},
     Channels{255, 128, 0}},
    {"ColorAfterEqualsWithQtOptions",
     {"-style", "Fusion", "--color=&H80FF&", "-reverse"},
     Outcome::Start,
     Format::Html,
     {},
     Channels{255, 128, 0}},
    {"ColorLastWins",
     {"--color", "red", "--color", "blue"},
     Outcome::Start,
     Format::Html,
     {},
     Channels{0, 0, 255}},
    {"HelpWinsOverACommand", {"--convert", "red", "--help"}, Outcome::Help, Format::Html, {"red"}},
    {"VersionWinsOverACommand",
     {"--version", "--color", "red"},
     Outcome::Version,
     Format::Html,
     {},
     Channels{255, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Lists, ReadCommand, ::testing::ValuesIn(kCommands),
                         [](const auto& row) { return std::string(row.param.name); });

// Each accepted name must work both as written and in upper case; the three near misses must be
// refused, so "hex" gives "HEXx", "EX" and " hex".
TEST(ReadFormat, TakesEveryNameInAnyCaseAndNoOther) {
    for (const commandline::FormatName& row : commandline::kFormatNames) {
        std::string upper(row.name);
        // Each char is cast to unsigned char before std::toupper, because passing a negative char
        // value to it is undefined behavior.
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        for (const std::string& name : {std::string(row.name), upper}) {
            const commandline::Decision decision = ReadArgs({"--convert", "red", "--format", name});
            EXPECT_EQ(decision.outcome, Outcome::Convert) << name << ": " << decision.refusal;
            EXPECT_EQ(decision.format, row.format) << name;
        }
        // A name with more or less to it is none.
        for (const std::string& name : {upper + "x", upper.substr(1), " " + std::string(row.name)})
            EXPECT_EQ(ReadArgs({"--convert", "red", "--format", name}).outcome, Outcome::Refuse)
                << name;
    }
}

// --- Convert -------------------------------------------------------------------

// Each format writes exactly what Copy As copies, over a spread of colors.
TEST(MakeCode, IsWhatCopyAsCopiesInEveryFormat) {
    // Index i pairs the two lists, so both must have the same length and the same order.
    ASSERT_EQ(commandline::kFormatNames.size(), colorcodes::kCopyAsCount);
    // Steps of 99991 through all 16777216 24-bit values test 168 colors, from 0 up to 16698497,
    // with every channel moving.
    for (int value = 0; value < 16777216; value += 99991) {
        const Channels color = colorcodes::SplitColorValue(value);
        const auto copied = colorcodes::MakeCopyAsCodes(color.red, color.green, color.blue);
        // MakeCode must give, character for character, the code that Copy As makes for the same
        // color.
        for (std::size_t i = 0; i < copied.size(); ++i)
            EXPECT_EQ(commandline::MakeCode(commandline::kFormatNames[i].format, color),
                      copied[i].code)
                << commandline::kFormatNames[i].name << " of " << value;
    }
}

struct ConvertRow {
    const char* name;
    std::vector<std::string_view> args;
    // Text handed to Convert as standard input; only rows with a "-" among their codes read it.
    std::string input;
    std::string output;
    // Everything expected on the error stream, one sentence per line for each text that is no
    // code.
    std::string errors;
    // Expected return value: 1 in every row where any text fails, 0 otherwise.
    int status;
};

void PrintTo(const ConvertRow& row, std::ostream* out) {
    *out << row.name;
}

class Convert : public ::testing::TestWithParam<ConvertRow> {};

TEST_P(Convert, WritesEachCodeAndNamesEachTextThatIsNone) {
    const ConvertRow& row = GetParam();
    const commandline::Decision decision = ReadArgs(row.args);
    // ASSERT stops the row right here if the arguments are refused, and prints the refusal rather
    // than running Convert on a bad decision.
    ASSERT_EQ(decision.outcome, Outcome::Convert) << decision.refusal;
    std::istringstream in(row.input);
    std::ostringstream out;
    std::ostringstream err;
    // String streams stand where standard input, output and error would be, so the test can
    // compare everything written.
    EXPECT_EQ(commandline::Convert(decision, in, out, err), row.status);
    EXPECT_EQ(out.str(), row.output);
    EXPECT_EQ(err.str(), row.errors);
}

const ConvertRow kConversions[] = {
    {"OneALineInOrder",
     {"--convert", "#ff8000", "red", "65280", "&H800000&"},
     "",
     "#FF8000\n#FF0000\n#00FF00\n#000080\n",
     "",
     0},
    {"InTheFormatAsked",
     {"--format", "VB", "--convert", "#FF8000", "red"},
     "",
     "&H80FF&\n&HFF&\n",
     "",
     0},
    {"IntegerFormat", {"--convert", "#0000FF", "--format=int"}, "", "16711680\n", "", 0},
    {"MixedGoodAndBad",
     {"--convert", "red", "nope", "#00F", "#12345"},
     "",
     "#FF0000\n#0000FF\n",
     "Tintora reads no color code in \"nope\".\nTintora reads no color code in \"#12345\".\n",
     1},
    {"TwoCodesInOneText",
     {"--convert", "#FF0000 #00FF00"},
     "",
     "",
     "Tintora reads no color code in \"#FF0000 #00FF00\".\n",
     1},
    {"EmptyText",
     {"--convert", "", "red"},
     "",
     "#FF0000\n",
     "Tintora reads no color code in \"\".\n",
     1},
    {"StandardInputBlankLinesAndCrLf",
     {"--convert", "-"},
     "#FF8000\r\n\r\n   \n\t \r\n\nred\r\n",
     "#FF8000\n#FF0000\n",
     "",
     0},
    {"StandardInputLastLineWithoutLineEnd",
     {"--convert", "-"},
     "red\nlime",
     "#FF0000\n#00FF00\n",
     "",
     0},
    {"StandardInputAmongArguments",
     {"--convert", "blue", "-", "red", "--format", "hex"},
     "lime\nwhite\n",
     "0000FF\n00FF00\nFFFFFF\nFF0000\n",
     "",
     0},
    {"StandardInputBadLineNamedByItsNumber",
     {"--convert", "-"},
     "red\r\n\r\nnope\r\nlime\n",
     "#FF0000\n#00FF00\n",
     "Tintora reads no color code in line 3 of standard input, \"nope\".\n",
     1},
    {"StandardInputEmpty", {"--convert", "-"}, "", "", "", 0},
    // A second "-" finds standard input read to its end.
    {"StandardInputTwice", {"--convert", "-", "-"}, "red\n", "#FF0000\n", "", 0},
    {"CodeAfterEndOfOptions",
     {"--convert", "--", "-red"},
     "",
     "",
     "Tintora reads no color code in \"-red\".\n",
     1},
    // Regression: a control character reached the terminal as it was.
    {"ControlCharactersEscaped",
     {"--convert", "-"},
     "\x1b[2Jred\x7f\n",
     "",
     "Tintora reads no color code in line 1 of standard input, \"\\x1B[2Jred\\x7F\".\n",
     1},
};

// Same naming scheme as the other tables, so a failing conversion is reported by its row name.
INSTANTIATE_TEST_SUITE_P(Lists, Convert, ::testing::ValuesIn(kConversions),
                         [](const auto& row) { return std::string(row.param.name); });

// An output that takes nothing, as a full disk or a closed pipe.
class RefusingBuffer : public std::streambuf {
protected:
    // A plain streambuf has no put area, so every character reaches overflow; returning eof makes
    // each write fail and sets the stream's badbit.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

// Regression guard: the codes lost on the way out must not end as success.
TEST(ConvertOutput, ThatCannotBeWrittenFailsInOneSentence) {
    // Only the code "red" is given, so the empty input is never read and only the failed write
    // decides the status.
    const commandline::Decision decision = ReadArgs({"--convert", "red"});
    std::istringstream in;
    RefusingBuffer refusing;
    std::ostream out(&refusing);
    std::ostringstream err;
    // The code lost on the refused output must make Convert return kStatusFailed, not success, and
    // report it with one line on the error stream.
    EXPECT_EQ(commandline::Convert(decision, in, out, err), commandline::kStatusFailed);
    EXPECT_EQ(err.str(), "Tintora could not write to standard output.\n");
}

// Whether the user named a platform theme or a style, which the desktop
// settings then keep to.
struct ThemeOrStyleRow {
    const char* name;
    std::vector<std::string_view> args;
    // Expected value of themeOrStyleGiven, true only when Qt itself would take a theme or a style
    // from the list.
    bool named;
};

void PrintTo(const ThemeOrStyleRow& row, std::ostream* out) {
    *out << row.name;
}

class ReadThemeOrStyle : public ::testing::TestWithParam<ThemeOrStyleRow> {};

TEST_P(ReadThemeOrStyle, IsFoundWhereQtWouldTakeIt) {
    const ThemeOrStyleRow& row = GetParam();
    const commandline::Decision decision = ReadArgs(row.args);
    // Every row here is an accepted list; only the flag differs between them.
    EXPECT_EQ(decision.outcome, Outcome::Start);
    EXPECT_EQ(decision.themeOrStyleGiven, row.named);
}

// The "=" form counts only for a style, and an option name that appears as another option's value,
// or after "=", counts as nothing.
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
    // Exact refusal text, compared whole, so the wording here is part of what is tested.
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
    // The refusal must hold no newline, so it fills a single line on the terminal.
    EXPECT_EQ(decision.refusal.find('\n'), std::string::npos);
}

// The first problem in argument order is the one reported, even after "--help".
// "-platform=offscreen" is refused although "-style=Fusion" is taken, and a missing value, an
// unknown format or a clash of commands each has its own sentence. Control characters come out as
// \x with two upper-case hex digits, so ESC becomes \x1B and a newline \x0A.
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
    {"UnknownFormat",
     {"--convert", "red", "--format", "css"},
     "Tintora knows no format \"css\"; the formats are html, int, vb, rgb, hsl, hex, 0x and "
     "name."},
    {"UnknownFormatAfterEquals",
     {"--format=", "--convert", "red"},
     "Tintora knows no format \"\"; the formats are html, int, vb, rgb, hsl, hex, 0x and name."},
    {"FormatWithoutItsValue",
     {"--convert", "red", "--format"},
     "The option \"--format\" needs a value after it; see \"tintora --help\"."},
    {"FormatWithoutACommandThatWritesACode",
     {"--format", "hex"},
     "The option \"--format\" goes with \"--pick\" or \"--convert\"; see \"tintora --help\"."},
    {"FormatWithTheWindow",
     {"--color", "red", "--format", "hex"},
     "The option \"--format\" goes with \"--pick\" or \"--convert\"; see \"tintora --help\"."},
    {"ConvertWithoutACode",
     {"--convert", "--format", "hex"},
     "The option \"--convert\" needs a code after it, or \"-\" to read codes from standard "
     "input; see \"tintora --help\"."},
    {"CodeBeforeConvert",
     {"red", "--convert"},
     "Tintora does not take the argument \"red\"; see \"tintora --help\"."},
    // It would be taken by Qt and do nothing, as --convert starts none.
    {"QtOptionWithConvert",
     {"-style", "Fusion", "--convert", "red"},
     "The option \"--convert\" shows no window, so Qt's option \"-style\" has no use; see "
     "\"tintora --help\"."},
    {"ConvertAndColor",
     {"--convert", "red", "--color", "red"},
     "The options \"--convert\" and \"--color\" are not taken together; see \"tintora "
     "--help\"."},
    {"ColorWithoutItsValue",
     {"--color"},
     "The option \"--color\" needs a value after it; see \"tintora --help\"."},
    {"ColorThatIsNoCode",
     {"--color", "reddish"},
     "Tintora reads no color code in \"reddish\"; see \"tintora --help\"."},
    // Its value is taken as it is, so an option there is no code either.
    {"ColorValueThatLooksLikeAnOption",
     {"--color", "--help"},
     "Tintora reads no color code in \"--help\"; see \"tintora --help\"."},
    // Regression: a control character in a text from outside reached the
    // terminal as it was, ending the sentence's line or driving the terminal.
    {"ColorWithControlCharacters",
     {"--color", "red\x1b]0;x\x07\nmore"},
     "Tintora reads no color code in \"red\\x1B]0;x\\x07\\x0Amore\"; see \"tintora --help\"."},
    {"PickAndConvert",
     {"--pick", "--convert", "red"},
     "The options \"--pick\" and \"--convert\" are not taken together; see \"tintora "
     "--help\"."},
    {"PickTakesNoCode",
     {"--pick", "red"},
     "Tintora does not take the argument \"red\"; see \"tintora --help\"."},
    {"PickTakesNoValueAfterEquals",
     {"--pick=red"},
     "Tintora does not know the option \"--pick=red\"; see \"tintora --help\"."},
    {"ConvertTakesNoValueAfterEquals",
     {"--convert=red"},
     "Tintora does not know the option \"--convert=red\"; see \"tintora --help\"."},
};

// The generator makes each refusal row a test named after it, such as
// Lists/ReadRefused.SaysWhatInOneSentence/ThreeDashes.
INSTANTIATE_TEST_SUITE_P(Lists, ReadRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& row) { return std::string(row.param.name); });

// --- --help and --version --------------------------------------------------------

TEST(Help, GivesUsageOptionsAndEveryKeyInLinesThatFitATerminal) {
    const std::string help = commandline::Help();
    const std::vector<std::string> lines = Lines(help);
    ASSERT_FALSE(lines.empty());
    // help.back() is safe because the non-empty list of lines proves the text is not empty.
    EXPECT_EQ(help.back(), '\n');
    EXPECT_EQ(lines[0], "Usage: " + std::string(tintora::kCommand) + " [QT-OPTION]...");
    // size() counts bytes, so a line of at most 79 fits an 80-column terminal only while help
    // stays in single-byte characters.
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
        // The action's text up to its first space; with no space, find returns npos and substr
        // keeps the whole action.
        const std::string_view firstWord = key.action.substr(0, key.action.find(' '));
        // find_first_not_of skips the padding after the two-space gap, so actions may be aligned
        // by extra spaces and only their first word is compared.
        EXPECT_EQ(help.substr(help.find_first_not_of(' ', at + row.size()), firstWord.size()),
                  firstWord);
        from = at + row.size();
    }
}

TEST(Version, NamesTheProgramAndTheVersionFromTheBuildThenTheLicence) {
    const std::vector<std::string> lines = Lines(commandline::Version());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(tintora::kName) + " " + std::string(tintora::kVersion));
    // rfind with a start of 0 can only match at position 0, so this is a starts-with test.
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
    ".SH PICKING WITH A KEY\n"
    "@BINDINGS@\n"
    ".SH EXIT STATUS\n"
    "@STATUSES@\n"
    ".SH END\n"
    "A line that only mentions @KEYS@ stays.\n";

// The tagged paragraphs between two lines of the page: tag line and text.
struct Paragraph {
    // The line right after ".TP", such as ".B " with an escaped name.
    std::string tag;
    // Only the single line after the tag; a text running onto more lines is cut to its first.
    std::string text;
};

// Collecting starts after the line equal to first and stops at the line equal to last. A missing
// first line gives an empty list, and the i + 2 check skips a ".TP" too near the end to have both
// lines after it.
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
    // The page is built from kSource, not from the installed source, so the test knows just which
    // placeholder lines it holds.
    const std::vector<std::string> lines = Lines(manualpage::ManualPage(kSource));
    ASSERT_FALSE(lines.empty());
    // @VERSION@ is replaced even inside a longer line, where other placeholders are replaced only
    // as whole lines.
    EXPECT_EQ(lines.front(),
              ".TH TINTORA 1 2026-12-16 \"Tintora " + std::string(tintora::kVersion) + "\"");
    EXPECT_EQ(lines.back(), "A line that only mentions @KEYS@ stays.");
    // No line may still start with '@', which shows every placeholder standing alone on its line
    // was filled in.
    for (const std::string& line : lines)
        EXPECT_TRUE(line.empty() || line.front() != '@') << line;

    // Tags use roff escapes: \- is a hyphen, and .BI sets the option in bold and its argument,
    // such as CODE..., in italics.
    const std::vector<Paragraph> options = ParagraphsBetween(lines, ".SH OPTIONS", ".SS Qt");
    std::vector<std::string> tags;
    for (const Paragraph& option : options)
        tags.push_back(option.tag);
    EXPECT_EQ(tags, (std::vector<std::string>{
                        ".B \\-h, \\-\\-help",
                        ".B \\-v, \\-\\-version",
                        ".B \\-\\-pick",
                        ".BI \"\\-\\-convert \" CODE...",
                        ".BI \"\\-\\-color \" CODE",
                        ".BI \"\\-\\-format \" FORMAT",
                    }));
}

TEST(ManualPage, ListsEveryKeyAsHelpDoesInTheSameOrder) {
    const std::vector<std::string> lines = Lines(manualpage::ManualPage(kSource));
    const std::vector<Paragraph> keys = ParagraphsBetween(lines, ".SH KEYS", ".SH CODES");
    // Page and help share kKeys, so the page must list one paragraph per key, in the same order.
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
    const std::vector<std::string> lines = Lines(manualpage::ManualPage(kSource));
    // The ".PP" line before @PASTE_READS@ ends the list of codes.
    const std::vector<Paragraph> codes = ParagraphsBetween(lines, ".SH CODES", ".PP");
    // One sample color is enough, since the same rules make both the texts and these codes.
    const auto made = colorcodes::MakeCopyAsCodes(255, 128, 0);
    ASSERT_EQ(codes.size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(codes[i].tag, ".B " + made[i].name);
        EXPECT_EQ(codes[i].text, made[i].code);
        // Help must show each name after two spaces of indent and each code at the end of its
        // line.
        EXPECT_NE(help.find("\n  " + made[i].name + " "), std::string::npos) << made[i].name;
        EXPECT_NE(help.find(made[i].code + "\n"), std::string::npos) << made[i].code;
    }
    EXPECT_NE(help.find("Paste and drop read"), std::string::npos);
    // The paste text must stand as a line of its own, showing that @PASTE_READS@ was filled in.
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(commandline::kPasteReads)),
              lines.end());
}

// Help and the page say every status and how each desktop binds --pick
// to a key, in the same order; help says each in a row of its own.
TEST(ManualPage, ListsTheStatusesAndTheBindingsAsHelpDoes) {
    const std::string help = commandline::Help();
    const std::vector<std::string> lines = Lines(manualpage::ManualPage(kSource));
    // Generic over any table whose rows split into a name and an action, so statuses and bindings
    // share one check.
    const auto listed = [&](const auto& table, std::string_view first, std::string_view last,
                            std::string_view heading) {
        const std::vector<Paragraph> page = ParagraphsBetween(lines, first, last);
        // An ASSERT inside the lambda ends only the lambda, so a failing status list still lets
        // the bindings be checked.
        ASSERT_EQ(page.size(), table.size()) << first;
        // Names are searched for from the heading onward, and each later one from the end of the
        // one before, so help must keep the table's order.
        std::size_t from = help.find(heading);
        ASSERT_NE(from, std::string::npos) << heading;
        for (std::size_t i = 0; i < table.size(); ++i) {
            const auto& [name, action] = table[i];
            EXPECT_EQ(page[i].tag, ".B " + std::string(name));
            EXPECT_EQ(page[i].text, action);
            const std::string row = "\n  " + std::string(name) + "  ";
            const std::size_t at = help.find(row, from);
            ASSERT_NE(at, std::string::npos) << name;
            from = at + row.size();
        }
    };
    // The statuses lie between ".SH EXIT STATUS" and ".SH END", and in help after the "Exit
    // status:" heading.
    listed(commandline::kStatuses, ".SH EXIT STATUS", ".SH END", "\nExit status:\n");
    listed(commandline::kBindings, ".SH PICKING WITH A KEY", ".SH EXIT STATUS",
           "bind \"tintora --pick\"");
    // Pins the number of statuses at three, so adding or dropping one has to touch this test.
    EXPECT_EQ(commandline::kStatuses.size(), 3u);
    // Each of these desktops must head its own two-space-indented row in help.
    for (const char* desktop : {"GNOME", "KDE Plasma", "sway"})
        EXPECT_NE(help.find("\n  " + std::string(desktop) + "  "), std::string::npos) << desktop;
}

// The page says which of Qt's options take a value; reading the command line
// must do what it says, or a value would be taken for an option or the
// reverse.
TEST(ManualPage, QtOptionsTakeAValueExactlyWhereThePageSaysSo) {
    const std::vector<std::string> lines = Lines(manualpage::ManualPage(kSource));
    const std::vector<Paragraph> qt = ParagraphsBetween(lines, ".SS Qt", ".SH KEYS");
    // At least ten Qt options, so an empty or misplaced section cannot pass without checking
    // anything.
    ASSERT_GE(qt.size(), 10u);
    for (const Paragraph& paragraph : qt) {
        // A tag starting ".BI \-" marks an option with a value; every other tag must start ".B \-"
        // and marks a flag.
        const bool takesValue = paragraph.tag.rfind(".BI \\-", 0) == 0;
        ASSERT_TRUE(takesValue || paragraph.tag.rfind(".B \\-", 0) == 0) << paragraph.tag;
        // The name runs from after the first "\-" to the next space; for ".B \-reverse" no space
        // follows, so substr keeps "reverse" and the name becomes "-reverse".
        const std::size_t nameStart = paragraph.tag.find("\\-") + 2;
        const std::string name =
            "-" + paragraph.tag.substr(nameStart, paragraph.tag.find(' ', nameStart) - nameStart);
        EXPECT_FALSE(paragraph.text.empty()) << name;

        // Each option must also be taken with two dashes, so "-reverse" gives "--reverse".
        const std::string twoDashes = "-" + name;
        if (takesValue) {
            EXPECT_EQ(ReadArgs({name, "value"}).outcome, Outcome::Start) << name;
            EXPECT_EQ(ReadArgs({twoDashes, "value"}).outcome, Outcome::Start) << twoDashes;
            // Alone, an option that needs a value must be refused.
            EXPECT_EQ(ReadArgs({name}).outcome, Outcome::Refuse) << name;
        } else {
            EXPECT_EQ(ReadArgs({name}).outcome, Outcome::Start) << name;
            EXPECT_EQ(ReadArgs({twoDashes}).outcome, Outcome::Start) << twoDashes;
            // After a flag, "value" is a stray argument, so Read must refuse it.
            EXPECT_EQ(ReadArgs({name, "value"}).outcome, Outcome::Refuse) << name;
        }
    }
}

}  // namespace
