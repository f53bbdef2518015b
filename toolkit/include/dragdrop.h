// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// What a drag carries between programs: a text, a colour, or both. A colour
// travels as Qt and KDE programs drag colours ("application/x-color").

#include <optional>
#include <string>

#include "units.h"

namespace tk {

struct DragData {
    std::optional<std::string> text;
    std::optional<Color> color;
};

}  // namespace tk
