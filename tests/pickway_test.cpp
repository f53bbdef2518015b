// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Which way a screen pick goes on each desktop the integration can find:
// the desktop portal's picker, the program's own read under the pointer, or
// none. The window's pick, its fall-back when the screen turns out
// unreadable, tintora --pick's lone pick and the menu's reason must all go
// the one way, whatever the desktop has answered so far.
#include <QApplication>
#include <QColor>
#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "desktopabilities.h"
#include "integration.h"
#include "pickonce.h"
#include "screenpick.h"
#include "standin.h"
#include "widgettest.h"

namespace {

using platform::DesktopFacts;
using testsupport::StandIn;

// How a pick was seen to go.
enum class Went {
    Portal,             // the portal was asked, the pointer left alone
    Pointer,            // the crosshair and the grab, no portal
    RefusedThenPortal,  // the screen gave no pixels: a beep, then the portal
    Refused,            // the screen gave no pixels: a beep, and the pick ended
    None,               // no pick started at all
};

const char* Name(Went went) {
    switch (went) {
    case Went::Portal:
        return "the portal";
    case Went::Pointer:
        return "the pointer";
    case Went::RefusedThenPortal:
        return "refused, then the portal";
    case Went::Refused:
        return "refused";
    case Went::None:
        return "no pick";
    }
    return "?";
}

struct WayRow {
    const char* name;
    DesktopFacts facts;
    bool pixels;  // the screen really gives its pixels
    Went went;
};

void PrintTo(const WayRow& row, std::ostream* out) {
    *out << row.name;
}

DesktopFacts Facts(bool readable, bool wayland, bool pure, bool portal) {
    DesktopFacts facts;
    facts.screenReadable = readable;
    facts.waylandCompositor = wayland;
    facts.pureWayland = pure;
    facts.portalPicksColors = portal;
    facts.keepsWindowsAbove = !pure;
    return facts;
}

// Before the desktop has answered: only how the program reaches it.
DesktopFacts NotYetKnown(bool wayland, bool pure) {
    DesktopFacts facts;
    facts.pending = true;
    facts.waylandCompositor = wayland;
    facts.pureWayland = pure;
    return facts;
}

QColor Grey(int x, int y) {
    return QColor(x % 256, y % 256, 128);
}

class PickWay : public ::testing::TestWithParam<WayRow> {
protected:
    void SetUp() override {
        StandIn().SetDesktop(GetParam().facts);
        if (GetParam().pixels)
            StandIn().SetScreenColors(Grey);
        m_window.setWindowTitle(QStringLiteral("Pick Way"));
        m_window.resize(200, 100);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }
    void TearDown() override {
        // Whatever still runs is given up.
        if (StandIn().PortalAsked())
            StandIn().AnswerPortal({platform::PortalAnswer::Response::Cancelled, {}});
        if (QGuiApplication::overrideCursor())
            QTest::keyClick(m_window.windowHandle(), Qt::Key_Escape);
        widgettest::DrainEvents();
        StandIn().SetDesktop(std::nullopt);
        StandIn().SetScreenColors({});
    }

    // Starts the window's pick and tells how it went.
    Went PickInWindow(bool& ended) {
        const int asked = StandIn().portalRequests();
        const int beeps = StandIn().beeps();
        testing::internal::CaptureStderr();
        const bool started = platform::PickScreenColor(
            m_window, {.ended = [&](std::optional<QColor>) { ended = true; }});
        testing::internal::GetCapturedStderr();
        const bool portal = StandIn().portalRequests() > asked;
        const bool beeped = StandIn().beeps() > beeps;
        if (!started)
            return Went::None;
        if (beeped)
            return portal ? Went::RefusedThenPortal : Went::Refused;
        if (portal)
            return Went::Portal;
        return QGuiApplication::overrideCursor() ? Went::Pointer : Went::None;
    }

    QWidget m_window;
    // Whether the window's pick has ended; a member, since a pick still
    // running ends in TearDown, after the test's own locals have gone.
    bool m_ended = false;
};

TEST_P(PickWay, TheWindowsPickGoesTheWayTheRuleSays) {
    const Went went = PickInWindow(m_ended);
    EXPECT_EQ(went, GetParam().went) << Name(went) << " where " << Name(GetParam().went);
    // A pick that went nowhere has ended, and only that one.
    EXPECT_EQ(m_ended, went == Went::Refused);
}

// The menu hears why there is no pick exactly where the window's pick
// starts none; tintora --pick refuses exactly there and asks the portal
// where the window's pick would.
// Both wait for the desktop's answer, so only the rows where it has come.
class AnsweredPickWay : public PickWay {};

TEST_P(AnsweredPickWay, TheMenusReasonAndTheLonePickAgree) {
    const WayRow& row = GetParam();
    std::optional<std::optional<QString>> why;
    testing::internal::CaptureStderr();
    platform::FindDesktopAbilities(
        &m_window, [&](const platform::DesktopAbilities& found) { why = found.noScreenPick; });
    ASSERT_TRUE(widgettest::WaitUntil([&] { return why.has_value(); }));
    EXPECT_EQ(why->has_value(), row.went == Went::None) << why->value_or(QString()).toStdString();

    const int asked = StandIn().portalRequests();
    bool ended = false;
    std::optional<std::int32_t> taken;
    platform::PickOnce({.describe = {}, .ended = [&](std::optional<std::int32_t> color) {
                            ended = true;
                            taken = color;
                        }});
    widgettest::WaitUntil(
        [&] { return ended || StandIn().PortalAsked() || QGuiApplication::overrideCursor(); });
    const std::string said = testing::internal::GetCapturedStderr();
    const bool portal = StandIn().portalRequests() > asked;
    EXPECT_EQ(portal, row.went == Went::Portal || row.went == Went::RefusedThenPortal);
    EXPECT_EQ(QGuiApplication::overrideCursor() != nullptr, row.went == Went::Pointer);
    EXPECT_EQ(said.find("cannot pick a color. Not available") != std::string::npos,
              row.went == Went::None)
        << said;
    // Ended as given up, so that the next row starts afresh.
    if (StandIn().PortalAsked())
        StandIn().AnswerPortal({platform::PortalAnswer::Response::Cancelled, {}});
    if (QWidget* grabber = QWidget::keyboardGrabber())
        QTest::keyClick(grabber, Qt::Key_Escape);
    EXPECT_TRUE(widgettest::WaitUntil([&] { return ended; }));
    EXPECT_EQ(taken, std::nullopt);
}

const WayRow kAnswered[] = {
    WayRow{"X11", Facts(true, false, false, false), true, Went::Pointer},
    WayRow{"X11Unreadable", Facts(false, false, false, false), false, Went::None},
    // On a compositor the portal comes first, also where the root reads.
    WayRow{"XWaylandWithPortalAndReadableRoot", Facts(true, true, false, true), true, Went::Portal},
    WayRow{"XWaylandWithPortal", Facts(false, true, false, true), false, Went::Portal},
    WayRow{"XWaylandReadableNoPortal", Facts(true, true, false, false), true, Went::Pointer},
    WayRow{"XWaylandNeither", Facts(false, true, false, false), false, Went::None},
    WayRow{"WaylandWithPortal", Facts(false, true, true, true), false, Went::Portal},
    WayRow{"WaylandNoPortal", Facts(false, true, true, false), false, Went::None},
    // A screen found readable that gives no pixels after all: the
    // portal, where there is one, picks instead.
    WayRow{"X11ClaimedReadableWithPortal", Facts(true, false, false, true), false,
           Went::RefusedThenPortal}};

const WayRow kNotYetKnown[] = {
    WayRow{"X11", NotYetKnown(false, false), true, Went::Pointer},
    WayRow{"X11Unreadable", NotYetKnown(false, false), false, Went::Refused},
    WayRow{"XWayland", NotYetKnown(true, false), false, Went::RefusedThenPortal},
    WayRow{"Wayland", NotYetKnown(true, true), false, Went::Portal}};

std::string RowName(const ::testing::TestParamInfo<WayRow>& row) {
    return row.param.name;
}

INSTANTIATE_TEST_SUITE_P(Answered, PickWay, ::testing::ValuesIn(kAnswered), RowName);
INSTANTIATE_TEST_SUITE_P(NotYetKnown, PickWay, ::testing::ValuesIn(kNotYetKnown), RowName);
INSTANTIATE_TEST_SUITE_P(Answered, AnsweredPickWay, ::testing::ValuesIn(kAnswered), RowName);

}  // namespace
