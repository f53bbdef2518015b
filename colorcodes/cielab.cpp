// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "cielab.h"

#include <cmath>
#include <numbers>

namespace colorcodes {
namespace {

double Degrees(double radians) {
    return radians * (180.0 / std::numbers::pi);
}

double Radians(double degrees) {
    return degrees * (std::numbers::pi / 180.0);
}

// Hue angle in degrees, 0..360; 0 where a and b are both 0.
double HueAngle(double b, double a) {
    if (a == 0.0 && b == 0.0)
        return 0.0;
    const double h = Degrees(std::atan2(b, a));
    return h < 0.0 ? h + 360.0 : h;
}

double Square(double x) {
    return x * x;
}

// Lab's numbers are far from overflowing, so std::hypot's care (and cost)
// is not needed.
double Length(double x, double y) {
    return std::sqrt(x * x + y * y);
}

double Pow7(double x) {
    const double x2 = x * x;
    return x2 * x2 * x2 * x;
}

}  // namespace

double DeltaE2000(const Lab& first, const Lab& second) {
    constexpr double k25Pow7 = 6103515625.0;  // 25^7

    const double meanChroma = (std::hypot(first.a, first.b) + std::hypot(second.a, second.b)) / 2.0;
    const double g = 0.5 * (1.0 - std::sqrt(Pow7(meanChroma) / (Pow7(meanChroma) + k25Pow7)));
    const double a1 = (1.0 + g) * first.a;
    const double a2 = (1.0 + g) * second.a;
    const double c1 = Length(a1, first.b);
    const double c2 = Length(a2, second.b);
    const double h1 = HueAngle(first.b, a1);
    const double h2 = HueAngle(second.b, a2);

    const double deltaL = second.l - first.l;
    const double deltaC = c2 - c1;
    // The hue difference the short way round the circle; none where either
    // colour has no hue.
    double deltaHue = 0.0;
    if (c1 * c2 != 0.0) {
        deltaHue = h2 - h1;
        if (deltaHue > 180.0)
            deltaHue -= 360.0;
        else if (deltaHue < -180.0)
            deltaHue += 360.0;
    }
    const double deltaH = 2.0 * std::sqrt(c1 * c2) * std::sin(Radians(deltaHue) / 2.0);

    const double meanL = (first.l + second.l) / 2.0;
    const double meanC = (c1 + c2) / 2.0;
    // The mean hue, also the short way round; where one colour has no hue,
    // the other's alone (their sum).
    double meanHue = h1 + h2;
    if (c1 * c2 != 0.0) {
        if (std::abs(h1 - h2) <= 180.0)
            meanHue = (h1 + h2) / 2.0;
        else if (h1 + h2 < 360.0)
            meanHue = (h1 + h2 + 360.0) / 2.0;
        else
            meanHue = (h1 + h2 - 360.0) / 2.0;
    }

    const double t = 1.0 - 0.17 * std::cos(Radians(meanHue - 30.0)) +
                     0.24 * std::cos(Radians(2.0 * meanHue)) +
                     0.32 * std::cos(Radians(3.0 * meanHue + 6.0)) -
                     0.20 * std::cos(Radians(4.0 * meanHue - 63.0));
    const double deltaTheta = 30.0 * std::exp(-Square((meanHue - 275.0) / 25.0));
    const double rc = 2.0 * std::sqrt(Pow7(meanC) / (Pow7(meanC) + k25Pow7));
    const double lFromMid = Square(meanL - 50.0);
    const double sl = 1.0 + 0.015 * lFromMid / std::sqrt(20.0 + lFromMid);
    const double sc = 1.0 + 0.045 * meanC;
    const double sh = 1.0 + 0.015 * meanC * t;
    const double rt = -std::sin(Radians(2.0 * deltaTheta)) * rc;

    const double l = deltaL / sl;
    const double c = deltaC / sc;
    const double h = deltaH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

}  // namespace colorcodes
