// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QWidget>

#include "colorpairs_p.h"

namespace tk::detail {

void PinColors(QWidget* widget, std::initializer_list<QPalette::ColorRole> backgrounds,
               const QColor& background, std::initializer_list<QPalette::ColorRole> texts,
               const QColor& text) {
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : backgrounds)
        palette.setColor(role, background);
    for (QPalette::ColorRole role : texts)
        palette.setColor(role, text);
    widget->setPalette(palette);
}

}  // namespace tk::detail
