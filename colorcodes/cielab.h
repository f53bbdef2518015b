// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// How far apart two colours look: CIELAB and the CIE Delta E 2000 between
// two points of it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "colorcodes.h"

namespace colorcodes {

struct Lab {
    double l = 0.0;  // lightness, 0 (black) to 100 (white)
    double a = 0.0;  // green (-) to red (+)
    double b = 0.0;  // blue (-) to yellow (+)
};

// Made in the open so that tables of Lab points can be made at compile time.
namespace cielab_detail {

// The n-th root of x > 0 by Newton's method, which std::pow and std::cbrt
// are not at compile time. It starts above the root (at 1, or at x above 1)
// and falls to it; it stops when it no longer falls, the last place then
// right or one off.
constexpr double Root(double x, int n) {
    const auto power = [n](double y) {
        double p = 1.0;
        for (int i = 0; i < n; ++i)
            p *= y;
        return p;
    };
    double y = x > 1.0 ? x : 1.0;
    for (;;) {
        const double next = y - (power(y) - x) / (n * power(y) / y);
        if (!(next < y))
            return y;
        y = next;
    }
}

// The sRGB curve undone for each 8-bit channel value, made at compile time.
inline constexpr std::array<double, 256> kLinear = [] {
    std::array<double, 256> linear{};
    for (int v = 0; v < 256; ++v) {
        const double c = v / 255.0;
        // c^2.4 as c^2 * (c^(1/5))^2.
        const double base = (c + 0.055) / 1.055;
        const double fifth = Root(base, 5);
        linear[static_cast<std::size_t>(v)] =
            c <= 0.04045 ? c / 12.92 : base * base * fifth * fifth;
    }
    return linear;
}();

constexpr double Linear(std::int16_t channel) {
    return kLinear[static_cast<std::size_t>(std::clamp<std::int16_t>(channel, 0, 255))];
}

// sRGB's linear channels to XYZ, to seven places as worked out from its
// primaries and D65. D65 is taken as what the matrix makes of white, so a
// grey has no colour at all in Lab.
inline constexpr double kM[3][3] = {{0.4124564, 0.3575761, 0.1804375},
                                    {0.2126729, 0.7151522, 0.0721750},
                                    {0.0193339, 0.1191920, 0.9503041}};
inline constexpr double kWhiteX = kM[0][0] + kM[0][1] + kM[0][2];
inline constexpr double kWhiteY = kM[1][0] + kM[1][1] + kM[1][2];
inline constexpr double kWhiteZ = kM[2][0] + kM[2][1] + kM[2][2];

// The CIE's exact fractions, not the rounded 0.008856 and 903.3, so the two
// pieces of the curve meet.
constexpr double LabCurve(double t) {
    constexpr double kEpsilon = 216.0 / 24389.0;
    constexpr double kKappa = 24389.0 / 27.0;
    return t > kEpsilon ? Root(t, 3) : (kKappa * t + 16.0) / 116.0;
}

}  // namespace cielab_detail

// The CIELAB point of an sRGB colour: the sRGB curve undone, the linear
// channels to CIE XYZ by the sRGB matrix, XYZ to Lab against the D65 white
// of that matrix (white is L 100, a 0, b 0). Channels outside 0..255 are
// clamped.
constexpr Lab ToLab(Channels channels) {
    using namespace cielab_detail;
    const double r = Linear(channels.red);
    const double g = Linear(channels.green);
    const double b = Linear(channels.blue);
    const double fx = LabCurve((kM[0][0] * r + kM[0][1] * g + kM[0][2] * b) / kWhiteX);
    const double fy = LabCurve((kM[1][0] * r + kM[1][1] * g + kM[1][2] * b) / kWhiteY);
    const double fz = LabCurve((kM[2][0] * r + kM[2][1] * g + kM[2][2] * b) / kWhiteZ);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// CIE Delta E 2000 with the parametric factors kL = kC = kH = 1, as Sharma,
// Wu and Dalal write it out ("The CIEDE2000 Color-Difference Formula:
// Implementation Notes, Supplementary Test Data, and Mathematical
// Observations", Color Research and Application 30(1), 2005). About 1 is
// the smallest difference an eye sees side by side.
double DeltaE2000(const Lab& first, const Lab& second);

}  // namespace colorcodes
