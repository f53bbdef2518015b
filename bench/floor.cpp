// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The floor of bench/startup: the least a Qt Widgets program of Tintora's
// kind does before its first frame. One fixed-size window, black, with one
// label, centred on the screen as Tintora centres its own. Its client area
// is Tintora's at first showing: 320 x 280 outside, less the 1/20/1/1-pixel
// frame that Tintora assumes until the window manager reports one.
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    window.setPalette(palette);
    window.setFixedSize(318, 259);
    QLabel label(QStringLiteral("0"), &window);
    label.setGeometry(60, 96, 33, 17);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window.move(screen.center() - QPoint(160, 140));
    window.show();
    return QApplication::exec();
}
