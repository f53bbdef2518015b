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

}  // namespace colorcodes
