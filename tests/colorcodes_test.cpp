// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The colour rules, checked against worked examples and exhaustively where
// the whole input range is small enough.
#include "colorcodes.h"

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <locale>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "copyas.h"

// Channels in failure messages as "r,g,b", not as bytes.
namespace colorcodes {

void PrintTo(const Channels& c, std::ostream* os) {
    *os << c.red << ',' << c.green << ',' << c.blue;
}

}  // namespace colorcodes

namespace {

using colorcodes::MakeColorCode;

struct ColorRow {
    const char* name;
    std::int16_t r, g, b;
    const char* web;
    const char* integer;
    const char* vb;
};

void PrintTo(const ColorRow& row, std::ostream* os) {
    *os << row.name;
}

class WorkedExample : public ::testing::TestWithParam<ColorRow> {};

TEST_P(WorkedExample, GivesAllThreeCodes) {
    const ColorRow& row = GetParam();
    EXPECT_EQ(MakeColorCode("Web", row.r, row.g, row.b), row.web);
    EXPECT_EQ(MakeColorCode("Int", row.r, row.g, row.b), row.integer);
    EXPECT_EQ(MakeColorCode("VB", row.r, row.g, row.b), row.vb);
    EXPECT_EQ(std::to_string(colorcodes::MakeColorValue(row.r, row.g, row.b)), row.integer);
}

INSTANTIATE_TEST_SUITE_P(
    Colors, WorkedExample,
    ::testing::Values(ColorRow{"Orange", 255, 128, 0, "#FF8000", "33023", "&H80FF&"},
                      ColorRow{"Black", 0, 0, 0, "#000000", "0", "&H00&"},
                      ColorRow{"DarkRed", 10, 0, 0, "#0A0000", "10", "&H0A&"},
                      // Red's 00 stays when green is the highest non-zero channel.
                      ColorRow{"GreenOnly", 0, 15, 0, "#000F00", "3840", "&H0F00&"},
                      // Zero green and red keep their digits below a non-zero blue.
                      ColorRow{"BlueOne", 0, 0, 1, "#000001", "65536", "&H010000&"},
                      ColorRow{"GreenAndRed", 1, 50, 0, "#013200", "12801", "&H3201&"},
                      ColorRow{"WebSafeMix", 51, 102, 153, "#336699", "10053171", "&H996633&"},
                      ColorRow{"White", 255, 255, 255, "#FFFFFF", "16777215", "&HFFFFFF&"},
                      ColorRow{"PureRed", 255, 0, 0, "#FF0000", "255", "&HFF&"},
                      ColorRow{"PureGreen", 0, 255, 0, "#00FF00", "65280", "&HFF00&"},
                      ColorRow{"PureBlue", 0, 0, 255, "#0000FF", "16711680", "&HFF0000&"},
                      ColorRow{"GreenOne", 0, 1, 0, "#000100", "256", "&H0100&"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(MakeHexText, IsTwoUpperCaseDigitsForEveryChannelValue) {
    for (int v = 0; v <= 255; ++v) {
        const std::string hex = colorcodes::MakeHexText(static_cast<std::int16_t>(v));
        ASSERT_EQ(hex.size(), 2u) << v;
        EXPECT_EQ(std::stoi(hex, nullptr, 16), v);
        EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << hex;
    }
    EXPECT_EQ(colorcodes::MakeHexText(9), "09");
    EXPECT_EQ(colorcodes::MakeHexText(171), "AB");
}

TEST(MakeColorCode, HtmlCodeIsSevenCharactersForEveryGrey) {
    for (int v = 0; v <= 255; ++v) {
        const auto c = static_cast<std::int16_t>(v);
        EXPECT_EQ(MakeColorCode("Web", c, c, c)->size(), 7u);
    }
}

TEST(MakeColorCode, KeysOutsideTheTableGiveNoText) {
    for (const char* key : {"web", "WEB", "int", "vb", "Vb", "", "Web ", "Html"})
        EXPECT_FALSE(MakeColorCode(key, 1, 2, 3).has_value()) << key;
}

// Out-of-range channels never happen in the windows; they are clamped so
// that no input is undefined and every code keeps its shape.
TEST(MakeColorCode, ClampsChannelsOutsideTheRange) {
    EXPECT_EQ(MakeColorCode("Web", 300, -5, 32767), "#FF00FF");
    EXPECT_EQ(MakeColorCode("VB", -32768, 256, 0), "&HFF00&");
    EXPECT_EQ(colorcodes::MakeColorValue(-1, 999, 0), 65280);
    EXPECT_EQ(colorcodes::MakeHexText(-1), "00");
}

// Number punctuation of a German kind, built here so that no system locale
// is needed: digits grouped by the row's grouping with '.', and ',' as the
// decimal point.
class Grouping : public std::numpunct<char> {
public:
    explicit Grouping(std::string grouping) : m_grouping(std::move(grouping)) {}

protected:
    char do_thousands_sep() const override { return '.'; }
    char do_decimal_point() const override { return ','; }
    std::string do_grouping() const override { return m_grouping; }

private:
    std::string m_grouping;
};

// Every text the rules make, each with what made it.
std::vector<std::string> EveryText() {
    std::vector<std::string> texts;
    for (int v = 0; v <= 255; ++v)
        texts.push_back("MakeHexText(" + std::to_string(v) +
                        ") = " + colorcodes::MakeHexText(static_cast<std::int16_t>(v)));
    const struct {
        std::int16_t r, g, b;
    } colors[] = {{255, 255, 255}, {0, 0, 1},   {232, 3, 0},     {255, 128, 0},
                  {51, 102, 153},  {0, 15, 0},  {0, 0, 0},       {1, 50, 0},
                  {0, 1, 0},       {171, 0, 0}, {300, -5, 32767}};
    for (const auto& c : colors)
        for (const auto& row : colorcodes::kFormatTable)
            texts.push_back(std::string(row.key) + " code of " + std::to_string(c.r) + "," +
                            std::to_string(c.g) + "," + std::to_string(c.b) + " = " +
                            MakeColorCode(row.key, c.r, c.g, c.b).value_or("no text"));
    std::vector<std::string> entries(colorcodes::kIncrementTable.begin(),
                                     colorcodes::kIncrementTable.end());
    // Points and commas where either could be the decimal point.
    for (const char* text : {"Step .7", "Step ,7", ".9", "3.", "5,"})
        entries.emplace_back(text);
    for (const std::string& text : entries)
        texts.push_back("ParseIncrement(\"" + text +
                        "\") = " + std::to_string(colorcodes::ParseIncrement(text)));
    // The Copy As codes, decimals among them, and codes read back.
    for (const auto& c : colors)
        for (const colorcodes::CopyAsCode& code : colorcodes::MakeCopyAsCodes(c.r, c.g, c.b))
            texts.push_back(code.name + " of " + std::to_string(c.r) + " = " + code.code);
    for (const char* text : {"hsl(210, 50%, 0.8%)", "hsl(30.5deg 100% 50%)", "rgb(50.5%, 0%, 0%)",
                             "rgba(1, 2, 3, 0.5)", "hsl(30,5, 100%, 50%)", "1.5"}) {
        const std::optional<colorcodes::Channels> read = colorcodes::ParseColorCode(text);
        texts.push_back(std::string(text) + " reads as " +
                        (read ? std::to_string(read->red) + "," + std::to_string(read->green) +
                                    "," + std::to_string(read->blue)
                              : std::string("no code")));
    }
    return texts;
}

struct GroupingRow {
    const char* name;
    std::string grouping;
    const char* streamed;  // 16777215 and 1.5 written by a stream under it
};

void PrintTo(const GroupingRow& row, std::ostream* os) {
    *os << row.name;
}

// The texts are made once under the classic locale, then again with a
// grouping locale installed as the global one, which every stream made
// afterwards follows; the previous global locale comes back at the end.
class UnderGroupingLocale : public ::testing::TestWithParam<GroupingRow> {
protected:
    void SetUp() override {
        m_previous = std::locale::global(std::locale::classic());
        m_classicTexts = EveryText();
        std::locale::global(std::locale(std::locale::classic(), new Grouping(GetParam().grouping)));
    }
    void TearDown() override { std::locale::global(m_previous); }

    std::locale m_previous;
    std::vector<std::string> m_classicTexts;
};

TEST_P(UnderGroupingLocale, EveryTextIsUnchanged) {
    // The locale is in force, or the test would prove nothing.
    std::ostringstream grouped;
    grouped << 16777215 << ' ' << 1.5;
    ASSERT_EQ(grouped.str(), GetParam().streamed);

    const std::vector<std::string> texts = EveryText();
    ASSERT_EQ(texts.size(), m_classicTexts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i], m_classicTexts[i]);
}

INSTANTIATE_TEST_SUITE_P(Locales, UnderGroupingLocale,
                         ::testing::Values(GroupingRow{"Thousands", "\3", "16.777.215 1,5"},
                                           // Groups of one reach the two-digit hex texts as well.
                                           GroupingRow{"EveryDigit", "\1", "1.6.7.7.7.2.1.5 1,5"}),
                         [](const auto& row) { return std::string(row.param.name); });

// The C library's half of the rule: a locale set by setlocale, whose
// printf and strtod write and read a decimal comma. The test command
// generates the locale; without it this fails rather than pass unrun.
TEST(UnderTheCLibrarysLocale, EveryTextIsUnchanged) {
    const std::vector<std::string> classic = EveryText();
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "the locale de_DE.UTF-8 is not available here (on Debian: locale-gen de_DE.UTF-8)";
    char written[16];
    std::snprintf(written, sizeof written, "%.1f", 1.5);
    EXPECT_STREQ(written, "1,5") << "the locale is not in force";
    const std::vector<std::string> texts = EveryText();
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(texts, classic);
}

TEST(FormatTable, RowsInSelectorOrder) {
    ASSERT_EQ(colorcodes::kFormatTable.size(), 3u);
    EXPECT_EQ(colorcodes::kFormatTable[0].key, "Web");
    EXPECT_EQ(colorcodes::kFormatTable[0].entryText, "Show HTML (Web) Value");
    EXPECT_EQ(colorcodes::kFormatTable[0].description, " HTML Value =");
    EXPECT_EQ(colorcodes::kFormatTable[1].key, "Int");
    EXPECT_EQ(colorcodes::kFormatTable[1].entryText, "Show Integer Value");
    EXPECT_EQ(colorcodes::kFormatTable[1].description, " Integer Value =");
    EXPECT_EQ(colorcodes::kFormatTable[2].key, "VB");
    EXPECT_EQ(colorcodes::kFormatTable[2].entryText, "Show VB Value");
    EXPECT_EQ(colorcodes::kFormatTable[2].description, " VB Code Value =");
    for (const auto& row : colorcodes::kFormatTable)
        EXPECT_TRUE(MakeColorCode(row.key, 0, 0, 0).has_value()) << row.key;
}

TEST(ParseIncrement, ReadsTheStepOfEachEntry) {
    const std::int16_t expected[] = {1, 8, 16, 51};
    ASSERT_EQ(colorcodes::kIncrementTable.size(), 4u);
    for (std::size_t row = 0; row < 4; ++row)
        EXPECT_EQ(colorcodes::ParseIncrement(colorcodes::kIncrementTable[row]), expected[row])
            << colorcodes::kIncrementTable[row];
    EXPECT_EQ(colorcodes::kIncrementTable[3], "Web Safe Increments 51");
}

struct ParseRow {
    const char* name;
    std::string text;
    std::int16_t step;
};

void PrintTo(const ParseRow& row, std::ostream* os) {
    *os << row.name;
}

class ParseIncrementText : public ::testing::TestWithParam<ParseRow> {};

TEST_P(ParseIncrementText, ReadsOnlyTheLastTwoCharacters) {
    EXPECT_EQ(colorcodes::ParseIncrement(GetParam().text), GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseIncrementText,
    ::testing::Values(ParseRow{"Empty", "", 0}, ParseRow{"OneDigit", "7", 7},
                      ParseRow{"BlankThenDigit", "Step 4", 4},
                      ParseRow{"ThreeDigitsKeepsLastTwo", "Increments of 255", 55},
                      ParseRow{"NoNumber", "Increments", 0}, ParseRow{"Sign", "x-5", -5},
                      ParseRow{"PlusSign", "+9", 9}, ParseRow{"TrailingPoint", "3.", 3},
                      // A half rounds to the even neighbour.
                      ParseRow{"HalfToEven", ".5", 0}, ParseRow{"NoRadixPrefix", "&H", 0},
                      ParseRow{"DigitThenLetter", "1x", 1}, ParseRow{"TabBlank", "\t6", 6},
                      ParseRow{"NonAscii", "Schritt \xC3\xBC", 0},
                      ParseRow{"NonAsciiSplit",
                               "\xC3\xBC"
                               "5",
                               0},
                      ParseRow{"NulByte", std::string("4\0", 2), 4},
                      ParseRow{"Long", std::string(100000, '9'), 99}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TestWebSafe, PassesExactlyThe216PaletteColors) {
    std::set<std::int32_t> palette;
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 51)
            for (int b = 0; b <= 255; b += 51)
                palette.insert(colorcodes::MakeColorValue(static_cast<std::int16_t>(r),
                                                          static_cast<std::int16_t>(g),
                                                          static_cast<std::int16_t>(b)));
    ASSERT_EQ(palette.size(), 216u);
    std::size_t passed = 0;
    for (std::int32_t c = 0; c <= colorcodes::kWhite; ++c) {
        const bool safe = colorcodes::TestWebSafe(c);
        if (safe != (palette.count(c) == 1))
            FAIL() << "colour " << c;
        passed += safe;
    }
    EXPECT_EQ(passed, 216u);
}

// Regression: a channel sum that is a multiple of 51 does not make a colour
// web safe (#013200 and #640200 are not in the palette).
TEST(TestWebSafe, VerdictByEachChannel) {
    EXPECT_TRUE(colorcodes::TestWebSafe(0));
    EXPECT_TRUE(colorcodes::TestWebSafe(16777215));
    EXPECT_TRUE(colorcodes::TestWebSafe(51));
    EXPECT_TRUE(colorcodes::TestWebSafe(colorcodes::MakeColorValue(51, 102, 153)));
    EXPECT_FALSE(colorcodes::TestWebSafe(50));
    EXPECT_FALSE(colorcodes::TestWebSafe(colorcodes::MakeColorValue(1, 50, 0)));
    EXPECT_FALSE(colorcodes::TestWebSafe(colorcodes::MakeColorValue(100, 2, 0)));
    EXPECT_FALSE(colorcodes::TestWebSafe(65536));
    EXPECT_FALSE(colorcodes::TestWebSafe(-51));
    EXPECT_FALSE(colorcodes::TestWebSafe(16777215 + 51));
}

TEST(PickLabelColor, WhiteUpTo400ThenBlack) {
    EXPECT_EQ(colorcodes::PickLabelColor(0), colorcodes::kWhite);
    EXPECT_EQ(colorcodes::PickLabelColor(400), colorcodes::kWhite);
    EXPECT_EQ(colorcodes::PickLabelColor(401), colorcodes::kBlack);
    EXPECT_EQ(colorcodes::PickLabelColor(765), colorcodes::kBlack);
}

// --- From a code back to the channels ------------------------------------------

using colorcodes::Channels;
using colorcodes::ParseColorCode;

struct CodeRow {
    const char* name;
    std::string text;
    std::optional<Channels> channels;  // none: not a code
};

void PrintTo(const CodeRow& row, std::ostream* os) {
    *os << row.name;
}

class ColorCodeText : public ::testing::TestWithParam<CodeRow> {};

TEST_P(ColorCodeText, GivesItsChannelsOrNothing) {
    const CodeRow& row = GetParam();
    const std::optional<Channels> parsed = ParseColorCode(row.text);
    ASSERT_EQ(parsed.has_value(), row.channels.has_value()) << '"' << row.text << '"';
    if (parsed) {
        EXPECT_EQ(parsed->red, row.channels->red);
        EXPECT_EQ(parsed->green, row.channels->green);
        EXPECT_EQ(parsed->blue, row.channels->blue);
    }
}

constexpr Channels kOrange{255, 128, 0};
constexpr std::nullopt_t kNoCode = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Good, ColorCodeText,
    ::testing::Values(
        // Each of the three forms Tintora writes reads back as the colour.
        CodeRow{"HtmlAsWritten", "#FF8000", kOrange}, CodeRow{"IntAsWritten", "33023", kOrange},
        CodeRow{"VbAsWritten", "&H80FF&", kOrange}, CodeRow{"HtmlLowerCase", "#ff8000", kOrange},
        CodeRow{"HtmlMixedCase", "#fF80aB", Channels{255, 128, 171}},
        CodeRow{"HtmlBlack", "#000000", Channels{0, 0, 0}},
        CodeRow{"HtmlWhite", "#FFFFFF", Channels{255, 255, 255}},
        CodeRow{"HtmlOrderIsRedGreenBlue", "#010203", Channels{1, 2, 3}},
        // Each digit of the short form is doubled.
        CodeRow{"ShortHtml", "#F80", Channels{255, 136, 0}},
        CodeRow{"ShortHtmlLowerCase", "#f80", Channels{255, 136, 0}},
        CodeRow{"ShortHtmlOrder", "#123", Channels{0x11, 0x22, 0x33}},
        CodeRow{"IntZero", "0", Channels{0, 0, 0}},
        CodeRow{"IntWhite", "16777215", Channels{255, 255, 255}},
        CodeRow{"IntRedIsLowestByte", "255", Channels{255, 0, 0}},
        CodeRow{"IntBlueIsHighestByte", "65536", Channels{0, 0, 1}},
        CodeRow{"IntWebSafeMix", "10053171", Channels{51, 102, 153}},
        CodeRow{"IntLeadingZeros", "000033023", kOrange},
        CodeRow{"VbBlack", "&H00&", Channels{0, 0, 0}},
        // Missing leading digits are zero: the literal is read as a number.
        CodeRow{"VbOneDigitIsRed", "&H5&", Channels{5, 0, 0}},
        CodeRow{"VbThreeDigits", "&H1FF&", Channels{255, 1, 0}},
        CodeRow{"VbFiveDigits", "&H10000&", Channels{0, 0, 1}},
        CodeRow{"VbSixDigitsBlueFirst", "&H996633&", Channels{51, 102, 153}},
        CodeRow{"VbWhite", "&HFFFFFF&", Channels{255, 255, 255}},
        CodeRow{"VbLowerCase", "&h80ff&", kOrange}, CodeRow{"RgbPlain", "rgb(255,128,0)", kOrange},
        CodeRow{"RgbBlanks", "rgb( 255 , 128 ,0 )", kOrange},
        CodeRow{"RgbTabs", "rgb(\t1,\t2,\t3\t)", Channels{1, 2, 3}},
        CodeRow{"RgbBlankBeforeParenthesis", "rgb (1, 2, 3)", Channels{1, 2, 3}},
        CodeRow{"RgbUpperCase", "RGB(0, 0, 255)", Channels{0, 0, 255}},
        CodeRow{"RgbEdges", "rgb(0, 255, 0)", Channels{0, 255, 0}},
        CodeRow{"RgbLeadingZeros", "rgb(007, 0255, 0)", Channels{7, 255, 0}},
        // What Copy Code Value copies at start-up, line break included.
        CodeRow{"StartTextWithCrLf", "#000000\r\n", Channels{0, 0, 0}},
        CodeRow{"BlanksAtBothEnds", " \t#FF8000 \t", kOrange},
        CodeRow{"LineBreaksAtBothEnds", "\r\n\n33023\r\n", kOrange},
        CodeRow{"VbWithBlanks", "  &H80FF&\n", kOrange},
        CodeRow{"RgbWithLineBreaks", "\nrgb(255, 128, 0)\r\n", kOrange}),
    [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Bad, ColorCodeText,
    ::testing::Values(
        CodeRow{"Empty", "", kNoCode}, CodeRow{"OnlyBlanks", " \t\r\n ", kNoCode},
        CodeRow{"HtmlFiveDigits", "#12345", kNoCode},
        CodeRow{"HtmlSevenDigits", "#1234567", kNoCode}, CodeRow{"HtmlTwoDigits", "#12", kNoCode},
        CodeRow{"HashAlone", "#", kNoCode}, CodeRow{"HtmlNotHex", "#GG0000", kNoCode},
        CodeRow{"HtmlInnerBlank", "# FF8000", kNoCode},
        CodeRow{"HtmlInnerLineBreak", "#FF80\n00", kNoCode},
        CodeRow{"IntOneTooMany", "16777216", kNoCode},
        CodeRow{"IntFarTooMany", "99999999999999999999999", kNoCode},
        CodeRow{"IntNegative", "-1", kNoCode}, CodeRow{"IntPlus", "+5", kNoCode},
        CodeRow{"IntGrouped", "16.777.215", kNoCode},
        CodeRow{"IntGroupedByComma", "33,023", kNoCode}, CodeRow{"IntDecimalPoint", "5.0", kNoCode},
        CodeRow{"IntCHex", "0x10", kNoCode}, CodeRow{"IntInnerBlank", "33 023", kNoCode},
        CodeRow{"VbNotHex", "&HGG&", kNoCode}, CodeRow{"VbNoDigits", "&H&", kNoCode},
        CodeRow{"VbSevenDigits", "&H1000000&", kNoCode},
        CodeRow{"VbNoClosingAmpersand", "&H80FF", kNoCode}, CodeRow{"VbNoH", "&80FF&", kNoCode},
        CodeRow{"VbOctal", "&O17&", kNoCode}, CodeRow{"VbInnerBlank", "&H80 FF&", kNoCode},
        CodeRow{"VbLongSuffix", "&H80FF&&", kNoCode}, CodeRow{"RgbTwoValues", "rgb(1, 2)", kNoCode},
        CodeRow{"RgbEmptyValue", "rgb(1, , 3)", kNoCode},
        CodeRow{"RgbPercent", "rgb(10%, 2, 3)", kNoCode},
        CodeRow{"RgbTrailingText", "rgb(1, 2, 3) red", kNoCode},
        CodeRow{"TwoCodes", "#FF8000 #FF8000", kNoCode},
        CodeRow{"NulInside",
                std::string("#FF\0"
                            "000",
                            7),
                kNoCode},
        CodeRow{"NonAscii", "#FF80\xC3\xBC", kNoCode},
        CodeRow{"LongText", std::string(100000, '7'), kNoCode},
        CodeRow{"LongTextAfterACode", "#FF8000" + std::string(5000, 'x'), kNoCode}),
    [](const auto& row) { return std::string(row.param.name); });

// Hex digits without "#", the 0x literal, and the line between hex digits
// and the integer code.
INSTANTIATE_TEST_SUITE_P(
    HexDigits, ColorCodeText,
    ::testing::Values(
        // Was no code before the bare hex digits came in.
        CodeRow{"HtmlWithoutHash", "FF8000", kOrange}, CodeRow{"BareLowerCase", "ff8000", kOrange},
        CodeRow{"BareMixedCase", "fF80aB", Channels{255, 128, 171}},
        CodeRow{"BareOneLetterLast", "12345A", Channels{0x12, 0x34, 0x5A}},
        CodeRow{"BareOneLetterFirst", "A00000", Channels{0xA0, 0, 0}},
        CodeRow{"BareWithBlanks", "\tff8000\r\n", kOrange},
        // Six decimal digits are the integer code: red is the lowest byte.
        CodeRow{"SixDecimalDigitsAreInteger", "123456", Channels{64, 226, 1}},
        CodeRow{"SixDecimalDigitsLeadingOne", "100000", Channels{160, 134, 1}},
        CodeRow{"BareFiveDigitsAreInteger", "12345", Channels{57, 48, 0}},
        CodeRow{"ZeroX", "0xFF8000", kOrange}, CodeRow{"ZeroXLowerCase", "0xff8000", kOrange},
        CodeRow{"ZeroXCapitalX", "0XfF8000", kOrange},
        // Red first, as in the HTML code, not blue first as in the VB one.
        CodeRow{"ZeroXRedFirst", "0x000001", Channels{0, 0, 1}},
        CodeRow{"ZeroXAllDecimalDigits", "0x123456", Channels{0x12, 0x34, 0x56}},
        CodeRow{"ZeroXWithBlanks", " 0x0000FF\n", Channels{0, 0, 255}}),
    [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(HexDigitsBad, ColorCodeText,
                         ::testing::Values(CodeRow{"BareFiveLetters", "ABCDE", kNoCode},
                                           CodeRow{"BareSevenDigits", "FF80001", kNoCode},
                                           CodeRow{"BareEightDigits", "FF800080", kNoCode},
                                           CodeRow{"BareInnerBlank", "FF 8000", kNoCode},
                                           CodeRow{"BareNotHex", "FF800G", kNoCode},
                                           CodeRow{"ZeroXFiveDigits", "0xFF800", kNoCode},
                                           CodeRow{"ZeroXSevenDigits", "0xFF80000", kNoCode},
                                           CodeRow{"ZeroXAlone", "0x", kNoCode},
                                           CodeRow{"ZeroXNotHex", "0xGG8000", kNoCode},
                                           CodeRow{"ZeroXInnerBlank", "0x FF8000", kNoCode},
                                           CodeRow{"ZeroXTwoZeros", "00xFF8000", kNoCode},
                                           CodeRow{"ZeroXWithoutZero", "xFF8000", kNoCode},
                                           CodeRow{"ZeroXSign", "-0xFF8000", kNoCode}),
                         [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(Names, ColorCodeText,
                         ::testing::Values(
                             // The two were no code before the names came in.
                             CodeRow{"Word", "orange", Channels{255, 165, 0}},
                             CodeRow{"WordStartingWithR", "red", Channels{255, 0, 0}},
                             CodeRow{"NameLowerCase", "darkorange", Channels{255, 140, 0}},
                             CodeRow{"NameMixedCase", "DarkOrange", Channels{255, 140, 0}},
                             CodeRow{"NameUpperCase", "REBECCAPURPLE", Channels{102, 51, 153}},
                             CodeRow{"NameGray", "gray", Channels{128, 128, 128}},
                             CodeRow{"NameGrey", "Grey", Channels{128, 128, 128}},
                             CodeRow{"NameFirstInTable", "aliceblue", Channels{240, 248, 255}},
                             CodeRow{"NameLastInTable", "yellowgreen", Channels{154, 205, 50}},
                             CodeRow{"NameLongest", "LightGoldenrodYellow",
                                     Channels{250, 250, 210}},
                             // Made only of hex letters, yet no hex code.
                             CodeRow{"NameOfHexLetters", "beige", Channels{245, 245, 220}},
                             CodeRow{"NameWithBlanks", " navy\r\n", Channels{0, 0, 128}}),
                         [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(NamesBad, ColorCodeText,
                         ::testing::Values(CodeRow{"NotAName", "orangey", kNoCode},
                                           CodeRow{"NamePrefix", "darkorang", kNoCode},
                                           CodeRow{"NameWithDigit", "darkorange1", kNoCode},
                                           CodeRow{"NameInnerBlank", "dark orange", kNoCode},
                                           CodeRow{"NameLongerThanAny", "lightgoldenrodyellowx",
                                                   kNoCode},
                                           CodeRow{"Transparent", "transparent", kNoCode},
                                           CodeRow{"CurrentColor", "currentcolor", kNoCode},
                                           CodeRow{"FunctionNameAlone", "rgb", kNoCode},
                                           CodeRow{"NameNonAscii", "d\xC3\xA1rkorange", kNoCode},
                                           CodeRow{"NameWithHash", "#red", kNoCode},
                                           CodeRow{"NameCalledAsFunction", "red()", kNoCode}),
                         [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(
    CssRgb, ColorCodeText,
    ::testing::Values(CodeRow{"Blanks", "rgb(255 128 0)", kOrange},
                      CodeRow{"BlanksAndTabs", "rgb(\t255  128\t 0 )", kOrange},
                      CodeRow{"Percentages", "rgb(100%, 50%, 0%)", kOrange},
                      // Halves round up: 25.5, 76.5 and 178.5 (half to even: 26, 76, 178).
                      CodeRow{"PercentHalvesUp", "rgb(10%, 30%, 70%)", Channels{26, 77, 179}},
                      CodeRow{"PercentDecimals", "rgb(12.5%, 0.2%, 0.196%)", Channels{32, 1, 0}},
                      CodeRow{"PercentPointFirst", "rgb(.2%, 0%, 100.000%)", Channels{1, 0, 255}},
                      // Read to the thousandth, the rest dropped: 49.999% is 127.497.
                      CodeRow{"PercentFinerDigitsDropped", "rgb(49.9999%, 0%, 0%)",
                              Channels{127, 0, 0}},
                      CodeRow{"PercentLeadingZeros", "rgb(050%, 0%, 000%)", Channels{128, 0, 0}},
                      // Apart by blanks each value has its own kind.
                      CodeRow{"MixedKindsWithBlanks", "rgb(10% 2 3)", Channels{26, 2, 3}},
                      CodeRow{"RgbaWithoutAlpha", "rgba(255 128 0)", kOrange},
                      CodeRow{"RgbaMixedCase", "rGbA(255,128,0)", kOrange}),
    [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(
    CssRgbBad, ColorCodeText,
    ::testing::Values(CodeRow{"MixedKindsWithCommas", "rgb(50%, 50, 50%)", kNoCode},
                      CodeRow{"PercentTrailingPoint", "rgb(5.%, 0%, 0%)", kNoCode},
                      CodeRow{"PercentTwice", "rgb(5%%, 0%, 0%)", kNoCode},
                      CodeRow{"PercentAlone", "rgb(%, 0%, 0%)", kNoCode},
                      CodeRow{"Degrees", "rgb(5deg, 0, 0)", kNoCode},
                      CodeRow{"CommaThenBlank", "rgb(255, 128 0)", kNoCode},
                      CodeRow{"BlankThenComma", "rgb(255 128, 0)", kNoCode},
                      CodeRow{"TwoValuesWithBlanks", "rgb(255 128)", kNoCode},
                      CodeRow{"FourValuesWithBlanks", "rgb(255 128 0 0)", kNoCode},
                      CodeRow{"ValuesNotApart", "rgb(255 128 0%0%)", kNoCode},
                      CodeRow{"TrailingComma", "rgb(1, 2, 3,)", kNoCode},
                      CodeRow{"LeadingComma", "rgb(,1, 2, 3)", kNoCode},
                      CodeRow{"NoParentheses", "rgb 1 2 3", kNoCode},
                      CodeRow{"OtherName", "rgbx(1, 2, 3)", kNoCode},
                      CodeRow{"ShortName", "rg(1, 2, 3)", kNoCode},
                      CodeRow{"Hsv", "hsv(1, 2%, 3%)", kNoCode}),
    [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(
    CssHsl, ColorCodeText,
    ::testing::Values(CodeRow{"Commas", "hsl(30, 100%, 50%)", kOrange},
                      CodeRow{"Blanks", "hsl(30 100% 50%)", kOrange},
                      CodeRow{"Degrees", "hsl(30deg 100% 50%)", kOrange},
                      CodeRow{"DegreesWithCommas", "HSL(30DEG, 100%, 50%)", kOrange},
                      CodeRow{"HslaWithoutAlpha", "hsla(30, 100%, 50%)", kOrange},
                      // Green is 127.5 there and rounds up.
                      CodeRow{"HalfUp", "hsl(0, 100%, 25%)", Channels{128, 0, 0}},
                      CodeRow{"WrapsAround", "hsl(390 100% 50%)", kOrange},
                      CodeRow{"NegativeHue", "hsl(-330 100% 50%)", kOrange},
                      CodeRow{"NegativeSmallHue", "hsl(-30 100% 50%)", Channels{255, 0, 128}},
                      CodeRow{"PlusHue", "hsl(+30 100% 50%)", kOrange},
                      CodeRow{"NegativeZeroHue", "hsl(-0 0% 0%)", Channels{0, 0, 0}},
                      CodeRow{"DecimalHue", "hsl(30.5 100% 50%)", Channels{255, 130, 0}},
                      CodeRow{"PointFirstHue", "hsl(.5 100% 50%)", Channels{255, 2, 0}},
                      CodeRow{"DecimalPercentages", "hsl(210, 64.7%, 13.3%)", Channels{12, 34, 56}},
                      CodeRow{"GreyAnyHue", "hsl(720 0% 50%)", Channels{128, 128, 128}},
                      CodeRow{"FullLightness", "hsl(123.456 77.7% 100%)", Channels{255, 255, 255}}),
    [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(
    CssHslBad, ColorCodeText,
    ::testing::Values(CodeRow{"NoPercentSigns", "hsl(30, 100, 50)", kNoCode},
                      CodeRow{"HuePercent", "hsl(30% 100% 50%)", kNoCode},
                      CodeRow{"BlankBeforeUnit", "hsl(30 deg 100% 50%)", kNoCode},
                      CodeRow{"UnitTooLong", "hsl(30degx 100% 50%)", kNoCode},
                      CodeRow{"SaturationInDegrees", "hsl(30 100deg 50%)", kNoCode},
                      CodeRow{"MixedSeparators", "hsl(30, 100% 50%)", kNoCode},
                      CodeRow{"TwoSigns", "hsl(--30 100% 50%)", kNoCode},
                      CodeRow{"SignAlone", "hsl(- 100% 50%)", kNoCode},
                      CodeRow{"TrailingPoint", "hsl(5. 100% 50%)", kNoCode},
                      CodeRow{"TwoPoints", "hsl(5.5.5 100% 50%)", kNoCode},
                      CodeRow{"CommaDecimalPoint", "hsl(30 100% 50,5%)", kNoCode},
                      CodeRow{"Empty", "hsl()", kNoCode},
                      CodeRow{"TrailingText", "hsl(30 100% 50%) x", kNoCode}),
    [](const auto& row) { return std::string(row.param.name); });

// Codes with an alpha: the colour is read, the alpha only checked.
INSTANTIATE_TEST_SUITE_P(Alpha, ColorCodeText,
                         ::testing::Values(
                             // Was no code before the alpha came in.
                             CodeRow{"Rgba", "rgba(1, 2, 3, 1)", Channels{1, 2, 3}},
                             CodeRow{"HtmlEightDigits", "#FF800080", kOrange},
                             CodeRow{"HtmlEightDigitsLowerCase", "#ff8000ff", kOrange},
                             // Was no code before the alpha came in.
                             CodeRow{"HtmlFourDigits", "#1234", Channels{0x11, 0x22, 0x33}},
                             CodeRow{"HtmlFourDigitsLowerCase", "#f80a", Channels{255, 136, 0}},
                             CodeRow{"RgbSlashPercent", "rgb(255 128 0 / 50%)", kOrange},
                             CodeRow{"RgbCommaNumber", "rgb(255, 128, 0, 0.5)", kOrange},
                             CodeRow{"RgbaCommaPointFirst", "RGBA(255,128,0,.5)", kOrange},
                             CodeRow{"RgbSlashNoBlanks", "rgb(255 128 0/0)", kOrange},
                             CodeRow{"RgbSlashEdges", "rgb(255 128 0 / 1.000)", kOrange},
                             CodeRow{"RgbPercentagesAndAlpha", "rgb(100%, 50%, 0%, 100%)", kOrange},
                             CodeRow{"HslaComma", "hsla(30, 100%, 50%, 0.5)", kOrange},
                             CodeRow{"HslSlash", "hsl(30 100% 50% / 25%)", kOrange},
                             CodeRow{"HslaSlash", "hsla(30deg 100% 50% / 0)", kOrange}),
                         [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(AlphaBad, ColorCodeText,
                         ::testing::Values(CodeRow{"InDegrees", "rgb(1 2 3 / 1deg)", kNoCode},
                                           CodeRow{"Missing", "rgb(1 2 3 / )", kNoCode},
                                           CodeRow{"TwoAlphas", "rgb(1 2 3 / 0.5 / 1)", kNoCode},
                                           CodeRow{"FiveValues", "rgb(1, 2, 3, 0.5, 1)", kNoCode},
                                           CodeRow{"SlashWithCommas", "rgb(1, 2, 3 / 0.5)",
                                                   kNoCode},
                                           CodeRow{"CommaWithBlanks", "rgb(1 2 3, 0.5)", kNoCode},
                                           CodeRow{"HtmlSevenDigits", "#FF80008", kNoCode},
                                           CodeRow{"HtmlNineDigits", "#FF8000800", kNoCode}),
                         [](const auto& row) { return std::string(row.param.name); });

// Codes that were refused before paste read them as a browser does: values
// beyond their range and the alpha clamped, decimals in rgb() rounded,
// each whole digit counted, the other hue units, exponents, signs, line breaks,
// a function left open at the end; and a code with a trailing ";". The
// channels are those headless Chromium computes for the same texts.
INSTANTIATE_TEST_SUITE_P(
    ReadAsABrowserReadsThem, ColorCodeText,
    ::testing::Values(
        CodeRow{"HtmlTrailingText", "#FF8000;", kOrange},
        CodeRow{"RgbValueTooBig", "rgb(256, 0, 0)", Channels{255, 0, 0}},
        CodeRow{"RgbFourValues", "rgb(1, 2, 3, 4)", Channels{1, 2, 3}},
        CodeRow{"RgbNegative", "rgb(-1, 2, 3)", Channels{0, 2, 3}},
        CodeRow{"RgbDecimal", "rgb(1.5, 2, 3)", Channels{2, 2, 3}},
        CodeRow{"RgbUnclosed", "rgb(1, 2, 3", Channels{1, 2, 3}},
        CodeRow{"RgbInnerLineBreak", "rgb(1,\n2, 3)", Channels{1, 2, 3}},
        CodeRow{"RgbHugeValue", "rgb(99999999999999999999, 0, 0)", Channels{255, 0, 0}},
        CodeRow{"RgbPercentOver", "rgb(100.1%, 0%, 0%)", Channels{255, 0, 0}},
        CodeRow{"RgbPercentOverByAFinerDigit", "rgb(100.0001%, 0%, 0%)", Channels{255, 0, 0}},
        CodeRow{"RgbPercentNegativeZero", "rgb(-0%, 0%, 0%)", Channels{0, 0, 0}},
        CodeRow{"RgbPercentPlus", "rgb(+5%, 0%, 0%)", Channels{13, 0, 0}},
        CodeRow{"RgbExponent", "rgb(1e2, 0, 0)", Channels{100, 0, 0}},
        CodeRow{"RgbValueTooBigWithBlanks", "rgb(256 0 0)", Channels{255, 0, 0}},
        CodeRow{"RgbPercentagesNotApart", "rgb(10%20% 30%)", Channels{26, 51, 77}},
        CodeRow{"HslHugeHue", "hsl(99999999999999999990 100% 50%)", Channels{68, 255, 0}},
        CodeRow{"HslNegativeHugeHue", "hsl(-99999999999999999990 100% 50%)", Channels{68, 0, 255}},
        CodeRow{"HslHueFinerDigitsDropped", "hsl(29.9999999 100% 50%)", kOrange},
        CodeRow{"HslSaturationOver", "hsl(30 101% 50%)", kOrange},
        CodeRow{"HslLightnessOverByADecimal", "hsl(30 100% 100.5%)", Channels{255, 255, 255}},
        CodeRow{"HslLightnessOverByAFinerDigit", "hsl(30 100% 100.00001%)",
                Channels{255, 255, 255}},
        CodeRow{"HslNegativeSaturation", "hsl(30 -10% 50%)", Channels{128, 128, 128}},
        CodeRow{"HslNegativeZeroSaturation", "hsl(30 -0% 50%)", Channels{128, 128, 128}},
        CodeRow{"HslPlusLightness", "hsl(30 10% +50%)", Channels{140, 128, 115}},
        CodeRow{"HslHueInRadians", "hsl(0.5rad 100% 50%)", Channels{255, 122, 0}},
        CodeRow{"HslHueInTurns", "hsl(0.1turn 100% 50%)", Channels{255, 153, 0}},
        CodeRow{"HslValuesNotApart", "hsl(30 100%50%)", kOrange},
        CodeRow{"HslExponent", "hsl(1e2 100% 50%)", Channels{85, 255, 0}},
        CodeRow{"HslUnclosed", "hsl(30 100% 50%", kOrange},
        CodeRow{"HslInnerLineBreak", "hsl(30\n100% 50%)", kOrange},
        CodeRow{"AlphaNumberOverOne", "rgb(1, 2, 3, 1.01)", Channels{1, 2, 3}},
        CodeRow{"AlphaNumberOverOneByAFinerDigit", "rgb(1, 2, 3, 1.0001)", Channels{1, 2, 3}},
        CodeRow{"AlphaPercentOver", "rgb(1 2 3 / 101%)", Channels{1, 2, 3}},
        CodeRow{"AlphaNegative", "rgb(1 2 3 / -0.5)", Channels{1, 2, 3}},
        CodeRow{"AlphaHslAlphaOver", "hsla(30, 100%, 50%, 2)", kOrange}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ParseColorCode, ReadsBackEveryCodeTintoraWritesForEveryGreyAndChannel) {
    // Every value of each channel alone, and every grey, through all three
    // formats: the codes the value box shows read back as their colour.
    for (int v = 0; v <= 255; ++v) {
        const auto c = static_cast<std::int16_t>(v);
        for (const Channels channels :
             {Channels{c, 0, 0}, Channels{0, c, 0}, Channels{0, 0, c}, Channels{c, c, c}}) {
            for (const auto& row : colorcodes::kFormatTable) {
                const auto code =
                    MakeColorCode(row.key, channels.red, channels.green, channels.blue);
                ASSERT_TRUE(code.has_value());
                EXPECT_EQ(ParseColorCode(*code), channels) << *code;
            }
        }
    }
}

TEST(ParseColorCode, DoesNotFollowTheLocale) {
    // A locale with its own digit grouping and classes must change nothing.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "C.UTF-8"))
        GTEST_SKIP() << "no other locale is installed";
    EXPECT_EQ(ParseColorCode("16777215"), (Channels{255, 255, 255}));
    EXPECT_EQ(ParseColorCode("16.777.215"), std::nullopt);
    EXPECT_EQ(ParseColorCode("#ffffff"), (Channels{255, 255, 255}));
    EXPECT_EQ(ParseColorCode("rgb( 1, 2, 3 )"), (Channels{1, 2, 3}));
    std::setlocale(LC_ALL, "C");
}

struct SplitRow {
    const char* name;
    std::int32_t value;
    Channels channels;
};

TEST(SplitColorValue, IsTheInverseOfMakeColorValueAndClamps) {
    for (const SplitRow& row :
         {SplitRow{"Black", 0, {0, 0, 0}}, SplitRow{"Orange", 33023, kOrange},
          SplitRow{"WebSafeMix", 10053171, {51, 102, 153}},
          SplitRow{"White", 16777215, {255, 255, 255}}, SplitRow{"BelowRange", -1, {0, 0, 0}},
          SplitRow{"AboveRange", 16777216, {255, 255, 255}}}) {
        EXPECT_EQ(colorcodes::SplitColorValue(row.value), row.channels) << row.name;
    }
    for (std::int32_t v = 0; v <= colorcodes::kWhite; v += 4099) {
        const Channels c = colorcodes::SplitColorValue(v);
        ASSERT_EQ(colorcodes::MakeColorValue(c.red, c.green, c.blue), v);
    }
}

}  // namespace
