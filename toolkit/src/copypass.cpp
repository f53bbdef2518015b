// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include "copypass_p.h"

namespace tk::detail {
namespace {

bool HasSelection(const QObject* widget) {
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
        return edit->textCursor().hasSelection();
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->hasSelectedText();
    // A combo box keeps the focus for its edit part and hands it the key.
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->lineEdit() && combo->lineEdit()->hasSelectedText();
    return false;
}

// Whether a focus that comes this way selects a line edit's whole text by
// itself (Qt does so for the tab order and for mnemonics).
bool SelectsAllByItself(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

bool IsUserInput(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::MouseButtonPress ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

// Ctrl+C copies a text's selection only where the user made it. A selection
// that came with the focus never counts: a focused hidden button that hides
// after its click hands the focus on by the tab order to the format
// selector, whose edit part then selects its caption, and Ctrl+C would copy
// "Change Color Code" instead of the code. The focus also moves by itself
// when a message box, a menu or another window closes; those give it back
// as it was (Qt selects nothing then) and keep what was known.
class CopyPass final : public QObject {
public:
    explicit CopyPass(QObject* parent) : QObject(parent) {}

    void Watch(QWidget* widget) {
        widget->installEventFilter(this);
        const auto changed = [this] {
            if (!m_focusArriving)
                m_selectionIsUsers = true;
        };
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            connect(line, &QLineEdit::selectionChanged, this, changed);
        else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
            connect(edit, &QPlainTextEdit::selectionChanged, this, changed);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::FocusIn &&
            SelectsAllByItself(static_cast<QFocusEvent*>(event)->reason())) {
            // The selection made while the focus arrives is Qt's, not the
            // user's: it comes before any input, or before the event loop
            // turns again.
            m_selectionIsUsers = false;
            m_focusArriving = true;
            QTimer::singleShot(0, this, [this] { m_focusArriving = false; });
            return false;
        }
        if (IsUserInput(type)) {
            m_focusArriving = false;
            if (type == QEvent::KeyPress &&
                static_cast<QKeyEvent*>(event)->matches(QKeySequence::SelectAll))
                m_selectionIsUsers = true;  // also where Qt had selected it all
            return false;
        }
        if (type != QEvent::ShortcutOverride ||
            !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
            return false;
        // Accepting the override keeps the key for the widget's own copy;
        // ignoring it lets the form's shortcut have it.
        event->setAccepted(m_selectionIsUsers && HasSelection(watched));
        return true;
    }

private:
    bool m_selectionIsUsers = true;
    bool m_focusArriving = false;
};

class PastePass final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride ||
            !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
            return false;
        // Not claimed: a shortcut of the form may take it; when none does,
        // the key still reaches the widget, which pastes.
        event->setAccepted(false);
        return true;
    }
};

}  // namespace

void LetCopyPassWithoutSelection(QWidget* textWidget, QWidget* editPart) {
    auto* pass = new CopyPass(textWidget);
    pass->Watch(textWidget);
    if (editPart)
        pass->Watch(editPart);
}

void LetPastePass(QWidget* editPart) {
    editPart->installEventFilter(new PastePass(editPart));
}

}  // namespace tk::detail
