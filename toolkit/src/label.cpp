// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QLabel>

#include "controls.h"
#include "form.h"
#include "formcore_p.h"
#include "qtbridge_p.h"
#include "textfit_p.h"

namespace tk {

Label::Label(Form& form, const Design& design)
    : Control(form, ControlKind::Label, new QLabel(detail::CoreOf(form).clientArea()),
              design.common),
      m_label(static_cast<QLabel*>(widget())),
      m_foreColor(design.foreColor.value_or(0)),
      m_autoSize(design.autoSize) {
    // Captions are shown as they are, never read as markup.
    m_label->setTextFormat(Qt::PlainText);
    const Qt::Alignment across = detail::ToQtAlignment(design.alignment) & Qt::AlignHorizontal_Mask;
    m_label->setAlignment(across | (design.wordWrap ? Qt::AlignTop : Qt::AlignVCenter));
    m_label->setWordWrap(design.wordWrap);
    if (design.border == Border::FixedSingle)
        m_label->setFrameStyle(QFrame::Box | QFrame::Plain);

    QPalette palette = m_label->palette();
    if (design.backColor) {
        palette.setColor(QPalette::Window, detail::ToQColor(*design.backColor));
        m_label->setAutoFillBackground(true);
    }
    if (design.foreColor)
        palette.setColor(QPalette::WindowText, detail::ToQColor(*design.foreColor));
    else
        m_foreColor = detail::FromQColor(palette.color(QPalette::WindowText));
    m_label->setPalette(palette);

    SetCaption(design.caption);
}

void Label::SetCaption(std::string_view caption) {
    m_caption = caption;
    m_label->setText(detail::ToDisplayText(caption));
    if (m_autoSize)
        SetSizeFromWidget();
    else
        detail::FitLabel(m_label);
}

void Label::SetForeColor(Color color) {
    // Repainting only on a real change keeps a redraw of the same colour cheap.
    if (color == m_foreColor)
        return;
    m_foreColor = color;
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, detail::ToQColor(color));
    m_label->setPalette(palette);
}

}  // namespace tk
