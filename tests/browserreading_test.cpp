// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Paste reads a code as a browser reads it: a table of texts of every kind
// CSS allows, and of codes in what people copy around them, each with the
// channels headless Chromium computed for it (for a code copied around, for
// the code inside), held to both the program's reader and the tests' own.
// tests/e2e/test_browser.py asks a real Chromium the same of many more.
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "codereader.h"
#include "colorcodes.h"

namespace {

using colorcodes::Channels;

struct BrowserRow {
    const char* name;
    std::string text;
    std::optional<Channels> channels;  // none: no code
};

void PrintTo(const BrowserRow& row, std::ostream* os) {
    *os << row.name;
}

std::string Describe(const std::optional<Channels>& c) {
    if (!c)
        return "no code";
    return std::to_string(c->red) + "," + std::to_string(c->green) + "," + std::to_string(c->blue);
}

class ReadAsABrowser : public ::testing::TestWithParam<BrowserRow> {};

TEST_P(ReadAsABrowser, GivesTheBrowsersChannels) {
    const BrowserRow& row = GetParam();
    EXPECT_EQ(Describe(colorcodes::ParseColorCode(row.text)), Describe(row.channels))
        << "the program's reader, \"" << row.text << '"';
    EXPECT_EQ(Describe(oracle::ReadCode(row.text)), Describe(row.channels))
        << "the tests' own reader, \"" << row.text << '"';
}

constexpr std::nullopt_t kNoCode = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Chromium, ReadAsABrowser,
    ::testing::Values(
        // Decimals in rgb(), rounded to the nearest, a half up.
        BrowserRow{"RgbDecimals", "rgb(12.25, 100.75, 3.5)", Channels{12, 101, 4}},
        BrowserRow{"RgbHalvesUp", "rgb(0.5 1.5 2.5)", Channels{1, 2, 3}},
        BrowserRow{"RgbDecimalOverTop", "rgb(255.5, 0, 0)", Channels{255, 0, 0}},
        BrowserRow{"RgbJustBelowHalf", "rgb(12.4999999999999, 0.49999999999999994, 254.49999999)",
                   Channels{12, 0, 254}},
        // More than three decimals: every digit counts.
        BrowserRow{"HslSixDecimals", "hsl(268.738616, 94.127146%, 69.193742%)",
                   Channels{173, 103, 250}},
        BrowserRow{"RgbPercentManyDecimals", "rgb(10.196078% 49.99999999% 50.0000001%)",
                   Channels{26, 127, 128}},
        // Values beyond their range are clamped.
        BrowserRow{"RgbOverRange", "rgb(300, 0, 0)", Channels{255, 0, 0}},
        BrowserRow{"RgbUnderRange", "rgb(-20, 0, 0)", Channels{0, 0, 0}},
        BrowserRow{"RgbPercentOverAndUnder", "rgb(-5%, 0%, 200%)", Channels{0, 0, 255}},
        BrowserRow{"HslSaturationOver", "hsl(0, 120%, 50%)", Channels{255, 0, 0}},
        BrowserRow{"HslLightnessOver", "hsl(30, 50%, 150%)", Channels{255, 255, 255}},
        BrowserRow{"HslNegativeSaturation", "hsl(30, -50%, 50%)", Channels{128, 128, 128}},
        BrowserRow{"RgbHugeNumber", "rgb(1e400, 0, 0)", Channels{255, 0, 0}},
        // So is the alpha, which is then dropped.
        // A saturation or a lightness over 100 as a browser takes it: a
        // percentage of saturation cut down, a plain number not, lightness
        // never; an infinite saturation times nothing is the lightness.
        BrowserRow{"SaturationNumberOver", "hsl(70 107 59)", Channels{225, 255, 39}},
        BrowserRow{"SaturationPercentOver", "hsl(70 107% 59%)", Channels{220, 255, 46}},
        BrowserRow{"LightnessOver", "hsl(0 1000 105)", Channels{140, 255, 255}},
        // Beyond a float's range a number is the largest float, a multiple
        // of 360 degrees; below it the double stands (1e38 is 288 degrees).
        BrowserRow{"HueBeyondAFloat", "hsl(3.5e38 50% 50%)", Channels{191, 64, 64}},
        BrowserRow{"HueWithinAFloat", "hsl(1e38 50% 50%)", Channels{166, 64, 191}},
        // Far beyond a float once multiplied: the ends.
        BrowserRow{"SaturationAndLightnessHuge", "hsl(0 1e38 1e38)", Channels{0, 255, 255}},
        BrowserRow{"SaturationInfinite", "hsl(30 1e999 35)", Channels{255, 89, 0}},
        BrowserRow{"SaturationInfiniteLightnessZero", "hsl(0 1e999 0)", Channels{0, 0, 0}},
        BrowserRow{"SaturationInfiniteLightnessOver", "hsl(0 1e999 105)", Channels{0, 255, 255}},
        BrowserRow{"AlphaOverOne", "rgb(1, 2, 3, 4)", Channels{1, 2, 3}},
        BrowserRow{"AlphaNegative", "rgba(1, 2, 3, -1)", Channels{1, 2, 3}},
        BrowserRow{"AlphaPercentOver", "hsl(30, 50%, 50%, 150%)", Channels{191, 128, 64}},
        // The hue in any unit, of any case.
        BrowserRow{"HueTurn", "hsl(0.5turn 50% 50%)", Channels{64, 191, 191}},
        BrowserRow{"HueRad", "hsl(3.14159rad 50% 50%)", Channels{64, 191, 191}},
        BrowserRow{"HueGrad", "hsl(100grad 50% 50%)", Channels{128, 191, 64}},
        BrowserRow{"HueDegUpperCase", "hsl(30DEG 50% 50%)", Channels{191, 128, 64}},
        BrowserRow{"HueTurnUpperCase", "hsl(0.1TURN 50% 50%)", Channels{191, 140, 64}},
        // Plain numbers for saturation and lightness where blanks part the values.
        BrowserRow{"HslPlainNumbers", "hsl(120 50 25)", Channels{32, 96, 32}},
        BrowserRow{"HslMixedNumberPercent", "hsl(30 50% 50)", Channels{191, 128, 64}},
        // Exponents and signs; a sign starts a value of its own.
        BrowserRow{"Exponent", "rgb(1e2, 0, 0)", Channels{100, 0, 0}},
        BrowserRow{"ExponentSigned", "rgb(1e+2 5E-1 .5e1)", Channels{100, 1, 5}},
        BrowserRow{"ExponentInPercent", "hsl(30 5e1% 5e1%)", Channels{191, 128, 64}},
        BrowserRow{"Signs", "rgb(+5, +6, +7)", Channels{5, 6, 7}},
        BrowserRow{"SignsApart", "rgb(1+2+3)", Channels{1, 2, 3}},
        BrowserRow{"MinusSigns", "rgb(1-2-3)", Channels{1, 0, 0}},
        BrowserRow{"HslSigns", "hsl(+30, +50%, +50%)", Channels{191, 128, 64}},
        // "none" is 0, in the form with blanks only.
        BrowserRow{"NoneRed", "rgb(none 5 6)", Channels{0, 5, 6}},
        BrowserRow{"NoneHue", "hsl(none 50% 50%)", Channels{191, 64, 64}},
        BrowserRow{"NoneAll", "hsl(none none none)", Channels{0, 0, 0}},
        BrowserRow{"NoneAlpha", "rgb(1 2 3 / none)", Channels{1, 2, 3}},
        BrowserRow{"NoneWithCommas", "rgb(none, 1, 2)", kNoCode},
        // Comments and line breaks are blanks.
        BrowserRow{"Comments", "rgb(1,/* x */2,3)", Channels{1, 2, 3}},
        BrowserRow{"CommentsApart", "rgb(1/**/2/**/3)", Channels{1, 2, 3}},
        BrowserRow{"CommentAfter", "rgb(1,2,3)/* after */", Channels{1, 2, 3}},
        BrowserRow{"CommentUnclosed", "rgb(1 2 3 /* unclosed", Channels{1, 2, 3}},
        BrowserRow{"LineBreaks", "rgb(1,\n2,\r\n3)", Channels{1, 2, 3}},
        BrowserRow{"LineBreaksAndFormFeed", "rgb(\t1\n2\r3\f)", Channels{1, 2, 3}},
        // A function left open at the end is closed.
        BrowserRow{"Unclosed", "rgb(1, 2, 3", Channels{1, 2, 3}},
        BrowserRow{"UnclosedWithAlpha", "rgb(1 2 3 / 0.5", Channels{1, 2, 3}},
        BrowserRow{"UnclosedHsl", "hsl(30 100% 50%", Channels{255, 128, 0}},
        // Whole-number hsl() on an exact half: as the browser rounds each one.
        // Regression: read one step off (green 9) while Copy As wrote it for #000966.
        BrowserRow{"HalfTheBrowserRoundsDown", "hsl(235, 100%, 20%)", Channels{0, 8, 102}},
        BrowserRow{"HalfDownGreen", "hsl(10, 60%, 50%)", Channels{204, 76, 51}},
        BrowserRow{"HalfDownBlue", "hsl(125, 50%, 40%)", Channels{51, 153, 59}},
        BrowserRow{"HalfUp", "hsl(0, 100%, 25%)", Channels{128, 0, 0}},
        BrowserRow{"HalfUpGrey", "hsl(0, 0%, 70%)", Channels{179, 179, 179}},
        BrowserRow{"NearHalfTheBrowserRoundsUp", "hsl(207, 91%, 39%)", Channels{9, 109, 190}},
        BrowserRow{"HalfAsTurns", "hsl(0.6527777777777778turn, 100%, 20%)", Channels{0, 9, 102}},
        // Each digit counted the browser's way: the nearest double, 1e20, is 280 degrees.
        // Decimals past the seventh are dropped: 0.19607844% reads as
        // 0.1960784%, red 0.49999992, where every digit would make 0.500000022;
        // and the nearest double to 118.4999999999999999995, 118.5, would be
        // red 119.
        BrowserRow{"DecimalsPastTheSeventhDropped", "rgb(0.19607844% 0% 0%)", Channels{0, 0, 0}},
        BrowserRow{"SeventhDecimalCounts", "rgb(0.1960785% 0% 0%)", Channels{1, 0, 0}},
        BrowserRow{"NoDoubleRoundsUpToAHalf", "rgb(118.4999999999999999995, 0, 0)",
                   Channels{118, 0, 0}},
        BrowserRow{"HueOfTwentyDigits", "hsl(99999999999999999990 100% 50%)", Channels{68, 255, 0}},
        // The form with commas keeps its older rules; what CSS refuses stays no code.
        BrowserRow{"LegacyNoMixing", "rgb(10%, 2, 3)", kNoCode},
        BrowserRow{"LegacyNoPlainNumbers", "hsl(30, 50, 50)", kNoCode},
        BrowserRow{"LegacyNoNoneAlpha", "rgb(1, 2, 3, none)", kNoCode},
        BrowserRow{"ModernMixing", "rgb(10% 2 3)", Channels{26, 2, 3}},
        BrowserRow{"TrailingPointIsNoNumber", "rgb(5., 0, 0)", kNoCode},
        BrowserRow{"BareExponentIsAUnit", "rgb(1e, 0, 0)", kNoCode},
        BrowserRow{"FourValuesWithBlanks", "rgb(1 2 3 4)", kNoCode},
        BrowserRow{"EmptyAlpha", "rgb(1 2 3 /)", kNoCode},
        // Hex and names, as before.
        BrowserRow{"ShortHexAlpha", "#F808", Channels{255, 136, 0}},
        BrowserRow{"LongHexAlpha", "#ff8000ff", Channels{255, 128, 0}},
        BrowserRow{"NameUpperCase", "REBECCAPURPLE", Channels{102, 51, 153}},
        // Beyond CSS: one code in what is copied around it.
        BrowserRow{"Declaration", "color: #FF8000;", Channels{255, 128, 0}},
        BrowserRow{"DeclarationOfAFunction", "background-color: rgb(255 128 0);",
                   Channels{255, 128, 0}},
        BrowserRow{"CustomProperty", "--accent: hsl(30.1, 100%, 50%);", Channels{255, 128, 0}},
        BrowserRow{"TrailingSemicolon", "#ff8000;", Channels{255, 128, 0}},
        BrowserRow{"TrailingComma", "rgb(255, 128, 0),", Channels{255, 128, 0}},
        BrowserRow{"DoubleQuoted", "\"rgb(255 128 0)\"", Channels{255, 128, 0}},
        BrowserRow{"SingleQuoted", "'#FF8000'", Channels{255, 128, 0}},
        BrowserRow{"QuotedInAList", "'orange',", Channels{255, 165, 0}},
        BrowserRow{"NameDeclared", "color: Orange", Channels{255, 165, 0}},
        // Two codes, or none, are no code.
        BrowserRow{"TwoCodes", "#FF8000 #FF8000", kNoCode},
        BrowserRow{"TwoDeclarations", "color: red; background: blue;", kNoCode},
        BrowserRow{"TwoFunctions", "rgb(1 2 3) rgb(1 2 3)", kNoCode},
        BrowserRow{"DeclarationOfNothing", "color: ;", kNoCode},
        BrowserRow{"QuotesOfNothing", "''", kNoCode},
        BrowserRow{"UnmatchedQuotes", "'#FF8000\"", kNoCode}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
