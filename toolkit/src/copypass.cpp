// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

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

class CopyPass final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride ||
            !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
            return false;
        // Accepting the override keeps the key for the widget's own copy;
        // ignoring it lets the form's shortcut have it.
        event->setAccepted(HasSelection(watched));
        return true;
    }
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

void LetCopyPassWithoutSelection(QWidget* textWidget) {
    textWidget->installEventFilter(new CopyPass(textWidget));
}

void LetPastePass(QWidget* editPart) {
    editPart->installEventFilter(new PastePass(editPart));
}

}  // namespace tk::detail
