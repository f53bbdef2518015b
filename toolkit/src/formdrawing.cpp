// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// A form's background and the boxes drawn on it, which stay until the next
// colour is written.
#include <algorithm>

#include "formcore_p.h"
#include "formwindow_p.h"
#include "qtbridge_p.h"

namespace tk::detail {

Color FormCore::BackColor() const {
    if (m_client->followsPalette)
        return FromQColor(m_client->palette().color(QPalette::Window));
    return m_backColor;
}

void FormCore::SetBackColor(Color color) {
    // The colour the window already has: nothing would change on the
    // screen, so the boxes drawn on it stay.
    if (color == BackColor())
        return;
    m_backColor = color;
    m_client->background = ToQColor(color);
    m_client->followsPalette = false;
    m_client->boxes.clear();
    m_client->update();
}

void FormCore::Box(Twips x1, Twips y1, Twips x2, Twips y2, std::optional<Color> color) {
    const int left = ToPixels(std::min(x1, x2));
    const int top = ToPixels(std::min(y1, y2));
    const int right = ToPixels(std::max(x1, x2));
    const int bottom = ToPixels(std::max(y1, y2));
    const QRect outer(QPoint(left, top), QPoint(right - 1, bottom - 1));
    // A box drawn where one already lies covers it whole, in the same line
    // width: it takes the earlier one's place, so that boxes drawn again on
    // a background that stays do not pile up.
    std::vector<DrawnBox>& boxes = m_client->boxes;
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                               [&](const DrawnBox& box) { return box.outer == outer; }),
                boxes.end());
    boxes.push_back({outer, ToQColor(color.value_or(m_foreColor))});
    m_client->update(outer);
}

}  // namespace tk::detail
