// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "access_p.h"
#include "form.h"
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

Menu::Menu(Form& form, const MenuDesign& design)
    : m_action(detail::Access::MenuBar(form)->addAction(MenuText(design.caption))) {
    Connect();
}

Menu::Menu(Menu& parent, const MenuDesign& design) {
    if (!parent.m_dropDown) {
        parent.m_dropDown = new QMenu(qobject_cast<QWidget*>(parent.m_action->parent()));
        parent.m_action->setMenu(parent.m_dropDown);
    }
    m_action = parent.m_dropDown->addAction(MenuText(design.caption));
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

}  // namespace tk
