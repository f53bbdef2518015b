// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The program's units: places and sizes in twips (1/1440 inch), colours as
// one integer R + 256*G + 65536*B with red in the lowest byte.
//
// Twips map to Qt's device-independent pixels at 15 twips a pixel, at every
// screen density: on a high-density screen Qt scales those pixels, so every
// window scales as one and keeps its design proportions.

#include <cstdint>

namespace tk {

using Twips = float;
using Color = std::int32_t;

inline constexpr float kTwipsPerPixel = 15.0f;

constexpr Color RGB(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}

// A control's left, top, width and height.
struct Place {
    Twips left = 0;
    Twips top = 0;
    Twips width = 0;
    Twips height = 0;
};

enum class Border { None, FixedSingle };
enum class Align { Left, Right, Center };

}  // namespace tk
