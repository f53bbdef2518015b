// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextDocument>

#include <cmath>

#include "textfit_p.h"

namespace tk::detail {
namespace {

int PixelSize(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

}  // namespace

QFont TextFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(kTextPixels);
    return font;
}

void FitText(QWidget* widget, const std::function<bool(const QFont&)>& fits) {
    const QFont base = QApplication::font();
    QFont font = base;
    for (int pixels = PixelSize(base); pixels > kSmallestTextPixels && !fits(font);)
        font.setPixelSize(--pixels);
    if (font == base) {
        // Back to the application's font, no longer pinned to the widget.
        if (widget->testAttribute(Qt::WA_SetFont))
            widget->setFont(QFont());
    } else if (widget->font() != font) {
        widget->setFont(font);
    }
}

// The label's own measure at each size: its size hint, or for a wrapped
// text its height at its width and, across, its longest word.
void FitLabel(QLabel* label) {
    FitText(label, [label](const QFont& font) {
        if (label->font() != font)
            label->setFont(font);
        if (label->wordWrap())
            return label->minimumSizeHint().width() <= label->width() &&
                   label->heightForWidth(label->width()) <= label->height();
        const QSize needed = label->sizeHint();
        return needed.width() <= label->width() && needed.height() <= label->height();
    });
}

void FitButton(QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // The style's margin is whitespace across; a design's 255-twip button
    // has no height to spare for it.
    const int across =
        contents.width() - button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    const QString text = button->text();
    FitText(button, [&](const QFont& font) {
        const QFontMetrics metrics(font);
        const QSize needed = metrics.size(Qt::TextShowMnemonic, text);
        return needed.width() <= across && needed.height() <= contents.height();
    });
}

void FitTextBox(QPlainTextEdit* edit) {
    QStringList lines = edit->toPlainText().split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QRect contents = edit->contentsRect();
    const int margin = static_cast<int>(edit->document()->documentMargin());
    FitText(edit, [&](const QFont& font) {
        // The box lays its lines out at the font's exact height, not the
        // whole pixels of QFontMetrics.
        const QFontMetricsF metrics(font);
        const double height = metrics.ascent() + metrics.descent() + metrics.leading();
        if (margin + std::ceil(static_cast<double>(lines.size()) * height) > contents.height())
            return false;
        for (const QString& line : lines) {
            if (metrics.horizontalAdvance(line) + 2 * margin > contents.width())
                return false;
        }
        return true;
    });
}

namespace {

// The room a combo box's edit part gives a text.
QRect ComboBoxField(QComboBox* combo) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.subControls = QStyle::SC_All;
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                          QStyle::SC_ComboBoxEditField, combo);
}

}  // namespace

void FitComboBox(QComboBox* combo, const QStringList& texts) {
    const QRect field = ComboBoxField(combo);
    const int across = field.width() - 2 * kLineEditSideMargin;
    FitText(combo, [&](const QFont& font) {
        const QFontMetrics metrics(font);
        if (metrics.height() > field.height())
            return false;
        for (const QString& text : texts) {
            if (metrics.horizontalAdvance(text) > across)
                return false;
        }
        return true;
    });
}

bool ComboBoxTextFits(QComboBox* combo, const QString& text) {
    return combo->fontMetrics().horizontalAdvance(text) <=
           ComboBoxField(combo).width() - 2 * kLineEditSideMargin;
}

}  // namespace tk::detail
