// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The Qt widgets behind a form (toolkit-internal): the top-level window and
// its client area, which paints the background and the retained boxes.

#include <QColor>
#include <QRect>
#include <QWidget>

#include <vector>

namespace tk {
class Form;
}

namespace tk::detail {

class FormCore;

// Makes screen readers take each form's window for a window
// (accessibility.h), and read its labels with their captions as text.
void InstallWindowAccessibility();
void InstallLabelAccessibility();

struct DrawnBox {
    QRect outer;  // pixels; the line lies inside
    QColor color;
};

class ClientArea final : public QWidget {
public:
    ClientArea(Form& form, QWidget* parent);

    QColor background;
    // A form whose design gives no background shows the theme's, also one
    // the desktop changes while the form is open: it comes with the texts'.
    bool followsPalette = false;
    std::vector<DrawnBox> boxes;
    int lineWidth = 1;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Form& m_form;
};

class FormWindow final : public QWidget {
public:
    FormWindow(FormCore& core, Qt::WindowFlags flags);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    FormCore& m_core;
};

}  // namespace tk::detail
