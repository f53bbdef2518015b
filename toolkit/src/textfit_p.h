// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The toolkit's text size, and texts that stand whole in their controls
// (toolkit-internal).
//
// The designs were drawn for an 8-point font at 96 dots per inch: 11
// pixels, whose line fits the 255-twip rows (17 pixels), in DejaVu Sans
// also inside the value box's margins. Every text is shown in the
// desktop's own family at that size, in device-independent pixels, so it
// scales with the screen's density as the twips do. Desktop families are
// wider, or taller, than the one the designs were drawn for: where a text
// would not stand whole in its control, that control alone takes the
// largest smaller size at which it does.

#include <QFont>
#include <QFontMetrics>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace tk::detail {

inline constexpr int kTextPixels = 11;
// Below this a text is no longer readable; it is shown cut instead.
inline constexpr int kSmallestTextPixels = 8;
// QLineEdit keeps its text this far from the sides of its contents, and
// says so nowhere; a test of the toolkit holds Qt to it.
inline constexpr int kLineEditSideMargin = 2;

// The desktop's general font family at the toolkit's text size.
QFont TextFont();

// Gives the widget the application's font at the largest size, from the
// application's down, at which fits holds for it.
void FitText(QWidget* widget, const std::function<bool(const QFont&)>& fits);

// The label's caption as the label itself measures it at each size.
void FitLabel(QLabel* label);
// The caption within the button's contents, less the style's margin.
void FitButton(QPushButton* button);
// A text box's lines within its document's margins across, and below its
// top margin down. Only for boxes that do not scroll.
void FitTextBox(QPlainTextEdit* edit);
// Every one of the texts within the combo box's edit part.
void FitComboBox(QComboBox* combo, const QStringList& texts);
// Whether one more text stands whole in the edit part at the font the combo
// box has now: where it does, the size fitted for the other texts still
// holds for all.
bool ComboBoxTextFits(QComboBox* combo, const QString& text);

}  // namespace tk::detail
