// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "forminstance.h"

#include <QObject>

#include "formcore_p.h"

namespace tk::detail {
namespace {

// Holds an unloaded form until Qt deletes what was left for later.
class UnloadedForm final : public QObject {
public:
    explicit UnloadedForm(std::unique_ptr<Form> form) : m_form(std::move(form)) {}

private:
    std::unique_ptr<Form> m_form;
};

}  // namespace

void LoadForm(Form& form) {
    CoreOf(form).RaiseLoad();
}

void ShowForm(Form& form) {
    CoreOf(form).Show();
}

void UnloadForm(Form& form) {
    CoreOf(form).Unload();
}

void OnUnloaded(Form& form, std::function<void()> unloaded) {
    CoreOf(form).OnUnloaded(std::move(unloaded));
}

void DeleteLater(std::unique_ptr<Form> form) {
    (new UnloadedForm(std::move(form)))->deleteLater();
}

}  // namespace tk::detail
