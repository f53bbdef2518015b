// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "colorcodes.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    if (digits.size() == 6)
        return Channels{static_cast<std::int16_t>(HexNumber(digits.substr(0, 2))),
                        static_cast<std::int16_t>(HexNumber(digits.substr(2, 2))),
                        static_cast<std::int16_t>(HexNumber(digits.substr(4, 2)))};
    if (digits.size() == 3) {
        // Each digit doubled: F is FF, 8 is 88.
        const auto doubled = [&](std::size_t i) {
            return static_cast<std::int16_t>(HexValue(digits[i]) * 17);
        };
        return Channels{doubled(0), doubled(1), doubled(2)};
    }
    return std::nullopt;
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

// Reads "rgb(R, G, B)" token by token.
std::optional<Channels> ParseRgbFunction(std::string_view text) {
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && IsInlineBlank(text[i]))
            ++i;
    };
    const auto expect = [&](char c) {
        skipBlanks();
        if (i >= text.size() || text[i] != c)
            return false;
        ++i;
        return true;
    };
    const auto value = [&]() -> std::optional<std::int16_t> {
        skipBlanks();
        const std::size_t start = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        const auto number = DecimalUpTo(text.substr(start, i - start), 255);
        if (!number)
            return std::nullopt;
        return static_cast<std::int16_t>(*number);
    };
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (text.size() < 3 || lower(text[0]) != 'r' || lower(text[1]) != 'g' || lower(text[2]) != 'b')
        return std::nullopt;
    i = 3;
    if (!expect('('))
        return std::nullopt;
    const auto red = value();
    if (!red || !expect(','))
        return std::nullopt;
    const auto green = value();
    if (!green || !expect(','))
        return std::nullopt;
    const auto blue = value();
    if (!blue || !expect(')'))
        return std::nullopt;
    skipBlanks();
    if (i != text.size())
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
    case 'r':
    case 'R':
        return ParseRgbFunction(code);
    default:
        break;
    }
    if (const auto number = DecimalUpTo(code, kWhite))
        return SplitColorValue(*number);
    return std::nullopt;
}

}  // namespace colorcodes
