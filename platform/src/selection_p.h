// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The system's own selection reads, behind the integration
// (platform-internal).

#include <functional>
#include <optional>

#include "integration.h"

class QByteArray;
class QColor;
class QDropEvent;
class QObject;
class QWidget;

namespace platform {

bool SystemHasSelection(Selection which);
void SystemReadSelection(QObject* context, Selection which,
                         std::function<void(std::optional<SelectionContents>)> told);
void SystemReadDragged(QWidget& target, const QDropEvent& entered,
                       std::function<void(std::optional<SelectionContents>)> told);

// What the system's reads share: the sentence for a holder that did not
// hand the selection over in time, and the colour as colour programs hand
// it over ("application/x-color": four channels of 16 bits in the holder's
// byte order, alpha last), invalid where the bytes are too few.
void SaySelectionNotHandedOver(Selection which);
QColor ColorOfXColor(const QByteArray& bytes);

}  // namespace platform
