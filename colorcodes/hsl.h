// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// HSL colours in whole thousandths, the precision the paste reader keeps,
// so that the way there and back is exact integer arithmetic.

#include <cstdint>

#include "colorcodes.h"

namespace colorcodes {

// Thousandths in one degree of hue and in one percent of saturation or
// lightness.
inline constexpr std::int32_t kHslUnit = 1000;

struct Hsl {
    std::int32_t hue = 0;         // thousandths of a degree, 0..359999
    std::int32_t saturation = 0;  // thousandths of a percent, 0..100000
    std::int32_t lightness = 0;   // thousandths of a percent, 0..100000
    bool operator==(const Hsl&) const = default;
};

// The channels of an HSL colour by CSS's conversion, each 255 times its
// exact value rounded to the nearest whole number, a half up. A hue outside
// its range is taken round the circle; saturation and lightness are
// clamped to 0..100000.
Channels HslToChannels(const Hsl& hsl);

// The channels of hsl() as a browser's style sheets compute them, measured
// against Chromium: CSS's f(n) in doubles, 255 times each value made a
// float (a double's hair from a half is the half) and rounded to the
// nearest whole number, a half up, except for the 158 whole-number codes
// the browser reads otherwise, listed in hsl.cpp (hsl(235, 100%, 20%) has
// green 8.5, which it paints 8). The hue is in degrees, 0 up
// to 360; saturation and lightness in percent, below 0 taken as 0, above
// 100 taken as they are (a saturation in percent the caller cuts down).
Channels BrowserHslToChannels(double hueDegrees, double saturationPercent, double lightnessPercent);

// The exact hue, saturation and lightness of the channels, each rounded to
// `decimals` places (0..3; others are clamped to that), a half up, and given
// in thousandths. A hue that rounds up to 360 is 0, the same hue; a grey has
// hue 0 and saturation 0. Channels outside 0..255 are clamped.
Hsl RoundHsl(Channels channels, int decimals);

// RoundHsl with the fewest decimals (0, else 1, else 2, else 3) that read
// back as the channels in any reader: no channel's exact value (as
// HslToChannels works it out) falls on a half, where a reader's rounding
// may go either way, and BrowserHslToChannels gives the channels again.
// One precision for all three numbers: the one rule a reader can foresee.
// The last try is kept unchecked; one decimal has always been enough.
Hsl RoundHslToFewestDecimals(Channels channels);

}  // namespace colorcodes
