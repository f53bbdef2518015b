// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include "controls.h"
#include "copypass_p.h"
#include "form.h"
#include "formcore_p.h"
#include "formdrops_p.h"
#include "qtbridge_p.h"
#include "textfit_p.h"

namespace tk {

TextBox::TextBox(Form& form, const Design& design)
    : Control(form, ControlKind::TextBox, new QPlainTextEdit(detail::CoreOf(form).clientArea()),
              design.common),
      m_edit(static_cast<QPlainTextEdit*>(widget())) {
    m_edit->setTabChangesFocus(true);
    detail::LetCopyPassWithoutSelection(m_edit);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setVerticalScrollBarPolicy(design.verticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
    m_edit->setLineWrapMode(design.multiLine ? QPlainTextEdit::WidgetWidth
                                             : QPlainTextEdit::NoWrap);
    if (design.border == Border::None)
        m_edit->setFrameShape(QFrame::NoFrame);
    QTextOption option = m_edit->document()->defaultTextOption();
    option.setAlignment(detail::ToQtAlignment(design.alignment) & Qt::AlignHorizontal_Mask);
    option.setWrapMode(design.multiLine ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                        : QTextOption::NoWrap);
    m_edit->document()->setDefaultTextOption(option);

    // What the user types is kept with the program's line breaks.
    QObject::connect(m_edit, &QPlainTextEdit::textChanged, receiver(), [this] {
        QString text = m_edit->toPlainText();
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        m_text = detail::FromQString(text);
    });
    SetText(design.text);
    SetLocked(design.locked);
    detail::MakeDragSource(
        receiver(), m_edit->viewport(), m_edit, [this] { return static_cast<bool>(StartDrag); },
        [this] {
            DragData data;
            StartDrag.Raise(data);
            return data;
        });
}

void TextBox::SetText(std::string_view text) {
    m_text = text;
    {
        // The text written is kept exactly as the program gave it.
        const QSignalBlocker blocker(m_edit);
        // Replaced through a cursor: setPlainText counts the document's
        // closing separator among the characters removed, so a screen
        // reader is told of one more than the box held and asks Qt for
        // text beyond its end.
        QTextCursor cursor(m_edit->document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(detail::ToDisplayText(text));
        // The program's own writes are nothing to undo.
        m_edit->document()->clearUndoRedoStacks();
    }
    // A new text is shown from its first line.
    m_edit->moveCursor(QTextCursor::Start);
    m_edit->ensureCursorVisible();
    // A box that scrolls shows a long text by scrolling.
    if (m_edit->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        detail::FitTextBox(m_edit);
}

bool TextBox::Locked() const {
    return m_edit->isReadOnly();
}

void TextBox::SetLocked(bool locked) {
    m_edit->setReadOnly(locked);
    if (locked) {
        // Read-only, yet the text can still be selected and copied, also
        // from the keyboard.
        m_edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
}

}  // namespace tk
