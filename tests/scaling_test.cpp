// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// On a high-density screen the windows scale as one: the boxes keep their
// places against the controls they frame. Run with QT_SCALE_FACTOR set.
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cmath>

#include <gtest/gtest.h>

#include "inside.h"
#include "standin.h"
#include "widgettest.h"

using namespace testsupport;

namespace {

using widgettest::MainWindowTest;

// The rendered client area in device pixels, sampled at logical points.
class Rendered {
public:
    explicit Rendered(const tk::Form& form)
        : m_image(widgettest::Render(form)),
          m_ratio(m_image.devicePixelRatio()) {}
    double ratio() const { return m_ratio; }
    // The device pixel just inside (or, with a negative offset, outside) a
    // logical edge.
    tk::Color At(double logicalX, double logicalY, int deviceDx = 0, int deviceDy = 0) const {
        const int x = static_cast<int>(std::lround(logicalX * m_ratio)) + deviceDx;
        const int y = static_cast<int>(std::lround(logicalY * m_ratio)) + deviceDy;
        return widgettest::ToColor(m_image.pixel(x, y));
    }

private:
    QImage m_image;
    double m_ratio;
};

TEST_F(MainWindowTest, BoxesTouchTheSlidesAtEveryScale) {
    const double expected = qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")
                                ? 1.0
                                : qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    form().Red.SetValue(128);
    form().Grn.SetValue(128);
    form().Blu.SetValue(128);
    const Rendered image(form());
    ASSERT_DOUBLE_EQ(image.ratio(), expected);
    const tk::Color grey = tk::RGB(128, 128, 128);
    struct Row {
        tk::VScrollBar* slide;
        tk::Color color;
    };
    for (const Row& row :
         {Row{&form().Red, tk::RGB(255, 0, 0)}, Row{&form().Grn, tk::RGB(0, 255, 0)},
          Row{&form().Blu, tk::RGB(0, 0, 255)}}) {
        const QRect slide = Widget(*row.slide)->geometry();  // logical pixels
        const double midY = slide.center().y();
        // The line fills the two logical pixels before the slide's left edge.
        EXPECT_EQ(image.At(slide.left(), midY, -1), row.color);
        EXPECT_EQ(image.At(slide.left() - 2, midY, 0), row.color);
        EXPECT_EQ(image.At(slide.left() - 2, midY, -1), grey);
        // And the two after its right edge.
        EXPECT_EQ(image.At(slide.right() + 1, midY, 0), row.color);
        EXPECT_EQ(image.At(slide.right() + 3, midY, -1), row.color);
        EXPECT_EQ(image.At(slide.right() + 3, midY, 0), grey);
    }
    // The value area's box starts one logical pixel outside the description.
    const QRect desc = Widget(form().lblDesc)->geometry();
    EXPECT_EQ(image.At(desc.left() - 1, desc.top() - 1, 0, 0), 0);
    EXPECT_EQ(image.At(desc.left() - 1, desc.top() - 1, -1, -1), grey);
}

TEST_F(MainWindowTest, TheWindowKeepsItsLogicalSizeAtEveryScale) {
    EXPECT_FLOAT_EQ(form().Width(), 4800);
    EXPECT_FLOAT_EQ(form().Height(), 4200);
    EXPECT_EQ(Widget(form().Red)->geometry(), QRect(64, 120, 25, 129));
}

}  // namespace
