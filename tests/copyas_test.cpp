// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The Copy As codes, the CSS names and the colour distance behind the
// nearest name, checked against worked examples, published test data and
// this test's own CIELAB and Delta E 2000 arithmetic.
#include "copyas.h"

#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <locale>
#include <numbers>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cielab.h"
#include "colorcodes.h"
#include "cssnames.h"
#include "hsl.h"

// Channels in failure messages as "r,g,b", not as bytes.
namespace colorcodes {

void PrintTo(const Channels& c, std::ostream* os) {
    *os << c.red << ',' << c.green << ',' << c.blue;
}

void PrintTo(const Hsl& hsl, std::ostream* os) {
    *os << "hsl " << hsl.hue << ", " << hsl.saturation << ", " << hsl.lightness << " (thousandths)";
}

}  // namespace colorcodes

namespace {

using colorcodes::Channels;
using colorcodes::kCssNamedColors;

// Color casts each value to int16 without clamping. Out-of-range channels are only made
// deliberately elsewhere.
Channels Color(int r, int g, int b) {
    return {static_cast<std::int16_t>(r), static_cast<std::int16_t>(g),
            static_cast<std::int16_t>(b)};
}

// Describe formats channels as "r,g,b" for failure messages.
std::string Describe(const Channels& c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

// --- This test's own CIELAB and Delta E 2000 ---------------------------------
// Written from the published steps, apart from the library: std::pow for
// the sRGB curve, the CIE curve in its 6/29 form, white as the matrix
// applied to (1, 1, 1), and Delta E 2000 in radians on complex numbers.

using Lab = std::array<double, 3>;

Lab OracleLab(const Channels& c) {
    // Each channel is scaled to 0..1. Below the 0.04045 threshold the sRGB curve is linear; above
    // it, it is the 2.4 power.
    const double rgb[3] = {c.red / 255.0, c.green / 255.0, c.blue / 255.0};
    double linear[3];
    for (int i = 0; i < 3; ++i)
        linear[i] = rgb[i] <= 0.04045 ? rgb[i] / 12.92 : std::pow((rgb[i] + 0.055) / 1.055, 2.4);
    constexpr double kMatrix[3][3] = {{0.4124564, 0.3575761, 0.1804375},
                                      {0.2126729, 0.7151522, 0.0721750},
                                      {0.0193339, 0.1191920, 0.9503041}};
    // white sums each matrix row, the XYZ of linear (1, 1, 1). Because of this, 255,255,255
    // divides out to exactly 1, giving L 100 and a, b 0.
    double xyz[3] = {0, 0, 0};
    double white[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            xyz[i] += kMatrix[i][j] * linear[j];
            white[i] += kMatrix[i][j];
        }
    constexpr double kDelta = 6.0 / 29.0;
    // f is the cube root above (6/29)^3 and a straight line below. The two pieces meet at the
    // threshold, where both give 6/29.
    const auto f = [](double t) {
        return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29.0;
    };
    const double fx = f(xyz[0] / white[0]);
    const double fy = f(xyz[1] / white[1]);
    const double fz = f(xyz[2] / white[2]);
    // L comes from fy alone. a and b are scaled differences, for example 500 * (fx - fy).
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double OracleDeltaE(const Lab& x, const Lab& y) {
    using std::complex;
    constexpr double kPi = std::numbers::pi;
    constexpr double kDegree = kPi / 180;
    // pow25 is 25^7. It appears in both the g term and the rotation weight rc.
    const double pow25 = std::pow(25.0, 7);
    // Chroma is the magnitude of a + bi, averaged over the two colours.
    const double meanC = (std::abs(complex(x[1], x[2])) + std::abs(complex(y[1], y[2]))) / 2;
    // g stretches a* for low-chroma pairs. At a mean chroma of 0 it is 0.5; at high chroma it
    // tends towards 0.
    const double g = (1 - std::sqrt(std::pow(meanC, 7) / (std::pow(meanC, 7) + pow25))) / 2;
    const complex<double> p1((1 + g) * x[1], x[2]);
    const complex<double> p2((1 + g) * y[1], y[2]);
    const double c1 = std::abs(p1);
    const double c2 = std::abs(p2);
    // angle returns 0 for a zero vector. Otherwise arg's range of (-pi, pi] is shifted into [0,
    // 2pi).
    const auto angle = [&](complex<double> z) {
        if (z == 0.0)
            return 0.0;
        const double a = std::arg(z);
        return a < 0 ? a + 2 * kPi : a;
    };
    const double h1 = angle(p1);
    const double h2 = angle(p2);
    // When either chroma is 0, the hue difference is forced to 0, and the mean hue below stays h1
    // + h2, which is then just the other colour's hue.
    const bool hued = c1 * c2 != 0;

    // The difference is wrapped into [-pi, pi]. For example, h1 = 350 degrees and h2 = 10 degrees
    // give -340 degrees, which becomes +20 degrees.
    double dh = hued ? h2 - h1 : 0;
    if (dh > kPi)
        dh -= 2 * kPi;
    else if (dh < -kPi)
        dh += 2 * kPi;
    const double dL = y[0] - x[0];
    const double dC = c2 - c1;
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(dh / 2);

    const double meanL = (x[0] + y[0]) / 2;
    const double meanC2 = (c1 + c2) / 2;
    // When the two hues are more than pi apart, the mean is taken across zero. For 350 and 10
    // degrees the sum is 360, which is not below 2pi, so 2pi is subtracted and the mean is 0.
    double meanH = h1 + h2;
    if (hued) {
        if (std::abs(h1 - h2) <= kPi)
            meanH = (h1 + h2) / 2;
        else
            meanH = (h1 + h2 + (h1 + h2 < 2 * kPi ? 2 * kPi : -2 * kPi)) / 2;
    }
    // T weights the hue term by cosines of the mean hue, with angles in radians throughout.
    const double t = 1 - 0.17 * std::cos(meanH - 30 * kDegree) + 0.24 * std::cos(2 * meanH) +
                     0.32 * std::cos(3 * meanH + 6 * kDegree) -
                     0.20 * std::cos(4 * meanH - 63 * kDegree);
    // dTheta peaks at 30 degrees when the mean hue is 275 degrees and falls off with a width of 25
    // degrees.
    const double dTheta = 30 * kDegree * std::exp(-std::pow((meanH / kDegree - 275) / 25, 2));
    // rc tends towards 2 as the mean chroma grows. Together with dTheta it sets rt, the term that
    // mixes chroma and hue differences.
    const double rc = 2 * std::sqrt(std::pow(meanC2, 7) / (std::pow(meanC2, 7) + pow25));
    const double sl = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
    const double sc = 1 + 0.045 * meanC2;
    const double sh = 1 + 0.015 * meanC2 * t;
    const double rt = -std::sin(2 * dTheta) * rc;
    // The two colours enter symmetrically, so swapping them gives the same distance. The
    // SharmaWuDalal test relies on this.
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

// The first row of the table with this colour, if any.
std::optional<std::string_view> TableName(const Channels& c) {
    // Because the scan stops at the first match, a colour shared by twins gives the earlier name.
    for (const auto& named : kCssNamedColors)
        if (named.channels == c)
            return named.name;
    return std::nullopt;
}

struct OracleNearest {
    // OracleNearest is the nearest name the oracle finds and its distance.
    std::string_view name;
    double distance;
};

// By brute force: an equal colour, else the least distance, the first row
// of equal distances.
OracleNearest NearestByOracle(const Channels& c) {
    // A table colour returns at distance 0 with its first row, matching the tie rule the library
    // is held to.
    if (const auto name = TableName(c))
        return {*name, 0.0};
    const Lab lab = OracleLab(c);
    // INFINITY makes the first row always win the first comparison. The strict < then keeps the
    // first row among equal distances.
    OracleNearest best{{}, INFINITY};
    for (const auto& named : kCssNamedColors) {
        const double d = OracleDeltaE(lab, OracleLab(named.channels));
        if (d < best.distance)
            best = {named.name, d};
    }
    return best;
}

// The library's nearest name is the oracle's, or, where two names lie
// closer together than the two programs' rounding, the other of them.
void ExpectNearestAsOracle(const Channels& c) {
    const colorcodes::NearestName nearest = colorcodes::NearestCssName(c);
    const OracleNearest expected = NearestByOracle(c);
    // The exact flag must match membership in the table, whichever name is picked.
    EXPECT_EQ(nearest.exact, TableName(c).has_value()) << Describe(c);
    if (nearest.name == expected.name)
        return;
    // A different name is accepted only when it lies at the oracle's best distance to within 1e-9,
    // which is a tie as the two computations round.
    const auto chosen = colorcodes::FindCssName(nearest.name);
    ASSERT_TRUE(chosen) << Describe(c) << " gave " << nearest.name;
    EXPECT_NEAR(OracleDeltaE(OracleLab(c), OracleLab(*chosen)), expected.distance, 1e-9)
        << Describe(c) << " gave " << nearest.name << ", the oracle " << expected.name;
}

// --- Copy As --------------------------------------------------------------------

struct CopyAsRow {
    // codes holds one expected string per Copy As entry, in order. exactName says whether the last
    // entry is an exact table name.
    const char* name;
    Channels channels;
    std::array<const char*, colorcodes::kCopyAsCount> codes;
    bool exactName;
};

void PrintTo(const CopyAsRow& row, std::ostream* os) {
    *os << row.name;
}

constexpr std::array<const char*, colorcodes::kCopyAsCount> kFormatNames{
    "HTML", "Integer", "VB", "CSS rgb()", "CSS hsl()", "Hex digits", "0x literal", "CSS name"};

class CopyAsExample : public ::testing::TestWithParam<CopyAsRow> {};

TEST_P(CopyAsExample, GivesEveryCodeInOrder) {
    const CopyAsRow& row = GetParam();
    // MakeCopyAsCodes takes the three channels separately and returns kCopyAsCount entries.
    const auto codes =
        colorcodes::MakeCopyAsCodes(row.channels.red, row.channels.green, row.channels.blue);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(codes[i].code, row.codes[i]) << kFormatNames[i];
        // Every entry but the last is exact. The last is exact only when exactName is set, and
        // otherwise carries the label "Nearest CSS name". For example, Orange's last entry is
        // "darkorange", not exact.
        EXPECT_EQ(codes[i].exact, i + 1 < codes.size() || row.exactName) << kFormatNames[i];
        EXPECT_EQ(codes[i].name,
                  i + 1 < codes.size() || row.exactName ? kFormatNames[i] : "Nearest CSS name");
    }
    // The name in the row is what the oracle finds too.
    EXPECT_EQ(NearestByOracle(row.channels).name, row.codes.back());
}

INSTANTIATE_TEST_SUITE_P(
    Colors, CopyAsExample,
    ::testing::Values(CopyAsRow{"Orange",
                                Color(255, 128, 0),
                                {"#FF8000", "33023", "&H80FF&", "rgb(255, 128, 0)",
                                 "hsl(30.1, 100%, 50%)", "FF8000", "0xFF8000", "darkorange"},
                                false},
                      CopyAsRow{"Black",
                                Color(0, 0, 0),
                                {"#000000", "0", "&H00&", "rgb(0, 0, 0)", "hsl(0, 0%, 0%)",
                                 "000000", "0x000000", "black"},
                                true},
                      CopyAsRow{"White",
                                Color(255, 255, 255),
                                {"#FFFFFF", "16777215", "&HFFFFFF&", "rgb(255, 255, 255)",
                                 "hsl(0, 0%, 100%)", "FFFFFF", "0xFFFFFF", "white"},
                                true},
                      // Of twins the first in the table: aqua, not cyan.
                      CopyAsRow{"Aqua",
                                Color(0, 255, 255),
                                {"#00FFFF", "16776960", "&HFFFF00&", "rgb(0, 255, 255)",
                                 "hsl(180, 100%, 50%)", "00FFFF", "0x00FFFF", "aqua"},
                                true},
                      CopyAsRow{"RebeccaPurple",
                                Color(102, 51, 153),
                                {"#663399", "10040166", "&H993366&", "rgb(102, 51, 153)",
                                 "hsl(270, 50%, 40%)", "663399", "0x663399", "rebeccapurple"},
                                true},
                      // Whole numbers do not read back here; with one decimal, 210 needs
                      // none.
                      CopyAsRow{"NeedsDecimals",
                                Color(12, 34, 56),
                                {"#0C2238", "3678732", "&H38220C&", "rgb(12, 34, 56)",
                                 "hsl(210, 64.7%, 13.3%)", "0C2238", "0x0C2238", "midnightblue"},
                                false},
                      // A decimal below 1, written with its leading zero.
                      CopyAsRow{"AlmostBlack",
                                Color(1, 2, 3),
                                {"#010203", "197121", "&H030201&", "rgb(1, 2, 3)",
                                 "hsl(210, 50%, 0.8%)", "010203", "0x010203", "black"},
                                false},
                      // A hue that rounds towards 360 keeps its decimal (359.8, not 360).
                      CopyAsRow{"HueJustBelowRed",
                                Color(255, 0, 1),
                                {"#FF0001", "65791", "&H0100FF&", "rgb(255, 0, 1)",
                                 "hsl(359.8, 100%, 50%)", "FF0001", "0xFF0001", "red"},
                                false},
                      // Red first in the 0x literal, blue first in the VB code.
                      CopyAsRow{"BlueOne",
                                Color(0, 0, 1),
                                {"#000001", "65536", "&H010000&", "rgb(0, 0, 1)",
                                 "hsl(240, 100%, 0.2%)", "000001", "0x000001", "black"},
                                false}),
    [](const auto& row) { return std::string(row.param.name); });

// Out-of-range channels never come from the slides; they are clamped like
// MakeColorCode's, in every entry.
TEST(MakeCopyAsCodes, ClampsChannelsOutsideTheRange) {
    // 300 clamps to 255, -5 to 0 and 32767 to 255, so every entry must equal those of 255,0,255,
    // whose name is fuchsia.
    const auto clamped = colorcodes::MakeCopyAsCodes(300, -5, 32767);
    const auto inRange = colorcodes::MakeCopyAsCodes(255, 0, 255);
    for (std::size_t i = 0; i < clamped.size(); ++i) {
        EXPECT_EQ(clamped[i].code, inRange[i].code) << kFormatNames[i];
        EXPECT_EQ(clamped[i].exact, inRange[i].exact) << kFormatNames[i];
    }
    EXPECT_EQ(clamped.back().code, "fuchsia");
}

// A sweep of colours: every entry is one line with nothing around it, the
// exact ones read back as the colour (the hex digits as the integer they
// spell where all six are decimal), and the name is exact just for the
// table's colours.
TEST(MakeCopyAsCodes, EveryEntryReadsBackOrSaysItIsNot) {
    std::vector<Channels> colors;
    // Steps of 15 give 18 values a channel (0 to 255), so 5832 grid colours, followed by every
    // table colour.
    for (int r = 0; r <= 255; r += 15)
        for (int g = 0; g <= 255; g += 15)
            for (int b = 0; b <= 255; b += 15)
                colors.push_back(Color(r, g, b));
    for (const auto& named : kCssNamedColors)
        colors.push_back(named.channels);
    for (const Channels& c : colors) {
        const auto codes = colorcodes::MakeCopyAsCodes(c.red, c.green, c.blue);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const std::string& code = codes[i].code;
            ASSERT_FALSE(code.empty()) << Describe(c) << ' ' << kFormatNames[i];
            // Each code must be a single line with no leading or trailing space, since it is
            // copied as it stands.
            EXPECT_EQ(code.find_first_of("\r\n\t"), std::string::npos) << code;
            EXPECT_NE(code.front(), ' ') << code;
            EXPECT_NE(code.back(), ' ') << code;
        }
        for (std::size_t i = 0; i + 1 < codes.size(); ++i) {
            ASSERT_TRUE(codes[i].exact) << kFormatNames[i];
            // Hex digits made only of decimal digits are read back as an integer. For example,
            // 0,105,120 spells "006978", and the expected value is whatever SplitColorValue gives
            // for 6978.
            const bool spellsANumber =
                codes[i].name == "Hex digits" &&
                codes[i].code.find_first_not_of("0123456789") == std::string::npos;
            const std::optional<Channels> expected =
                spellsANumber ? colorcodes::SplitColorValue(std::stoi(codes[i].code)) : c;
            EXPECT_EQ(colorcodes::ParseColorCode(codes[i].code), expected)
                << Describe(c) << ' ' << codes[i].code;
        }
        const colorcodes::CopyAsCode& name = codes.back();
        // The name entry always names a table row. It is exact, and then parses back to the
        // colour, only for table colours.
        EXPECT_EQ(name.exact, TableName(c).has_value()) << Describe(c);
        EXPECT_EQ(name.name, name.exact ? "CSS name" : "Nearest CSS name");
        EXPECT_TRUE(colorcodes::FindCssName(name.code)) << name.code;
        if (name.exact) {
            EXPECT_EQ(colorcodes::ParseColorCode(name.code), c) << name.code;
        }
    }
}

// Number punctuation of a German kind, ',' as the decimal point and '.'
// between groups of three, built here so that no system locale is needed.
class CommaDecimals : public std::numpunct<char> {
protected:
    // Grouping "\3" puts a '.' every three digits, so 16777215 prints as "16.777.215".
    char do_thousands_sep() const override { return '.'; }
    char do_decimal_point() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(MakeCopyAsCodes, DoesNotFollowTheLocale) {
    const std::vector<Channels> colors{Color(12, 34, 56), Color(1, 2, 3), Color(255, 0, 1),
                                       Color(255, 255, 255), Color(200, 100, 101)};
    std::vector<std::string> classic;
    // locale::global returns the locale it replaces. The baseline is built under the classic
    // locale, whatever the process had before.
    const std::locale previous = std::locale::global(std::locale::classic());
    for (const Channels& c : colors)
        for (const auto& entry : colorcodes::MakeCopyAsCodes(c.red, c.green, c.blue))
            classic.push_back(entry.code);
    // std::locale takes ownership of the facet, so the bare new is released along with the locale.
    std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    // The stream is built after the change, so it takes the new global locale. Its output shows
    // that formatting would have been affected.
    std::ostringstream stream;
    stream << 16777215 << ' ' << 64.7;
    std::vector<std::string> localised;
    for (const Channels& c : colors)
        for (const auto& entry : colorcodes::MakeCopyAsCodes(c.red, c.green, c.blue))
            localised.push_back(entry.code);
    // The locale is restored before any assertion, so a failure cannot leave the rest of the tests
    // running with commas.
    std::locale::global(previous);
    // The locale was in force, or the test would prove nothing.
    ASSERT_EQ(stream.str(), "16.777.215 64,7");
    EXPECT_EQ(localised, classic);
    // There are eight entries a colour, so index 4 is the hsl() entry of 12,34,56.
    EXPECT_EQ(classic[4], "hsl(210, 64.7%, 13.3%)");
}

// --- HSL in thousandths ---------------------------------------------------------

TEST(RoundHsl, RoundsHalvesUpAndTurnsAHueOf360IntoZero) {
    // 255,0,1: hue 359.765 degrees, 360 when whole.
    EXPECT_EQ(colorcodes::RoundHsl(Color(255, 0, 1), 0), (colorcodes::Hsl{0, 100000, 50000}));
    // With one decimal, 359.765 rounds to 359.8, which stays below 360 and keeps its value.
    EXPECT_EQ(colorcodes::RoundHsl(Color(255, 0, 1), 1), (colorcodes::Hsl{359800, 100000, 50000}));
    // 255,128,0: hue 30.1176..., lightness exactly 50.
    EXPECT_EQ(colorcodes::RoundHsl(Color(255, 128, 0), 3), (colorcodes::Hsl{30118, 100000, 50000}));
    // 1,2,3: lightness 0.7843...%, saturation exactly 50%.
    EXPECT_EQ(colorcodes::RoundHsl(Color(1, 2, 3), 2), (colorcodes::Hsl{210000, 50000, 780}));
    // 0,0,1: lightness 0.19607...%: the half-up rule at two decimals gives
    // 0.20, at three 0.196.
    EXPECT_EQ(colorcodes::RoundHsl(Color(0, 0, 1), 2).lightness, 200);
    EXPECT_EQ(colorcodes::RoundHsl(Color(0, 0, 1), 3).lightness, 196);
    // A grey: hue and saturation 0, lightness 14/510 = 2.745...%.
    EXPECT_EQ(colorcodes::RoundHsl(Color(7, 7, 7), 1), (colorcodes::Hsl{0, 0, 2700}));
}

// hsl is in thousandths, as RoundHsl returns it. channels is the exact rounded result.
struct HslRow {
    const char* name;
    colorcodes::Hsl hsl;
    Channels channels;
};

void PrintTo(const HslRow& row, std::ostream* os) {
    *os << row.name;
}

class HslToChannels : public ::testing::TestWithParam<HslRow> {};

TEST_P(HslToChannels, GivesTheRoundedChannels) {
    EXPECT_EQ(colorcodes::HslToChannels(GetParam().hsl), GetParam().channels);
}

// Expected channels worked out in exact fractions.
INSTANTIATE_TEST_SUITE_P(
    Values, HslToChannels,
    ::testing::Values(
        // Green is 127.5: a half, up.
        HslRow{"HalfUp", {30000, 100000, 50000}, Color(255, 128, 0)},
        HslRow{"JustBelowHalf", {29999, 100000, 50000}, Color(255, 127, 0)},
        HslRow{"Grey", {123456, 0, 50000}, Color(128, 128, 128)},
        HslRow{"HueOnEachSextant", {60000, 100000, 50000}, Color(255, 255, 0)},
        HslRow{"Cyan", {180000, 100000, 50000}, Color(0, 255, 255)},
        HslRow{"Magenta", {300000, 100000, 50000}, Color(255, 0, 255)},
        HslRow{"DarkHalfSaturated", {210000, 64700, 13300}, Color(12, 34, 56)},
        HslRow{"LightSideOfMiddle", {120000, 100000, 75000}, Color(128, 255, 128)},
        // Out of range: the hue round the circle, the others clamped.
        HslRow{"HueAboveCircle", {390000, 100000, 50000}, Color(255, 128, 0)},
        HslRow{"HueBelowZero", {-330000, 100000, 50000}, Color(255, 128, 0)},
        HslRow{"SaturationClamped", {0, 250000, 50000}, Color(255, 0, 0)},
        HslRow{"LightnessClamped", {0, 100000, -5}, Color(0, 0, 0)}),
    [](const auto& row) { return std::string(row.param.name); });

// --- The names table --------------------------------------------------------------

TEST(CssNamedColors, AreTheListsLowerCaseNamesInOrder) {
    // There are 148 rows, all lower-case letters. Each name sorts strictly after the one before,
    // so the table is sorted with no repeats, and the set size confirms it.
    ASSERT_EQ(kCssNamedColors.size(), 148u);
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < kCssNamedColors.size(); ++i) {
        const std::string_view name = kCssNamedColors[i].name;
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string_view::npos)
            << name;
        if (i > 0) {
            EXPECT_LT(kCssNamedColors[i - 1].name, name);
        }
        names.insert(name);
        // The paste reader takes six hex digits before any name.
        EXPECT_FALSE(name.size() == 6 && name.find_first_not_of("abcdef") == std::string_view::npos)
            << name;
        const Channels& c = kCssNamedColors[i].channels;
        for (const std::int16_t v : {c.red, c.green, c.blue}) {
            EXPECT_GE(v, 0) << name;
            EXPECT_LE(v, 255) << name;
        }
    }
    EXPECT_EQ(names.size(), 148u);
}

// Names that share a colour, as found in the table: each pair is the same
// name in its two spellings (gray and grey) or one of the two pairs of
// synonyms CSS has, aqua and cyan, fuchsia and magenta.
TEST(CssNamedColors, TwinsAreSpellingsOrTheTwoSynonyms) {
    // Every pair with equal channels is collected with the earlier row first, and there must be 9
    // such pairs.
    std::vector<std::pair<std::string_view, std::string_view>> twins;
    for (std::size_t i = 0; i < kCssNamedColors.size(); ++i)
        for (std::size_t j = i + 1; j < kCssNamedColors.size(); ++j)
            if (kCssNamedColors[i].channels == kCssNamedColors[j].channels)
                twins.emplace_back(kCssNamedColors[i].name, kCssNamedColors[j].name);
    ASSERT_EQ(twins.size(), 9u);
    for (const auto& [first, second] : twins) {
        // Only the first "gray" is respelt. For example, "darkslategray" becomes "darkslategrey",
        // which must equal the twin. In sorted order "gray" always comes before "grey".
        std::string respelt(first);
        const std::size_t gray = respelt.find("gray");
        if (gray != std::string::npos)
            respelt.replace(gray, 4, "grey");
        const bool synonym =
            (first == "aqua" && second == "cyan") || (first == "fuchsia" && second == "magenta");
        EXPECT_TRUE(respelt == second || synonym) << first << " and " << second;
    }
}

TEST(FindCssName, FindsEveryNameInAnyCaseAndNothingElse) {
    for (const auto& named : kCssNamedColors) {
        std::string upper(named.name);
        std::string mixed(named.name);
        for (std::size_t i = 0; i < upper.size(); ++i) {
            // Subtracting 'a' - 'A' is sound here only because every name was shown above to be
            // lower-case letters. mixed upper-cases the even positions.
            upper[i] = static_cast<char>(upper[i] - 'a' + 'A');
            if (i % 2 == 0)
                mixed[i] = upper[i];
        }
        EXPECT_EQ(colorcodes::FindCssName(named.name), named.channels) << named.name;
        EXPECT_EQ(colorcodes::FindCssName(upper), named.channels) << upper;
        EXPECT_EQ(colorcodes::ParseColorCode(mixed), named.channels) << mixed;
        // Adding a trailing "s" or dropping the first letter must not find a name, so the lookup
        // matches whole names only.
        EXPECT_FALSE(colorcodes::FindCssName(std::string(named.name) + "s")) << named.name;
        EXPECT_FALSE(colorcodes::FindCssName(named.name.substr(1))) << named.name;
    }
    EXPECT_FALSE(colorcodes::FindCssName(""));
    EXPECT_FALSE(colorcodes::FindCssName("gr@y"));
}

// --- Distance and the nearest name ----------------------------------------------

struct DistanceRow {
    // pair is the row's number. It is used only for naming and printing.
    int pair;
    Lab first;
    Lab second;
    double deltaE;
};

void PrintTo(const DistanceRow& row, std::ostream* os) {
    *os << "pair " << row.pair;
}

class SharmaWuDalal : public ::testing::TestWithParam<DistanceRow> {};

// Both ways round, and the oracle too, so that it is fit to judge.
TEST_P(SharmaWuDalal, DeltaE2000AsPublished) {
    // Both orders are checked against the library. The 5e-5 tolerance is half a unit in the fourth
    // decimal the data are given to.
    const DistanceRow& row = GetParam();
    const colorcodes::Lab first{row.first[0], row.first[1], row.first[2]};
    const colorcodes::Lab second{row.second[0], row.second[1], row.second[2]};
    EXPECT_NEAR(colorcodes::DeltaE2000(first, second), row.deltaE, 5e-5);
    EXPECT_NEAR(colorcodes::DeltaE2000(second, first), row.deltaE, 5e-5);
    EXPECT_NEAR(OracleDeltaE(row.first, row.second), row.deltaE, 5e-5);
}

// The 34 pairs of Table 1 of Sharma, Wu and Dalal, "The CIEDE2000
// Color-Difference Formula: Implementation Notes, Supplementary Test Data,
// and Mathematical Observations" (2005), which exercise the hue
// differences and means around the circle that simpler data miss.
INSTANTIATE_TEST_SUITE_P(
    Table1, SharmaWuDalal,
    ::testing::Values(
        DistanceRow{1, {50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
        DistanceRow{2, {50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
        DistanceRow{3, {50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
        DistanceRow{4, {50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
        DistanceRow{5, {50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
        DistanceRow{6, {50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
        DistanceRow{7, {50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
        DistanceRow{8, {50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
        DistanceRow{9, {50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
        DistanceRow{10, {50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
        DistanceRow{11, {50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
        DistanceRow{12, {50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
        DistanceRow{13, {50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
        DistanceRow{14, {50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
        DistanceRow{15, {50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
        DistanceRow{16, {50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
        DistanceRow{17, {50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
        DistanceRow{18, {50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
        DistanceRow{19, {50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
        DistanceRow{20, {50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
        DistanceRow{21, {50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
        DistanceRow{22, {50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
        DistanceRow{23, {50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
        DistanceRow{24, {50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
        DistanceRow{25, {60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        DistanceRow{26, {63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
        DistanceRow{27, {61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
        DistanceRow{28, {35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
        DistanceRow{29, {22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        DistanceRow{30, {36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
        DistanceRow{31, {90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
        DistanceRow{32, {90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
        DistanceRow{33, {6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
        DistanceRow{34, {2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082}),
    [](const auto& row) { return "Pair" + std::to_string(row.param.pair); });

TEST(ToLab, AgreesWithTheOracleAndTheKnownPoints) {
    // Steps of 5 give 52 values a channel, 140608 colours in all, each held to 1e-9 of the oracle.
    for (int r = 0; r <= 255; r += 5)
        for (int g = 0; g <= 255; g += 5)
            for (int b = 0; b <= 255; b += 5) {
                const Channels c = Color(r, g, b);
                const colorcodes::Lab lab = colorcodes::ToLab(c);
                const Lab expected = OracleLab(c);
                ASSERT_NEAR(lab.l, expected[0], 1e-9) << Describe(c);
                ASSERT_NEAR(lab.a, expected[1], 1e-9) << Describe(c);
                ASSERT_NEAR(lab.b, expected[2], 1e-9) << Describe(c);
            }
    // White has no colour; sRGB red is the well-known 53.24, 80.09, 67.20.
    const colorcodes::Lab white = colorcodes::ToLab(Color(255, 255, 255));
    EXPECT_NEAR(white.l, 100.0, 1e-9);
    EXPECT_NEAR(white.a, 0.0, 1e-9);
    EXPECT_NEAR(white.b, 0.0, 1e-9);
    const colorcodes::Lab red = colorcodes::ToLab(Color(255, 0, 0));
    EXPECT_NEAR(red.l, 53.2408, 1e-4);
    EXPECT_NEAR(red.a, 80.0925, 1e-4);
    EXPECT_NEAR(red.b, 67.2032, 1e-4);
}

// Every name's own colour gives that name back, or the twin before it in
// the table, and says it is exact.
TEST(NearestCssName, OfANamedColorIsItsNameOrItsFirstTwin) {
    // The table's sorted order makes a twin's first row sort no later than the twin, which the
    // EXPECT_LE checks.
    for (const auto& named : kCssNamedColors) {
        const colorcodes::NearestName nearest = colorcodes::NearestCssName(named.channels);
        EXPECT_TRUE(nearest.exact) << named.name;
        EXPECT_EQ(colorcodes::FindCssName(nearest.name), named.channels) << named.name;
        EXPECT_EQ(nearest.name, TableName(named.channels)) << named.name;
        EXPECT_LE(nearest.name, named.name);
    }
}

struct BetweenRow {
    const char* name;
    Channels channels;
};

void PrintTo(const BetweenRow& row, std::ostream* os) {
    *os << row.name;
}

class NearestBetweenNames : public ::testing::TestWithParam<BetweenRow> {};

TEST_P(NearestBetweenNames, IsTheOraclesNearest) {
    const Channels& c = GetParam().channels;
    // A row that happened to be a table colour would test the exact path instead, so it is
    // refused.
    ASSERT_FALSE(TableName(c)) << "the row's colour is a named one";
    ExpectNearestAsOracle(c);
}

// Halfway between two names, channel by channel, or just off one.
Channels Between(std::string_view first, std::string_view second) {
    // The halves truncate. orange 255,165,0 and darkorange 255,140,0 give 255,152,0. The names are
    // dereferenced unchecked, so they must be in the table.
    const Channels a = *colorcodes::FindCssName(first);
    const Channels b = *colorcodes::FindCssName(second);
    return Color((a.red + b.red) / 2, (a.green + b.green) / 2, (a.blue + b.blue) / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Colors, NearestBetweenNames,
    ::testing::Values(BetweenRow{"TintoraOrange", Color(255, 128, 0)},
                      BetweenRow{"OrangeAndDarkorange", Between("orange", "darkorange")},
                      BetweenRow{"RedAndCrimson", Between("red", "crimson")},
                      BetweenRow{"NavyAndBlue", Between("navy", "blue")},
                      BetweenRow{"GrayAndSilver", Between("gray", "silver")},
                      BetweenRow{"WhiteAndSnow", Between("white", "snow")},
                      BetweenRow{"TealAndDarkcyan", Between("teal", "darkcyan")},
                      BetweenRow{"GoldAndYellow", Between("gold", "yellow")},
                      BetweenRow{"BlackAndDimgray", Between("black", "dimgray")},
                      BetweenRow{"LimeAndLawngreen", Between("lime", "lawngreen")},
                      BetweenRow{"PinkAndLightpink", Between("pink", "lightpink")},
                      BetweenRow{"AquaAndTurquoise", Between("aqua", "turquoise")},
                      BetweenRow{"IndigoAndPurple", Between("indigo", "purple")},
                      BetweenRow{"BrownAndMaroon", Between("brown", "maroon")},
                      BetweenRow{"KhakiAndDarkkhaki", Between("khaki", "darkkhaki")},
                      // Twins are equally near: the first in the table is the answer.
                      BetweenRow{"NextToAquaAndCyan", Color(1, 255, 255)},
                      BetweenRow{"NextToGrayAndGrey", Color(129, 128, 128)},
                      BetweenRow{"NextToFuchsiaAndMagenta", Color(254, 0, 255)},
                      BetweenRow{"NearlyBlack", Color(1, 2, 3)}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(NearestCssName, TwinsTieToTheFirstInTheTable) {
    // Each colour is one step from a twin pair and at equal distance from both, so the earlier row
    // wins.
    EXPECT_EQ(colorcodes::NearestCssName(Color(1, 255, 255)).name, "aqua");
    EXPECT_EQ(colorcodes::NearestCssName(Color(129, 128, 128)).name, "gray");
    EXPECT_EQ(colorcodes::NearestCssName(Color(254, 0, 255)).name, "fuchsia");
}

TEST(NearestCssName, IsTheOraclesNearestOverASweep) {
    // Two grids of 16 steps a channel, the second between the first's
    // points.
    for (const int offset : {0, 8})
        for (int r = offset; r <= 255; r += 17)
            for (int g = offset; g <= 255; g += 17)
                for (int b = offset; b <= 255; b += 17)
                    ExpectNearestAsOracle(Color(r, g, b));
    // All 256 greys follow, where the hue is undefined and the chroma-zero branches of the
    // distance are used.
    for (int v = 0; v <= 255; ++v)
        ExpectNearestAsOracle(Color(v, v, v));
}

}  // namespace
