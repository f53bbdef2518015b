// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QStringList>
#include <QWheelEvent>

#include "colorpairs_p.h"
#include "controls.h"
#include "copypass_p.h"
#include "form.h"
#include "formcore_p.h"
#include "qtbridge_p.h"
#include "textfit_p.h"

namespace tk {
namespace {

class Combo final : public QComboBox {
public:
    // A wheel turned over the selector does not take the focus either.
    explicit Combo(QWidget* parent) : QComboBox(parent) { setFocusPolicy(Qt::StrongFocus); }

protected:
    // A wheel turned while the pointer only passes over the selector must
    // pick nothing: only a selector with the keyboard focus steps through
    // its entries, as Up and Down do.
    void wheelEvent(QWheelEvent* event) override {
        if (!hasFocus()) {
            event->ignore();
            return;
        }
        QComboBox::wheelEvent(event);
    }
};

}  // namespace

ComboBox::ComboBox(Form& form, const Design& design)
    : Control(form, ControlKind::ComboBox, new Combo(detail::CoreOf(form).clientArea()),
              design.common),
      m_combo(static_cast<QComboBox*>(widget())),
      m_designText(design.text) {
    // Typing must complete nothing. setEditable(true) would build a
    // completer over the list (a cost at every start-up); an edit part that
    // comes with a completer of its own keeps it, and one without a model
    // completes nothing.
    auto* edit = new QLineEdit(m_combo);
    edit->setCompleter(new QCompleter(edit));
    m_combo->setLineEdit(edit);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    detail::LetCopyPassWithoutSelection(m_combo, edit);
    detail::LetPastePass(m_combo);
    detail::LetPastePass(edit);
    // An editable QComboBox selects (and reports as picked) an entry whose
    // text the user has typed in full. Typing must pick nothing, so the edit
    // part is cut off from the list.
    QObject::disconnect(edit, &QLineEdit::editingFinished, m_combo, nullptr);
    QObject::disconnect(edit, &QLineEdit::returnPressed, m_combo, nullptr);
    if (design.backColor) {
        // The edit part, the button face and the list take the pinned
        // background, and their texts the colour that goes with it.
        detail::PinColors(m_combo, {QPalette::Base, QPalette::Button},
                          detail::ToQColor(*design.backColor),
                          {QPalette::Text, QPalette::ButtonText, QPalette::WindowText},
                          detail::ToQColor(detail::kDefaultTextColor));
    }
    m_combo->setCurrentIndex(-1);
    ShowText(detail::ToQString(design.text));
    FitTexts();
    QObject::connect(m_combo, &QComboBox::activated, receiver(), [this] {
        ShowText(m_combo->currentText());
        Click.Raise();
    });
}

// A text longer than the edit part shows from its start.
void ComboBox::ShowText(const QString& text) {
    m_combo->setEditText(text);
    m_combo->lineEdit()->setCursorPosition(0);
}

void ComboBox::AddItem(std::string_view text) {
    AddItem(text, m_combo->count());
}

void ComboBox::AddItem(std::string_view text, int index) {
    // Qt makes the first entry of an empty list current; adding an entry must
    // change neither the selection nor the text shown. The text is put back
    // only then: setting it, even unchanged, lays the edit part out anew.
    const int current = m_combo->currentIndex();
    const QString shown = m_combo->currentText();
    const QString entry = detail::ToQString(text);
    m_combo->insertItem(index, entry);
    if (current == -1 && m_combo->currentIndex() != -1) {
        m_combo->setCurrentIndex(-1);
        ShowText(shown);
    }
    // Measuring every entry again at every size for each one added would
    // cost more than the rest of the list's making.
    if (!detail::ComboBoxTextFits(m_combo, entry))
        FitTexts();
}

// The edit part shows the design's text and, once picked, any entry.
void ComboBox::FitTexts() {
    QStringList texts{detail::ToQString(m_designText)};
    for (int i = 0; i < m_combo->count(); ++i)
        texts.append(m_combo->itemText(i));
    detail::FitComboBox(m_combo, texts);
}

int ComboBox::ListCount() const {
    return m_combo->count();
}

std::int16_t ComboBox::ListIndex() const {
    return static_cast<std::int16_t>(m_combo->currentIndex());
}

std::string ComboBox::Text() const {
    return detail::FromQString(m_combo->currentText());
}

}  // namespace tk
