// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "copyas.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "colorcodes.h"
#include "cssnames.h"
#include "hsl.h"

namespace colorcodes {
namespace {

std::int16_t Clamped(std::int16_t value) {
    return std::clamp<std::int16_t>(value, 0, 255);
}

// A code put together in place and made a string once: the longest,
// "hsl(359.999, 100%, 100%)", has 24 characters.
class CodeWriter {
public:
    CodeWriter& Text(std::string_view text) {
        m_size = static_cast<std::size_t>(std::copy(text.begin(), text.end(), End()) - m_chars);
        return *this;
    }

    // std::to_chars, unlike the stream and printf families, never asks the
    // locale.
    CodeWriter& Decimal(std::int32_t number) {
        m_size = static_cast<std::size_t>(std::to_chars(End(), m_chars + kCapacity, number).ptr -
                                          m_chars);
        return *this;
    }

    // A number given in thousandths, with no trailing zeros after the point
    // and no point for a whole number.
    CodeWriter& Thousandths(std::int32_t thousandths) {
        Decimal(thousandths / kHslUnit);
        const std::int32_t fraction = thousandths % kHslUnit;
        if (fraction == 0)
            return *this;
        const char digits[3] = {static_cast<char>('0' + fraction / 100),
                                static_cast<char>('0' + fraction / 10 % 10),
                                static_cast<char>('0' + fraction % 10)};
        std::size_t places = 3;
        while (digits[places - 1] == '0')
            --places;
        return Text(".").Text({digits, places});
    }

    std::string Done() const { return {m_chars, m_size}; }

private:
    static constexpr std::size_t kCapacity = 32;
    char* End() { return m_chars + m_size; }

    char m_chars[kCapacity];
    std::size_t m_size = 0;
};

}  // namespace

std::string MakeCssRgbCode(std::int16_t red, std::int16_t green, std::int16_t blue) {
    return CodeWriter()
        .Text("rgb(")
        .Decimal(Clamped(red))
        .Text(", ")
        .Decimal(Clamped(green))
        .Text(", ")
        .Decimal(Clamped(blue))
        .Text(")")
        .Done();
}

std::string MakeCssHslCode(std::int16_t red, std::int16_t green, std::int16_t blue) {
    const Hsl hsl = RoundHslToFewestDecimals({red, green, blue});
    return CodeWriter()
        .Text("hsl(")
        .Thousandths(hsl.hue)
        .Text(", ")
        .Thousandths(hsl.saturation)
        .Text("%, ")
        .Thousandths(hsl.lightness)
        .Text("%)")
        .Done();
}

std::string MakeHexDigitsCode(std::int16_t red, std::int16_t green, std::int16_t blue) {
    std::string code = MakeHexText(red);
    code.append(MakeHexText(green)).append(MakeHexText(blue));
    return code;
}

std::string MakeZeroXCode(std::int16_t red, std::int16_t green, std::int16_t blue) {
    std::string code = "0x";
    code.append(MakeHexDigitsCode(red, green, blue));
    return code;
}

std::array<CopyAsCode, kCopyAsCount> MakeCopyAsCodes(std::int16_t red, std::int16_t green,
                                                     std::int16_t blue) {
    const NearestName nearest = NearestCssName({Clamped(red), Clamped(green), Clamped(blue)});
    return {{
        {"HTML", *MakeColorCode("Web", red, green, blue)},
        {"Integer", *MakeColorCode("Int", red, green, blue)},
        {"VB", *MakeColorCode("VB", red, green, blue)},
        {"CSS rgb()", MakeCssRgbCode(red, green, blue)},
        {"CSS hsl()", MakeCssHslCode(red, green, blue)},
        {"Hex digits", MakeHexDigitsCode(red, green, blue)},
        {"0x literal", MakeZeroXCode(red, green, blue)},
        {nearest.exact ? "CSS name" : "Nearest CSS name", std::string(nearest.name), nearest.exact},
    }};
}

}  // namespace colorcodes
