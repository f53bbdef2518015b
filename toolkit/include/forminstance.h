// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The one instance of a form for the whole run. Showing it loads it first
// when it is not open (its design is built and Load runs), else only brings
// it forward. Unloading it, or the user closing it, destroys it; the next
// showing loads it afresh from its design.

#include <functional>
#include <memory>
#include <utility>

#include "form.h"

namespace tk {

namespace detail {
// The life of a form as its instance drives it.
void LoadForm(Form& form);
void ShowForm(Form& form);
void UnloadForm(Form& form);
void OnUnloaded(Form& form, std::function<void()> unloaded);
// Destroys an unloaded form once the event that unloaded it has finished,
// which may be the form's own close.
void DeleteLater(std::unique_ptr<Form> form);
}  // namespace detail

template <class T>
class FormInstance {
public:
    using Factory = std::function<std::unique_ptr<T>()>;

    explicit FormInstance(Factory factory = [] { return std::make_unique<T>(); })
        : m_factory(std::move(factory)) {}
    ~FormInstance() = default;
    FormInstance(const FormInstance&) = delete;
    FormInstance& operator=(const FormInstance&) = delete;

    T& Load() {
        if (!m_form) {
            m_form = m_factory();
            detail::OnUnloaded(*m_form, [this] { detail::DeleteLater(std::move(m_form)); });
            detail::LoadForm(*m_form);
        }
        return *m_form;
    }

    void Show() { detail::ShowForm(Load()); }

    // Does nothing when the form is not open.
    void Unload() {
        if (m_form)
            detail::UnloadForm(*m_form);
    }

    bool IsLoaded() const { return m_form != nullptr; }
    T* get() const { return m_form.get(); }
    T* operator->() const { return m_form.get(); }
    T& operator*() const { return *m_form; }

private:
    Factory m_factory;
    std::unique_ptr<T> m_form;
};

}  // namespace tk
