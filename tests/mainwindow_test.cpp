// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The main window: its design at start-up, the colour update that every
// slide move runs, the boxes and caption colours, centring and locking.
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "colorcodes.h"
#include "inside.h"
#include "standin.h"
#include "widgettest.h"

using namespace testsupport;

namespace {

using widgettest::MainWindowTest;
using widgettest::PixelAt;
using widgettest::Render;

tk::Color RgbOf(int r, int g, int b) {
    return tk::RGB(r, g, b);
}

// --- Start-up --------------------------------------------------------------

TEST_F(MainWindowTest, StartsBlackWithTheDesignTexts) {
    frmMain& f = form();
    EXPECT_EQ(f.Caption(), "Tintora... Made by Varnholt");
    for (auto* pair : {&f.lblR, &f.lblG, &f.lblB}) {
        EXPECT_EQ((*pair)(0).Caption(), "0");
        EXPECT_EQ((*pair)(1).Caption(), "00");
    }
    EXPECT_EQ(f.txtValue.Text(), "#000000\r\n");
    EXPECT_EQ(f.lblDesc.Caption(), " HTML VALUE =");
    EXPECT_EQ(f.cmbColorCode.Text(), "Change Color Code");
    EXPECT_EQ(f.cmbInc.Text(), "Change Slide Increments");
    EXPECT_EQ(f.cmbColorCode.ListIndex(), -1);
    EXPECT_EQ(f.cmbInc.ListIndex(), -1);
    EXPECT_EQ(f.CodeFormat, "Web");
    EXPECT_EQ(f.ColorValue, 0);
    EXPECT_EQ(f.ChannelSum, 0);
    EXPECT_EQ(f.BackColor(), 0);
    EXPECT_EQ(PixelAt(Render(f), 300, 3000), 0) << "bare background is black";
    for (tk::VScrollBar* slide : {&f.Red, &f.Grn, &f.Blu}) {
        EXPECT_EQ(slide->Value(), 0);
        EXPECT_EQ(slide->SmallChange(), 51);
        EXPECT_EQ(slide->LargeChange(), 51);
    }
    EXPECT_TRUE(f.txtValue.Locked());
    for (std::int16_t i = 0; i <= f.cmd.UBound(); ++i)
        EXPECT_FALSE(f.cmd(i).Visible()) << "cmd(" << i << ")";
    EXPECT_EQ(f.cmd.UBound(), 3);
}

TEST_F(MainWindowTest, SelectorsListTheTablesInRowOrder) {
    auto* inc = static_cast<QComboBox*>(Widget(form().cmbInc));
    auto* codes = static_cast<QComboBox*>(Widget(form().cmbColorCode));
    ASSERT_EQ(inc->count(), 4);
    ASSERT_EQ(codes->count(), 3);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(inc->itemText(row).toStdString(), colorcodes::kIncrementTable[row]);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(codes->itemText(row).toStdString(), colorcodes::kFormatTable[row].entryText);
}

TEST_F(MainWindowTest, OpensOuterSizedAndCentredWithTheFocusOnRed) {
    EXPECT_FLOAT_EQ(form().Width(), 4800);
    EXPECT_FLOAT_EQ(form().Height(), 4200);
    EXPECT_FLOAT_EQ(form().Top(), 3660);
    EXPECT_FLOAT_EQ(form().Left(), 5280);
    EXPECT_EQ(Window(form())->focusWidget(), Widget(form().Red));
}

TEST_F(MainWindowTest, TabOrderRunsThroughTheDesignOrder) {
    std::vector<QWidget*> expected{Widget(form().Red),          Widget(form().Grn),
                                   Widget(form().Blu),          Widget(form().cmbInc),
                                   Widget(form().cmbColorCode), Widget(form().txtValue),
                                   Widget(form().cmdHelp)};
    QWidget* w = expected.front();
    for (std::size_t i = 1; i < expected.size(); ++i) {
        w = w->nextInFocusChain();
        // Hidden and unfocusable widgets, and the combos' inner edit parts, are skipped.
        while (w != expected[i] &&
               (!w->isVisibleTo(Window(form())) || w->focusPolicy() == Qt::NoFocus ||
                w->focusProxy() || w->parentWidget() != ClientArea(form())))
            w = w->nextInFocusChain();
        EXPECT_EQ(w, expected[i]) << "position " << i;
    }
}

TEST_F(MainWindowTest, OnlyThreeControlsHaveTooltips) {
    for (const tk::Control* control : form().Controls()) {
        const std::string tip = control->ToolTipText();
        if (control == &form().cmdHelp)
            EXPECT_EQ(tip, "Show Help");
        else if (control == &form().txtValue)
            EXPECT_EQ(tip, "Color Code Value Box");
        else if (control == &form().lblDesc)
            EXPECT_EQ(tip, "Color Code Format");
        else
            EXPECT_EQ(tip, "");
    }
}

TEST_F(MainWindowTest, OverlapsLieInTheDesignedOrder) {
    // Where two controls overlap, the one in front is what is found there.
    QWidget* client = ClientArea(form());
    QWidget* atOverlap = client->childAt(widgettest::PixelOf(2350, 100));
    ASSERT_NE(atOverlap, nullptr);
    EXPECT_TRUE(atOverlap == Widget(form().cmbColorCode) ||
                atOverlap->parentWidget() == Widget(form().cmbColorCode));
    form().cmd(2).SetVisible(true);
    form().cmd(3).SetVisible(true);
    EXPECT_EQ(client->childAt(widgettest::PixelOf(2347, 780)), Widget(form().cmd(3)));
}

// --- The colour update -------------------------------------------------------

TEST_F(MainWindowTest, RedUpOnceShowsRed51Everywhere) {
    QTest::keyClick(Widget(form().Red), Qt::Key_Up);
    EXPECT_EQ(form().lblR(0).Caption(), "51");
    EXPECT_EQ(form().lblR(1).Caption(), "33");
    EXPECT_EQ(form().ColorValue, 51);
    EXPECT_EQ(form().BackColor(), 51);
    EXPECT_EQ(form().txtValue.Text(), "#330000") << "the design text is replaced whole";
    EXPECT_EQ(PixelAt(Render(form()), 300, 3000), RgbOf(51, 0, 0));
    EXPECT_EQ(form().lblG(0).Caption(), "0");
}

struct ColorCase {
    const char* name;
    std::int16_t r, g, b;
    std::int32_t colorValue;
    const char* html;
};

void PrintTo(const ColorCase& row, std::ostream* out) {
    *out << row.name;
}

class ColorUpdate : public MainWindowTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ColorUpdate, FollowsTheSlidesSetByCode) {
    const ColorCase& c = GetParam();
    form().Red.SetValue(c.r);
    form().Grn.SetValue(c.g);
    form().Blu.SetValue(c.b);
    EXPECT_EQ(form().ColorValue, c.colorValue);
    EXPECT_EQ(form().txtValue.Text(), c.html);
    EXPECT_EQ(form().lblG(1).Caption(), colorcodes::MakeHexText(c.g));
    EXPECT_EQ(form().lblB(0).Caption(), std::to_string(c.b));
    EXPECT_EQ(PixelAt(Render(form()), 300, 3000), c.colorValue);
}

INSTANTIATE_TEST_SUITE_P(Colors, ColorUpdate,
                         ::testing::Values(ColorCase{"Orange", 255, 128, 0, 33023, "#FF8000"},
                                           ColorCase{"White", 255, 255, 255, 16777215, "#FFFFFF"},
                                           ColorCase{"Blue1", 0, 0, 1, 65536, "#000001"},
                                           ColorCase{"Mix", 51, 102, 153, 10053171, "#336699"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(MainWindowTest, ADragFollowsEveryScrollAndEndsWithTheSameValue) {
    auto* bar = static_cast<QScrollBar*>(Widget(form().Red));
    std::vector<std::string> seen;
    form().Red.Scroll = [&] {
        form().Red_Scroll();
        seen.push_back(form().txtValue.Text());
    };
    bar->setSliderDown(true);
    for (int position : {250, 200, 100, 0})  // Qt counts from the top end
        bar->setSliderPosition(position);
    bar->setSliderDown(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"#050000", "#370000", "#9B0000", "#FF0000"}));
    EXPECT_EQ(form().lblR(0).Caption(), "255");
    EXPECT_EQ(form().txtValue.Text(), "#FF0000");
}

TEST_F(MainWindowTest, ADragThatEndsWhereItBeganLeavesEverythingAsItWas) {
    auto* bar = static_cast<QScrollBar*>(Widget(form().Red));
    bar->setSliderDown(true);
    bar->setSliderPosition(200);
    bar->setSliderPosition(255);
    bar->setSliderDown(false);
    EXPECT_EQ(form().lblR(0).Caption(), "0");
    EXPECT_EQ(form().txtValue.Text(), "#000000");
    EXPECT_EQ(form().ColorValue, 0);
}

// --- Boxes and caption colours ----------------------------------------------

struct BoxCase {
    const char* name;
    float left, top, right, bottom;  // outer corners in twips
    tk::Color color;
};

void PrintTo(const BoxCase& row, std::ostream* out) {
    *out << row.name;
}

class BorderBoxes : public MainWindowTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BorderBoxes, LieAtTheirCornersInTheirColor) {
    // A mid grey background shows every box, the foreground-coloured one too.
    form().Red.SetValue(128);
    form().Grn.SetValue(128);
    form().Blu.SetValue(128);
    const QImage image = Render(form());
    const BoxCase& box = GetParam();
    const float midX = (box.left + box.right) / 2;
    const float midY = (box.top + box.bottom) / 2;
    const tk::Color grey = RgbOf(128, 128, 128);
    // Left and top edges: the line's outer pixel is at the corner, the one
    // before it is background.
    EXPECT_EQ(PixelAt(image, box.left, midY), box.color);
    EXPECT_EQ(PixelAt(image, box.left - 15, midY), grey);
    EXPECT_EQ(PixelAt(image, midX, box.top), box.color);
    EXPECT_EQ(PixelAt(image, midX, box.top - 15), grey);
    // Right and bottom edges: the line ends one pixel before the corner.
    EXPECT_EQ(PixelAt(image, box.right - 15, midY), box.color);
    EXPECT_EQ(PixelAt(image, box.right, midY), grey);
    EXPECT_EQ(PixelAt(image, midX, box.bottom - 15), box.color);
    EXPECT_EQ(PixelAt(image, midX, box.bottom), grey);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BorderBoxes,
    ::testing::Values(BoxCase{"Red", 930, 1770, 1365, 3765, RgbOf(255, 0, 0)},
                      BoxCase{"Green", 2130, 1770, 2565, 3765, RgbOf(0, 255, 0)},
                      BoxCase{"Blue", 3330, 1770, 3765, 3765, RgbOf(0, 0, 255)},
                      BoxCase{"ValueArea", 1035, 345, 3690, 630, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(MainWindowTest, MovingOneSlideRedrawsAllFourBoxes) {
    form().SetBackColor(RgbOf(128, 128, 128));  // wipes the boxes
    ASSERT_EQ(PixelAt(Render(form()), 930, 2700), RgbOf(128, 128, 128));
    form().Blu.SetValue(51);
    const QImage image = Render(form());
    EXPECT_EQ(PixelAt(image, 930, 2700), RgbOf(255, 0, 0));
    EXPECT_EQ(PixelAt(image, 2130, 2700), RgbOf(0, 255, 0));
    EXPECT_EQ(PixelAt(image, 3330, 2700), RgbOf(0, 0, 255));
}

TEST_F(MainWindowTest, TheValueBoxFrameIsUnseenOnBlackAtStart) {
    EXPECT_EQ(PixelAt(Render(form()), 1035, 500), 0);
}

struct CaptionCase {
    const char* name;
    std::int16_t r, g, b;
    tk::Color caption;
};

void PrintTo(const CaptionCase& row, std::ostream* out) {
    *out << row.name;
}

class CaptionColor : public MainWindowTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CaptionColor, AllFourCaptionsFollowTheChannelSum) {
    const CaptionCase& c = GetParam();
    form().Red.SetValue(c.r);
    form().Grn.SetValue(c.g);
    form().Blu.SetValue(c.b);
    EXPECT_EQ(form().ChannelSum, c.r + c.g + c.b);
    for (std::int16_t i = 0; i <= 1; ++i) {
        EXPECT_EQ(form().lblHex(i).ForeColor(), c.caption);
        EXPECT_EQ(form().lblRGB(i).ForeColor(), c.caption);
    }
}

INSTANTIATE_TEST_SUITE_P(Sums, CaptionColor,
                         ::testing::Values(CaptionCase{"Black", 0, 0, 0, colorcodes::kWhite},
                                           CaptionCase{"Sum400", 200, 200, 0, colorcodes::kWhite},
                                           CaptionCase{"Sum401", 200, 200, 1, colorcodes::kBlack},
                                           CaptionCase{"White", 255, 255, 255, colorcodes::kBlack}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(MainWindowTest, CaptionsAreDrawnInTheirColor) {
    form().Red.SetValue(255);
    form().Grn.SetValue(255);
    form().Blu.SetValue(255);
    const QImage light = Widget(form().lblHex(0))->grab().toImage();
    bool anyBlack = false;
    for (int y = 0; y < light.height(); ++y)
        for (int x = 0; x < light.width(); ++x)
            anyBlack = anyBlack || qGray(light.pixel(x, y)) < 64;
    EXPECT_TRUE(anyBlack) << "HEX must be written in black on white";
}

// --- Centring ------------------------------------------------------------------

struct ScreenCase {
    const char* name;
    tk::ScreenSize screen;
    float top;
    float left;
};

void PrintTo(const ScreenCase& row, std::ostream* out) {
    *out << row.name;
}

class Centring : public MainWindowTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(Centring, PlacesTheWindowInTheMiddleUnclamped) {
    testsupport::UseScreen(GetParam().screen);
    // A real size change raises the resize notification.
    form().SetWidth(4815);
    form().SetWidth(4800);
    EXPECT_FLOAT_EQ(form().Top(), GetParam().top);
    EXPECT_FLOAT_EQ(form().Left(), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Centring,
    ::testing::Values(
        ScreenCase{"Screen1024x768", {15360, 11520}, 3660, 5280},
        ScreenCase{"Screen800x600", {12000, 9000}, 2400, 3600},
        ScreenCase{"SmallerThanWindow", {4500, 3000}, -600, -150},
        // A primary screen right of another, and one below.
        ScreenCase{"PrimaryRightOfAnother", {15360, 11520, 28800, 0}, 3660, 28800 + 5280},
        ScreenCase{"PrimaryBelowAnother", {12000, 9000, 0, 16200}, 16200 + 2400, 3600}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(MainWindowTest, AMinimisedWindowIsNotMoved) {
    Window(form())->showMinimized();
    ASSERT_TRUE(form().Minimized());
    form().SetLeft(750);
    form().SetTop(1500);
    testsupport::UseScreen(tk::ScreenSize{12000, 9000});
    form().Form_Resize();
    EXPECT_FLOAT_EQ(form().Left(), 750);
    EXPECT_FLOAT_EQ(form().Top(), 1500);
}

// --- The value box ---------------------------------------------------------------

TEST_F(MainWindowTest, TheValueBoxRefusesTypingButTakesTheProgramsUpdates) {
    QWidget* box = Widget(form().txtValue);
    box->setFocus();
    QTest::keyClicks(box, "12345");
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(form().txtValue.Text(), "#000000\r\n");
    QTest::keyClick(Widget(form().Grn), Qt::Key_Up);
    EXPECT_EQ(form().txtValue.Text(), "#003300");
    EXPECT_EQ(static_cast<QPlainTextEdit*>(box)->toPlainText().toStdString(), "#003300");
}

// --- Closing ---------------------------------------------------------------------

TEST_F(MainWindowTest, ClosingWithNoOtherWindowOpenJustUnloads) {
    Window(form())->close();
    EXPECT_FALSE(m_main.IsLoaded());
}

}  // namespace
