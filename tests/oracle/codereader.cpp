// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "codereader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "cssnames.h"

namespace oracle {

using colorcodes::Channels;

namespace {

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllOf(std::string_view text, bool (*test)(char)) {
    return std::all_of(text.begin(), text.end(), test);
}

int Hex(char c) {
    return IsDigit(c) ? c - '0' : c - 'a' + 10;
}

}  // namespace

std::optional<Channels> FromColorValue(std::int64_t value) {
    if (value < 0 || value > 0xFFFFFF)
        return std::nullopt;
    return Channels{static_cast<std::int16_t>(value & 0xFF),
                    static_cast<std::int16_t>((value >> 8) & 0xFF),
                    static_cast<std::int16_t>(value >> 16)};
}

namespace {

std::optional<Channels> FromRgbHex(std::string_view digits) {
    std::int64_t value = 0;
    for (std::size_t i = 0; i < 6; i += 2)
        value |= static_cast<std::int64_t>(Hex(digits[i]) * 16 + Hex(digits[i + 1])) << (4 * i);
    return FromColorValue(value);
}

// A number of a CSS function as text: sign, digits before and after the
// point, unit.
struct Token {
    char sign = 0;
    std::string whole;     // leading zeros taken off
    std::string fraction;  // trailing zeros taken off
    bool point = false;
    std::string unit;  // "", "%" or "deg"
};

std::optional<Token> ReadToken(std::string_view text) {
    Token token;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        token.sign = text[i++];
    const std::size_t wholeStart = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    std::string_view whole = text.substr(wholeStart, i - wholeStart);
    std::string_view fraction;
    if (i < text.size() && text[i] == '.') {
        token.point = true;
        const std::size_t fractionStart = ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        fraction = text.substr(fractionStart, i - fractionStart);
        if (fraction.empty())
            return std::nullopt;
    }
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    token.unit = std::string(text.substr(i));
    if (!token.unit.empty() && token.unit != "%" && token.unit != "deg")
        return std::nullopt;
    while (!whole.empty() && whole.front() == '0')
        whole.remove_prefix(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    token.whole = std::string(whole);
    token.fraction = std::string(fraction);
    return token;
}

// Whether the token's value is at most `limit`, compared as digit strings.
bool AtMost(const Token& token, const std::string& limit) {
    if (token.whole.size() != limit.size())
        return token.whole.size() < limit.size();
    if (token.whole != limit)
        return token.whole < limit;
    return token.fraction.empty();
}

// The value in thousandths, digits after the third decimal dropped; for a
// token known to be at most 100.
std::int64_t Thousandths(const Token& token) {
    std::int64_t value = 0;
    for (const char c : token.whole)
        value = value * 10 + (c - '0');
    std::string first3 = token.fraction.substr(0, 3);
    first3.resize(3, '0');
    return value * 1000 + std::stoi(first3);
}

// A hue in thousandths of a degree, 0..359999: the digits divided by 360
// the long way, keeping the remainder.
std::int64_t HueThousandths(const Token& token) {
    std::int64_t remainder = 0;
    for (const char c : token.whole)
        remainder = (remainder * 10 + (c - '0')) % 360;
    std::string first3 = token.fraction.substr(0, 3);
    first3.resize(3, '0');
    const std::int64_t value = remainder * 1000 + std::stoi(first3);
    return token.sign == '-' ? (360000 - value) % 360000 : value;
}

std::vector<std::string_view> SplitBy(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at - start));
        if (at == std::string_view::npos)
            return pieces;
        start = at + 1;
    }
}

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<Channels> ReadFunction(std::string_view text) {
    std::size_t nameEnd = 0;
    while (nameEnd < text.size() && text[nameEnd] >= 'a' && text[nameEnd] <= 'z')
        ++nameEnd;
    const std::string_view name = text.substr(0, nameEnd);
    const bool hsl = name == "hsl" || name == "hsla";
    if (!hsl && name != "rgb" && name != "rgba")
        return std::nullopt;
    const std::string_view rest = TrimBlanks(text.substr(nameEnd));
    if (rest.size() < 2 || rest.front() != '(' || rest.back() != ')')
        return std::nullopt;
    const std::string_view inside = rest.substr(1, rest.size() - 2);
    if (inside.find_first_of("()") != std::string_view::npos)
        return std::nullopt;

    // Cut into the values' texts first.
    std::vector<std::string_view> values;
    std::optional<std::string_view> alpha;
    const bool commas = inside.find(',') != std::string_view::npos;
    if (commas) {
        if (inside.find('/') != std::string_view::npos)
            return std::nullopt;
        for (const std::string_view value : SplitBy(inside, ','))
            values.push_back(TrimBlanks(value));
        if (values.size() == 4) {
            alpha = values.back();
            values.pop_back();
        }
    } else {
        const std::vector<std::string_view> halves = SplitBy(inside, '/');
        if (halves.size() > 2)
            return std::nullopt;
        if (halves.size() == 2)
            alpha = TrimBlanks(halves[1]);
        std::string_view left = halves[0];
        for (;;) {
            left = TrimBlanks(left);
            if (left.empty())
                break;
            const std::size_t blank = left.find_first_of(" \t");
            values.push_back(left.substr(0, blank));
            if (blank == std::string_view::npos)
                break;
            left = left.substr(blank);
        }
    }
    if (values.size() != 3)
        return std::nullopt;
    std::array<Token, 3> tokens;
    for (std::size_t i = 0; i < 3; ++i) {
        // A blank or a line break inside a value's text is no number.
        if (values[i].find_first_of(" \t\r\n") != std::string_view::npos)
            return std::nullopt;
        const auto token = ReadToken(values[i]);
        if (!token)
            return std::nullopt;
        tokens[i] = *token;
    }
    if (alpha) {
        if (alpha->find_first_of(" \t\r\n") != std::string_view::npos)
            return std::nullopt;
        const auto token = ReadToken(*alpha);
        if (!token || token->sign || token->unit == "deg" ||
            !AtMost(*token, token->unit == "%" ? "100" : "1"))
            return std::nullopt;
    }

    if (hsl) {
        if (tokens[0].unit == "%")
            return std::nullopt;
        for (std::size_t i = 1; i < 3; ++i)
            if (tokens[i].sign || tokens[i].unit != "%" || !AtMost(tokens[i], "100"))
                return std::nullopt;
        return HslByM1M2(HueThousandths(tokens[0]), Thousandths(tokens[1]), Thousandths(tokens[2]));
    }
    std::array<std::int16_t, 3> channels{};
    for (std::size_t i = 0; i < 3; ++i) {
        const Token& t = tokens[i];
        if (t.sign || t.unit == "deg")
            return std::nullopt;
        if (commas && t.unit != tokens[0].unit)
            return std::nullopt;
        if (t.unit == "%") {
            if (!AtMost(t, "100"))
                return std::nullopt;
            channels[i] = static_cast<std::int16_t>((Thousandths(t) * 255 + 50000) / 100000);
        } else {
            if (t.point || !AtMost(t, "255"))
                return std::nullopt;
            channels[i] = static_cast<std::int16_t>(t.whole.empty() ? 0 : std::stoi(t.whole));
        }
    }
    return Channels{channels[0], channels[1], channels[2]};
}

}  // namespace

// CSS3's steps: m2, m1, and each channel from its hue a third of the circle
// apart, all in exact whole numbers.
Channels HslByM1M2(std::int64_t hue, std::int64_t saturation, std::int64_t lightness) {
    constexpr std::int64_t kP = 100000;  // 100 %
    // m1, m2 over kP^2.
    const std::int64_t m2 = lightness <= kP / 2
                                ? lightness * (saturation + kP)
                                : (lightness + saturation) * kP - lightness * saturation;
    const std::int64_t m1 = 2 * lightness * kP - m2;
    const auto channel = [&](std::int64_t h) {
        h = ((h % 360000) + 360000) % 360000;
        // The value over kP^2 * 60000.
        std::int64_t v = 0;
        if (h < 60000)
            v = m1 * 60000 + (m2 - m1) * h;
        else if (h < 180000)
            v = m2 * 60000;
        else if (h < 240000)
            v = m1 * 60000 + (m2 - m1) * (240000 - h);
        else
            v = m1 * 60000;
        const std::int64_t d = kP * kP * 60000;
        return static_cast<std::int16_t>((255 * v + d / 2) / d);
    };
    return {channel(hue + 120000), channel(hue), channel(hue - 120000)};
}

std::optional<Channels> ReadCode(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return std::nullopt;
    std::string t(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
    for (char& c : t)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    const std::string_view code = t;

    if (code[0] == '#') {
        const std::string_view digits = code.substr(1);
        if (!AllOf(digits, IsHex))
            return std::nullopt;
        if (digits.size() == 6 || digits.size() == 8)
            return FromRgbHex(digits);
        if (digits.size() == 3 || digits.size() == 4) {
            const std::string doubled{digits[0], digits[0], digits[1],
                                      digits[1], digits[2], digits[2]};
            return FromRgbHex(doubled);
        }
        return std::nullopt;
    }
    if (code.size() >= 4 && code.substr(0, 2) == "&h" && code.back() == '&') {
        const std::string_view digits = code.substr(2, code.size() - 3);
        if (digits.size() > 6 || !AllOf(digits, IsHex))
            return std::nullopt;
        std::int64_t value = 0;
        for (const char c : digits)
            value = value * 16 + Hex(c);
        return FromColorValue(value);
    }
    if (AllOf(code, IsDigit)) {
        const std::size_t nonZero = code.find_first_not_of('0');
        if (nonZero == std::string_view::npos)
            return FromColorValue(0);
        const std::string_view significant = code.substr(nonZero);
        if (significant.size() > 8)
            return std::nullopt;
        return FromColorValue(std::stoll(std::string(significant)));
    }
    if (code.size() == 8 && code.substr(0, 2) == "0x" && AllOf(code.substr(2), IsHex))
        return FromRgbHex(code.substr(2));
    if (code.size() == 6 && AllOf(code, IsHex))
        return FromRgbHex(code);
    if (AllOf(code, [](char c) { return c >= 'a' && c <= 'z'; })) {
        for (const auto& named : colorcodes::kCssNamedColors)
            if (named.name == code)
                return named.channels;
        return std::nullopt;
    }
    return ReadFunction(code);
}

}  // namespace oracle
