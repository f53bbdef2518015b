// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// ParseColorCode on any bytes, checked against this fuzzer's own formatter:
//   - a text it accepts, written again from its channels in the same form
//     (other letter case, other blanks, other leading zeros), reads back as
//     the same channels;
//   - a text made here from chosen channels in any accepted form reads as
//     exactly those channels, and stops being a code when a byte that no
//     code holds is put inside it or when its number is out of range;
//   - it never crashes (libFuzzer with AddressSanitizer and UBSan).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "colorcodes.h"

namespace {

using colorcodes::Channels;

void Require(bool condition) {
    if (!condition)
        std::abort();
}

enum class Form { Html6, Html3, Integer, HexLiteral, RgbFunction };
constexpr int kForms = 5;

// How a text is written: letter case, blanks, zeros, digit counts. The bits
// come from the input, so every way is reached.
struct Style {
    std::uint32_t bits;
    bool Bit(int n) const { return (bits >> n) & 1; }
    int Field(int shift, int width) const {
        return static_cast<int>((bits >> shift) & ((1u << width) - 1));
    }
};

char HexDigit(int value, bool lower) {
    const char* digits = lower ? "0123456789abcdef" : "0123456789ABCDEF";
    return digits[value & 15];
}

std::string Hex(std::uint32_t number, int width, bool lower) {
    std::string out(static_cast<std::size_t>(width), '0');
    for (int i = width - 1; i >= 0; --i, number >>= 4)
        out[static_cast<std::size_t>(i)] = HexDigit(static_cast<int>(number & 15), lower);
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

// The number a colour is as an integer code, blue in the highest byte.
std::uint32_t Value(const Channels& c) {
    return static_cast<std::uint32_t>(c.red) | static_cast<std::uint32_t>(c.green) << 8 |
           static_cast<std::uint32_t>(c.blue) << 16;
}

std::string Write(Form form, const Channels& c, Style style) {
    const bool lower = style.Bit(0);
    std::string code;
    switch (form) {
    case Form::Html6:
        code = "#" + Hex(static_cast<std::uint32_t>(c.red), 2, lower) +
               Hex(static_cast<std::uint32_t>(c.green), 2, style.Bit(1)) +
               Hex(static_cast<std::uint32_t>(c.blue), 2, lower);
        break;
    case Form::Html3:
        // Only channels whose two digits are the same have a short form.
        code = "#" + Hex(static_cast<std::uint32_t>(c.red) / 17, 1, lower) +
               Hex(static_cast<std::uint32_t>(c.green) / 17, 1, style.Bit(1)) +
               Hex(static_cast<std::uint32_t>(c.blue) / 17, 1, lower);
        break;
    case Form::Integer:
        code = std::string(static_cast<std::size_t>(style.Field(2, 2)), '0') + Decimal(Value(c));
        break;
    case Form::HexLiteral: {
        int digits = 1;
        while (digits < 6 && (Value(c) >> (4 * digits)) != 0)
            ++digits;
        // Any count from the fewest digits up to six.
        digits += style.Field(2, 3) % (7 - digits);
        code = std::string("&") + (style.Bit(5) ? 'h' : 'H') + Hex(Value(c), digits, lower) + "&";
        break;
    }
    case Form::RgbFunction: {
        const auto blanks = [&](int shift) {
            return Blanks(style.Field(shift, 1) + style.Field(shift + 1, 1), style.Field(20, 2),
                          false);
        };
        const auto zeros = [&](int shift) {
            return std::string(static_cast<std::size_t>(style.Field(shift, 1)), '0');
        };
        code = std::string(style.Bit(1) ? "RGB" : "rgb") + blanks(2) + "(" + blanks(4) + zeros(6) +
               Decimal(static_cast<std::uint64_t>(c.red)) + blanks(7) + "," + blanks(9) +
               zeros(11) + Decimal(static_cast<std::uint64_t>(c.green)) + blanks(12) + "," +
               blanks(14) + zeros(16) + Decimal(static_cast<std::uint64_t>(c.blue)) + blanks(17) +
               ")";
        break;
    }
    }
    return Blanks(style.Field(22, 2), style.Field(24, 4), true) + code +
           Blanks(style.Field(28, 2), style.Field(30, 2), true);
}

// Which form an accepted text is written in, by its first character and,
// for an HTML code, its length.
Form FormOf(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    const std::string_view code = text.substr(first, last - first + 1);
    switch (code.front()) {
    case '#':
        return code.size() == 4 ? Form::Html3 : Form::Html6;
    case '&':
        return Form::HexLiteral;
    case 'r':
    case 'R':
        return Form::RgbFunction;
    default:
        return Form::Integer;
    }
}

std::uint32_t Bits(const std::uint8_t* data, std::size_t size, std::size_t at) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits = bits << 8 | (at + i < size ? data[at + i] : 0x5Au);
    return bits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<Channels> parsed = colorcodes::ParseColorCode(text);
    if (parsed) {
        const Form form = FormOf(text);
        // The short form holds only doubled digits, so it is written again
        // as what it stands for whenever that is possible.
        for (const std::uint32_t bits : {0u, 0xFFFFFFFFu, Bits(data, size, 0)})
            Require(colorcodes::ParseColorCode(Write(form, *parsed, {bits})) == parsed);
        Require(colorcodes::ParseColorCode(Write(Form::Html6, *parsed, {0})) == parsed);
        Require(colorcodes::ParseColorCode(" \r\n\t" + std::string(text) + "\n\r ") == parsed);
    }

    if (size < 8)
        return 0;
    // Chosen channels, a form and a style: the text written must read as
    // exactly these channels.
    Channels chosen{data[0], data[1], data[2]};
    const auto form = static_cast<Form>(data[3] % kForms);
    if (form == Form::Html3)
        chosen = {static_cast<std::int16_t>(data[0] % 16 * 17),
                  static_cast<std::int16_t>(data[1] % 16 * 17),
                  static_cast<std::int16_t>(data[2] % 16 * 17)};
    const Style style{Bits(data, size, 4)};
    const std::string written = Write(form, chosen, style);
    Require(colorcodes::ParseColorCode(written) == chosen);

    // A byte that belongs to no code, put anywhere inside the code, leaves
    // no code.
    const std::size_t first = written.find_first_not_of(" \t\r\n");
    const std::size_t last = written.find_last_not_of(" \t\r\n");
    const std::size_t at = first + 1 + data[3] % (last - first + 1);
    std::string damaged = written;
    damaged.insert(at, 1, "xG%-.#"[data[2] % 6]);
    Require(!colorcodes::ParseColorCode(damaged));

    // One more than the highest value of its range is no code either.
    if (form == Form::Integer)
        Require(!colorcodes::ParseColorCode(Decimal(16777216u + data[0])));
    if (form == Form::RgbFunction)
        Require(!colorcodes::ParseColorCode("rgb(" + Decimal(256u + data[0]) + ", 0, 0)"));
    // Seven digits are too many for a literal, even where the first is a zero.
    if (form == Form::HexLiteral)
        Require(!colorcodes::ParseColorCode(
            "&H" + Hex(Value(chosen) | data[4] % 16u << 24, 7, style.Bit(0)) + "&"));
    return 0;
}
