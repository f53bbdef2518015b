// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "colorcodes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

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

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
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

// A number in a CSS function, read to the thousandth.
struct CssNumber {
    enum class Unit { kNone, kPercent, kDegree };
    // Above every limit a value is checked against, and small enough that
    // its thousandths never overflow.
    static constexpr std::int32_t kWholeCap = 1000;

    bool sign = false;  // written with '+' or '-'
    bool negative = false;
    bool point = false;                 // written with a decimal point
    std::int32_t whole = 0;             // saturated at kWholeCap
    std::int32_t wholeMod360 = 0;       // what a hue of any size comes to
    std::int32_t thousandths = 0;       // the first three decimals
    bool finerThanThousandths = false;  // a non-zero decimal after the third
    Unit unit = Unit::kNone;

    // Exact: the dropped decimals count here.
    bool AtMost(std::int32_t limit) const {
        return whole < limit || (whole == limit && thousandths == 0 && !finerThanThousandths);
    }
    std::int32_t InThousandths() const { return whole * 1000 + thousandths; }
};

// The text of a CSS function, read from the left.
class CssReader {
public:
    explicit CssReader(std::string_view text) : m_text(text) {}

    bool AtEnd() const { return m_at == m_text.size(); }

    // Tells whether there were any.
    bool SkipBlanks() {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && IsInlineBlank(m_text[m_at]))
            ++m_at;
        return m_at != start;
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

    // A sign, digits, a point and digits, then "%", "deg" or nothing; false
    // for anything else. Written into a fresh `number` rather than returned
    // in an optional, whose copies made the reader half as fast.
    bool Number(CssNumber& number) {
        if (Take('+')) {
            number.sign = true;
        } else if (Take('-')) {
            number.sign = true;
            number.negative = true;
        }
        std::size_t digits = 0;
        for (; Digit(); ++digits) {
            const int d = m_text[m_at++] - '0';
            number.whole = std::min(number.whole * 10 + d, CssNumber::kWholeCap);
            // Divides only for numbers past 360, which hues seldom are.
            number.wholeMod360 = number.wholeMod360 * 10 + d;
            if (number.wholeMod360 >= 360)
                number.wholeMod360 %= 360;
        }
        if (Take('.')) {
            number.point = true;
            int places = 0;
            for (; Digit(); ++places) {
                const int d = m_text[m_at++] - '0';
                if (places < 3)
                    number.thousandths = number.thousandths * 10 + d;
                else if (d != 0)
                    number.finerThanThousandths = true;
            }
            // "5." is no CSS number.
            if (places == 0)
                return false;
            for (; places < 3; ++places)
                number.thousandths *= 10;
            ++digits;
        }
        if (digits == 0)
            return false;
        if (Take('%')) {
            number.unit = CssNumber::Unit::kPercent;
        } else if (const std::string_view unit = Letters(); !unit.empty()) {
            if (!IsWord(unit, "deg"))
                return false;
            number.unit = CssNumber::Unit::kDegree;
        }
        return true;
    }

private:
    bool Digit() const { return m_at < m_text.size() && IsDigit(m_text[m_at]); }

    std::string_view m_text;
    std::size_t m_at = 0;
};

// One rgb() value: 0..255 or a percentage, rounded half up.
std::optional<std::int16_t> RgbChannel(const CssNumber& value) {
    if (value.sign)
        return std::nullopt;
    switch (value.unit) {
    case CssNumber::Unit::kNone:
        if (value.point || !value.AtMost(255))
            return std::nullopt;
        return static_cast<std::int16_t>(value.whole);
    case CssNumber::Unit::kPercent:
        if (!value.AtMost(100))
            return std::nullopt;
        // p * 255 / 100 + 1/2, p in thousandths.
        return static_cast<std::int16_t>((value.InThousandths() * 510 + 100000) / 200000);
    case CssNumber::Unit::kDegree:
        break;
    }
    return std::nullopt;
}

// Saturation or lightness: a percentage 0..100, in thousandths.
std::optional<std::int32_t> HslPercentage(const CssNumber& value) {
    if (value.sign || value.unit != CssNumber::Unit::kPercent || !value.AtMost(100))
        return std::nullopt;
    return value.InThousandths();
}

bool IsAlpha(const CssNumber& value) {
    if (value.sign)
        return false;
    switch (value.unit) {
    case CssNumber::Unit::kNone:
        return value.AtMost(1);
    case CssNumber::Unit::kPercent:
        return value.AtMost(100);
    case CssNumber::Unit::kDegree:
        break;
    }
    return false;
}

// Reads "rgb(...)", "rgba(...)", "hsl(...)" and "hsla(...)", with commas or
// with blanks between the values.
std::optional<Channels> ParseCssFunction(std::string_view text) {
    CssReader reader(text);
    const std::string_view name = reader.Letters();
    const bool hsl = IsWord(name, "hsl") || IsWord(name, "hsla");
    if (!hsl && !IsWord(name, "rgb") && !IsWord(name, "rgba"))
        return std::nullopt;
    reader.SkipBlanks();
    if (!reader.Take('('))
        return std::nullopt;

    std::array<CssNumber, 3> values;
    reader.SkipBlanks();
    if (!reader.Number(values[0]))
        return std::nullopt;
    bool blank = reader.SkipBlanks();
    const bool commas = reader.Take(',');
    for (std::size_t i = 1; i < 3; ++i) {
        if (commas) {
            if (i > 1 && !reader.Take(','))
                return std::nullopt;
            reader.SkipBlanks();
        } else if (!blank) {
            return std::nullopt;
        }
        if (!reader.Number(values[i]))
            return std::nullopt;
        blank = reader.SkipBlanks();
    }
    if (reader.Take(commas ? ',' : '/')) {
        reader.SkipBlanks();
        CssNumber alpha;
        if (!reader.Number(alpha) || !IsAlpha(alpha))
            return std::nullopt;
        reader.SkipBlanks();
    }
    if (!reader.Take(')'))
        return std::nullopt;
    reader.SkipBlanks();
    if (!reader.AtEnd())
        return std::nullopt;

    if (hsl) {
        const CssNumber& hue = values[0];
        if (hue.unit == CssNumber::Unit::kPercent)
            return std::nullopt;
        const auto saturation = HslPercentage(values[1]);
        const auto lightness = HslPercentage(values[2]);
        if (!saturation || !lightness)
            return std::nullopt;
        constexpr std::int32_t kCircle = 360 * kHslUnit;
        std::int32_t degrees = (hue.wholeMod360 * kHslUnit + hue.thousandths) % kCircle;
        if (hue.negative)
            degrees = (kCircle - degrees) % kCircle;
        return HslToChannels({degrees, *saturation, *lightness});
    }
    // With commas the three are all numbers or all percentages.
    if (commas && (values[0].unit != values[1].unit || values[1].unit != values[2].unit))
        return std::nullopt;
    const auto red = RgbChannel(values[0]);
    const auto green = RgbChannel(values[1]);
    const auto blue = RgbChannel(values[2]);
    if (!red || !green || !blue)
        return std::nullopt;
    return Channels{*red, *green, *blue};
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
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && IsBlank(text[first]))
        ++first;
    while (end > first && IsBlank(text[end - 1]))
        --end;
    const std::string_view code = text.substr(first, end - first);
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
