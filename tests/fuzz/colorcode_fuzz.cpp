// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Any key bytes and any 16-bit channel values: MakeColorCode gives text for
// exactly the three keys, in the shape of each format, and channel values
// outside 0..255 act as the nearer end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "colorcodes.h"

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

std::int16_t Channel(const std::uint8_t* bytes) {
    std::int16_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

bool AllHexDigits(std::string_view text) {
    return text.find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6)
        return 0;
    const std::int16_t r = Channel(data);
    const std::int16_t g = Channel(data + 2);
    const std::int16_t b = Channel(data + 4);
    const std::string_view key(reinterpret_cast<const char*>(data + 6), size - 6);
    const auto code = colorcodes::MakeColorCode(key, r, g, b);
    const bool known = key == "Web" || key == "Int" || key == "VB";
    Require(code.has_value() == known);
    const auto clamp = [](std::int16_t v) { return std::clamp<int>(v, 0, 255); };
    const int value = clamp(r) + 256 * clamp(g) + 65536 * clamp(b);
    Require(colorcodes::MakeColorValue(r, g, b) == value);
    if (!code)
        return 0;
    if (key == "Web") {
        Require(code->size() == 7 && (*code)[0] == '#' && AllHexDigits(code->substr(1)));
        Require(std::stoi(code->substr(1, 2), nullptr, 16) == clamp(r));
    } else if (key == "Int") {
        Require(*code == std::to_string(value));
    } else {
        Require(code->size() == 5 || code->size() == 7 || code->size() == 9);
        Require(code->compare(0, 2, "&H") == 0 && code->back() == '&');
        const std::string digits = code->substr(2, code->size() - 3);
        Require(AllHexDigits(digits));
        Require(std::stoi(digits, nullptr, 16) == (clamp(r) << 16 | clamp(g) << 8 | clamp(b)) ||
                std::stoi(digits, nullptr, 16) == (clamp(b) << 16 | clamp(g) << 8 | clamp(r)));
    }
    Require(colorcodes::MakeHexText(r).size() == 2);
    return 0;
}
