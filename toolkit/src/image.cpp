// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QLabel>
#include <QPixmap>

#include "controls.h"
#include "form.h"
#include "formcore_p.h"
#include "qtbridge_p.h"

namespace tk {

Image::Image(Form& form, const Design& design)
    : Control(form, ControlKind::Image, new QLabel(detail::CoreOf(form).clientArea()),
              design.common) {
    auto* label = static_cast<QLabel*>(widget());
    const QPixmap picture(detail::ToQString(design.picture));
    label->setPixmap(picture);
    // Shown at its natural size, whatever the design's frame says.
    label->resize(picture.size());
}

}  // namespace tk
