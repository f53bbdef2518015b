// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "colorcodes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>

#include "cssnames.h"
#include "hsl.h"

namespace colorcodes {
namespace {

std::int32_t Channel(std::int16_t value) {
    return std::clamp<std::int32_t>(value, 0, 255);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// -1 for a character that is no hex digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool AllHex(std::string_view digits) {
    for (const char c : digits) {
        if (HexValue(c) < 0)
            return false;
    }
    return true;
}

std::int32_t HexNumber(std::string_view digits) {
    std::int32_t number = 0;
    for (const char c : digits)
        number = number * 16 + HexValue(c);
    return number;
}

// The value of a run of decimal digits, or nothing above `limit`; leading
// zeros are read as such, so any number of them is fine.
std::optional<std::int32_t> DecimalUpTo(std::string_view digits, std::int32_t limit) {
    if (digits.empty())
        return std::nullopt;
    std::int32_t number = 0;
    for (const char c : digits) {
        if (!IsDigit(c))
            return std::nullopt;
        number = number * 10 + (c - '0');
        if (number > limit)
            return std::nullopt;
    }
    return number;
}

std::optional<Channels> ParseHtml(std::string_view digits) {
    if (!AllHex(digits))
        return std::nullopt;
    // An alpha after the colour is read past: Tintora's colours are opaque.
    if (digits.size() == 6 || digits.size() == 8)
        return Channels{static_cast<std::int16_t>(HexNumber(digits.substr(0, 2))),
                        static_cast<std::int16_t>(HexNumber(digits.substr(2, 2))),
                        static_cast<std::int16_t>(HexNumber(digits.substr(4, 2)))};
    if (digits.size() == 3 || digits.size() == 4) {
        // Each digit doubled: F is FF, 8 is 88.
        const auto doubled = [&](std::size_t i) {
            return static_cast<std::int16_t>(HexValue(digits[i]) * 17);
        };
        return Channels{doubled(0), doubled(1), doubled(2)};
    }
    return std::nullopt;
}

// Exactly six hex digits, red first.
std::optional<Channels> ParseHexDigits(std::string_view digits) {
    if (digits.size() != 6)
        return std::nullopt;
    return ParseHtml(digits);
}

std::optional<Channels> ParseHexLiteral(std::string_view text) {
    // "&H", one to six digits, "&".
    if (text.size() < 4 || text.size() > 9 || text.back() != '&' ||
        (text[1] != 'H' && text[1] != 'h'))
        return std::nullopt;
    const std::string_view digits = text.substr(2, text.size() - 3);
    if (!AllHex(digits))
        return std::nullopt;
    // Blue in the highest byte, as the colour's value holds it.
    return SplitColorValue(HexNumber(digits));
}

bool IsInlineBlank(char c) {
    return c == ' ' || c == '\t';
}

// What CSS counts as white space; comments count too (CssReader).
bool IsCssBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Bytes of UTF-8 beyond ASCII may stand in a CSS name too.
bool IsNameStart(char c) {
    return IsLetter(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsNameByte(char c) {
    return IsNameStart(c) || IsDigit(c) || c == '-';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `text` is `word` in letters of any case; `word` is lower case.
bool IsWord(std::string_view text, std::string_view word) {
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (Lower(text[i]) != word[i])
            return false;
    return true;
}

std::string_view TrimmedBlanks(std::string_view text) {
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && IsBlank(text[first]))
        ++first;
    while (end > first && IsBlank(text[end - 1]))
        --end;
    return text.substr(first, end - first);
}

// One value of a CSS function as a browser keeps it: a double, angles in
// degrees.
struct CssValue {
    enum class Kind { kNumber, kPercent, kAngle, kNone };
    Kind kind = Kind::kNone;
    double number = 0.0;
};

// The value of a CSS number's text (sign, digits, point, exponent) as a
// browser works it out, which is not always the double nearest the text:
// the whole digits one by one in a double, the first seven decimals
// likewise and then divided by their power of ten (further decimals are
// dropped: rgb(118.4999999999999999995 0 0) is red 118), the exponent as a
// power of ten. Measured against Chromium with hues of twenty digits, whose
// remainders round the circle show every bit (99999999999999999990 is 104
// degrees round it; the nearest double, 1e20, would be 280), and at the
// very values where its channels change. A number beyond a float's range
// is the largest float of its sign, as the browser has it: hsl(1e39 50%
// 50%) has hue 0, as that float is a multiple of 360, and rgb(1e400 0 0) is
// red.
double CssNumberValue(std::string_view text) {
    std::size_t at = 0;
    const bool negative = text[at] == '-';
    if (text[at] == '+' || negative)
        ++at;
    const auto digits = [&](double& number, std::size_t most) {
        std::size_t count = 0;
        for (; at < text.size() && IsDigit(text[at]); ++at)
            if (count < most) {
                number = number * 10.0 + (text[at] - '0');
                ++count;
            }
        return count;
    };
    constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();
    double value = 0.0;
    digits(value, kAll);
    if (at < text.size() && text[at] == '.') {
        ++at;
        double decimals = 0.0;
        const std::size_t places = digits(decimals, 7);
        value += decimals / std::pow(10.0, static_cast<double>(places));
    }
    if (at < text.size()) {
        // The reader took "e" only with digits after it.
        ++at;
        const bool down = text[at] == '-';
        if (text[at] == '+' || down)
            ++at;
        double exponent = 0.0;
        digits(exponent, kAll);
        const double power = std::pow(10.0, exponent);
        // Zero stays zero, where infinity times it would be no number.
        if (value != 0.0)
            value = down ? value / power : value * power;
    }
    // Infinity over infinity ("1" and 400 zeros, "e-999"): no number, read
    // as 0 rather than let it reach a rounding.
    if (std::isnan(value))
        return 0.0;
    constexpr double kLargest = std::numeric_limits<float>::max();
    return std::min(value, kLargest) * (negative ? -1.0 : 1.0);
}

// The inside of a CSS function, read from the left as CSS tokenizes it.
class CssReader {
public:
    explicit CssReader(std::string_view text) : m_text(text) {}

    bool AtEnd() const { return m_at == m_text.size(); }

    // White space and comments; a comment left open runs to the end, as
    // CSS reads it.
    void SkipSpace() {
        for (;;) {
            while (m_at < m_text.size() && IsCssBlank(m_text[m_at]))
                ++m_at;
            if (m_text.substr(m_at, 2) != "/*")
                return;
            const std::size_t close = m_text.find("*/", m_at + 2);
            m_at = close == std::string_view::npos ? m_text.size() : close + 2;
        }
    }

    void SkipInlineBlanks() {
        while (m_at < m_text.size() && IsInlineBlank(m_text[m_at]))
            ++m_at;
    }

    bool Take(char c) {
        if (m_at >= m_text.size() || m_text[m_at] != c)
            return false;
        ++m_at;
        return true;
    }

    std::string_view Letters() {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && IsLetter(m_text[m_at]))
            ++m_at;
        return m_text.substr(start, m_at - start);
    }

    // A number, a percentage, an angle (deg, grad, rad, turn) or "none";
    // false for any other token. No blank is needed before a value: "1+2"
    // is two numbers to CSS, as "50%50%" is two percentages.
    bool Value(CssValue& value) {
        if (StartsName(m_at)) {
            if (!IsWord(Name(), "none"))
                return false;
            value = {CssValue::Kind::kNone, 0.0};
            return true;
        }
        const std::size_t start = m_at;
        if (Peek(m_at) == '+' || Peek(m_at) == '-')
            ++m_at;
        const bool whole = IsDigit(Peek(m_at));
        SkipDigits();
        if (Peek(m_at) == '.' && IsDigit(Peek(m_at + 1))) {
            ++m_at;
            SkipDigits();
        } else if (!whole) {
            return false;
        }
        // "1e" is 1 with a unit "e"; "1e2" and "1e+2" are 100.
        const char e = Peek(m_at);
        if (e == 'e' || e == 'E') {
            const char next = Peek(m_at + 1);
            const std::size_t digit = next == '+' || next == '-' ? m_at + 2 : m_at + 1;
            if (IsDigit(Peek(digit))) {
                m_at = digit;
                SkipDigits();
            }
        }
        value.number = CssNumberValue(m_text.substr(start, m_at - start));
        if (Take('%')) {
            value.kind = CssValue::Kind::kPercent;
            return true;
        }
        value.kind = CssValue::Kind::kNumber;
        if (!StartsName(m_at))
            return true;
        const std::string_view unit = Name();
        value.kind = CssValue::Kind::kAngle;
        if (IsWord(unit, "deg"))
            return true;
        if (IsWord(unit, "grad")) {
            value.number = value.number * 360.0 / 400.0;
            return true;
        }
        if (IsWord(unit, "rad")) {
            value.number = value.number * 180.0 / std::numbers::pi;
            return true;
        }
        if (IsWord(unit, "turn")) {
            value.number = value.number * 360.0;
            return true;
        }
        return false;
    }

private:
    char Peek(std::size_t at) const { return at < m_text.size() ? m_text[at] : '\0'; }

    void SkipDigits() {
        while (IsDigit(Peek(m_at)))
            ++m_at;
    }

    // A name begins with a letter, "_", a byte beyond ASCII, or "-" before
    // one of those or another "-" (so "-5" is a number, "-x" a name).
    // A backslash, CSS's escape, is none of them: no code has one.
    bool StartsName(std::size_t at) const {
        const char c = Peek(at);
        if (c == '-')
            return IsNameStart(Peek(at + 1)) || Peek(at + 1) == '-';
        return IsNameStart(c);
    }

    std::string_view Name() {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && IsNameByte(m_text[m_at]))
            ++m_at;
        return m_text.substr(start, m_at - start);
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

using Kind = CssValue::Kind;

// A browser rounds an rgb() channel to the nearest whole number, a half
// up (rgb(0.5 1.5 2.5) is 1, 2, 3), after clamping it to 0..255.
std::int16_t RgbChannel(const CssValue& value) {
    double channel = value.number;
    if (value.kind == Kind::kPercent)
        channel = value.number / 100.0 * 255.0;
    else if (value.kind == Kind::kNone)
        channel = 0.0;
    return static_cast<std::int16_t>(std::round(std::clamp(channel, 0.0, 255.0)));
}

// Degrees from 0 up to 360.
double HueDegrees(const CssValue& hue) {
    if (hue.kind == Kind::kNone)
        return 0.0;
    const double degrees = std::fmod(hue.number, 360.0);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// Saturation or lightness in percent; a plain number is a percentage too.
// BrowserHslToChannels takes them beyond their range as a browser does.
double HslPercent(const CssValue& value) {
    return value.kind == Kind::kNone ? 0.0 : value.number;
}

bool IsOneOf(const CssValue& value, std::initializer_list<Kind> kinds) {
    return std::find(kinds.begin(), kinds.end(), value.kind) != kinds.end();
}

// Reads "rgb(...)", "rgba(...)", "hsl(...)" and "hsla(...)" as CSS Color 4
// does: the older form with commas (no "none", rgb()'s three all numbers or
// all percentages, hsl()'s saturation and lightness percentages) or the
// newer one with blanks and "/" (any of them "none", numbers and
// percentages mixed). Values beyond their range are clamped, the alpha
// too, which is then dropped. A function left open at the end of the text
// is closed, as CSS closes it.
std::optional<Channels> ParseCssFunction(std::string_view text) {
    CssReader reader(text);
    const std::string_view name = reader.Letters();
    const bool hsl = IsWord(name, "hsl") || IsWord(name, "hsla");
    if (!hsl && !IsWord(name, "rgb") && !IsWord(name, "rgba"))
        return std::nullopt;
    // CSS wants the parenthesis right after the name; Tintora has always
    // let blanks stand between.
    reader.SkipInlineBlanks();
    if (!reader.Take('('))
        return std::nullopt;

    std::array<CssValue, 3> values;
    CssValue alpha;
    bool hasAlpha = false;
    reader.SkipSpace();
    if (!reader.Value(values[0]))
        return std::nullopt;
    reader.SkipSpace();
    const bool commas = reader.Take(',');
    for (std::size_t i = 1; i < 3; ++i) {
        if (commas && i == 2 && !reader.Take(','))
            return std::nullopt;
        reader.SkipSpace();
        if (!reader.Value(values[i]))
            return std::nullopt;
        reader.SkipSpace();
    }
    if (reader.Take(commas ? ',' : '/')) {
        reader.SkipSpace();
        if (!reader.Value(alpha))
            return std::nullopt;
        hasAlpha = true;
        reader.SkipSpace();
    }
    if (reader.Take(')'))
        reader.SkipSpace();
    if (!reader.AtEnd())
        return std::nullopt;

    if (hasAlpha && !IsOneOf(alpha, {Kind::kNumber, Kind::kPercent}) &&
        (commas || alpha.kind != Kind::kNone))
        return std::nullopt;
    if (commas && std::any_of(values.begin(), values.end(),
                              [](const CssValue& v) { return v.kind == Kind::kNone; }))
        return std::nullopt;

    if (hsl) {
        if (!IsOneOf(values[0], {Kind::kNumber, Kind::kAngle, Kind::kNone}))
            return std::nullopt;
        for (std::size_t i = 1; i < 3; ++i) {
            if (commas ? values[i].kind != Kind::kPercent
                       : !IsOneOf(values[i], {Kind::kNumber, Kind::kPercent, Kind::kNone}))
                return std::nullopt;
        }
        // A saturation over 100% is 100%, yet a browser takes a plain number
        // over 100 as it is (hsl(70 107 59) is more yellow than hsl(70 107%
        // 59%)).
        const double saturation = values[1].kind == Kind::kPercent
                                      ? std::min(HslPercent(values[1]), 100.0)
                                      : HslPercent(values[1]);
        // (Lightness over 100 stays as it is: hsl(0 1000 105) is not white.)
        return BrowserHslToChannels(HueDegrees(values[0]), std::max(saturation, 0.0),
                                    HslPercent(values[2]));
    }
    for (const CssValue& value : values) {
        if (!IsOneOf(value, {Kind::kNumber, Kind::kPercent, Kind::kNone}))
            return std::nullopt;
        // With commas the three are all numbers or all percentages.
        if (commas && value.kind != values[0].kind)
            return std::nullopt;
    }
    return Channels{RgbChannel(values[0]), RgbChannel(values[1]), RgbChannel(values[2])};
}

// Where a CSS declaration's property name and its colon end ("color:",
// "--accent :"), or 0 when the text starts with none.
std::size_t DeclarationNameEnd(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == '-')
        ++at;
    if (at >= text.size() || !IsNameStart(text[at]))
        return 0;
    while (at < text.size() && IsNameByte(text[at]))
        ++at;
    while (at < text.size() && IsInlineBlank(text[at]))
        ++at;
    return at < text.size() && text[at] == ':' ? at + 1 : 0;
}

// The one code in what people copy around it: a declaration of a style
// sheet ("color: #FF8000;"), a quoted string ("'#FF8000'"), an item of a
// list ("#FF8000,"). One layer of each, in that order from the outside.
std::string_view Unwrapped(std::string_view code) {
    if (!code.empty() && (code.back() == ';' || code.back() == ','))
        code = TrimmedBlanks(code.substr(0, code.size() - 1));
    if (const std::size_t nameEnd = DeclarationNameEnd(code); nameEnd != 0)
        code = TrimmedBlanks(code.substr(nameEnd));
    if (code.size() >= 2 && (code.front() == '"' || code.front() == '\'') &&
        code.back() == code.front())
        code = TrimmedBlanks(code.substr(1, code.size() - 2));
    return code;
}

}  // namespace

std::string MakeHexText(std::int16_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const std::int32_t v = Channel(value);
    return {kDigits[v >> 4], kDigits[v & 0xF]};
}

std::int32_t MakeColorValue(std::int16_t red, std::int16_t green, std::int16_t blue) {
    return Channel(red) + 256 * Channel(green) + 65536 * Channel(blue);
}

std::optional<std::string> MakeColorCode(std::string_view key, std::int16_t red, std::int16_t green,
                                         std::int16_t blue) {
    // Codes are built by appending: GCC 12 warns falsely (-Wrestrict) on
    // chains of std::string operator+.
    std::string code;
    if (key == "Web") {
        code.append("#").append(MakeHexText(red)).append(MakeHexText(green));
        code.append(MakeHexText(blue));
        return code;
    }
    if (key == "Int")
        return std::to_string(MakeColorValue(red, green, blue));
    if (key == "VB") {
        // Blue first, from the highest non-zero channel down; red always stays.
        code.append("&H");
        if (Channel(blue) != 0)
            code.append(MakeHexText(blue)).append(MakeHexText(green));
        else if (Channel(green) != 0)
            code.append(MakeHexText(green));
        code.append(MakeHexText(red)).append("&");
        return code;
    }
    return std::nullopt;
}

std::int16_t ParseIncrement(std::string_view entryText) {
    const std::string_view tail =
        entryText.size() > 2 ? entryText.substr(entryText.size() - 2) : entryText;

    std::size_t i = 0;
    while (i < tail.size() && IsBlank(tail[i]))
        ++i;
    double sign = 1.0;
    if (i < tail.size() && (tail[i] == '+' || tail[i] == '-')) {
        sign = tail[i] == '-' ? -1.0 : 1.0;
        ++i;
    }
    double number = 0.0;
    for (; i < tail.size() && IsDigit(tail[i]); ++i)
        number = number * 10.0 + (tail[i] - '0');
    if (i < tail.size() && tail[i] == '.') {
        double scale = 0.1;
        for (++i; i < tail.size() && IsDigit(tail[i]); ++i, scale /= 10.0)
            number += (tail[i] - '0') * scale;
    }

    // The default floating-point environment rounds halves to even.
    const double rounded = std::nearbyint(sign * number);
    constexpr double kLow = std::numeric_limits<std::int16_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::clamp(rounded, kLow, kHigh));
}

bool TestWebSafe(std::int32_t colorValue) {
    if (colorValue < 0 || colorValue > kWhite)
        return false;
    const auto multipleOf51 = [](std::int32_t channel) { return channel % kWebSafeStep == 0; };
    return multipleOf51(colorValue & 0xFF) && multipleOf51((colorValue >> 8) & 0xFF) &&
           multipleOf51((colorValue >> 16) & 0xFF);
}

std::int32_t PickLabelColor(std::int32_t channelSum) {
    return channelSum <= 400 ? kWhite : kBlack;
}

Channels SplitColorValue(std::int32_t colorValue) {
    const std::int32_t v = std::clamp<std::int32_t>(colorValue, 0, kWhite);
    return {static_cast<std::int16_t>(v & 0xFF), static_cast<std::int16_t>((v >> 8) & 0xFF),
            static_cast<std::int16_t>((v >> 16) & 0xFF)};
}

std::optional<Channels> ParseColorCode(std::string_view text) {
    const std::string_view code = Unwrapped(TrimmedBlanks(text));
    if (code.empty())
        return std::nullopt;
    switch (code.front()) {
    case '#':
        return ParseHtml(code.substr(1));
    case '&':
        return ParseHexLiteral(code);
    default:
        break;
    }
    if (IsDigit(code.front())) {
        // Decimal digits alone are the integer code, even six of them.
        if (const auto number = DecimalUpTo(code, kWhite))
            return SplitColorValue(*number);
        if (code.size() == 8 && code[0] == '0' && (code[1] == 'x' || code[1] == 'X'))
            return ParseHexDigits(code.substr(2));
        return ParseHexDigits(code);
    }
    if (!IsLetter(code.front()))
        return std::nullopt;
    // No colour name is six hex digits.
    if (code.size() == 6 && AllHex(code))
        return ParseHtml(code);
    if (std::all_of(code.begin(), code.end(), IsLetter))
        return FindCssName(code);
    return ParseCssFunction(code);
}

}  // namespace colorcodes
