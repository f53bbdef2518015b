// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "system.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <functional>

#include "application.h"
#include "qtbridge_p.h"
#include "testseam.h"

namespace tk {
namespace {

std::optional<ScreenSize>& ScreenOverride() {
    static std::optional<ScreenSize> size;
    return size;
}

std::function<void()>& BeepOverride() {
    static std::function<void()> beep;
    return beep;
}

}  // namespace

ScreenSize Screen() {
    if (ScreenOverride())
        return *ScreenOverride();
    const QRect whole = QGuiApplication::primaryScreen()->geometry();
    return {detail::ToTwips(whole.width()), detail::ToTwips(whole.height()),
            detail::ToTwips(whole.x()), detail::ToTwips(whole.y())};
}

void testseam::OverrideScreen(std::optional<ScreenSize> size) {
    ScreenOverride() = size;
}

void ClipboardSetText(std::string_view text) {
    QGuiApplication::clipboard()->setText(detail::ToQString(text));
}

std::string ClipboardGetText() {
    return detail::FromQString(QGuiApplication::clipboard()->text());
}

void Beep() {
    if (BeepOverride())
        BeepOverride()();
    else
        QApplication::beep();
}

void testseam::OverrideBeep(std::function<void()> beep) {
    BeepOverride() = std::move(beep);
}

void MsgBox(std::string_view prompt, std::string_view title) {
    // The application's name is the one its main handed to Application.
    QMessageBox box(QMessageBox::NoIcon,
                    title.empty() ? QCoreApplication::applicationName() : detail::ToQString(title),
                    detail::ToQString(prompt), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace tk
