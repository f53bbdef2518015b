// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The one main of all widget tests: GoogleTest takes its arguments first,
// then the runtime is made with the tests' stand-in for the system, on Qt's
// offscreen platform unless the environment names another.
#include <QLocale>

#include <clocale>
#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include "application.h"
#include "offscreen.h"
#include "runtime.h"
#include "standin.h"
#include "tintora_version.h"

namespace {

// A locale whose numbers group their digits and use a decimal comma: the
// codes and channel texts must not follow it.
constexpr const char* kGroupingLocale = "de_DE.UTF-8";

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    offscreen::ChooseUnlessSet();
    // Without the locale the tests would pass without trying what they are
    // for; the test command generates it. Listing the tests needs none.
    if (!std::setlocale(LC_ALL, kGroupingLocale) && !GTEST_FLAG_GET(list_tests)) {
        std::fprintf(stderr,
                     "The locale %s is not available here (on Debian: locale-gen %s); the widget "
                     "tests need it.\n",
                     kGroupingLocale, kGroupingLocale);
        return 1;
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    platform::Runtime runtime(argc, argv,
                              {.name = tintora::kName,
                               .version = tintora::kVersion,
                               .desktopFileName = tintora::kDesktopFileName},
                              {}, std::make_unique<testsupport::StandInIntegration>());
    tk::Application app;
    offscreen::Quieten();
    return RUN_ALL_TESTS();
}
