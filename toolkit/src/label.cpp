// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QLabel>

#include "colorpairs_p.h"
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

    if (design.backColor) {
        // The text and the border (a plain frame is drawn in the text
        // colour) go with the pinned background.
        m_foreColor = design.foreColor.value_or(detail::kDefaultTextColor);
        detail::PinColors(m_label, {QPalette::Window}, detail::ToQColor(*design.backColor),
                          {QPalette::WindowText}, detail::ToQColor(m_foreColor));
        m_label->setAutoFillBackground(true);
    } else if (design.foreColor) {
        QPalette palette = m_label->palette();
        palette.setColor(QPalette::WindowText, detail::ToQColor(*design.foreColor));
        m_label->setPalette(palette);
    } else {
        m_foreColor = detail::FromQColor(m_label->palette().color(QPalette::WindowText));
    }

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
