// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Any bytes at all: ParseIncrement never fails, and reads only the last two.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "colorcodes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::int16_t step = colorcodes::ParseIncrement(text);
    const std::string_view tail = size > 2 ? text.substr(size - 2) : text;
    if (colorcodes::ParseIncrement(tail) != step)
        std::abort();
    // Two characters hold at most a sign and one digit, or two digits.
    if (step < -9 || step > 99)
        std::abort();
    return 0;
}
