// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The "Copy As" codes: one colour written in every form Tintora offers to
// copy it in, each with the format's name for screen readers. Every code
// but the CSS name reads back through ParseColorCode as the very same
// channels, with one exception the paste reader's rules make: hex digits
// that are all 0-9 ("123456") are read as the integer code, so the hex
// digits of those 1,000,000 colours paste as another colour.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace colorcodes {

struct CopyAsCode {
    std::string name;   // the format, as a screen reader says it
    std::string code;   // the text to copy, no line break
    bool exact = true;  // false only for a CSS name that is merely the nearest
};

inline constexpr std::size_t kCopyAsCount = 8;

// For 255, 128, 0, in this order:
//   "HTML"        #FF8000             as MakeColorCode("Web", ...)
//   "Integer"     33023               as MakeColorCode("Int", ...)
//   "VB"          &H80FF&             as MakeColorCode("VB", ...)
//   "CSS rgb()"   rgb(255, 128, 0)
//   "CSS hsl()"   hsl(30.1, 100%, 50%)
//   "Hex digits"  FF8000
//   "0x literal"  0xFF8000
//   "CSS name"    the named color itself, exact; or "Nearest CSS name"
//                 and the nearest (here darkorange), not exact.
// Channels outside 0..255 are clamped, as for MakeColorCode.
std::array<CopyAsCode, kCopyAsCount> MakeCopyAsCodes(std::int16_t red, std::int16_t green,
                                                     std::int16_t blue);

// "rgb(R, G, B)", decimal.
std::string MakeCssRgbCode(std::int16_t red, std::int16_t green, std::int16_t blue);

// "hsl(H, S%, L%)". The exact numbers are all rounded (a half up) to the
// same number of decimals, the fewest (0, else 1, else 2, else 3) with which
// the code reads back as the channels in any reader: no channel's exact
// value falls on a half, where readers round either way, and a browser
// reads it as the channels (RoundHslToFewestDecimals). Trailing zeros are
// then left off each number, so a whole number has no point. "." is the
// decimal point under any locale; the hue is 0 up to below 360. No colour
// needs more than one decimal: 1,767,757 colours need none, the other
// 15,009,459 one (orange, 255, 128, 0, is hsl(30.1, 100%, 50%): in
// hsl(30, 100%, 50%) green is exactly 127.5).
std::string MakeCssHslCode(std::int16_t red, std::int16_t green, std::int16_t blue);

// "RRGGBB", upper-case hex digits with no prefix.
std::string MakeHexDigitsCode(std::int16_t red, std::int16_t green, std::int16_t blue);

// "0xRRGGBB", red first as in the HTML code, upper-case digits.
std::string MakeZeroXCode(std::int16_t red, std::int16_t green, std::int16_t blue);

}  // namespace colorcodes
