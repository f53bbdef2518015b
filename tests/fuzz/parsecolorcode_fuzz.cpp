// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// ParseColorCode on any bytes, checked against the tests' own reader
// (tests/oracle) and this fuzzer's own formatter:
//   - any text reads exactly as the tests' reader reads it, code or none;
//   - a text it accepts, with more blanks and line breaks around it, or
//     written again as an HTML code, reads as the same channels;
//   - a text made here from chosen values in any accepted form (letter
//     case, blanks, comments and line breaks inside, zeros, decimals,
//     exponents, signs, values beyond their range, "none", hue units,
//     alpha, an unclosed function, a declaration, quotes or a trailing ";"
//     or "," around it, chosen by the input) reads as exactly the channels
//     those values stand for, as a browser reads them, and a copy with one
//     byte put in reads as the reader says;
//   - a value beyond its range reads as the end of the range;
//   - the Copy As codes of chosen channels read back as them;
//   - it never crashes (libFuzzer with AddressSanitizer and UBSan).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "codereader.h"
#include "colorcodes.h"
#include "copyas.h"
#include "cssnames.h"

namespace {

using colorcodes::Channels;

void Require(bool condition) {
    if (!condition)
        std::abort();
}

// --- The reader -------------------------------------------------------------------

using oracle::BrowserHsl;
using oracle::FromColorValue;

std::optional<Channels> Reference(std::string_view text) {
    return oracle::ReadCode(text);
}

// --- The formatter ----------------------------------------------------------------

// How a text is written: letter case, blanks, zeros, digit counts. The bits
// come from the input, so every way is reached.
struct Style {
    std::uint64_t bits;
    bool Bit(int n) const { return (bits >> n) & 1; }
    int Field(int shift, int width) const {
        return static_cast<int>((bits >> shift) & ((1u << width) - 1));
    }
};

std::string HexText(std::uint32_t number, int width, bool lower) {
    const char* digits = lower ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string out(static_cast<std::size_t>(width), '0');
    for (int i = width - 1; i >= 0; --i, number >>= 4)
        out[static_cast<std::size_t>(i)] = digits[number & 15];
    return out;
}

std::string Decimal(std::uint64_t number) {
    std::string out;
    do {
        out.insert(out.begin(), static_cast<char>('0' + number % 10));
        number /= 10;
    } while (number > 0);
    return out;
}

std::string Blanks(int count, int pattern, bool lineBreaks) {
    static constexpr char kAll[] = {' ', '\t', '\r', '\n'};
    std::string out;
    for (int i = 0; i < count; ++i)
        out += kAll[(pattern >> i) & (lineBreaks ? 3 : 1)];
    return out;
}

// Letters of a word in a case pattern.
std::string Cased(std::string_view word, int pattern) {
    std::string out(word);
    for (std::size_t i = 0; i < out.size(); ++i)
        if ((pattern >> (i % 8)) & 1 && out[i] >= 'a' && out[i] <= 'z')
            out[i] = static_cast<char>(out[i] - 'a' + 'A');
    return out;
}

// The number a colour is as an integer code, blue in the highest byte.
std::uint32_t Value(const Channels& c) {
    return static_cast<std::uint32_t>(c.red) | static_cast<std::uint32_t>(c.green) << 8 |
           static_cast<std::uint32_t>(c.blue) << 16;
}

// A value in thousandths written with leading zeros, a point before
// trailing zeros, and a digit past the thousandth, as the style says; the
// extra digit counts (AsRead), and comes only when asked for.
std::string Thousandths(std::int64_t value, int style, bool finer) {
    std::string out = std::string(static_cast<std::size_t>(style & 1), '0') +
                      Decimal(static_cast<std::uint64_t>(value / 1000));
    const std::int64_t fraction = value % 1000;
    if (fraction != 0 || (style & 2) || finer) {
        std::string digits = Decimal(static_cast<std::uint64_t>(fraction));
        digits.insert(0, 3 - digits.size(), '0');
        // Digits past the thousandth come after all three decimals.
        if (!(style & 2) && !finer)
            while (digits.size() > 1 && digits.back() == '0')
                digits.pop_back();
        out += "." + digits;
        if (finer)
            out += Decimal(static_cast<std::uint64_t>(1 + (style >> 2) % 9));
    }
    if (out.size() > 1 && out[0] == '0' && out[1] == '.' && (style & 4))
        out.erase(0, 1);  // ".5"
    return out;
}

// A plain number's text as a browser reads it: the whole digits one by one,
// the first seven decimals one by one over their power of ten, then an
// exponent ("e", a sign or none, digits) as a power of ten.
double AsRead(std::string_view number) {
    std::size_t at = 0;
    double value = 0.0;
    for (; at < number.size() && number[at] >= '0' && number[at] <= '9'; ++at)
        value = value * 10.0 + (number[at] - '0');
    if (at < number.size() && number[at] == '.') {
        double decimals = 0.0;
        int places = 0;
        for (++at; at < number.size() && number[at] >= '0' && number[at] <= '9'; ++at)
            if (places < 7) {
                decimals = decimals * 10.0 + (number[at] - '0');
                ++places;
            }
        value += decimals / std::pow(10.0, places);
    }
    if (at < number.size() && (number[at] == 'e' || number[at] == 'E')) {
        ++at;
        const bool down = number[at] == '-';
        if (number[at] == '+' || number[at] == '-')
            ++at;
        double exponent = 0.0;
        for (; at < number.size(); ++at)
            exponent = exponent * 10.0 + (number[at] - '0');
        if (value != 0.0)
            value = down ? value / std::pow(10.0, exponent) : value * std::pow(10.0, exponent);
    }
    return value;
}

// A channel of rgb() as a browser rounds it: clamped, to the nearest, a half
// up.
std::int16_t RgbRounded(double value) {
    return static_cast<std::int16_t>(std::floor(std::min(std::max(value, 0.0), 255.0) + 0.5));
}

// A hue in degrees round the circle, 0 up to 360, as hsl() takes it.
double AroundTheCircle(double degrees) {
    const double around = std::fmod(degrees, 360.0);
    return around < 0.0 ? around + 360.0 : around;
}

enum class Form {
    kHtml6,
    kHtml3,
    kHtml8,
    kHtml4,
    kInteger,
    kHexLiteral,
    kHexDigits,
    kZeroX,
    kName,
    kRgbFunction,
    kRgbPercent,
    kRgbBlanks,
    kHsl,
    kRgbDecimals,
    kHslUnits,
};
constexpr int kForms = 15;

struct Written {
    std::string text;
    Channels channels;  // what it must read as
};

// The chosen values in a form; raw holds more bytes of the input for the
// forms that need more than three channels.
Written Write(Form form, const Channels& c, Style style, Style more, const std::uint8_t* raw) {
    const bool lower = style.Bit(0);
    Written out{{}, c};
    std::string& code = out.text;
    // Blanks inside a function: spaces and tabs, or with the other style's
    // leave line breaks, a form feed and comments too, all white space to CSS.
    const auto blanks = [&](int shift) {
        const int count = style.Field(shift, 1) + style.Field(shift + 1, 1);
        if (!more.Bit(0))
            return Blanks(count, style.Field(40, 2), false);
        static constexpr const char* kWhite[] = {" ",  "\t",   "\n",      "\r\n",
                                                 "\f", "/**/", "/* x */", " "};
        std::string white;
        for (int i = 0; i < count; ++i)
            white += kWhite[more.Field(1 + 3 * ((shift + i) % 6), 3)];
        return white;
    };
    // Between a function's name and "(": CSS wants none, Tintora lets blanks
    // through, never a line break.
    const auto nameBlanks = [&](int shift) {
        return Blanks(style.Field(shift, 1) + style.Field(shift + 1, 1), style.Field(40, 2), false);
    };
    switch (form) {
    case Form::kHtml6:
    case Form::kHtml8:
        code = "#" + HexText(static_cast<std::uint32_t>(c.red), 2, lower) +
               HexText(static_cast<std::uint32_t>(c.green), 2, style.Bit(1)) +
               HexText(static_cast<std::uint32_t>(c.blue), 2, lower);
        if (form == Form::kHtml8)
            code += HexText(raw[0], 2, style.Bit(1));
        break;
    case Form::kHtml3:
    case Form::kHtml4:
        // Only channels whose two digits are the same have a short form.
        code = "#" + HexText(static_cast<std::uint32_t>(c.red) / 17, 1, lower) +
               HexText(static_cast<std::uint32_t>(c.green) / 17, 1, style.Bit(1)) +
               HexText(static_cast<std::uint32_t>(c.blue) / 17, 1, lower);
        if (form == Form::kHtml4)
            code += HexText(raw[0], 1, lower);
        break;
    case Form::kInteger:
        code = std::string(static_cast<std::size_t>(style.Field(2, 2)), '0') + Decimal(Value(c));
        break;
    case Form::kHexLiteral: {
        int digits = 1;
        while (digits < 6 && (Value(c) >> (4 * digits)) != 0)
            ++digits;
        // Any count from the fewest digits up to six.
        digits += style.Field(2, 3) % (7 - digits);
        code =
            std::string("&") + (style.Bit(5) ? 'h' : 'H') + HexText(Value(c), digits, lower) + "&";
        break;
    }
    case Form::kHexDigits:
    case Form::kZeroX: {
        const std::uint32_t rgb = static_cast<std::uint32_t>(c.red) << 16 |
                                  static_cast<std::uint32_t>(c.green) << 8 |
                                  static_cast<std::uint32_t>(c.blue);
        const std::string digits = HexText(rgb, 6, lower);
        if (form == Form::kZeroX) {
            code = std::string("0") + (style.Bit(1) ? 'X' : 'x') + digits;
        } else {
            code = digits;
            // Six decimal digits are the integer code.
            if (digits.find_first_not_of("0123456789") == std::string::npos)
                out.channels = *FromColorValue(std::stoll(digits));
        }
        break;
    }
    case Form::kName: {
        const auto& named = colorcodes::kCssNamedColors[(raw[0] | raw[1] << 8) %
                                                        colorcodes::kCssNamedColors.size()];
        code = Cased(named.name, style.Field(2, 8));
        out.channels = named.channels;
        break;
    }
    case Form::kRgbFunction: {
        const auto zeros = [&](int shift) {
            return std::string(static_cast<std::size_t>(style.Field(shift, 1)), '0');
        };
        code = Cased(style.Bit(1) ? "rgba" : "rgb", style.Field(44, 4)) + nameBlanks(2) + "(" +
               blanks(4) + zeros(6) + Decimal(static_cast<std::uint64_t>(c.red)) + blanks(7) + "," +
               blanks(9) + zeros(11) + Decimal(static_cast<std::uint64_t>(c.green)) + blanks(12) +
               "," + blanks(14) + zeros(16) + Decimal(static_cast<std::uint64_t>(c.blue)) +
               blanks(17);
        // An alpha from 0 to 1 in thousandths.
        if (style.Bit(19))
            code += "," + blanks(20) +
                    Thousandths(raw[0] % 2 ? 1000 : raw[1] * 3, style.Field(22, 3), false) +
                    blanks(25);
        code += ")";
        break;
    }
    case Form::kRgbPercent:
    case Form::kRgbBlanks: {
        // Three percentages (thousandths from the input), or with blanks a
        // mix of numbers and percentages.
        std::array<std::int16_t, 3> channels{};
        std::array<std::string, 3> values;
        for (std::size_t i = 0; i < 3; ++i) {
            const bool percent = form == Form::kRgbPercent || style.Bit(50 + static_cast<int>(i));
            if (percent) {
                // Whole percentages half the time: 30% and 70% are the
                // channels' exact halves (76.5, 178.5).
                const std::int64_t p = style.Bit(30 + static_cast<int>(i))
                                           ? raw[2 * i] % 101 * 1000
                                           : (raw[2 * i] | raw[2 * i + 1] << 8) % 100001;
                // A digit past the thousandth puts 100% over its top now
                // and then: clamped.
                const std::string number =
                    Thousandths(p, style.Field(2 + 3 * static_cast<int>(i), 3), style.Bit(53));
                values[i] = number + "%";
                channels[i] = RgbRounded(AsRead(number) / 100.0 * 255.0);
            } else {
                const std::int16_t v = i == 0 ? c.red : i == 1 ? c.green : c.blue;
                values[i] = Decimal(static_cast<std::uint64_t>(v));
                channels[i] = v;
            }
        }
        out.channels = {channels[0], channels[1], channels[2]};
        const bool spaced = form == Form::kRgbBlanks;
        const std::string separator = spaced ? " " + blanks(12) : blanks(12) + "," + blanks(14);
        code = Cased(style.Bit(1) ? "rgba" : "rgb", style.Field(44, 4)) + "(" + blanks(17) +
               values[0] + separator + values[1] + separator + values[2];
        if (style.Bit(19))
            code += (spaced ? blanks(20) + "/" : blanks(20) + ",") + blanks(25) +
                    (style.Bit(27) ? Decimal(raw[6] % 101) + "%"
                                   : Thousandths(raw[6] % 2 ? 1000 : raw[6] * 3, 0, false));
        code += blanks(28) + ")";
        break;
    }
    case Form::kHsl: {
        // Hue anywhere round the circle and further, either sign; any
        // saturation and lightness the input gives.
        // Whole numbers half the time, where exact halves of a channel are;
        // now and then one of the codes a browser reads otherwise than its
        // arithmetic, round the circle a few times.
        const bool whole = style.Bit(10);
        const bool measured = whole && more.Bit(23);
        const std::array<int, 3> reading =
            oracle::BrowsersReadingHsl(static_cast<std::size_t>(raw[6] | raw[7] << 8));
        const std::int64_t hue = measured ? reading[0] * 1000 + raw[1] % 4 * 360000
                                 : whole  ? (raw[0] | raw[1] << 8) % 1440 * 1000
                                         : (raw[0] | raw[1] << 8 | (raw[2] & 0x3F) << 16) % 1440000;
        const bool negative = !measured && (raw[2] & 0x40);
        const std::int64_t saturation = measured ? reading[1] * 1000
                                        : whole
                                            ? raw[3] % 101 * 1000
                                            : (raw[3] | raw[4] << 8 | (raw[5] & 1) << 16) % 100001;
        const std::int64_t lightness = measured ? reading[2] * 1000
                                       : whole
                                           ? raw[6] % 101 * 1000
                                           : (raw[6] | raw[7] << 8 | (raw[5] & 2) << 15) % 100001;
        const std::string hueText = Thousandths(hue, style.Field(12, 3), style.Bit(15));
        const std::string saturationText =
            Thousandths(saturation, style.Field(20, 3), style.Bit(23));
        const std::string lightnessText = Thousandths(lightness, style.Field(24, 3), style.Bit(27));
        // A saturation in percent over 100 is cut down, as a browser has it;
        // a lightness is not.
        const bool spaced = style.Bit(2);
        out.channels = BrowserHsl(AroundTheCircle(negative ? -AsRead(hueText) : AsRead(hueText)),
                                  std::min(AsRead(saturationText), 100.0), AsRead(lightnessText));
        const std::string separator = spaced ? " " + blanks(3) : blanks(3) + "," + blanks(5);
        code = Cased(style.Bit(1) ? "hsla" : "hsl", style.Field(44, 4)) + nameBlanks(7) + "(" +
               blanks(9) +
               (negative        ? "-"
                : style.Bit(11) ? "+"
                                : "") +
               hueText + (style.Bit(16) ? Cased("deg", style.Field(17, 3)) : "") + separator +
               saturationText + "%" + separator + lightnessText + "%";
        if (style.Bit(28))
            code += (spaced ? blanks(29) + "/" : blanks(29) + ",") + blanks(31) +
                    (style.Bit(33) ? Decimal(raw[1] % 101) + "%" : "0." + Decimal(raw[0] % 10));
        code += blanks(34) + ")";
        break;
    }
    case Form::kRgbDecimals: {
        // Numbers with decimals, signs and exponents, now and then beyond
        // the range (-20 to 307.675); with blanks between, any of them
        // "none".
        const bool spaced = more.Bit(23);
        std::array<std::string, 3> values;
        std::array<std::int16_t, 3> channels{};
        for (std::size_t i = 0; i < 3; ++i) {
            const int n = static_cast<int>(i);
            const std::int64_t thousandths = (raw[2 * i] | raw[2 * i + 1] << 8) * 5 - 20000;
            const bool negative = thousandths < 0;
            const std::int64_t magnitude = negative ? -thousandths : thousandths;
            // Ten times the number, then "e-1"; or "e0", "E+00" after it.
            std::string number;
            switch (more.Field(24 + 2 * n, 2)) {
            case 1:
                number = Thousandths(magnitude * 10, more.Field(30 + 3 * n, 3), false) + "e-1";
                break;
            case 2:
                number = Thousandths(magnitude, more.Field(30 + 3 * n, 3), more.Bit(39)) + "e0";
                break;
            case 3:
                number = Thousandths(magnitude, more.Field(30 + 3 * n, 3), false) + "E+00";
                break;
            default:
                number = Thousandths(magnitude, more.Field(30 + 3 * n, 3), more.Bit(39));
                break;
            }
            if (spaced && more.Bit(40 + n)) {
                values[i] = Cased("none", more.Field(43, 4));
                channels[i] = 0;
                continue;
            }
            values[i] = (negative ? "-" : more.Bit(47 + n) ? "+" : "") + number;
            channels[i] = RgbRounded(negative ? -AsRead(number) : AsRead(number));
        }
        out.channels = {channels[0], channels[1], channels[2]};
        const std::string separator = spaced ? " " + blanks(12) : blanks(12) + "," + blanks(14);
        code = Cased(style.Bit(1) ? "rgba" : "rgb", style.Field(44, 4)) + "(" + blanks(17) +
               values[0] + separator + values[1] + separator + values[2] + blanks(28) + ")";
        break;
    }
    case Form::kHslUnits: {
        // The hue in turns, radians, gradians or degrees, either sign, or
        // "none"; saturation and lightness plain numbers or percentages
        // from -10 to 120, clamped, or "none"; the alpha "none" now and
        // then. Only the form with blanks has all of them.
        static constexpr const char* kUnits[] = {"turn", "rad", "grad", "deg"};
        const int unit = more.Field(23, 2);
        const std::int64_t hue =
            (raw[0] | raw[1] << 8 | (raw[2] & 3) << 16) % (unit == 0 ? 4000 : 400000);
        const std::string hueText = Thousandths(hue, more.Field(25, 3), more.Bit(28));
        double degrees = AsRead(hueText);
        if (raw[2] & 0x40)
            degrees = -degrees;
        switch (unit) {
        case 0:
            degrees = degrees * 360.0;
            break;
        case 1:
            degrees = degrees * 180.0 / std::numbers::pi;
            break;
        case 2:
            degrees = degrees * 360.0 / 400.0;
            break;
        default:
            break;
        }
        const bool noHue = more.Bit(29);
        std::string text = Cased("hsl", style.Field(44, 4)) + "(" + blanks(9) +
                           (noHue ? Cased("none", more.Field(30, 4))
                                  : ((raw[2] & 0x40) ? "-" : "") + hueText +
                                        Cased(kUnits[unit], more.Field(34, 4)));
        std::array<double, 2> percents{};
        for (std::size_t i = 0; i < 2; ++i) {
            const int n = static_cast<int>(i);
            const std::int64_t thousandths =
                (raw[3 + 2 * i] | raw[4 + 2 * i] << 8) % 130001 - 10000;
            const bool negative = thousandths < 0;
            const std::string number = Thousandths(negative ? -thousandths : thousandths,
                                                   more.Field(38 + 3 * n, 3), more.Bit(44 + n));
            text += " " + blanks(3 + 2 * n);
            if (more.Bit(46 + n)) {
                text += Cased("none", more.Field(48, 4));
                percents[i] = 0.0;
                continue;
            }
            text += (negative ? "-" : "") + number + (more.Bit(52 + n) ? "%" : "");
            // Below 0 is 0; above 100 a browser cuts down a saturation in
            // percent only.
            percents[i] = std::max(negative ? -AsRead(number) : AsRead(number), 0.0);
            if (i == 0 && more.Bit(52 + n))
                percents[i] = std::min(percents[i], 100.0);
        }
        if (more.Bit(54))
            text += blanks(20) + "/" + blanks(25) + Cased("none", more.Field(55, 4));
        code = text + blanks(34) + ")";
        out.channels = BrowserHsl(noHue ? 0.0 : AroundTheCircle(degrees), percents[0], percents[1]);
        break;
    }
    }
    // A function left open at the end, which CSS closes.
    if (more.Bit(59) && !code.empty() && code.back() == ')')
        code.pop_back();
    // What people copy around a code.
    switch (more.Field(60, 3)) {
    case 1:
        code = Cased("color", style.Field(48, 5)) + ":" + Blanks(style.Field(53, 1), 0, false) +
               code + ";";
        break;
    case 2:
        code = "'" + code + "'";
        break;
    case 3:
        code = "\"" + code + "\"";
        break;
    case 4:
        code += ";";
        break;
    case 5:
        code += ",";
        break;
    case 6:
        code = "--accent-color :" + code;
        break;
    default:
        break;
    }
    code = Blanks(style.Field(54, 2), style.Field(56, 4), true) + code +
           Blanks(style.Field(60, 2), style.Field(62, 2), true);
    return out;
}

std::uint64_t Bits(const std::uint8_t* data, std::size_t size, std::size_t at) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 8; ++i)
        bits = bits << 8 | (at + i < size ? data[at + i] : 0x5Au);
    return bits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<Channels> parsed = colorcodes::ParseColorCode(text);
    Require(parsed == Reference(text));
    if (parsed) {
        Require(colorcodes::ParseColorCode(" \r\n\t" + std::string(text) + "\n\r ") == parsed);
        Require(colorcodes::ParseColorCode(*colorcodes::MakeColorCode(
                    "Web", parsed->red, parsed->green, parsed->blue)) == parsed);
    }

    if (size < 20)
        return 0;
    // Chosen values, a form and a style: the text written must read as
    // exactly the channels they stand for.
    Channels chosen{data[0], data[1], data[2]};
    const auto form = static_cast<Form>(data[3] % kForms);
    if (form == Form::kHtml3 || form == Form::kHtml4)
        chosen = {static_cast<std::int16_t>(data[0] % 16 * 17),
                  static_cast<std::int16_t>(data[1] % 16 * 17),
                  static_cast<std::int16_t>(data[2] % 16 * 17)};
    const Style style{Bits(data, size, 4)};
    const Style more{Bits(data, size, 20)};
    const Written written = Write(form, chosen, style, more, data + 12);
    Require(colorcodes::ParseColorCode(written.text) == written.channels);
    Require(Reference(written.text) == written.channels);

    // One byte put in anywhere: code or none, as the reader says.
    std::string damaged = written.text;
    damaged.insert(data[4] % (damaged.size() + 1), 1, " ,/%.-+x#&(deg"[data[5] % 14]);
    Require(colorcodes::ParseColorCode(damaged) == Reference(damaged));

    // One more than the highest integer code is no code; in rgb() a value
    // beyond the range is clamped to its end.
    if (form == Form::kInteger)
        Require(!colorcodes::ParseColorCode(Decimal(16777216u + data[0])));
    if (form == Form::kRgbFunction)
        Require(colorcodes::ParseColorCode("rgb(" + Decimal(256u + data[0]) + ", 0, 0)") ==
                Channels{255, 0, 0});
    // So is a value over its limit by a digit past the thousandth.
    const std::string finer = ".000" + std::string(data[0] % 4, '0') + Decimal(1u + data[1] % 9);
    const std::pair<std::string, std::string> overs[] = {
        {"hsl(0 100" + finer + "% 25%)", "hsl(0 100% 25%)"},
        {"hsl(0 0% 100" + finer + "%)", "hsl(0 0% 100%)"},
        {"rgb(100" + finer + "%, 0%, 0%)", "rgb(100%, 0%, 0%)"},
        {"rgb(0 0 0 / 1" + finer + ")", "rgb(0 0 0)"},
        {"rgba(0, 0, 0, 100" + finer + "%)", "rgb(0, 0, 0)"}};
    const auto& [over, limit] = overs[data[2] % 5];
    Require(colorcodes::ParseColorCode(over) == colorcodes::ParseColorCode(limit));
    Require(colorcodes::ParseColorCode(limit).has_value());
    // Seven digits are too many for a literal, even where the first is a zero.
    if (form == Form::kHexLiteral)
        Require(!colorcodes::ParseColorCode(
            "&H" + HexText(Value(chosen) | data[4] % 16u << 24, 7, style.Bit(0)) + "&"));

    // The Copy As codes of the chosen channels read back as them; the CSS
    // name, which costs the most, for one input in 256.
    const Channels c{data[0], data[1], data[2]};
    for (const std::string& code : {colorcodes::MakeCssRgbCode(c.red, c.green, c.blue),
                                    colorcodes::MakeCssHslCode(c.red, c.green, c.blue),
                                    colorcodes::MakeZeroXCode(c.red, c.green, c.blue)}) {
        Require(colorcodes::ParseColorCode(code) == c);
        Require(Reference(code) == c);
    }
    if (data[6] == 0) {
        const auto codes = colorcodes::MakeCopyAsCodes(c.red, c.green, c.blue);
        Require(Reference(codes.back().code).has_value());
        Require(codes.back().exact == (Reference(codes.back().code) == c));
    }
    return 0;
}
