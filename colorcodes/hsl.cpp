// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "hsl.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

namespace colorcodes {
namespace {

constexpr std::int64_t kPercents = 100 * kHslUnit;  // 100 %
constexpr std::int64_t kTwelfth = 30 * kHslUnit;    // 30 degrees
constexpr std::int64_t kCircle = 12 * kTwelfth;

std::int32_t PowerOfTen(int exponent) {
    std::int32_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// An HSL colour in range, ready for its channels one at a time.
class HslChannels {
public:
    explicit HslChannels(const Hsl& hsl)
        : m_hue(hsl.hue),
          m_lightness(std::clamp<std::int64_t>(hsl.lightness, 0, kPercents)) {
        if (m_hue < 0 || m_hue >= kCircle)
            m_hue = (m_hue % kCircle + kCircle) % kCircle;
        const std::int64_t s = std::clamp<std::int64_t>(hsl.saturation, 0, kPercents);
        m_reach = s * std::min(m_lightness, kPercents - m_lightness);
    }

    // CSS: f(n) = l - s * min(l, 1 - l) * max(-1, min(k - 3, 9 - k, 1)),
    // k = (n + hue / 30) mod 12; red is n = 0, green 8, blue 4. Scaled so
    // that every term is a whole number (l by kPercents, k and the clamp by
    // kTwelfth); the largest product stays below 2^58.
    std::int16_t Channel(std::int64_t n) const {
        // 255 * f(n) + 1/2, over the common denominator; never negative.
        return static_cast<std::int16_t>((TwiceScaled(n) + kDenominator) / (2 * kDenominator));
    }

    // Whether 255 * f(n) is exactly a whole number and a half.
    bool OnHalf(std::int64_t n) const {
        return TwiceScaled(n) % (2 * kDenominator) == kDenominator;
    }

private:
    static constexpr std::int64_t kDenominator = kPercents * kPercents * kTwelfth;

    // 2 * 255 * f(n), over kDenominator.
    std::int64_t TwiceScaled(std::int64_t n) const {
        std::int64_t k = n * kTwelfth + m_hue;
        if (k >= kCircle)
            k -= kCircle;
        const std::int64_t step =
            std::clamp(std::min(k - 3 * kTwelfth, 9 * kTwelfth - k), -kTwelfth, kTwelfth);
        return 510 * (m_lightness * kPercents * kTwelfth - m_reach * step);
    }

    std::int64_t m_hue;
    std::int64_t m_lightness;
    std::int64_t m_reach = 0;  // s * min(l, 1 - l), over kPercents^2
};

// The exact hue, saturation and lightness of 8-bit channels, each p / q.
class ExactHsl {
public:
    explicit ExactHsl(Channels channels) {
        const std::int32_t r = std::clamp<std::int16_t>(channels.red, 0, 255);
        const std::int32_t g = std::clamp<std::int16_t>(channels.green, 0, 255);
        const std::int32_t b = std::clamp<std::int16_t>(channels.blue, 0, 255);
        const std::int32_t high = std::max({r, g, b});
        const std::int32_t low = std::min({r, g, b});
        const std::int32_t chroma = high - low;
        const std::int32_t sum = high + low;
        // l = (high + low) / 2 / 255.
        m_lightness = {100 * sum, 510};
        if (chroma == 0)
            return;
        // s = chroma / (1 - |2l - 1|), and 1 - |2l - 1| is never 0 here.
        m_saturation = {100 * chroma, std::min(sum, 510 - sum)};
        // The hue in sixths of the circle from red, each chroma long.
        std::int32_t sixths = 0;
        if (high == r)
            sixths = g >= b ? g - b : g - b + 6 * chroma;
        else if (high == g)
            sixths = b - r + 2 * chroma;
        else
            sixths = r - g + 4 * chroma;
        m_hue = {60 * sixths, chroma};
    }

    Hsl Rounded(int decimals) const {
        const int places = std::clamp(decimals, 0, 3);
        const std::int32_t scale = PowerOfTen(places);
        const std::int32_t toThousandths = PowerOfTen(3 - places);
        // In 32 bits, where division is quicker: 2 * p * scale is at most
        // 2 * 60 * 6 * 255 * 1000.
        const auto rounded = [&](const Fraction& x) {
            return (2 * x.p * scale + x.q) / (2 * x.q) * toThousandths;
        };
        Hsl hsl{rounded(m_hue), rounded(m_saturation), rounded(m_lightness)};
        if (hsl.hue == kCircle)
            hsl.hue = 0;
        return hsl;
    }

private:
    struct Fraction {
        std::int32_t p = 0;
        std::int32_t q = 1;
    };
    Fraction m_hue;
    Fraction m_saturation;
    Fraction m_lightness;
};

// The whole-number hsl() codes a browser reads otherwise than the steps of
// BrowserHslToChannels, found side by side with headless Chromium over every
// whole-number hue, saturation and lightness (360 x 101 x 101 codes): 153
// whose channel is exactly a half, between its low and its high, which the
// browser's arithmetic puts just below the half, and 5 whose green is
// 108.49995, which it puts above. Ordered by hue, saturation, lightness;
// the channels are the browser's.
struct WholeHsl {
    std::int16_t hue;
    std::int16_t saturation;
    std::int16_t lightness;
    Channels channels;
    bool operator<(const WholeHsl& other) const {
        return std::tie(hue, saturation, lightness) <
               std::tie(other.hue, other.saturation, other.lightness);
    }
};

constexpr WholeHsl kReadOtherwise[] = {
    {10, 60, 50, {204, 76, 51}},     {10, 80, 50, {230, 59, 26}},
    {10, 100, 50, {255, 42, 0}},     {10, 100, 58, {255, 76, 41}},
    {10, 100, 62, {255, 93, 61}},    {10, 100, 70, {255, 127, 102}},
    {14, 50, 50, {191, 93, 64}},     {14, 75, 50, {223, 76, 32}},
    {14, 100, 50, {255, 59, 0}},     {25, 80, 50, {230, 110, 26}},
    {25, 100, 36, {184, 76, 0}},     {25, 100, 44, {224, 93, 0}},
    {33, 91, 39, {190, 109, 9}},     {42, 100, 50, {255, 178, 0}},
    {46, 75, 50, {223, 178, 32}},    {46, 100, 50, {255, 195, 0}},
    {125, 32, 50, {87, 168, 93}},    {125, 40, 45, {69, 161, 76}},
    {125, 45, 48, {67, 177, 76}},    {125, 48, 50, {66, 189, 76}},
    {125, 50, 40, {51, 153, 59}},    {125, 50, 60, {102, 204, 110}},
    {125, 55, 52, {65, 200, 76}},    {125, 64, 50, {46, 209, 59}},
    {125, 70, 24, {18, 104, 25}},    {125, 70, 40, {31, 173, 42}},
    {125, 70, 60, {82, 224, 93}},    {125, 72, 25, {18, 110, 25}},
    {125, 80, 30, {15, 138, 25}},    {125, 80, 50, {26, 230, 42}},
    {125, 80, 54, {44, 232, 59}},    {125, 80, 58, {62, 234, 76}},
    {125, 80, 62, {81, 236, 93}},    {125, 80, 66, {99, 238, 110}},
    {125, 80, 70, {117, 240, 127}},  {125, 80, 78, {154, 244, 161}},
    {125, 90, 40, {10, 194, 25}},    {125, 90, 60, {61, 245, 76}},
    {125, 95, 48, {6, 239, 25}},     {125, 96, 50, {5, 250, 25}},
    {125, 100, 20, {0, 102, 8}},     {140, 40, 50, {77, 179, 110}},
    {140, 50, 36, {46, 138, 76}},    {140, 50, 44, {56, 168, 93}},
    {140, 75, 40, {26, 179, 76}},    {140, 75, 60, {77, 230, 127}},
    {140, 80, 50, {26, 230, 93}},    {140, 100, 25, {0, 128, 42}},
    {140, 100, 35, {0, 179, 59}},    {140, 100, 45, {0, 230, 76}},
    {153, 91, 39, {9, 190, 109}},    {155, 50, 40, {51, 153, 110}},
    {155, 80, 50, {26, 230, 144}},   {155, 100, 20, {0, 102, 59}},
    {155, 100, 56, {31, 255, 161}},  {155, 100, 64, {71, 255, 178}},
    {162, 100, 50, {0, 255, 178}},   {166, 75, 50, {32, 223, 178}},
    {166, 100, 50, {0, 255, 195}},   {170, 60, 50, {51, 204, 178}},
    {170, 70, 25, {19, 108, 93}},    {170, 80, 50, {26, 230, 195}},
    {170, 100, 18, {0, 92, 76}},     {170, 100, 22, {0, 112, 93}},
    {170, 100, 26, {0, 133, 110}},   {170, 100, 30, {0, 153, 127}},
    {170, 100, 34, {0, 173, 144}},   {170, 100, 38, {0, 194, 161}},
    {170, 100, 42, {0, 214, 178}},   {170, 100, 46, {0, 235, 195}},
    {170, 100, 50, {0, 255, 212}},   {170, 100, 70, {102, 255, 229}},
    {190, 60, 50, {51, 178, 204}},   {190, 70, 25, {19, 93, 108}},
    {190, 80, 50, {26, 195, 230}},   {190, 100, 18, {0, 76, 92}},
    {190, 100, 22, {0, 93, 112}},    {190, 100, 26, {0, 110, 133}},
    {190, 100, 30, {0, 127, 153}},   {190, 100, 34, {0, 144, 173}},
    {190, 100, 38, {0, 161, 194}},   {190, 100, 42, {0, 178, 214}},
    {190, 100, 46, {0, 195, 235}},   {190, 100, 50, {0, 212, 255}},
    {190, 100, 70, {102, 229, 255}}, {194, 75, 50, {32, 178, 223}},
    {194, 100, 50, {0, 195, 255}},   {198, 100, 50, {0, 178, 255}},
    {205, 50, 40, {51, 110, 153}},   {205, 80, 50, {26, 144, 230}},
    {205, 100, 20, {0, 59, 102}},    {205, 100, 56, {31, 161, 255}},
    {205, 100, 64, {71, 178, 255}},  {207, 91, 39, {9, 109, 190}},
    {220, 40, 50, {77, 110, 179}},   {220, 50, 36, {46, 76, 138}},
    {220, 50, 44, {56, 93, 168}},    {220, 75, 40, {26, 76, 179}},
    {220, 75, 60, {77, 127, 230}},   {220, 80, 50, {26, 93, 230}},
    {220, 100, 25, {0, 42, 128}},    {220, 100, 35, {0, 59, 179}},
    {220, 100, 45, {0, 76, 230}},    {235, 32, 50, {87, 93, 168}},
    {235, 40, 45, {69, 76, 161}},    {235, 45, 48, {67, 76, 177}},
    {235, 48, 50, {66, 76, 189}},    {235, 50, 40, {51, 59, 153}},
    {235, 50, 60, {102, 110, 204}},  {235, 55, 52, {65, 76, 200}},
    {235, 64, 50, {46, 59, 209}},    {235, 70, 24, {18, 25, 104}},
    {235, 70, 40, {31, 42, 173}},    {235, 70, 60, {82, 93, 224}},
    {235, 72, 25, {18, 25, 110}},    {235, 80, 30, {15, 25, 138}},
    {235, 80, 50, {26, 42, 230}},    {235, 80, 54, {44, 59, 232}},
    {235, 80, 58, {62, 76, 234}},    {235, 80, 62, {81, 93, 236}},
    {235, 80, 66, {99, 110, 238}},   {235, 80, 70, {117, 127, 240}},
    {235, 80, 78, {154, 161, 244}},  {235, 90, 40, {10, 25, 194}},
    {235, 90, 60, {61, 76, 245}},    {235, 95, 48, {6, 25, 239}},
    {235, 96, 50, {5, 25, 250}},     {235, 100, 20, {0, 8, 102}},
    {250, 60, 50, {76, 51, 204}},    {250, 80, 50, {59, 26, 230}},
    {250, 100, 50, {42, 0, 255}},    {250, 100, 58, {76, 41, 255}},
    {250, 100, 62, {93, 61, 255}},   {250, 100, 70, {127, 102, 255}},
    {254, 50, 50, {93, 64, 191}},    {254, 75, 50, {76, 32, 223}},
    {254, 100, 50, {59, 0, 255}},    {265, 80, 50, {110, 26, 230}},
    {265, 100, 36, {76, 0, 184}},    {265, 100, 44, {93, 0, 224}},
    {273, 91, 39, {109, 9, 190}},    {282, 100, 50, {178, 0, 255}},
    {284, 100, 25, {93, 0, 128}},    {316, 100, 25, {128, 0, 93}},
    {318, 100, 50, {255, 0, 178}},   {327, 91, 39, {190, 9, 109}},
    {335, 80, 50, {230, 26, 110}},   {335, 100, 36, {184, 0, 76}},
    {335, 100, 44, {224, 0, 93}},    {346, 50, 50, {191, 64, 93}},
    {346, 75, 50, {223, 32, 76}},    {346, 100, 50, {255, 0, 59}},
    {350, 60, 50, {204, 51, 76}},    {350, 80, 50, {230, 26, 59}},
    {350, 100, 50, {255, 0, 42}},    {350, 100, 58, {255, 41, 76}},
    {350, 100, 62, {255, 61, 93}},   {350, 100, 70, {255, 102, 127}},
};

}  // namespace

Channels HslToChannels(const Hsl& hsl) {
    const HslChannels channels(hsl);
    return {channels.Channel(0), channels.Channel(8), channels.Channel(4)};
}

Channels BrowserHslToChannels(double hueDegrees, double saturationPercent,
                              double lightnessPercent) {
    // Below 0 saturation and lightness are 0, yet none is too high here: a
    // browser paints hsl(70 107 59) more yellow than hsl(70 100 59), and
    // hsl(0 1000 105) is 140, 255, 255 (the channels are clamped in the end);
    // a saturation in percent over 100 is cut down before it comes here.
    const double s = std::max(saturationPercent, 0.0);
    const double l = std::max(lightnessPercent, 0.0);
    if (s <= 100.0 && l <= 100.0 && std::floor(hueDegrees) == hueDegrees && std::floor(s) == s &&
        std::floor(l) == l) {
        const WholeHsl key{static_cast<std::int16_t>(hueDegrees),
                           static_cast<std::int16_t>(s),
                           static_cast<std::int16_t>(l),
                           {}};
        const auto* found =
            std::lower_bound(std::begin(kReadOtherwise), std::end(kReadOtherwise), key);
        if (found != std::end(kReadOtherwise) && !(key < *found))
            return found->channels;
    }
    const double saturation = s / 100.0;
    const double lightness = l / 100.0;
    const double reach = saturation * std::min(lightness, 1.0 - lightness);
    const auto channel = [&](double n) {
        const double k = std::fmod(n + hueDegrees / 30.0, 12.0);
        const double value = lightness - reach * std::max(-1.0, std::min({k - 3.0, 9.0 - k, 1.0}));
        // 255 times the value as a float, so that a value a double's hair
        // from a half is the half, which goes up.
        const float scaled = static_cast<float>(value * 255.0);
        return static_cast<std::int16_t>(std::round(std::clamp(scaled, 0.0f, 255.0f)));
    };
    return {channel(0.0), channel(8.0), channel(4.0)};
}

Hsl RoundHsl(Channels channels, int decimals) {
    return ExactHsl(channels).Rounded(decimals);
}

Hsl RoundHslToFewestDecimals(Channels channels) {
    const Channels c{std::clamp<std::int16_t>(channels.red, 0, 255),
                     std::clamp<std::int16_t>(channels.green, 0, 255),
                     std::clamp<std::int16_t>(channels.blue, 0, 255)};
    const ExactHsl exact(c);
    Hsl hsl;
    for (int decimals = 0; decimals <= 3; ++decimals) {
        hsl = exact.Rounded(decimals);
        // Channel by channel, as most tries fail at the first.
        const HslChannels back(hsl);
        if (back.Channel(0) != c.red || back.Channel(8) != c.green || back.Channel(4) != c.blue)
            continue;
        if (back.OnHalf(0) || back.OnHalf(8) || back.OnHalf(4))
            continue;
        // A whole number of thousandths over 1000 is the double nearest the
        // code's decimal number, which is what a browser reads.
        constexpr double kUnit = kHslUnit;
        if (BrowserHslToChannels(hsl.hue / kUnit, hsl.saturation / kUnit, hsl.lightness / kUnit) ==
            c)
            break;
    }
    return hsl;
}

}  // namespace colorcodes
