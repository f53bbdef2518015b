// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "system.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include "desktopabilities.h"
#include "formcore_p.h"
#include "formdrops_p.h"
#include "integration.h"
#include "qtbridge_p.h"
#include "selection.h"

namespace tk {

ScreenSize Screen() {
    const QRect whole = platform::CurrentIntegration().PrimaryScreen();
    return {detail::ToTwips(whole.width()), detail::ToTwips(whole.height()),
            detail::ToTwips(whole.x()), detail::ToTwips(whole.y())};
}

void ClipboardSetText(std::string_view text) {
    QGuiApplication::clipboard()->setText(detail::ToQString(text));
}

std::string ClipboardGetText() {
    return detail::FromQString(QGuiApplication::clipboard()->text());
}

bool HasSelection(Selection which) {
    return platform::HasSelection(which == Selection::Primary ? platform::Selection::Primary
                                                              : platform::Selection::Clipboard);
}

void ClipboardRead(Form& form, Selection which,
                   std::function<void(const std::optional<DragData>&)> told) {
    platform::ReadSelection(
        detail::CoreOf(form).window(),
        which == Selection::Primary ? platform::Selection::Primary : platform::Selection::Clipboard,
        [told = std::move(told)](const std::optional<platform::SelectionContents>& held) {
            told(held ? std::optional(detail::HandedOver(*held)) : std::nullopt);
        });
}

void Beep() {
    platform::CurrentIntegration().Beep();
}

void WhenDesktopKnown(Form& form, std::function<void(const DesktopAbilities&)> told) {
    detail::FormCore& core = detail::CoreOf(form);
    core.AfterFirstFrame([window = core.window(), told = std::move(told)] {
        platform::FindDesktopAbilities(window, [told](const platform::DesktopAbilities& found) {
            const auto inFormTerms = [](const std::optional<QString>& why) {
                return why ? std::optional<std::string>(detail::FromQString(*why)) : std::nullopt;
            };
            told({inFormTerms(found.noScreenPick), inFormTerms(found.noStayOnTop)});
        });
    });
}

void MsgBox(std::string_view prompt, std::string_view title) {
    // The application's name is the one its main handed to the runtime.
    QMessageBox box(QMessageBox::NoIcon,
                    title.empty() ? QCoreApplication::applicationName() : detail::ToQString(title),
                    detail::ToQString(prompt), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace tk
