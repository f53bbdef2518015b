// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "codereader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <map>
#include <numbers>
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

// --- CSS functions: tokens first, then the grammar ---------------------------------

// One token of CSS's syntax, as much of it as a colour function holds.
struct Token {
    enum class Type { kNumber, kPercent, kDimension, kIdent, kComma, kSlash, kClose, kOther };
    Type type = Type::kOther;
    std::string whole;     // a number's digits before the point
    std::string fraction;  // and after it
    char sign = 0;         // '+', '-' or none
    char exponentSign = 0;
    std::string exponent;  // the exponent's digits
    std::string unit;      // a dimension's unit, or an ident's text
};

bool IsCssSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsNameStartByte(char c) {
    return (c >= 'a' && c <= 'z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsNameByte(char c) {
    return IsNameStartByte(c) || IsDigit(c) || c == '-';
}

// Whether text[at...] starts a name (CSS's "would start an identifier"),
// escapes left out.
bool StartsName(std::string_view text, std::size_t at) {
    const auto at_ = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    if (at_(at) == '-')
        return IsNameStartByte(at_(at + 1)) || at_(at + 1) == '-';
    return IsNameStartByte(at_(at));
}

// Whether text[at...] starts a number: a sign or none, then a digit, or a
// point and a digit.
bool StartsNumber(std::string_view text, std::size_t at) {
    const auto at_ = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    if (at_(at) == '+' || at_(at) == '-')
        ++at;
    return IsDigit(at_(at)) || (at_(at) == '.' && IsDigit(at_(at + 1)));
}

// The tokens of a lower-cased text, white space and comments left out.
std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    const auto digitsFrom = [&](std::size_t from) {
        std::size_t end = from;
        while (end < text.size() && IsDigit(text[end]))
            ++end;
        return end;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (IsCssSpace(c)) {
            ++i;
            continue;
        }
        if (text.substr(i, 2) == "/*") {
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 2;
            continue;
        }
        Token token;
        if (StartsNumber(text, i)) {
            if (c == '+' || c == '-')
                token.sign = text[i++];
            std::size_t end = digitsFrom(i);
            token.whole = std::string(text.substr(i, end - i));
            i = end;
            if (i + 1 < text.size() && text[i] == '.' && IsDigit(text[i + 1])) {
                end = digitsFrom(i + 1);
                token.fraction = std::string(text.substr(i + 1, end - i - 1));
                i = end;
            }
            if (i < text.size() && text[i] == 'e') {
                std::size_t at = i + 1;
                char exponentSign = 0;
                if (at < text.size() && (text[at] == '+' || text[at] == '-'))
                    exponentSign = text[at++];
                if (at < text.size() && IsDigit(text[at])) {
                    end = digitsFrom(at);
                    token.exponentSign = exponentSign;
                    token.exponent = std::string(text.substr(at, end - at));
                    i = end;
                }
            }
            token.type = Token::Type::kNumber;
            if (i < text.size() && text[i] == '%') {
                token.type = Token::Type::kPercent;
                ++i;
            } else if (StartsName(text, i)) {
                const std::size_t start = i;
                while (i < text.size() && IsNameByte(text[i]))
                    ++i;
                token.type = Token::Type::kDimension;
                token.unit = std::string(text.substr(start, i - start));
            }
        } else if (StartsName(text, i)) {
            const std::size_t start = i;
            while (i < text.size() && IsNameByte(text[i]))
                ++i;
            token.type = Token::Type::kIdent;
            token.unit = std::string(text.substr(start, i - start));
        } else {
            token.type = c == ','   ? Token::Type::kComma
                         : c == '/' ? Token::Type::kSlash
                         : c == ')' ? Token::Type::kClose
                                    : Token::Type::kOther;
            ++i;
        }
        tokens.push_back(token);
    }
    return tokens;
}

// A number's value as the browser accumulates it: the whole digits one at a
// time, the first seven decimals (no more count) one at a time over their
// power of ten, times ten to the exponent.
double ValueOf(const Token& token) {
    double whole = 0.0;
    for (const char c : token.whole)
        whole = whole * 10.0 + (c - '0');
    const std::string decimals = token.fraction.substr(0, 7);
    double fraction = 0.0;
    for (const char c : decimals)
        fraction = fraction * 10.0 + (c - '0');
    double value = whole + fraction / std::pow(10.0, static_cast<double>(decimals.size()));
    if (!token.exponent.empty() && value != 0.0) {
        double exponent = 0.0;
        for (const char c : token.exponent)
            exponent = exponent * 10.0 + (c - '0');
        const double power = std::pow(10.0, exponent);
        value = token.exponentSign == '-' ? value / power : value * power;
    }
    // Infinity over infinity: no number, which counts as 0; beyond a
    // float's range the largest float, as the browser has it.
    if (std::isnan(value))
        return 0.0;
    value = std::min(value, static_cast<double>(std::numeric_limits<float>::max()));
    return token.sign == '-' ? -value : value;
}

// A value of a colour function: what kind it is and its number, an angle in
// degrees.
struct Value {
    enum class Kind { kNumber, kPercent, kAngle, kNone };
    Kind kind;
    double number;
};

std::optional<Value> ValueFrom(const Token& token) {
    switch (token.type) {
    case Token::Type::kNumber:
        return Value{Value::Kind::kNumber, ValueOf(token)};
    case Token::Type::kPercent:
        return Value{Value::Kind::kPercent, ValueOf(token)};
    case Token::Type::kDimension: {
        // Degrees per unit; grad and rad as the program's own reader is
        // held to: the browser's conversions are not in sight here.
        const double number = ValueOf(token);
        if (token.unit == "deg")
            return Value{Value::Kind::kAngle, number};
        if (token.unit == "grad")
            return Value{Value::Kind::kAngle, number * 360.0 / 400.0};
        if (token.unit == "rad")
            return Value{Value::Kind::kAngle, number * 180.0 / std::numbers::pi};
        if (token.unit == "turn")
            return Value{Value::Kind::kAngle, number * 360.0};
        return std::nullopt;
    }
    case Token::Type::kIdent:
        if (token.unit == "none")
            return Value{Value::Kind::kNone, 0.0};
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// The browser's whole-number hsl() codes that its arithmetic reads off the
// exact channels, as headless Chromium painted them: hue, saturation,
// lightness, red, green, blue. Written out here apart from the program's
// table.
constexpr int kBrowsersOwnReadings[][6] = {
#include "browserhsl.inc"
};

// Keyed "h s l".
const std::map<std::string, Channels>& BrowsersOwnReadings() {
    static const std::map<std::string, Channels> readings = [] {
        std::map<std::string, Channels> map;
        for (const auto& row : kBrowsersOwnReadings)
            map[std::to_string(row[0]) + " " + std::to_string(row[1]) + " " +
                std::to_string(row[2])] = {static_cast<std::int16_t>(row[3]),
                                           static_cast<std::int16_t>(row[4]),
                                           static_cast<std::int16_t>(row[5])};
        return map;
    }();
    return readings;
}

}  // namespace

std::size_t BrowsersReadingCount() {
    return std::size(kBrowsersOwnReadings);
}

std::array<int, 3> BrowsersReadingHsl(std::size_t i) {
    const auto& row = kBrowsersOwnReadings[i % std::size(kBrowsersOwnReadings)];
    return {row[0], row[1], row[2]};
}

namespace {

std::optional<Channels> ReadFunction(std::string_view text) {
    std::size_t nameEnd = 0;
    while (nameEnd < text.size() && text[nameEnd] >= 'a' && text[nameEnd] <= 'z')
        ++nameEnd;
    const std::string_view name = text.substr(0, nameEnd);
    const bool hsl = name == "hsl" || name == "hsla";
    if (!hsl && name != "rgb" && name != "rgba")
        return std::nullopt;
    std::size_t open = nameEnd;
    while (open < text.size() && (text[open] == ' ' || text[open] == '\t'))
        ++open;
    if (open >= text.size() || text[open] != '(')
        return std::nullopt;
    std::vector<Token> tokens = Tokenize(text.substr(open + 1));
    // One ")" at the very end closes the function; without it the end does.
    if (!tokens.empty() && tokens.back().type == Token::Type::kClose)
        tokens.pop_back();

    // Values at the even places, separators between: 1,2,3[,4] or 1 2 3[/4].
    std::vector<Value> values;
    bool commas = false;
    bool slash = false;
    std::size_t i = 0;
    for (; i < tokens.size(); ++i) {
        const auto value = ValueFrom(tokens[i]);
        if (!value)
            return std::nullopt;
        values.push_back(*value);
        if (i + 1 == tokens.size())
            break;
        const Token::Type next = tokens[i + 1].type;
        if (values.size() == 1 && next == Token::Type::kComma)
            commas = true;
        if (commas) {
            if (next != Token::Type::kComma)
                return std::nullopt;
            ++i;
        } else if (values.size() == 3) {
            if (next != Token::Type::kSlash)
                return std::nullopt;
            slash = true;
            ++i;
        }
    }
    // The last token a value, three of them, or four after a fourth comma
    // or a slash.
    if (i >= tokens.size() || values.size() < 3 || values.size() > 4 ||
        (slash && values.size() != 4))
        return std::nullopt;

    using Kind = Value::Kind;
    const auto kindIs = [](const Value& v, std::initializer_list<Kind> kinds) {
        return std::find(kinds.begin(), kinds.end(), v.kind) != kinds.end();
    };
    if (values.size() == 4 &&
        !kindIs(values[3],
                commas ? std::initializer_list<Kind>{Kind::kNumber, Kind::kPercent}
                       : std::initializer_list<Kind>{Kind::kNumber, Kind::kPercent, Kind::kNone}))
        return std::nullopt;
    if (hsl) {
        if (!kindIs(values[0],
                    commas ? std::initializer_list<Kind>{Kind::kNumber, Kind::kAngle}
                           : std::initializer_list<Kind>{Kind::kNumber, Kind::kAngle, Kind::kNone}))
            return std::nullopt;
        for (std::size_t v = 1; v < 3; ++v)
            if (!kindIs(values[v], commas ? std::initializer_list<Kind>{Kind::kPercent}
                                          : std::initializer_list<Kind>{
                                                Kind::kNumber, Kind::kPercent, Kind::kNone}))
                return std::nullopt;
        double hue = values[0].kind == Kind::kNone ? 0.0 : values[0].number;
        hue = std::fmod(hue, 360.0);
        if (hue < 0.0)
            hue += 360.0;
        // Below 0 saturation and lightness are 0; above 100 only a saturation
        // in percent is cut down, a browser's way.
        double saturation = values[1].kind == Kind::kNone ? 0.0 : std::max(values[1].number, 0.0);
        if (values[1].kind == Kind::kPercent)
            saturation = std::min(saturation, 100.0);
        const double lightness =
            values[2].kind == Kind::kNone ? 0.0 : std::max(values[2].number, 0.0);
        return BrowserHsl(hue, saturation, lightness);
    }
    std::array<std::int16_t, 3> channels{};
    for (std::size_t v = 0; v < 3; ++v) {
        const Value& value = values[v];
        if (commas ? !kindIs(value, {values[0].kind}) || value.kind == Kind::kNone ||
                         !kindIs(value, {Kind::kNumber, Kind::kPercent})
                   : !kindIs(value, {Kind::kNumber, Kind::kPercent, Kind::kNone}))
            return std::nullopt;
        double channel = value.kind == Kind::kPercent ? value.number / 100.0 * 255.0
                         : value.kind == Kind::kNone  ? 0.0
                                                      : value.number;
        channel = std::min(std::max(channel, 0.0), 255.0);
        channels[v] = static_cast<std::int16_t>(std::round(channel));
    }
    return Channels{channels[0], channels[1], channels[2]};
}

// What people copy around a code, taken off from the outside: a ";" or ","
// at the end, a declaration's property and colon, a pair of quotes.
std::string_view Unwrap(std::string_view code) {
    const auto trim = [](std::string_view t) {
        const std::size_t first = t.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos)
            return std::string_view{};
        return t.substr(first, t.find_last_not_of(" \t\r\n") - first + 1);
    };
    if (!code.empty() && (code.back() == ';' || code.back() == ','))
        code = trim(code.substr(0, code.size() - 1));
    if (const std::size_t colon = code.find(':'); colon != std::string_view::npos) {
        std::string_view property = code.substr(0, colon);
        while (!property.empty() && (property.back() == ' ' || property.back() == '\t'))
            property.remove_suffix(1);
        std::size_t dashes = 0;
        while (dashes < property.size() && property[dashes] == '-')
            ++dashes;
        if (dashes < property.size() && IsNameStartByte(property[dashes]) &&
            AllOf(property.substr(dashes), IsNameByte))
            code = trim(code.substr(colon + 1));
    }
    if (code.size() >= 2 && (code.front() == '\'' || code.front() == '"') &&
        code.back() == code.front())
        code = trim(code.substr(1, code.size() - 2));
    return code;
}

// CSS3's steps in doubles (m2, m1, each channel from its hue in sixths a
// third of the circle apart), 255 times each made a float, which puts a
// double's hair from a half on the half, then rounded, a half up.
}  // namespace

Channels BrowserHsl(double hue, double saturation, double lightness) {
    if (saturation <= 100.0 && lightness <= 100.0 && hue == std::floor(hue) &&
        saturation == std::floor(saturation) && lightness == std::floor(lightness)) {
        const auto& readings = BrowsersOwnReadings();
        const auto found = readings.find(std::to_string(static_cast<int>(hue)) + " " +
                                         std::to_string(static_cast<int>(saturation)) + " " +
                                         std::to_string(static_cast<int>(lightness)));
        if (found != readings.end())
            return found->second;
    }
    const double s = saturation / 100.0;
    const double l = lightness / 100.0;
    // CSS3's m2 and m1 are l plus and minus this swing; each channel is l
    // plus the swing times where its hue puts it between them (-1 to 1),
    // which stays exact where m1 and m2 are huge and cancel.
    const double swing = (l <= 0.5 ? l : 1.0 - l) * s;
    const auto channel = [&](double sixths) {
        if (sixths < 0.0)
            sixths += 6.0;
        else if (sixths >= 6.0)
            sixths -= 6.0;
        double between = -1.0;  // at m1
        if (sixths < 1.0)
            between = 2.0 * sixths - 1.0;
        else if (sixths < 3.0)
            between = 1.0;  // at m2
        else if (sixths < 4.0)
            between = 2.0 * (4.0 - sixths) - 1.0;
        const double v = l + swing * between;
        const float scaled = std::min(std::max(static_cast<float>(v * 255.0), 0.0f), 255.0f);
        return static_cast<std::int16_t>(std::floor(static_cast<double>(scaled) + 0.5));
    };
    const double h = hue / 60.0;
    return {channel(h + 2.0), channel(h), channel(h - 2.0)};
}

std::optional<Channels> ReadCode(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return std::nullopt;
    std::string t(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
    for (char& c : t)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    const std::string_view code = Unwrap(t);
    if (code.empty())
        return std::nullopt;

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
