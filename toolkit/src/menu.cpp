// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "form.h"
#include "formcore_p.h"
#include "menuaccessibility_p.h"
#include "qtbridge_p.h"

namespace tk {
namespace {

// Menu captions have no access keys: '&' stands for itself.
QString MenuText(std::string_view caption) {
    QString text = detail::ToQString(caption);
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    return text;
}

}  // namespace

QAction* detail::ActionOf(const Menu& menu) {
    return menu.m_action;
}

QMenu* detail::PopupOf(const Menu& menu) {
    return menu.m_dropDown;
}

Menu::Menu(Form& form, const MenuDesign& design) : m_window(detail::CoreOf(form).window()) {
    if (design.visible) {
        m_action = detail::CoreOf(form).menuBar()->addAction(MenuText(design.caption));
    } else {
        // A pop-up menu only: asking for the bar would give the window one.
        m_action = new QAction(MenuText(design.caption), m_window);
        m_dropDown = new QMenu(m_window);
        // A pop-up shows no title; screen readers name it by its caption.
        m_dropDown->setAccessibleName(detail::ToQString(design.caption));
        m_action->setMenu(m_dropDown);
    }
    SetUp(design);
}

Menu::Menu(Menu& parent, const MenuDesign& design) : m_window(parent.m_window) {
    if (!parent.m_dropDown) {
        parent.m_dropDown = new QMenu(qobject_cast<QWidget*>(parent.m_action->parent()));
        parent.m_action->setMenu(parent.m_dropDown);
    }
    m_action = design.caption == "-" ? parent.m_dropDown->addSeparator()
                                     : parent.m_dropDown->addAction(MenuText(design.caption));
    SetUp(design);
}

void Menu::SetUp(const MenuDesign& design) {
    if (!design.shortcut.empty()) {
        m_action->setShortcut(QKeySequence(detail::ToQString(design.shortcut)));
        // The entry's own window carries the shortcut, so that the keys work
        // while the menu is closed; one action, so no key is ambiguous.
        m_window->addAction(m_action);
    }
    Connect();
}

void Menu::Connect() {
    QObject::connect(m_action, &QAction::triggered, m_action, [this] { Click.Raise(); });
}

std::string Menu::Caption() const {
    QString text = m_action->text();
    text.replace(QLatin1String("&&"), QLatin1String("&"));
    return detail::FromQString(text);
}

void Menu::SetCaption(std::string_view caption) {
    m_action->setText(MenuText(caption));
}

bool Menu::Enabled() const {
    return m_action->isEnabled();
}

void Menu::SetEnabled(bool enabled) {
    m_action->setEnabled(enabled);
}

bool Menu::Checked() const {
    return m_action->isChecked();
}

void Menu::SetChecked(bool checked) {
    m_action->setCheckable(true);
    m_action->setChecked(checked);
}

void Menu::SetToolTipText(std::string_view text) {
    m_toolTip = text;
    m_action->setToolTip(detail::ToQString(text));
    if (auto* menu = qobject_cast<QMenu*>(m_action->parent()))
        menu->setToolTipsVisible(true);
}

void Menu::SetAccessibleName(std::string_view name) {
    detail::SetAccessibleEntryName(m_action, detail::ToQString(name));
}

void Menu::SetAccessibleDescription(std::string_view description) {
    if (m_dropDown)
        m_dropDown->setAccessibleDescription(detail::ToQString(description));
    else
        detail::SetAccessibleEntryDescription(m_action, detail::ToQString(description));
}

}  // namespace tk
