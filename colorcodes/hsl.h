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

// The exact hue, saturation and lightness of the channels, each rounded to
// `decimals` places (0..3; others are clamped to that), a half up, and given
// in thousandths. A hue that rounds up to 360 is 0, the same hue; a grey has
// hue 0 and saturation 0. Channels outside 0..255 are clamped.
Hsl RoundHsl(Channels channels, int decimals);

// RoundHsl with the fewest decimals (0, else 1, else 2, else 3) whose
// HslToChannels is the channels again. One precision for all three
// numbers: the one rule a reader can foresee. The last try is kept
// unchecked, thousandths being as fine as the paste reader goes; one
// decimal has always been enough.
Hsl RoundHslToFewestDecimals(Channels channels);

}  // namespace colorcodes
