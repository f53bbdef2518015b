// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Conversions between the program's units and Qt's (toolkit-internal).

#include <QColor>
#include <QString>

#include <cmath>
#include <string>
#include <string_view>

#include "units.h"

namespace tk::detail {

inline int ToPixels(Twips twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

inline Twips ToTwips(double pixels) {
    return static_cast<Twips>(pixels * kTwipsPerPixel);
}

inline QColor ToQColor(Color color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

inline Color FromQColor(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQString(const QString& text) {
    return text.toStdString();
}

// Line breaks are "\r\n" in the program and "\n" in Qt's text widgets.
inline QString ToDisplayText(std::string_view text) {
    QString display = ToQString(text);
    display.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return display;
}

inline Qt::Alignment ToQtAlignment(Align align) {
    switch (align) {
    case Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace tk::detail
