// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QWidget>

#include "form.h"
#include "formcore_p.h"
#include "selection.h"
#include "selectionpastes_p.h"

namespace tk::detail {
namespace {

// A middle click over bare background reaches the client area; one over a
// control stops at the control, so the labels and the text boxes are
// watched each: a text box only while it is read-only, since Qt's own
// pastes there where it can write. Buttons and selectors keep theirs.
class SelectionPastes final : public QObject {
public:
    explicit SelectionPastes(Form& form) : QObject(CoreOf(form).clientArea()), m_form(form) {
        QWidget* client = CoreOf(form).clientArea();
        client->installEventFilter(this);
        for (QLabel* label : client->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            label->installEventFilter(this);
        for (QPlainTextEdit* text :
             client->findChildren<QPlainTextEdit*>(Qt::FindDirectChildrenOnly))
            text->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::MiddleButton)
            return false;
        if (auto* text = qobject_cast<QPlainTextEdit*>(watched->parent());
            text && !text->isReadOnly())
            return false;
        if (!platform::HasSelection(platform::Selection::Primary))
            return false;
        mouse->accept();
        // Pasted as the button comes up, as Qt's own text fields paste.
        if (type == QEvent::MouseButtonRelease)
            m_form.SelectionPaste.Raise();
        return true;
    }

private:
    Form& m_form;
};

}  // namespace

void SetUpSelectionPastes(Form& form) {
    if (form.SelectionPaste)
        new SelectionPastes(form);
}

}  // namespace tk::detail
