// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "pick.h"

#include <utility>

#include "formcore_p.h"
#include "qtbridge_p.h"
#include "screenpick.h"

namespace tk {

bool PickScreenColor(Form& form, PickHandlers handlers) {
    platform::PickHandlers inQt;
    if (handlers.moved)
        inQt.moved = [moved = std::move(handlers.moved)](const QColor& color) {
            moved(detail::FromQColor(color));
        };
    if (handlers.describe)
        inQt.describe = [describe = std::move(handlers.describe)](const QColor& color) {
            return detail::ToQString(describe(detail::FromQColor(color)));
        };
    if (handlers.ended)
        inQt.ended = [ended = std::move(handlers.ended)](std::optional<QColor> taken) {
            ended(taken ? std::optional<Color>(detail::FromQColor(*taken)) : std::nullopt);
        };
    return platform::PickScreenColor(*detail::CoreOf(form).window(), std::move(inQt));
}

}  // namespace tk
