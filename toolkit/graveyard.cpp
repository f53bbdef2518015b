// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QTimer>

#include <memory>
#include <vector>

#include "forminstance.h"

namespace tk {
namespace {

std::vector<std::unique_ptr<Form>>& Graveyard() {
    static std::vector<std::unique_ptr<Form>> forms;
    return forms;
}

}  // namespace

void detail::Bury(std::unique_ptr<Form> form) {
    // The form's own close or unload event is still on the stack.
    Graveyard().push_back(std::move(form));
    if (Graveyard().size() == 1)
        QTimer::singleShot(0, [] { DestroyUnloadedForms(); });
}

void DestroyUnloadedForms() {
    std::vector<std::unique_ptr<Form>> forms;
    forms.swap(Graveyard());
    forms.clear();
}

}  // namespace tk
