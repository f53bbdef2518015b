// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// What a screen reader is told of a label: its name (the caption, or a name
// of its own), its caption as its text, what it labels, and that a label
// lying wholly under an opaque control in front shows nothing.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "controls.h"
#include "formcore_p.h"
#include "formwindow_p.h"

namespace tk {
namespace {

const char* const kCovered = "tintoraCovered";
const char* const kRecheck = "tintoraCoverRecheck";

// Later children lie in front.
bool Covered(const QLabel* label) {
    const QWidget* area = label->parentWidget();
    if (!area || label->isHidden())
        return false;
    const QObjectList& siblings = area->children();
    for (qsizetype i = siblings.indexOf(label) + 1; i < siblings.size(); ++i) {
        const auto* front = qobject_cast<const QWidget*>(siblings[i]);
        if (front && !front->isHidden() && front->autoFillBackground() &&
            front->geometry().contains(label->geometry()))
            return true;
    }
    return false;
}

// Qt tells a screen reader that every control of a window shows when the
// window shows, and nothing when a control in front hides: a label comes
// out from under another, or goes under it, unheard. Each time a control of
// a form shows or hides, the labels that changed are told once the event
// loop is free again.
void TellCoverChanges(QWidget* area) {
    area->setProperty(kRecheck, false);
    for (QObject* child : area->children()) {
        auto* label = qobject_cast<QLabel*>(child);
        if (!label || label->isHidden())
            continue;
        const bool covered = Covered(label);
        if (covered == label->property(kCovered).toBool())
            continue;
        label->setProperty(kCovered, covered);
        QAccessibleEvent event(label, covered ? QAccessible::ObjectHide : QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&event);
    }
}

class CoverWatcher final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* area = widget ? widget->parentWidget() : nullptr;
        if (!area || !dynamic_cast<detail::ClientArea*>(area) || area->property(kRecheck).toBool())
            return false;
        area->setProperty(kRecheck, true);
        QTimer::singleShot(0, area, [area] { TellCoverChanges(area); });
        return false;
    }
};

class AccessibleLabel final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleLabel(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText),
          m_label(label) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && m_label->accessibleName().isEmpty())
            return m_label->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (Covered(m_label))
            s.invisible = true;
        return s;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && m_label->buddy()) {
            if (QAccessibleInterface* buddy =
                    QAccessible::queryAccessibleInterface(m_label->buddy()))
                found.append({buddy, QAccessible::Labelled});
        }
        return found;
    }

    // --- The caption as the label's text ------------------------------------
    QString text(int startOffset, int endOffset) const override {
        return m_label->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(m_label->text().size()); }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        return {};
    }

private:
    QLabel* m_label;
};

QAccessibleInterface* LabelAccessibility(const QString&, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (label && dynamic_cast<detail::ClientArea*>(label->parentWidget()))
        return new AccessibleLabel(label);
    return nullptr;
}

}  // namespace

namespace detail {
void InstallLabelAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(LabelAccessibility);
        qApp->installEventFilter(new CoverWatcher(qApp));
        return true;
    }();
    (void)installed;
}
}  // namespace detail

void Label::SetLabelFor(Control& control) {
    // Captions are never read as markup, so no '&' becomes an access key.
    static_cast<QLabel*>(widget())->setBuddy(detail::WidgetOf(control));
}

}  // namespace tk
