// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QVariant>

#include "menuaccessibility_p.h"

namespace tk::detail {
namespace {

const char* const kName = "tintoraAccessibleName";
const char* const kDescription = "tintoraAccessibleDescription";

QMenu* MenuOf(const QAction* action) {
    for (QObject* object : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(object))
            return menu;
    }
    return nullptr;
}

// An entry of a menu, named and described as the program says, otherwise
// as Qt reads an entry: its keys, its state, its place, pressing it.
class AccessibleEntry final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit AccessibleEntry(QAction* action) : m_action(action) {}

    bool isValid() const override { return m_action && MenuOf(m_action); }
    QObject* object() const override { return m_action; }
    QWindow* window() const override {
        const QMenu* menu = MenuOf(m_action);
        return menu ? menu->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(MenuOf(m_action));
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return m_action->property(kName).toString();
        case QAccessible::Description:
            return m_action->property(kDescription).toString();
        case QAccessible::Accelerator:
            return m_action->shortcut().toString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        const QMenu* menu = MenuOf(m_action);
        if (!menu)
            return {};
        const QRect inMenu = menu->actionGeometry(m_action);
        return QRect(menu->mapToGlobal(inMenu.topLeft()), inMenu.size());
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        const QMenu* menu = MenuOf(m_action);
        s.invisible = !menu || !menu->isVisible() || !m_action->isVisible();
        s.focused = menu && menu->activeAction() == m_action;
        s.focusable = true;
        s.disabled = !m_action->isEnabled();
        s.checkable = m_action->isCheckable();
        s.checked = m_action->isChecked();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction() && m_action->isEnabled()) {
            if (QMenu* menu = MenuOf(m_action))
                menu->close();
            m_action->trigger();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override {
        return m_action->shortcut().isEmpty() ? QStringList()
                                              : QStringList{m_action->shortcut().toString()};
    }

private:
    QPointer<QAction> m_action;
};

QAccessibleInterface* EntryAccessibility(const QString&, QObject* object) {
    auto* action = qobject_cast<QAction*>(object);
    if (action && action->property(kName).isValid())
        return new AccessibleEntry(action);
    return nullptr;
}

void InstallOnce() {
    static const bool installed = [] {
        QAccessible::installFactory(EntryAccessibility);
        return true;
    }();
    (void)installed;
}

}  // namespace

void SetAccessibleEntryName(QAction* action, const QString& name) {
    InstallOnce();
    action->setProperty(kName, name);
}

void SetAccessibleEntryDescription(QAction* action, const QString& description) {
    InstallOnce();
    action->setProperty(kDescription, description);
}

}  // namespace tk::detail
