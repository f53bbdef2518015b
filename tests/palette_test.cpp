// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Colours come in pairs: under a light, a dark and a high-contrast palette
// every text of the three windows, rendered, stands out from what is behind
// it by at least 4.5 : 1, and the backgrounds the designs pin stay theirs.
#include <QApplication>
#include <QPalette>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frmabout.h"
#include "frmhelp.h"
#include "inside.h"
#include "widgettest.h"

using namespace testsupport;

namespace {

constexpr double kLeastTextContrast = 4.5;

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QRgb rgb) {
    return 0.2126 * Linear(qRed(rgb)) + 0.7152 * Linear(qGreen(rgb)) + 0.0722 * Linear(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a text against its background within a rectangle of a
// picture: the text covers the lesser part, so the background is the pixel
// of middle luminance, and the glyphs' cores are the most contrasting tenth
// of the pixels that stand out from it at all. 1 where no text shows.
double TextContrast(const QImage& image, const QRect& rect) {
    std::vector<QRgb> pixels;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            pixels.push_back(image.pixel(x, y));
    auto middle = pixels.begin() + static_cast<std::ptrdiff_t>(pixels.size() / 2);
    std::nth_element(pixels.begin(), middle, pixels.end(),
                     [](QRgb a, QRgb b) { return Luminance(a) < Luminance(b); });
    const QRgb background = *middle;
    std::vector<double> ink;
    for (QRgb pixel : pixels) {
        const double c = Contrast(pixel, background);
        if (c >= 1.2)
            ink.push_back(c);
    }
    if (ink.size() < 6)
        return 1.0;
    std::sort(ink.begin(), ink.end());
    return ink[ink.size() * 9 / 10];
}

// A control's place in its form's rendered client area, less its frame.
QRect Inside(const tk::Control& control, int by) {
    return Widget(control)->geometry().adjusted(by, by, -by, -by);
}

struct PaletteRow {
    const char* name;
    QColor window, windowText, base, text, button, buttonText, highlight, highlightedText;
};

void PrintTo(const PaletteRow& row, std::ostream* os) {
    *os << row.name;
}

const PaletteRow kPalettes[] = {
    {"Light", QColor(239, 239, 239), Qt::black, Qt::white, Qt::black, QColor(239, 239, 239),
     Qt::black, QColor(48, 140, 198), Qt::white},
    {"Dark", QColor(53, 53, 53), QColor(238, 238, 238), QColor(35, 35, 35), QColor(238, 238, 238),
     QColor(60, 60, 60), QColor(238, 238, 238), QColor(42, 130, 218), Qt::white},
    // A dark theme whose text is pure white, as GTK's inverse high contrast.
    {"WhiteOnBlack", Qt::black, Qt::white, Qt::black, Qt::white, Qt::black, Qt::white, Qt::white,
     Qt::black},
    {"BlackOnWhite", Qt::white, Qt::black, Qt::white, Qt::black, Qt::white, Qt::black, Qt::black,
     Qt::white},
};

QPalette MakePalette(const PaletteRow& row) {
    QPalette palette(row.window);
    palette.setColor(QPalette::Window, row.window);
    palette.setColor(QPalette::WindowText, row.windowText);
    palette.setColor(QPalette::Base, row.base);
    palette.setColor(QPalette::AlternateBase, row.base);
    palette.setColor(QPalette::Text, row.text);
    palette.setColor(QPalette::Button, row.button);
    palette.setColor(QPalette::ButtonText, row.buttonText);
    palette.setColor(QPalette::Highlight, row.highlight);
    palette.setColor(QPalette::HighlightedText, row.highlightedText);
    return palette;
}

// The desktop's palette is in force before any window is made, as a theme's is.
class PaletteTest : public widgettest::MainWindowTest,
                    public ::testing::WithParamInterface<PaletteRow> {
protected:
    void SetUp() override {
        m_before = QApplication::palette();
        QApplication::setPalette(MakePalette(GetParam()));
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        QApplication::setPalette(m_before);
    }

    struct Text {
        std::string name;
        QRect place;
    };

    static void ExpectReadable(const tk::Form& form, const std::vector<Text>& texts) {
        const QImage image = widgettest::Render(form);
        for (const Text& text : texts) {
            EXPECT_GE(TextContrast(image, text.place), kLeastTextContrast)
                << text.name << " stands out from its background";
        }
    }

private:
    QPalette m_before;
};

TEST_P(PaletteTest, EveryTextOfTheMainWindowIsReadable) {
    frmMain& main = form();
    ExpectReadable(main, {
                             {"lblR(0)", Inside(main.lblR(0), 2)},
                             {"lblR(1)", Inside(main.lblR(1), 2)},
                             {"lblG(0)", Inside(main.lblG(0), 2)},
                             {"lblG(1)", Inside(main.lblG(1), 2)},
                             {"lblB(0)", Inside(main.lblB(0), 2)},
                             {"lblB(1)", Inside(main.lblB(1), 2)},
                             {"lblHex(0)", Inside(main.lblHex(0), 0)},
                             {"lblRGB(0)", Inside(main.lblRGB(0), 0)},
                             {"lblDesc", Inside(main.lblDesc, 1)},
                             {"txtValue", Inside(main.txtValue, 1)},
                             {"cmbColorCode", Inside(main.cmbColorCode, 3).adjusted(0, 0, -20, 0)},
                             {"cmbInc", Inside(main.cmbInc, 3).adjusted(0, 0, -20, 0)},
                             {"cmdHelp", Inside(main.cmdHelp, 3)},
                         });
}

TEST_P(PaletteTest, PinnedBackgroundsStayTheDesigns) {
    frmMain& main = form();
    const QImage image = widgettest::Render(main);
    struct Pinned {
        const tk::Control* control;
        tk::Color color;
    };
    for (const Pinned& pinned : {Pinned{&main.lblR(0), tk::RGB(255, 128, 128)},
                                 Pinned{&main.lblG(1), tk::RGB(128, 255, 128)},
                                 Pinned{&main.lblB(0), tk::RGB(128, 128, 255)},
                                 Pinned{&main.lblDesc, tk::RGB(255, 255, 255)}}) {
        // Just inside the border, clear of the centred text.
        const QPoint corner = Widget(*pinned.control)->geometry().topLeft() + QPoint(2, 2);
        EXPECT_EQ(widgettest::ToColor(image.pixel(corner)), pinned.color);
    }
    // The main window's background, and the boxes drawn on it.
    EXPECT_EQ(widgettest::ToColor(image.pixel(20, 200)), 0);
}

TEST_P(PaletteTest, EveryTextOfHelpAndAboutIsReadable) {
    QTest::mouseClick(Widget(form().cmdHelp), Qt::LeftButton);
    ASSERT_TRUE(form().frmHelp.IsLoaded());
    helpabout::frmHelp& help = *form().frmHelp;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(help)));
    const int scrollBar = 20;
    ExpectReadable(help, {
                             {"lblTopic", Inside(help.lblTopic, 1)},
                             {"txtHelp", Inside(help.txtHelp, 3).adjusted(0, 0, -scrollBar, 0)},
                         });

    Action(help.mnuAbout)->trigger();
    ASSERT_TRUE(form().frmAbout.IsLoaded());
    helpabout::frmAbout& about = *form().frmAbout;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(about)));
    ExpectReadable(about, {
                              {"lblVersion", Inside(about.lblVersion, 0)},
                              {"Label1", Inside(about.Label1, 0)},
                              {"Label2", Inside(about.Label2, 0)},
                              {"lblCopyright", Inside(about.lblCopyright, 2)},
                              {"cmdAbout", Inside(about.cmdAbout, 3)},
                          });
    QTest::mouseClick(Widget(about.cmdAbout), Qt::LeftButton);
    ExpectReadable(about, {{"lblAbout", Inside(about.lblAbout, 2)}});
}

INSTANTIATE_TEST_SUITE_P(Palettes, PaletteTest, ::testing::ValuesIn(kPalettes),
                         [](const ::testing::TestParamInfo<PaletteRow>& row) {
                             return std::string(row.param.name);
                         });

using PaletteChange = widgettest::MainWindowTest;

// The desktop's palette changing while the windows are open (a desktop
// switched to its dark style): what the designs leave to the theme follows
// it at once, the background with the text.
TEST_F(PaletteChange, ATextFollowsAPaletteChangedWhileItsWindowIsOpen) {
    const QPalette before = QApplication::palette();
    QTest::mouseClick(Widget(form().cmdHelp), Qt::LeftButton);
    ASSERT_TRUE(form().frmHelp.IsLoaded());
    helpabout::frmHelp& help = *form().frmHelp;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(help)));
    QApplication::setPalette(MakePalette(kPalettes[1]));
    widgettest::DrainEvents();
    const QImage image = widgettest::Render(help);
    QApplication::setPalette(before);
    // Its bottom row lies under the text box's frame.
    EXPECT_GE(TextContrast(image, Inside(help.lblTopic, 1)), kLeastTextContrast);
}

}  // namespace
