// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// tintora --pick's pick with no window of the program's: the desktop is
// asked first, and then the pick goes the way it allows, or is refused in
// one sentence; the loupe shows the code the command asked for.
#include "pickonce.h"

#include <QApplication>
#include <QColor>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "standin.h"
#include "widgettest.h"

namespace {

using platform::DesktopFacts;
using platform::PortalAnswer;

// What the pick tells at its end: ended turns true when the ended callback runs, and taken holds
// the colour value it passed, or nothing.
struct Picked {
    bool ended = false;
    std::optional<std::int32_t> taken;
};

// Starts the pick, its loupe showing "code" and the colour value.
Picked& StartPick(Picked& picked) {
    // PickOnce returns before the pick ends, so both callbacks run later from the event loop;
    // picked is captured by reference and must outlive the pick.
    platform::PickOnce(
        {.describe = [](std::int32_t color) { return "code " + std::to_string(color); },
         .ended =
             [&picked](std::optional<std::int32_t> taken) {
                 picked.ended = true;
                 picked.taken = taken;
             }});
    return picked;
}

// The pick's own window, found by its title among the visible top-level widgets; nullptr while
// none shows.
QWidget* PickWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowTitle() == QStringLiteral("Pick a Color") && widget->isVisible())
            return widget;
    return nullptr;
}

class PickOnceTest : public ::testing::Test {
protected:
    void TearDown() override {
        testsupport::StandIn().SetDesktop(std::nullopt);
        testsupport::StandIn().SetScreenColors({});
        widgettest::WaitUntil([] { return PickWindow() == nullptr; });
    }
};

// A desktop where the pick is refused, and the exact sentence expected on stderr, newline
// included.
struct RefusedRow {
    const char* name;
    DesktopFacts facts;
    const char* sentence;
};

void PrintTo(const RefusedRow& row, std::ostream* out) {
    *out << row.name;
}

class PickOnceRefused : public PickOnceTest, public ::testing::WithParamInterface<RefusedRow> {};

TEST_P(PickOnceRefused, EndsWithNothingAndSaysWhyInOneSentence) {
    testsupport::StandIn().SetDesktop(GetParam().facts);
    // Counted before the pick, so the check at the end sees whether this pick asked the portal.
    const int asked = testsupport::StandIn().portalRequests();
    Picked picked;
    ::testing::internal::CaptureStderr();
    StartPick(picked);
    // The end must come through the event loop, never inside the call.
    EXPECT_FALSE(picked.ended) << "told later, never before returning";
    const bool ended = widgettest::WaitUntil([&] { return picked.ended; });
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Asserted only after the capture has been read back, so stderr is released even when the wait
    // fails.
    ASSERT_TRUE(ended);
    EXPECT_EQ(picked.taken, std::nullopt);
    EXPECT_EQ(said, GetParam().sentence);
    EXPECT_EQ(testsupport::StandIn().portalRequests(), asked) << "no portal asked";
    EXPECT_EQ(PickWindow(), nullptr) << "and no window shown";
}

// Fields not set here keep DesktopFacts' defaults.
DesktopFacts Facts(bool readable, bool wayland, bool pureWayland) {
    DesktopFacts facts;
    facts.screenReadable = readable;
    facts.waylandCompositor = wayland;
    facts.pureWayland = pureWayland;
    return facts;
}

// None of the three screens can be read; the sentences differ only in what each display lets no
// program read.
INSTANTIATE_TEST_SUITE_P(
    Desktops, PickOnceRefused,
    ::testing::Values(
        RefusedRow{"X11ThatCannotBeRead", Facts(false, false, false),
                   "Tintora: cannot pick a color. Not available on this display: it lets no "
                   "program read the colors on the screen.\n"},
        RefusedRow{"XWaylandWithoutThePortalsPick", Facts(false, true, false),
                   "Tintora: cannot pick a color. Not available here: the X server lets no "
                   "program read the colors on the screen, and the desktop portal offers no "
                   "color pick.\n"},
        RefusedRow{"WaylandWithoutThePortalsPick", Facts(false, true, true),
                   "Tintora: cannot pick a color. Not available on Wayland here: Wayland lets no "
                   "program read the colors on the screen, and the desktop portal offers no "
                   "color pick.\n"}),
    [](const auto& row) { return std::string(row.param.name); });

struct PortalRow {
    const char* name;
    PortalAnswer answer;
    std::optional<std::int32_t> taken;
    const char* sentence;
};

void PrintTo(const PortalRow& row, std::ostream* out) {
    *out << row.name;
}

class PickOncePortal : public PickOnceTest, public ::testing::WithParamInterface<PortalRow> {};

TEST_P(PickOncePortal, EndsAsThePortalAnswers) {
    testsupport::StandIn().SetDesktop(testsupport::WaylandDesktopWithPortal());
    Picked picked;
    StartPick(picked);
    ASSERT_TRUE(widgettest::WaitUntil([] { return testsupport::StandIn().PortalAsked(); }))
        << "the portal is asked";
    EXPECT_FALSE(picked.ended);
    ::testing::internal::CaptureStderr();
    testsupport::StandIn().AnswerPortal(GetParam().answer);
    const bool ended = widgettest::WaitUntil([&] { return picked.ended; });
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended);
    EXPECT_EQ(picked.taken, GetParam().taken);
    EXPECT_EQ(said, GetParam().sentence);
}

// QColor(255, 128, 0) is taken as 255 + 256*128 + 65536*0 = 33023. A cancel ends with nothing and
// says nothing; only a failure prints a sentence.
INSTANTIATE_TEST_SUITE_P(
    Answers, PickOncePortal,
    ::testing::Values(
        PortalRow{
            "Picked", {PortalAnswer::Response::Picked, QColor(255, 128, 0)}, 255 + 256 * 128, ""},
        PortalRow{"Cancelled", {PortalAnswer::Response::Cancelled, {}}, std::nullopt, ""},
        PortalRow{"Failed",
                  {PortalAnswer::Response::Failed, {}},
                  std::nullopt,
                  "Tintora: the desktop portal could not pick a color.\n"}),
    [](const auto& row) { return std::string(row.param.name); });

// Where the screen is read, a window of the pick's own holds the keys, and
// the loupe shows the code made for the colour under the pointer.
TEST_F(PickOnceTest, ReadsTheScreenTakesEnterAndShowsTheCodeInTheLoupe) {
    // Each pixel's colour follows its place, red x mod 256 and green y mod 256 with blue 7, so the
    // value under the pointer can be worked out.
    testsupport::StandIn().SetScreenColors(
        [](int x, int y) { return QColor(x % 256, y % 256, 7); });
    Picked picked;
    StartPick(picked);
    ASSERT_TRUE(widgettest::WaitUntil([] { return PickWindow() != nullptr; }));
    QWidget* loupe = nullptr;
    // The loupe is the visible top-level widget whose accessible name starts with "code ", the
    // prefix that describe writes.
    ASSERT_TRUE(widgettest::WaitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->accessibleName().startsWith(QStringLiteral("code ")))
                loupe = widget;
        return loupe != nullptr;
    })) << "the loupe shows";
    const QPoint at = QCursor::pos();
    // With the pointer at (300, 10): red 44, green 10, blue 7, so 44 + 2560 + 458752 = 461356.
    const std::int32_t under = at.x() % 256 + 256 * (at.y() % 256) + 65536 * 7;
    EXPECT_EQ(loupe->accessibleName().toStdString(), "code " + std::to_string(under));
    // Return on the pick's window takes the colour under the pointer, which must be the one the
    // loupe showed.
    QTest::keyClick(PickWindow(), Qt::Key_Return);
    ASSERT_TRUE(widgettest::WaitUntil([&] { return picked.ended; }));
    EXPECT_EQ(picked.taken, under);
    EXPECT_TRUE(widgettest::WaitUntil([] { return PickWindow() == nullptr; }))
        << "the pick's window goes with it";
}

}  // namespace
