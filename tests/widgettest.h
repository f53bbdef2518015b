// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Shared helpers of the widget tests: the main window on screen, places in
// twips as pixels, rendering a form and reading pixels, real input on its
// controls, and answering message boxes.

#include <QColor>
#include <QImage>
#include <QMessageBox>
#include <QPoint>
#include <QRect>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "forminstance.h"
#include "frmmain.h"
#include "inside.h"
#include "standin.h"
#include "system.h"
#include "units.h"

class QComboBox;
class QMimeData;
class QWidget;
class QWindow;

namespace widgettest {

using namespace testsupport;

// 1024 x 768 pixels at 15 twips a pixel.
inline constexpr tk::ScreenSize kScreen1024{15360, 11520};

// The client pixel that holds a point given in client twips.
inline QPoint PixelOf(float xTwips, float yTwips) {
    return {static_cast<int>(xTwips / tk::kTwipsPerPixel),
            static_cast<int>(yTwips / tk::kTwipsPerPixel)};
}

inline tk::Color ToColor(QRgb rgb) {
    return tk::RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// The form's client area as painted, children included.
QImage Render(const tk::Form& form);

// The colour of the pixel at a point given in client twips.
tk::Color PixelAt(const QImage& image, float xTwips, float yTwips);

// One part of a slide (an arrow, the thumb, the track on one side of it),
// in the slide's own pixels, as its style lays it out.
QRect SlidePartRect(const tk::VScrollBar& slide, QStyle::SubControl part);

void DrainEvents();

// Processes events until the condition holds, for at most five seconds;
// whether it came to hold.
bool WaitUntil(const std::function<bool()>& condition);

// Turns the wheel by notches (less than 0: towards the user, down a list)
// over a point of a widget, as the pointer delivers it: to the widget found
// under that point, then on to its parents while none takes it.
void TurnWheel(QWidget* widget, QPoint at, int notches);

// What the main window shows, one observable a line: the slides and their
// steps, the six channel labels, the background, ColorValue, CodeFormat, the
// value box, the description, the caption colours, the hidden buttons, the
// stay-on-top layer, the selectors and the clipboard. Two of them compare
// as texts, so that a failure names what differs.
std::string Observables(frmMain& form);

// The user's way to a hidden button's command: the pointer parked on bare
// background away from every button (a move to where the pointer already
// is never arrives), then onto the button's place, which shows it, then a
// click on it. Fails the test where the button did not show.
void ParkPointer(frmMain& form);
void MoveOverBackground(frmMain& form, float xTwips, float yTwips);
void RevealAndClick(frmMain& form, std::int16_t index);

// How a user picks an entry from a selector's list.
enum class PickBy { Mouse, AltDown, F4 };
const char* PickByName(PickBy how);
inline void PrintTo(PickBy how, std::ostream* os) {
    *os << PickByName(how);
}

// Opens the list and picks entry `row` the way a user does. False when the
// list did not open, the entry could not be reached, or the list is still
// open afterwards.
bool PickEntry(QComboBox* combo, int row, PickBy how);

// Records every drag that starts while it lives: the text each carries, and
// its colour (an invalid one where it carries none).
class DragRecorder {
public:
    DragRecorder();
    ~DragRecorder();
    DragRecorder(const DragRecorder&) = delete;
    DragRecorder& operator=(const DragRecorder&) = delete;

    std::vector<std::string> texts;
    std::vector<QColor> colors;
};

// A drag from another program let go at a point of a window, offering a copy
// or a move, as the window system hands it over; true when the window took
// it. A window that takes it copies: the other program keeps its data.
bool DropAt(QWindow* window, QPoint at, const QMimeData& mime);

// Presses in a text box, halfway down its text area, moves by `by` with the
// button held and lets go there: a user's drag.
void DragInTextBox(const tk::TextBox& box, QPoint by);

// Answers every message box that comes up with OK (or closes one that has
// no OK), first running `look` while it is up, and keeps what the last one
// showed.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(std::function<void()> look = {});

    const std::string& text() const { return m_text; }
    const std::string& title() const { return m_title; }
    int count() const { return m_count; }
    qsizetype buttons() const { return m_buttons; }
    QMessageBox::Icon icon() const { return m_icon; }

private:
    std::function<void()> m_look;
    QTimer m_timer;
    std::string m_text;
    std::string m_title;
    int m_count = 0;
    qsizetype m_buttons = 0;
    QMessageBox::Icon m_icon = QMessageBox::NoIcon;
};

// The main window shown on a 1024 x 768 screen, unloaded after each test.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseScreen(kScreen1024);
        const int answered = StandIn().desktopAnswers();
        m_main.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(*m_main)));
        // The window asks the desktop what it allows once it is painted.
        ASSERT_TRUE(WaitUntil([&] { return StandIn().desktopAnswers() > answered; }))
            << "the desktop was never asked";
    }

    void TearDown() override {
        m_main.Unload();
        testsupport::DeleteUnloadedForms();
        UseScreen(std::nullopt);
    }

    frmMain& form() { return *m_main; }

    // Moves a slide the way a user's key press does.
    void PressKey(tk::VScrollBar& slide, Qt::Key key, int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(Widget(slide), key);
    }

    tk::FormInstance<frmMain> m_main;
};

}  // namespace widgettest
