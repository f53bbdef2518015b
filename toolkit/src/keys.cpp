// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "keys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "form.h"
#include "formcore_p.h"
#include "qtbridge_p.h"

namespace tk {

void OnKeys(Form& form, std::string_view keys, KeysWork where, std::function<void()> run) {
    auto* shortcut =
        new QShortcut(QKeySequence(detail::ToQString(keys)), detail::CoreOf(form).window());
    shortcut->setContext(where == KeysWork::InTheForm ? Qt::WindowShortcut
                                                      : Qt::ApplicationShortcut);
    QObject::connect(shortcut, &QShortcut::activated, shortcut, std::move(run));
}

void CloseForm(Form& form) {
    detail::CoreOf(form).window()->close();
}

}  // namespace tk
