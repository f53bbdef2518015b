// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "desktopabilities.h"

#include <QObject>
#include <QPointer>

#include "desktopfacts_p.h"
#include "integration.h"
#include "say_p.h"

namespace platform {
namespace {

std::optional<QString> WhyNoStayOnTop(const DesktopFacts& facts) {
    if (facts.pureWayland)
        return QStringLiteral(
            "Not available on Wayland without X11: Wayland lets no program keep "
            "its window above the others.");
    if (!facts.keepsWindowsAbove)
        return QStringLiteral(
            "Not available here: the window manager does not keep a window above the others.");
    return std::nullopt;
}

// Pure Wayland is said at the start already.
void SayWhatIsMissing(const DesktopFacts& facts) {
    if (!facts.pureWayland && !facts.keepsWindowsAbove)
        SayOnce(
            ": the window manager here does not keep a window above the others; "
            "stay-on-top is not available.\n");
}

}  // namespace

PickPlan HowPickGoes(const DesktopFacts& facts) {
    using Way = PickPlan::Way;
    // Before the desktop has answered, the screen is read where it may be,
    // and the portal asked where the screen turns out a compositor's.
    if (facts.pending) {
        if (facts.pureWayland)
            return {Way::Portal, false, std::nullopt};
        return {Way::Pointer, facts.waylandCompositor, std::nullopt};
    }
    if (facts.waylandCompositor && facts.portalPicksColors)
        return {Way::Portal, false, std::nullopt};
    if (facts.screenReadable || facts.portalPicksColors)
        return {Way::Pointer, facts.portalPicksColors, std::nullopt};
    if (facts.pureWayland)
        return {Way::None, false,
                QStringLiteral("Not available on Wayland here: Wayland lets no program read the "
                               "colors on the screen, and the desktop portal offers no color "
                               "pick.")};
    if (facts.waylandCompositor)
        return {Way::None, false,
                QStringLiteral("Not available here: the X server lets no program read the "
                               "colors on the screen, and the desktop portal offers no color "
                               "pick.")};
    return {Way::None, false,
            QStringLiteral("Not available on this display: it lets no program read the colors "
                           "on the screen.")};
}

void FindDesktopAbilities(QObject* context, std::function<void(const DesktopAbilities&)> told) {
    CurrentIntegration().ProbeDesktop(
        [context = QPointer<QObject>(context), told = std::move(told)](const DesktopFacts& facts) {
            SayWhatIsMissing(facts);
            if (context)
                told({HowPickGoes(facts).whyNot, WhyNoStayOnTop(facts)});
        });
}

}  // namespace platform
