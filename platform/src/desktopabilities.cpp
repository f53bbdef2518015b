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

// What was found, kept with the window it was found for.
class FoundFacts final : public QObject {
public:
    FoundFacts(QObject* window, const DesktopFacts& found) : QObject(window), facts(found) {
        setObjectName(QStringLiteral("desktop facts"));
    }
    DesktopFacts facts;
};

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

std::optional<QString> WhyNoScreenPick(const DesktopFacts& facts) {
    if (facts.portalPicksColors || facts.screenReadable)
        return std::nullopt;
    if (facts.pureWayland)
        return QStringLiteral(
            "Not available on Wayland here: Wayland lets no program read the "
            "colors on the screen, and the desktop portal offers no color pick.");
    if (facts.waylandCompositor)
        return QStringLiteral(
            "Not available here: the X server lets no program read the colors "
            "on the screen, and the desktop portal offers no color pick.");
    return QStringLiteral(
        "Not available on this display: it lets no program read the colors on the screen.");
}

void KeepDesktopFacts(QObject& window, const DesktopFacts& facts) {
    delete window.findChild<FoundFacts*>(QStringLiteral("desktop facts"),
                                         Qt::FindDirectChildrenOnly);
    new FoundFacts(&window, facts);
}

std::optional<DesktopFacts> DesktopFactsFor(const QObject* window) {
    const auto* found = window ? window->findChild<FoundFacts*>(QStringLiteral("desktop facts"),
                                                                Qt::FindDirectChildrenOnly)
                               : nullptr;
    return found ? std::optional<DesktopFacts>(found->facts) : std::nullopt;
}

void FindDesktopAbilities(QObject* context, std::function<void(const DesktopAbilities&)> told) {
    CurrentIntegration().ProbeDesktop(
        [context = QPointer<QObject>(context), told = std::move(told)](const DesktopFacts& facts) {
            SayWhatIsMissing(facts);
            if (!context)
                return;
            KeepDesktopFacts(*context, facts);
            told({WhyNoScreenPick(facts), WhyNoStayOnTop(facts)});
        });
}

}  // namespace platform
