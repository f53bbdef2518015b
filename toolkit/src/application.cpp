// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "application.h"

#include <QApplication>

#include "textfit_p.h"

namespace tk {

Application::Application() {
    // Qt's own default, and a platform theme's, is a size of the desktop's
    // choosing; the designs' texts need the size they were drawn for.
    QApplication::setFont(detail::TextFont());
}

int Application::Run() {
    return QApplication::exec();
}

}  // namespace tk
