// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>

#include "accessibility.h"
#include "form.h"
#include "formcore_p.h"
#include "formwindow_p.h"

namespace tk {
namespace {

const char* const kDialog = "tintoraDialog";

// Qt reads a plain top-level widget as a filler, and a screen reader then
// neither takes it for a window nor reads a dialog's labels as it opens.
QAccessibleInterface* WindowAccessibility(const QString&, QObject* object) {
    auto* window = dynamic_cast<detail::FormWindow*>(object);
    if (!window)
        return nullptr;
    return new QAccessibleWidget(
        window, window->property(kDialog).toBool() ? QAccessible::Dialog : QAccessible::Window);
}

}  // namespace

namespace detail {
void InstallWindowAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(WindowAccessibility);
        return true;
    }();
    (void)installed;
}
}  // namespace detail

void SetWindowRole(Form& form, WindowRole role) {
    detail::InstallWindowAccessibility();
    detail::CoreOf(form).window()->setProperty(kDialog, role == WindowRole::Dialog);
}

}  // namespace tk
