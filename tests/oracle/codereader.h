// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The tests' own reader of the codes people paste, written apart from the
// program's and another way: the whole text in lower case first, what is
// copied around a code taken off by its first colon, a function's inside
// cut into CSS's tokens before any grammar is asked of them, numbers kept
// as digit strings until their value is needed, HSL by the older m1/m2
// steps of CSS3 rather than CSS's f(n). The fuzzer, the event storm and
// the browser's table hold the program to it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "colorcodes.h"

namespace oracle {

// The channels a text stands for, or nothing for a text that is no code.
std::optional<colorcodes::Channels> ReadCode(std::string_view text);

// The channels a browser computes for hsl(): a hue in degrees (0 up to
// 360), a saturation and a lightness in percent from 0 up (not cut down
// above 100, as a browser has them), by CSS3's m1/m2
// steps in doubles with 255 times each made a float and rounded a half up,
// and the browser's own readings of the whole-number codes where those
// steps are not what it paints (browserhsl.inc, measured).
colorcodes::Channels BrowserHsl(double hue, double saturation, double lightness);

// The whole-number codes of the browser's own readings: how many, and the
// hue, saturation and lightness of the i-th (i taken round the count).
std::size_t BrowsersReadingCount();
std::array<int, 3> BrowsersReadingHsl(std::size_t i);

// The channels of R + 256*G + 65536*B, or nothing outside 0..16777215.
std::optional<colorcodes::Channels> FromColorValue(std::int64_t value);

}  // namespace oracle
