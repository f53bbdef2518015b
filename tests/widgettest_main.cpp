// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The one main of all widget tests: GoogleTest takes its arguments first,
// then the application is made, on Qt's offscreen platform unless the
// environment names another.
#include <QLocale>

#include <clocale>

#include <gtest/gtest.h>

#include "application.h"
#include "offscreen.h"
#include "tintora_version.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    offscreen::ChooseUnlessSet();
    // Channel texts must not follow the user's locale; a German one has a
    // different decimal and group separator.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    tk::Application app(argc, argv,
                        {.name = tintora::kName,
                         .version = tintora::kVersion,
                         .desktopFileName = tintora::kDesktopFileName});
    offscreen::Quieten();
    return RUN_ALL_TESTS();
}
