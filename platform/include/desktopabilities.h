// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// What the desktop the program runs on lets it do, in the terms of what a
// command needs: whether the screen pick and stay-on-top can work here,
// and where not, why, in a sentence for a tooltip or a screen reader.

#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace platform {

struct DesktopAbilities {
    std::optional<QString> noScreenPick;
    std::optional<QString> noStayOnTop;
};

// Asks the desktop once and tells `told` later, never before returning;
// what cannot work is also said once on standard error. Nothing is told
// once `context` is gone.
void FindDesktopAbilities(QObject* context, std::function<void(const DesktopAbilities&)> told);

}  // namespace platform
