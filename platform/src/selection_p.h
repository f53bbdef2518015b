// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The system's own selection reads, behind the integration
// (platform-internal).

#include <functional>
#include <optional>

#include "integration.h"

class QDropEvent;
class QObject;
class QWidget;

namespace platform {

bool SystemHasSelection(Selection which);
void SystemReadSelection(QObject* context, Selection which,
                         std::function<void(std::optional<SelectionContents>)> told);
void SystemReadDragged(QWidget& target, const QDropEvent& entered,
                       std::function<void(std::optional<SelectionContents>)> told);

}  // namespace platform
