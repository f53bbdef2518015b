// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "hsl.h"

#include <algorithm>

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
        std::int64_t k = n * kTwelfth + m_hue;
        if (k >= kCircle)
            k -= kCircle;
        const std::int64_t step =
            std::clamp(std::min(k - 3 * kTwelfth, 9 * kTwelfth - k), -kTwelfth, kTwelfth);
        // 255 * f(n) + 1/2, over the common denominator; never negative.
        constexpr std::int64_t kDenominator = kPercents * kPercents * kTwelfth;
        const std::int64_t twice =
            510 * (m_lightness * kPercents * kTwelfth - m_reach * step) + kDenominator;
        return static_cast<std::int16_t>(twice / (2 * kDenominator));
    }

private:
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

}  // namespace

Channels HslToChannels(const Hsl& hsl) {
    const HslChannels channels(hsl);
    return {channels.Channel(0), channels.Channel(8), channels.Channel(4)};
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
        if (back.Channel(0) == c.red && back.Channel(8) == c.green && back.Channel(4) == c.blue)
            break;
    }
    return hsl;
}

}  // namespace colorcodes
