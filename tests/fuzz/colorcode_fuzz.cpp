// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Any key bytes and any 16-bit channel values: every text MakeColorCode,
// MakeHexText and MakeColorValue give must equal, exactly, what the small
// formatter below makes of the same arguments. That formatter is written
// from the rules alone, in its own way (a digit table, explicit branches on
// the zero channels, decimal digits by hand), so that a fault in the rules
// cannot hide behind the same fault here.
//
// Input: bytes 0..5 are red, green and blue as 16-bit integers (so values
// outside 0..255 come up often and must act as the nearer end); the rest is
// the key, compared exactly.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "colorcodes.h"

namespace {

constexpr char kHexDigit[16] = {'0', '1', '2', '3', '4', '5', '6', '7',
                                '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

std::int16_t ReadChannel(const std::uint8_t* bytes) {
    std::int16_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

int ToRange(std::int16_t value) {
    if (value < 0)
        return 0;
    if (value > 255)
        return 255;
    return value;
}

std::string TwoHexDigits(int channel) {
    std::string text;
    text += kHexDigit[channel / 16];
    text += kHexDigit[channel % 16];
    return text;
}

std::string DecimalDigits(long number) {
    if (number == 0)
        return "0";
    std::string text;
    for (; number > 0; number /= 10)
        text.insert(text.begin(), static_cast<char>('0' + number % 10));
    return text;
}

std::optional<std::string> ExpectedCode(std::string_view key, int r, int g, int b) {
    if (key == "Web")
        return "#" + TwoHexDigits(r) + TwoHexDigits(g) + TwoHexDigits(b);
    if (key == "Int")
        return DecimalDigits(r + 256L * g + 65536L * b);
    if (key == "VB") {
        if (b != 0)
            return "&H" + TwoHexDigits(b) + TwoHexDigits(g) + TwoHexDigits(r) + "&";
        if (g != 0)
            return "&H" + TwoHexDigits(g) + TwoHexDigits(r) + "&";
        return "&H" + TwoHexDigits(r) + "&";
    }
    return std::nullopt;
}

std::string Shown(const std::optional<std::string>& text) {
    return text ? "\"" + *text + "\"" : "no text";
}

// Says what differed, so that a crash report reads without a debugger.
void RequireEqual(const char* what, const std::optional<std::string>& actual,
                  const std::optional<std::string>& expected, std::int16_t red, std::int16_t green,
                  std::int16_t blue) {
    if (actual == expected)
        return;
    std::fprintf(stderr, "%s for R %d, G %d, B %d: got %s, expected %s\n", what, red, green, blue,
                 Shown(actual).c_str(), Shown(expected).c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6)
        return 0;
    const std::int16_t red = ReadChannel(data);
    const std::int16_t green = ReadChannel(data + 2);
    const std::int16_t blue = ReadChannel(data + 4);
    const std::string_view key(reinterpret_cast<const char*>(data + 6), size - 6);
    const int r = ToRange(red);
    const int g = ToRange(green);
    const int b = ToRange(blue);

    RequireEqual("MakeColorCode", colorcodes::MakeColorCode(key, red, green, blue),
                 ExpectedCode(key, r, g, b), red, green, blue);
    const struct {
        const char* what;
        std::int16_t value;
        int inRange;
    } channels[] = {{"MakeHexText of red", red, r},
                    {"MakeHexText of green", green, g},
                    {"MakeHexText of blue", blue, b}};
    for (const auto& channel : channels)
        RequireEqual(channel.what, colorcodes::MakeHexText(channel.value),
                     TwoHexDigits(channel.inRange), red, green, blue);
    // DecimalDigits writes no sign: a negative value gets it here, so it still differs.
    const long value = colorcodes::MakeColorValue(red, green, blue);
    RequireEqual("MakeColorValue", value < 0 ? "-" + DecimalDigits(-value) : DecimalDigits(value),
                 DecimalDigits(r + 256L * g + 65536L * b), red, green, blue);
    return 0;
}
