// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The tests' own reader of the codes people paste, written apart from the
// program's and another way: the whole text in lower case first, a
// function's inside cut at its commas, slash and blanks before any number
// is read, numbers kept as digit strings, HSL by the older m1/m2 steps of
// CSS3 rather than CSS's f(n). The fuzzer and the event storm hold the
// program to it.

#include <cstdint>
#include <optional>
#include <string_view>

#include "colorcodes.h"

namespace oracle {

// The channels a text stands for, or nothing for a text that is no code.
std::optional<colorcodes::Channels> ReadCode(std::string_view text);

// The channels of a hue in thousandths of a degree (0 to 359,999) and a
// saturation and lightness in thousandths of a percent (0 to 100,000), by
// CSS3's m1/m2 steps in exact whole numbers.
colorcodes::Channels HslByM1M2(std::int64_t hue, std::int64_t saturation, std::int64_t lightness);

// The channels of R + 256*G + 65536*B, or nothing outside 0..16777215.
std::optional<colorcodes::Channels> FromColorValue(std::int64_t value);

}  // namespace oracle
