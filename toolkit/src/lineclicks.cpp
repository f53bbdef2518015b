// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "controls.h"

namespace tk {
namespace {

// Qt's own double-click runs first, so that a third click within the
// interval still selects as Qt's triple-click does; then its word is
// widened to the whole line.
class WholeLineOnDoubleClick final : public QObject {
public:
    explicit WholeLineOnDoubleClick(QPlainTextEdit* edit) : QObject(edit), m_edit(edit) {
        edit->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_inside || event->type() != QEvent::MouseButtonDblClick ||
            static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        m_inside = true;
        QCoreApplication::sendEvent(watched, event);
        m_inside = false;
        QTextCursor line = m_edit->textCursor();
        line.movePosition(QTextCursor::StartOfBlock);
        line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        m_edit->setTextCursor(line);
        // Qt gave the selection the word as its double-click chose it; it
        // gets the line now, as X11 programs hand on what is selected.
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection() && line.hasSelection())
            clipboard->setText(line.selectedText(), QClipboard::Selection);
        return true;
    }

private:
    QPlainTextEdit* m_edit;
    bool m_inside = false;
};

}  // namespace

void TextBox::SelectWholeLineOnDoubleClick() {
    static const char* const kMarked = "tintoraWholeLineOnDoubleClick";
    if (m_edit->property(kMarked).toBool())
        return;
    m_edit->setProperty(kMarked, true);
    new WholeLineOnDoubleClick(m_edit);
}

}  // namespace tk
