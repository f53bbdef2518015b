// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "palette.h"

namespace artwork {

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    static const char digits[] = "0123456789ABCDEF";
    os << '#';
    for (std::uint8_t v : {c.r, c.g, c.b})
        os << digits[v >> 4] << digits[v & 15];
    return os;
}

}  // namespace artwork
