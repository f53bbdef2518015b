// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The three windows inside the frames of the window managers people use:
// the design's client area is never cut, the outer size grows by what a
// larger frame takes, reads back as it really is, and the centring uses it.
#include <QMenuBar>
#include <QTest>

#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "inside.h"
#include "modtop.h"
#include "standin.h"
#include "widgettest.h"

using namespace testsupport;

namespace {

// The design's client areas in pixels: the main window's 4710 x 3825
// twips, the About window's 4680 x 3195, the Help window's 4095 x 2400
// below its menu bar.
const QSize kMainDesign(314, 255);
const QSize kAboutDesign(312, 213);
const QSize kHelpDesign(273, 160);

// A frame as _NET_FRAME_EXTENTS gives it: left, right, top, bottom.
QMargins Extents(int left, int right, int top, int bottom) {
    return {left, top, right, bottom};
}

// The frame outer sizes count: the one told, or where none is, the one
// the designs were drawn for (6 pixels across, 25 down).
QSize Counted(const QMargins& told) {
    const QMargins f = told.isNull() ? Extents(3, 3, 22, 3) : told;
    return {f.left() + f.right(), f.top() + f.bottom()};
}

struct FrameRow {
    const char* name;
    QMargins frame;
    QSize mainClient;  // pixels
    QSize mainOuter;
};

void PrintTo(const FrameRow& row, std::ostream* os) {
    *os << row.name;
}

// The frames as the window managers report them on a 1024 x 768 screen.
const FrameRow kFrames[] = {
    // Regression: with no frame told (sway, KWin's own decorations on
    // Wayland, no window manager) the 320 x 280 went to the client area,
    // a 25-pixel band of colour under the "?" button.
    {"NoFrame", Extents(0, 0, 0, 0), {314, 255}, {320, 280}},
    {"Openbox", Extents(1, 1, 20, 1), {318, 259}, {320, 280}},
    // The frame the outer size of 320 x 280 was drawn for: 6 across, 25 down.
    {"TheDesignsFrame", Extents(3, 3, 22, 3), {314, 255}, {320, 280}},
    {"Metacity", Extents(0, 0, 37, 0), {320, 255}, {320, 292}},
    {"Xfwm4", Extents(5, 5, 29, 5), {314, 255}, {324, 289}},
    {"Icewm", Extents(5, 5, 24, 5), {314, 255}, {324, 284}},
    // A frame worked out from a parent window that includes a shadow.
    {"ShadowTakenForAFrame", Extents(38, 38, 59, 38), {314, 255}, {390, 352}},
};

class Frames : public widgettest::MainWindowTest, public ::testing::WithParamInterface<FrameRow> {
protected:
    void SetUp() override {
        widgettest::MainWindowTest::SetUp();
        StandIn().SetFrame(GetParam().frame);
        widgettest::DrainEvents();
    }

    void TearDown() override {
        StandIn().SetFrame({});
        widgettest::MainWindowTest::TearDown();
    }

    static void ExpectOuterSize(const tk::Form& window, QSize pixels) {
        EXPECT_FLOAT_EQ(window.Width(), static_cast<float>(pixels.width()) * tk::kTwipsPerPixel);
        EXPECT_FLOAT_EQ(window.Height(), static_cast<float>(pixels.height()) * tk::kTwipsPerPixel);
    }

    static void ExpectCentredOnTheScreen(const tk::Form& window) {
        const tk::ScreenSize screen = tk::Screen();
        const double half = tk::kTwipsPerPixel / 2.0;
        EXPECT_LE(std::abs(window.Left() - (screen.width / 2.0 - window.Width() / 2.0)), half)
            << window.Left();
        EXPECT_LE(std::abs(window.Top() - (screen.height / 2.0 - window.Height() / 2.0)), half)
            << window.Top();
    }

    // Every control of the window lies inside its client area.
    static void ExpectWholeDesign(const tk::Form& window) {
        const QRect client = ClientArea(window)->rect();
        for (const tk::Control* control : window.Controls()) {
            const QRect place = Widget(*control)->geometry();
            EXPECT_TRUE(client.contains(place))
                << "a control at " << place.x() << "," << place.y() << " " << place.width() << "x"
                << place.height() << " is cut by a client area of " << client.width() << "x"
                << client.height();
        }
    }
};

TEST_P(Frames, MainWindowHoldsItsDesignAndIsCentredByItsRealOuterSize) {
    const FrameRow& row = GetParam();
    EXPECT_EQ(ClientArea(form())->size(), row.mainClient);
    ExpectOuterSize(form(), row.mainOuter);
    ExpectCentredOnTheScreen(form());
    ExpectWholeDesign(form());
    // The "?" button, the last control towards the lower right, ends at 313 x 253.
    EXPECT_EQ(Widget(form().cmdHelp)->geometry().bottomRight(), QPoint(312, 252));
}

TEST_P(Frames, SetWindowPosSizeTakesTheSameRule) {
    const FrameRow& row = GetParam();
    // Made larger first, so that the call must size the window again.
    form().SetWidth(6000);
    form().SetHeight(6000);
    ASSERT_GT(ClientArea(form())->width(), row.mainClient.width());
    modTop::SetWindowPos(form().hWnd(), modTop::HWND_NOTOPMOST, 0, 0, 320, 280,
                         modTop::SWP_NOMOVE | modTop::SWP_NOACTIVATE | modTop::SWP_SHOWWINDOW);
    EXPECT_EQ(ClientArea(form())->size(), row.mainClient);
    ExpectOuterSize(form(), row.mainOuter);
    ExpectCentredOnTheScreen(form());
}

TEST_P(Frames, AnOuterSizeBelowTheDesignKeepsTheDesignsClientArea) {
    form().SetWidth(3000);
    form().SetHeight(1500);
    EXPECT_EQ(ClientArea(form())->size(), kMainDesign);
    ExpectOuterSize(form(), kMainDesign + Counted(GetParam().frame));
    ExpectWholeDesign(form());
}

TEST_P(Frames, HelpAndAboutHoldTheirDesigns) {
    const QSize frame = Counted(GetParam().frame);
    QTest::mouseClick(Widget(form().cmdHelp), Qt::LeftButton);
    ASSERT_TRUE(form().frmHelp.IsLoaded());
    helpabout::frmHelp& help = *form().frmHelp;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(help)));
    widgettest::DrainEvents();
    const int menuBar = MenuBar(help)->height();
    EXPECT_GT(menuBar, 0);
    EXPECT_EQ(ClientArea(help)->size(), kHelpDesign);
    ExpectOuterSize(help, kHelpDesign + QSize(0, menuBar) + frame);
    ExpectWholeDesign(help);

    Action(help.mnuAbout)->trigger();
    ASSERT_TRUE(form().frmAbout.IsLoaded());
    helpabout::frmAbout& about = *form().frmAbout;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(about)));
    widgettest::DrainEvents();
    EXPECT_EQ(ClientArea(about)->size(), kAboutDesign);
    ExpectOuterSize(about, kAboutDesign + frame);
    ExpectCentredOnTheScreen(about);
    ExpectWholeDesign(about);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, Frames, ::testing::ValuesIn(kFrames),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
