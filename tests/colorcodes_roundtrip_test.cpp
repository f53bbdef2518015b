// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Every code Tintora writes, for every one of the 16,777,216 colours, read
// back through ParseColorCode as the very same channels; and the hsl()
// code's decimals, checked against this test's own HSL arithmetic: the
// fewest with which no channel falls on a half and the code reads back as
// a browser reads it.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iostream>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "colorcodes.h"
#include "copyas.h"
#include "hsl.h"

namespace {

using colorcodes::Channels;

// Calls `check` for every colour; stops at the tenth failure it reports.
void ForEveryColor(const std::function<bool(const Channels&)>& check) {
    int failures = 0;
    for (int r = 0; r <= 255; ++r)
        for (int g = 0; g <= 255; ++g)
            for (int b = 0; b <= 255; ++b) {
                const Channels c{static_cast<std::int16_t>(r), static_cast<std::int16_t>(g),
                                 static_cast<std::int16_t>(b)};
                if (!check(c) && ++failures == 10) {
                    ADD_FAILURE() << "stopped after ten colours";
                    return;
                }
            }
}

std::string Describe(const Channels& c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

struct FormatRow {
    const char* name;
    std::function<std::string(const Channels&)> make;
};

void PrintTo(const FormatRow& row, std::ostream* os) {
    *os << row.name;
}

class EveryColor : public ::testing::TestWithParam<FormatRow> {};

TEST_P(EveryColor, ReadsBackAsItsChannels) {
    const auto& make = GetParam().make;
    ForEveryColor([&](const Channels& c) {
        const std::string code = make(c);
        const std::optional<Channels> parsed = colorcodes::ParseColorCode(code);
        if (parsed == c)
            return true;
        ADD_FAILURE() << Describe(c) << " wrote \"" << code << "\", read back as "
                      << (parsed ? Describe(*parsed) : "no code");
        return false;
    });
}

std::function<std::string(const Channels&)> Design(const char* key) {
    return [key](const Channels& c) {
        return colorcodes::MakeColorCode(key, c.red, c.green, c.blue).value_or("");
    };
}

template <std::string (*Make)(std::int16_t, std::int16_t, std::int16_t)>
std::string Made(const Channels& c) {
    return Make(c.red, c.green, c.blue);
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryColor,
                         ::testing::Values(FormatRow{"Html", Design("Web")},
                                           FormatRow{"Integer", Design("Int")},
                                           FormatRow{"Vb", Design("VB")},
                                           FormatRow{"CssRgb", Made<colorcodes::MakeCssRgbCode>},
                                           FormatRow{"CssHsl", Made<colorcodes::MakeCssHslCode>},
                                           FormatRow{"ZeroX", Made<colorcodes::MakeZeroXCode>}),
                         [](const auto& row) { return std::string(row.param.name); });

// Six decimal digits are the integer code, so the hex digits of the
// 1,000,000 colours whose digits are all 0-9 read back as another colour,
// the one their text is as a number; that colour has a letter among its hex
// digits (its value is at most 999999, below 0xF4240), so it is never the
// same.
TEST(HexDigitsCode, ReadsBackUnlessAllItsDigitsAreDecimal) {
    std::int64_t decimalOnly = 0;
    ForEveryColor([&](const Channels& c) {
        const std::string code = colorcodes::MakeHexDigitsCode(c.red, c.green, c.blue);
        const std::optional<Channels> parsed = colorcodes::ParseColorCode(code);
        std::optional<Channels> expected = c;
        if (code.find_first_not_of("0123456789") == std::string::npos) {
            ++decimalOnly;
            const int number = std::stoi(code);
            expected = Channels{static_cast<std::int16_t>(number % 256),
                                static_cast<std::int16_t>(number / 256 % 256),
                                static_cast<std::int16_t>(number / 65536)};
        }
        if (parsed == expected)
            return true;
        ADD_FAILURE() << Describe(c) << " wrote \"" << code << "\", read back as "
                      << (parsed ? Describe(*parsed) : "no code");
        return false;
    });
    // Ten of the sixteen digits in each of the six places.
    EXPECT_EQ(decimalOnly, 1000000);
}

// --- The hsl() code's numbers --------------------------------------------------

// An exact fraction p/q, q > 0, p >= 0.
struct Ratio {
    std::int64_t p;
    std::int64_t q;
};

// The exact HSL of a colour, worked out here as the usual RGB to HSL steps
// on the channels over 255: lightness the mean of the largest and smallest,
// saturation the chroma over what the lightness leaves, hue the sector's
// offset plus the other two channels' difference over the chroma.
struct ExactHsl {
    Ratio hue;  // degrees
    Ratio saturation;
    Ratio lightness;  // percent
};

ExactHsl Exact(const Channels& c) {
    const std::int64_t r = c.red;
    const std::int64_t g = c.green;
    const std::int64_t b = c.blue;
    const std::int64_t max = std::max({r, g, b});
    const std::int64_t min = std::min({r, g, b});
    const std::int64_t d = max - min;
    ExactHsl hsl{{0, 1}, {0, 1}, {50 * (max + min), 255}};
    if (d == 0)
        return hsl;
    // 1 - |2l - 1| over 255, from either side of the middle grey.
    const std::int64_t room = max + min <= 255 ? max + min : 510 - max - min;
    hsl.saturation = {100 * d, room};
    std::int64_t sector = 0;  // hue * d / 60
    if (max == r)
        sector = g - b + (g < b ? 6 * d : 0);
    else if (max == g)
        sector = b - r + 2 * d;
    else
        sector = r - g + 4 * d;
    hsl.hue = {60 * sector, d};
    return hsl;
}

// x * 10^places to the nearest whole number, halves up.
std::int64_t PowerOfTen(int exponent) {
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// x * 10^places to the nearest whole number, halves up.
std::int64_t Scaled(const Ratio& x, int places) {
    return (2 * x.p * PowerOfTen(places) + x.q) / (2 * x.q);
}

// A text put together without the heap, for the tens of millions of codes
// written here.
class Text {
public:
    Text& Add(std::string_view text) {
        m_size = static_cast<std::size_t>(std::copy(text.begin(), text.end(), m_chars + m_size) -
                                          m_chars);
        return *this;
    }

    // `scaled` over 10^places, with no trailing zeros and no point when
    // whole.
    Text& Number(std::int64_t scaled, int places) {
        const std::int64_t scale = PowerOfTen(places);
        m_size = static_cast<std::size_t>(
            std::to_chars(m_chars + m_size, m_chars + sizeof m_chars, scaled / scale).ptr -
            m_chars);
        std::int64_t fraction = scaled % scale;
        if (fraction == 0)
            return *this;
        int digits = places;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        m_chars[m_size++] = '.';
        for (int i = digits - 1; i >= 0; --i, fraction /= 10)
            m_chars[m_size + static_cast<std::size_t>(i)] = static_cast<char>('0' + fraction % 10);
        m_size += static_cast<std::size_t>(digits);
        return *this;
    }

    std::string_view View() const { return {m_chars, m_size}; }

private:
    char m_chars[64];
    std::size_t m_size = 0;
};

// The code as this test writes it: the exact HSL rounded to `places`, each
// number with no trailing zeros, a hue that rounds to 360 written 0.
Text Expected(const ExactHsl& exact, int places) {
    std::int64_t hue = Scaled(exact.hue, places);
    if (hue == 360 * PowerOfTen(places))
        hue = 0;
    Text text;
    text.Add("hsl(").Number(hue, places).Add(", ");
    text.Number(Scaled(exact.saturation, places), places).Add("%, ");
    text.Number(Scaled(exact.lightness, places), places).Add("%)");
    return text;
}

// The channels of hsl(h, s%, l%), the three numbers over 10^places, each
// its exact value rounded, a half up; and whether any of them is exactly a
// whole number and a half, where readers may round either way. Worked out
// here by CSS3's m1/m2 steps in exact whole numbers.
struct ExactChannels {
    Channels channels;
    bool onAHalf = false;
};

ExactChannels ChannelsOf(std::int64_t h, std::int64_t s, std::int64_t l, int places) {
    const std::int64_t q = PowerOfTen(places);
    const std::int64_t percent = 100 * q;  // s and l over it
    const std::int64_t m2 = 2 * l <= percent ? l * (percent + s) : (l + s) * percent - l * s;
    const std::int64_t m1 = 2 * l * percent - m2;
    // Each channel is v / (percent^2 * 60q), v from its hue.
    const std::int64_t denominator = percent * percent * 60 * q;
    ExactChannels exact;
    std::array<std::int16_t, 3> channels{};
    const std::array<std::int64_t, 3> offsets{120 * q, 0, -120 * q};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::int64_t hue = ((h + offsets[i]) % (360 * q) + 360 * q) % (360 * q);
        std::int64_t v = m1 * 60 * q;
        if (hue < 60 * q)
            v = m1 * 60 * q + (m2 - m1) * hue;
        else if (hue < 180 * q)
            v = m2 * 60 * q;
        else if (hue < 240 * q)
            v = m1 * 60 * q + (m2 - m1) * (240 * q - hue);
        exact.onAHalf = exact.onAHalf || 510 * v % (2 * denominator) == denominator;
        channels[i] = static_cast<std::int16_t>((510 * v + denominator) / (2 * denominator));
    }
    exact.channels = {channels[0], channels[1], channels[2]};
    return exact;
}

ExactChannels ChannelsOf(const ExactHsl& exact, int places) {
    std::int64_t hue = Scaled(exact.hue, places);
    if (hue == 360 * PowerOfTen(places))
        hue = 0;
    return ChannelsOf(hue, Scaled(exact.saturation, places), Scaled(exact.lightness, places),
                      places);
}

// A code reads back in any reader when it reads back here, which reads as
// a browser does, and in exact arithmetic, none of its channels exactly on
// a half, where another reader's rounding may go the other way.
bool ReadsBackEverywhere(const Text& code, const ExactHsl& exact, int places, const Channels& c) {
    const ExactChannels inExact = ChannelsOf(exact, places);
    return colorcodes::ParseColorCode(code.View()) == c && inExact.channels == c &&
           !inExact.onAHalf;
}

TEST(CssHslCode, HasTheFewestDecimalsThatReadBackEverywhere) {
    std::array<std::int64_t, 4> colors{};  // by the decimals their code has
    // Whole-number codes that read back by exact arithmetic: those with a
    // channel on a half, and those a browser reads one step off.
    std::int64_t wholeOnAHalf = 0;
    std::int64_t wholeReadOff = 0;
    ForEveryColor([&](const Channels& c) {
        const std::string code = colorcodes::MakeCssHslCode(c.red, c.green, c.blue);
        const ExactHsl exact = Exact(c);
        // The whole-number codes that read back by exact arithmetic, a half
        // up: what Copy As wrote before it knew the browser's arithmetic.
        if (colorcodes::HslToChannels(colorcodes::RoundHsl(c, 0)) == c) {
            wholeOnAHalf += ChannelsOf(exact, 0).onAHalf ? 1 : 0;
            if (colorcodes::ParseColorCode(Expected(exact, 0).View()) != c)
                ++wholeReadOff;
        }
        // The code is one of this test's roundings, and the one with one
        // decimal fewer does not read back everywhere.
        int places = 0;
        Text fewer;
        Text expected = Expected(exact, 0);
        while (expected.View() != code && places < 3) {
            fewer = expected;
            expected = Expected(exact, ++places);
        }
        if (expected.View() != code) {
            ADD_FAILURE() << Describe(c) << " wrote \"" << code
                          << "\", no rounding of its exact HSL";
            return false;
        }
        ++colors[static_cast<std::size_t>(places)];
        if (!ReadsBackEverywhere(expected, exact, places, c)) {
            ADD_FAILURE() << Describe(c) << " wrote \"" << code
                          << "\", which lands on a half or does not read back";
            return false;
        }
        if (places > 0 && ReadsBackEverywhere(fewer, exact, places - 1, c)) {
            ADD_FAILURE() << Describe(c) << " wrote \"" << code << "\", yet \"" << fewer.View()
                          << "\" reads back too";
            return false;
        }
        return true;
    });
    // The header promises that two decimals are always enough.
    EXPECT_EQ(colors[3], 0);
    EXPECT_EQ(std::accumulate(colors.begin(), colors.end(), std::int64_t{0}), 16777216);
    // Chromium, side by side, painted 154 of those codes one step off (149
    // on a half, 5 a hair from one): the browser's arithmetic here must see
    // the same.
    EXPECT_EQ(wholeReadOff, 154);
    for (std::size_t places = 0; places < colors.size(); ++places)
        RecordProperty("colours_with_" + std::to_string(places) + "_decimals",
                       std::to_string(colors[places]));
    std::cout << "hsl() codes by decimals: 0: " << colors[0] << ", 1: " << colors[1]
              << ", 2: " << colors[2] << ", 3: " << colors[3]
              << "; whole-number codes before: on a half " << wholeOnAHalf
              << ", read one step off by a browser " << wholeReadOff << '\n';
}

}  // namespace
