// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Shared helpers of the widget tests: the main window on screen, rendering
// it and reading pixels, and real input on its controls.

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "forminstance.h"
#include "frmmain.h"
#include "system.h"
#include "testseam.h"
#include "units.h"

namespace widgettest {

using namespace tk::testseam;

// 1024 x 768 pixels at 15 twips a pixel.
inline constexpr tk::ScreenSize kScreen1024{15360, 11520};

inline tk::Colour ToColour(QRgb rgb) {
    return tk::RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// The form's client area as painted, children included.
inline QImage Render(const tk::Form& form) {
    return ClientArea(form)->grab().toImage();
}

// The colour of the pixel at a point given in client twips.
inline tk::Colour PixelAt(const QImage& image, float xTwips, float yTwips) {
    return ToColour(image.pixel(static_cast<int>(xTwips / tk::kTwipsPerPixel),
                                static_cast<int>(yTwips / tk::kTwipsPerPixel)));
}

// One part of a slide (an arrow, the thumb, the track on one side of it),
// in the slide's own pixels, as its style lays it out.
inline QRect SlidePartRect(const tk::VScrollBar& slide, QStyle::SubControl part) {
    const auto* bar = static_cast<const QScrollBar*>(Widget(slide));
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

inline void DrainEvents() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Answers the next message box with OK, once it is up, and keeps its text.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            m_text = box->text().toStdString();
            m_title = box->windowTitle().toStdString();
            m_buttons = box->buttons().size();
            m_icon = box->icon();
            ++m_count;
            box->button(QMessageBox::Ok)->click();
        });
        m_timer.start();
    }
    const std::string& text() const { return m_text; }
    const std::string& title() const { return m_title; }
    int count() const { return m_count; }
    qsizetype buttons() const { return m_buttons; }
    QMessageBox::Icon icon() const { return m_icon; }

private:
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
        tk::testseam::OverrideScreen(kScreen1024);
        m_main.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(*m_main)));
    }

    void TearDown() override {
        m_main.Unload();
        tk::DestroyUnloadedForms();
        tk::testseam::OverrideScreen(std::nullopt);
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
