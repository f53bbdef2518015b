// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Colours come in pairs (toolkit-internal). A theme chooses its text colour
// for its own backgrounds, and a dark theme's light text on a background a
// design pins is unreadable: on such a background the text and the frame
// take the design's colours, the toolkit's default text colour where the
// design names none, as the designs were drawn with it. Where a design
// pins nothing, text and background both stay the theme's.

#include <QColor>
#include <QPalette>

#include <initializer_list>

#include "units.h"

class QWidget;

namespace tk::detail {

// Black, the classic desktop's window text: the colour of a form's own
// drawing and of text on a pinned background.
inline constexpr Color kDefaultTextColor = 0;

// Gives the widget the background in each background role and the text
// colour in each text role, in every state.
void PinColors(QWidget* widget, std::initializer_list<QPalette::ColorRole> backgrounds,
               const QColor& background, std::initializer_list<QPalette::ColorRole> texts,
               const QColor& text);

}  // namespace tk::detail
