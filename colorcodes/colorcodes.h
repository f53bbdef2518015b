// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The rules that turn three channel values into what Tintora shows: channel
// texts, the colour's integer value, the three code formats, the two
// selector tables, the web-safe test and the caption colour; and the way
// back, from a code someone holds to the three channel values.
//
// Every function here is pure. Channel values are expected in 0..255; any
// other value is clamped to the nearer end, so no input is undefined.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace colorcodes {

inline constexpr std::int32_t kWhite = 16777215;
inline constexpr std::int32_t kBlack = 0;
inline constexpr std::int16_t kWebSafeStep = 51;

struct FormatRow {
    std::string_view key;          // "Web", "Int" or "VB"
    std::string_view entryText;    // what the format selector lists
    std::string_view description;  // caption of the label beside the value box
};

// Row number = position in the format selector.
inline constexpr std::array<FormatRow, 3> kFormatTable{{
    {"Web", "Show HTML (Web) Value", " HTML Value ="},
    {"Int", "Show Integer Value", " Integer Value ="},
    {"VB", "Show VB Value", " VB Code Value ="},
}};

// Row number = position in the increment selector. The step is deliberately
// not stored here: ParseIncrement reads it from the end of each text.
inline constexpr std::array<std::string_view, 4> kIncrementTable{
    "Increments of 1",
    "Increments of 8",
    "Increments of 16",
    "Web Safe Increments 51",
};

// Two upper-case hex digits, "00" to "FF".
std::string MakeHexText(std::int16_t value);

// R + 256*G + 65536*B: red in the lowest byte.
std::int32_t MakeColorValue(std::int16_t red, std::int16_t green, std::int16_t blue);

// The value-box text for a format key ("Web", "Int", "VB"; compared exactly),
// or no text for any other key.
std::optional<std::string> MakeColorCode(std::string_view key, std::int16_t red, std::int16_t green,
                                         std::int16_t blue);

// The slide step named at the end of an increment entry: the number that the
// text's last two characters (bytes) begin with. Blanks (space, tab, CR, LF)
// before it are skipped; one '+' or '-' sign and one decimal point are
// understood; there are no radix prefixes ("&H10" reads as 0) and no
// exponents. Anything else ends the number; no number gives 0. The result is
// rounded half to even and saturated to the 16-bit range. Never fails.
std::int16_t ParseIncrement(std::string_view entryText);

// True when every channel of the colour is a multiple of 51 (00, 33, 66, 99,
// CC, FF): one of the 216 web-safe colours. Values outside 0..16777215 are
// no colour and never web safe.
bool TestWebSafe(std::int32_t colorValue);

// White for a channel sum of 400 or less, black above.
std::int32_t PickLabelColor(std::int32_t channelSum);

// The three channel values of a colour, each 0..255.
struct Channels {
    std::int16_t red = 0;
    std::int16_t green = 0;
    std::int16_t blue = 0;
    bool operator==(const Channels&) const = default;
};

// The channels of a colour value R + 256*G + 65536*B; a value outside
// 0..16777215 is clamped to the nearer end.
Channels SplitColorValue(std::int32_t colorValue);

// The colour a code stands for, or nothing when the text is no code. Blanks
// (space, tab) and line breaks (CR, LF) at both ends are ignored. What is
// copied around one code is read past, one layer of each from the outside:
// a ";" or "," at the end, a CSS declaration's property name and colon
// ("color: #FF8000;"), a pair of quotes ("'#FF8000'", "\"rgb(255 128 0)\"").
// What is left must be exactly one of:
//   "#RRGGBB" or "#RGB", hex digits of either case, each digit of the short
//     form doubled (#F80 is #FF8800); "#RRGGBBAA" and "#RGBA" likewise, the
//     alpha digits read past;
//   decimal digits only, leading zeros allowed, worth 0..16777215, read as
//     R + 256*G + 65536*B (so "123456" is that number, never hex digits);
//   six hex digits "RRGGBB" and nothing else, of either case, at least one
//     of them a letter ("12345A", "ff8000");
//   "0x" or "0X" and exactly six hex digits "RRGGBB" of either case;
//   "&H", one to six hex digits, "&" (H and digits of either case), the
//     digits read as blue, green, red from the left, missing leading digits
//     zero (&H5& is red 5);
//   a name of kCssNamedColors (cssnames.h), its letters of any case;
//   rgb(), rgba(), hsl() or hsla() (names of any case) as CSS Color 4 has
//     them, read to the channels a browser computes (measured against
//     Chromium), calc() aside:
//     - with commas, "rgb(R, G, B)" all numbers or all percentages,
//       "hsl(H, S%, L%)"; or with blanks, "rgb(R G B)", "hsl(H S L)", each
//       value a number, a percentage or "none" (0), saturation and
//       lightness plain numbers or percentages; an alpha after a fourth
//       comma, or after "/" in the form with blanks ("none" too), a number
//       or a percentage, clamped and dropped: Tintora's colours have none;
//     - numbers as CSS writes them: a sign, digits, a point and digits, an
//       exponent ("+5", "12.25", ".5", "1e2", "5E-1"), the decimals past the
//       seventh dropped, as the browser drops them, a number beyond a
//       float's range the largest float; no blank is needed where the next
//       value's sign or digit starts ("rgb(1+2+3)", "hsl(30 100%50%)");
//     - rgb() values and percentages (p * 255 / 100) clamped to 0..255 and
//       rounded to the nearest whole number, a half up (rgb(12.5 0 0) is
//       red 13, rgb(300, 0, 0) red 255);
//     - the hue in degrees, or with "deg", "grad", "rad" or "turn", taken
//       round the circle; saturation and lightness below 0 are 0, a
//       saturation in percent over 100% is 100%, a plain-number saturation
//       and any lightness over 100 are taken as they are (hsl(0 1000 105)
//       is 140, 255, 255); the channels by BrowserHslToChannels (hsl.h);
//     - comments ("/* */") and line breaks count as blanks; a function or
//       a comment left open at the end is closed, as CSS closes it; a
//       blank between the name and "(" is let through too.
// Anything else, two codes too, is no code.
// Reads bytes, never the locale; never fails.
std::optional<Channels> ParseColorCode(std::string_view text);

}  // namespace colorcodes
