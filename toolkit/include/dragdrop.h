// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// What a drag carries between programs: a text, a colour, or both. A colour
// travels as Qt and KDE programs drag colours ("application/x-color"); a
// colour program's clipboard may carry the same pair.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "units.h"

namespace tk {

struct DragData {
    std::optional<std::string> text;
    std::optional<Color> color;
    // The colour as its source gave it, 16 bits a channel (red, green, blue,
    // 0 to 65535), where a source gave one; `color` is it to 8 bits.
    std::optional<std::array<std::uint16_t, 3>> color16;
};

}  // namespace tk
