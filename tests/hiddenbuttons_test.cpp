// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The four hidden buttons: shown only while the pointer is over their place
// on bare background, and their commands (web-safe check, Help, copy, stay on
// top), each hiding its button afterwards.
#include <QAbstractItemView>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "design.h"
#include "inside.h"
#include "standin.h"
#include "widgettest.h"

using namespace testsupport;

namespace {

using widgettest::MainWindowTest;
using widgettest::PixelOf;

// Fixture for every test below. Its helpers read and write the form's cmd control array and
// forward pointer work to widgettest helpers that take the form.
class HiddenButtonsTest : public MainWindowTest {
protected:
    // Which buttons are shown, cmd(i) as bit i.
    unsigned Shown() {
        // Bit i is cmd(i), and the loop runs up to UBound inclusive. With UBound 3 the mask has
        // four bits; for example, only cmd(2) and cmd(3) shown gives 0b1100.
        unsigned mask = 0;
        for (std::int16_t i = 0; i <= form().cmd.UBound(); ++i) {
            if (form().cmd(i).Visible())
                mask |= 1u << i;
        }
        return mask;
    }

    // Sets one visibility on each button, so a test can fix the starting state before a move and
    // check that the handler overwrites it.
    void ShowAll(bool visible) {
        for (std::int16_t i = 0; i <= form().cmd.UBound(); ++i)
            form().cmd(i).SetVisible(visible);
    }

    void ParkPointer() { widgettest::ParkPointer(form()); }
    void MoveOverBackground(float xTwips, float yTwips) {
        widgettest::MoveOverBackground(form(), xTwips, yTwips);
    }
    void RevealAndClick(std::int16_t index) { widgettest::RevealAndClick(form(), index); }

    // Unloads the help form first and then runs the deletion of unloaded forms, so a test that
    // opened Help leaves that form unloaded and passed to the deletion step.
    void CloseHelp() {
        form().frmHelp.Unload();
        testsupport::DeleteUnloadedForms();
    }
};

const auto& kDesign = design::kHiddenButtons;

// The ASSERT on UBound stops the test before the loop reads indexes 0 to 3 if the array holds a
// different count.
TEST_F(HiddenButtonsTest, StartWithEveryButtonHiddenAtItsDesignPlace) {
    ASSERT_EQ(form().cmd.UBound(), 3);
    for (std::int16_t i = 0; i <= 3; ++i) {
        const tk::CommandButton& button = form().cmd(i);
        const design::HiddenButton& row = kDesign[static_cast<std::size_t>(i)];
        EXPECT_EQ(button.Caption(), row.caption);
        EXPECT_EQ(button.Left(), row.place.left) << i;
        EXPECT_EQ(button.Top(), row.place.top) << i;
        EXPECT_EQ(button.Width(), row.place.width) << i;
        EXPECT_EQ(button.Height(), row.place.height) << i;
        EXPECT_FALSE(button.Visible()) << i;
    }
}

// --- Hover over the form -------------------------------------------------------

struct HoverRow {
    const char* name;
    float x;
    float y;
    unsigned shown;  // cmd(i) as bit i
};

// Gives gtest the row's name to print instead of the struct's raw bytes; the other PrintTo
// overloads below do the same.
void PrintTo(const HoverRow& row, std::ostream* os) {
    *os << row.name;
}

// Both edges of each place count as inside; one twip beyond any edge is out.
const HoverRow kHoverRows[] = {
    {"WebSafeTopLeft", 30, 360, 0b0001},
    {"WebSafeBottomRight", 1005, 615, 0b0001},
    {"WebSafeLeftOfIt", 29, 400, 0},
    {"WebSafeRightOfIt", 1006, 400, 0},
    {"WebSafeHalfTwipRightOfIt", 1005.5f, 400, 0},
    {"WebSafeAboveIt", 500, 359, 0},
    {"WebSafeBelowIt", 500, 616, 0},
    {"HelpTopLeft", 3720, 360, 0b0010},
    {"HelpBottomRight", 4695, 615, 0b0010},
    {"HelpLeftOfIt", 3719, 500, 0},
    {"HelpRightOfIt", 4696, 500, 0},
    {"HelpBelowIt", 4000, 616, 0},
    {"CopyBottomRight", 3735, 915, 0b0100},
    {"CopyRightOfIt", 3736, 800, 0},
    {"CopyAboveIt", 3000, 659, 0},
    {"CopyBelowIt", 3000, 916, 0},
    {"CopyJustRightOfTop", 2356, 700, 0b0100},
    {"TopTopLeft", 1020, 660, 0b1000},
    {"TopLeftOfIt", 1019, 700, 0},
    {"TopBelowIt", 1500, 916, 0},
    {"OverlapTopLeft", 2340, 660, 0b1100},
    {"OverlapBottomRight", 2355, 915, 0b1100},
    {"BareBackground", 2000, 3000, 0},
};

// Each row's place edges are inclusive. From the rows, the web-safe place spans x 30 to 1005 and y
// 360 to 615, so 1005 is in while 1005.5 is out. Rows "OverlapTopLeft" and "OverlapBottomRight"
// put the region shared by cmd(2) and cmd(3) at x 2340 to 2355 and y 660 to 915, giving 0b1100
// there. At x 2356 only cmd(2) remains, giving 0b0100.
class HoverTest : public HiddenButtonsTest, public ::testing::WithParamInterface<HoverRow> {};

// The form handler is called directly, so only the twip coordinates decide the result; no widget
// hit-testing takes part.
TEST_P(HoverTest, ShowsExactlyTheButtonsWhosePlaceHoldsThePoint) {
    const HoverRow& row = GetParam();
    // Every button is written on every move, whatever it showed before.
    for (const bool before : {false, true}) {
        ShowAll(before);
        form().Form_MouseMove(0, 0, row.x, row.y);
        EXPECT_EQ(Shown(), row.shown)
            << "with every button " << (before ? "shown" : "hidden") << " before";
    }
}

// Names each instance after its row, so a failure reads as, for example,
// Rows/HoverTest.ShowsExactlyTheButtonsWhosePlaceHoldsThePoint/HelpBelowIt.
INSTANTIATE_TEST_SUITE_P(Rows, HoverTest, ::testing::ValuesIn(kHoverRows),
                         [](const auto& test) { return std::string(test.param.name); });

// Real pointer moves: 510,480 lies in the web-safe place, 4200,480 in Help's, and 2000,3000 in
// none. Each move therefore leaves exactly the button named in its expectation.
TEST_F(HiddenButtonsTest, RealMovesShowAButtonAndHideItOverOtherBackground) {
    ASSERT_NO_FATAL_FAILURE(MoveOverBackground(510, 480));
    EXPECT_EQ(Shown(), 0b0001u);
    ASSERT_NO_FATAL_FAILURE(MoveOverBackground(4200, 480));
    EXPECT_EQ(Shown(), 0b0010u);
    ASSERT_NO_FATAL_FAILURE(MoveOverBackground(2000, 3000));
    EXPECT_EQ(Shown(), 0u);
}

// A move over a control is the control's own: the form sees none, so a
// button shown before stays shown.
struct ControlRow {
    const char* name;
    // A function from the form to one of its controls, so the table stays constant and is resolved
    // against each test's own form.
    tk::Control& (*control)(frmMain&);
};

void PrintTo(const ControlRow& row, std::ostream* os) {
    *os << row.name;
}

const ControlRow kControlRows[] = {
    {"RedDecimalLabel", [](frmMain& f) -> tk::Control& { return f.lblR(0); }},
    {"GreenHexLabel", [](frmMain& f) -> tk::Control& { return f.lblG(1); }},
    {"DescriptionLabel", [](frmMain& f) -> tk::Control& { return f.lblDesc; }},
    {"ValueBox", [](frmMain& f) -> tk::Control& { return f.txtValue; }},
    {"IncrementSelector", [](frmMain& f) -> tk::Control& { return f.cmbInc; }},
    {"BlueSlide", [](frmMain& f) -> tk::Control& { return f.Blu; }},
};

// Counts the mouse moves delivered to a widget or its children; application
// filters see even those a widget without tracking drops.
class MoveCounter : public QObject {
public:
    // Installs itself on the whole application, so it sees moves addressed to any object. The
    // destructor removes it again before the stack object goes away.
    explicit MoveCounter(QWidget* widget) : m_widget(widget) { qApp->installEventFilter(this); }
    ~MoveCounter() override { qApp->removeEventFilter(this); }
    int count() const { return m_count; }

protected:
    // Counts moves whose target is the widget or any of its descendants, such as a combo box's
    // inner parts. It always returns false, so each event still goes on to its target.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* target = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::MouseMove && target &&
            (target == m_widget || m_widget->isAncestorOf(target)))
            ++m_count;
        return false;
    }

private:
    QWidget* m_widget;
    int m_count = 0;
};

class MoveOverControlTest : public HiddenButtonsTest,
                            public ::testing::WithParamInterface<ControlRow> {};

// First shows cmd(0) from bare background, then moves over the control in two ways. If cmd(0) is
// still shown afterwards, the form's move handler did not run.
TEST_P(MoveOverControlTest, DoesNotReachTheForm) {
    QWidget* widget = Widget(GetParam().control(form()));
    ASSERT_NO_FATAL_FAILURE(MoveOverBackground(510, 480));
    ASSERT_EQ(Shown(), 0b0001u);

    MoveCounter counter(widget);
    QTest::mouseMove(widget, widget->rect().center());
    widgettest::DrainEvents();
    // Without at least one counted move, an unchanged mask would prove nothing, so the test stops
    // here.
    ASSERT_GE(counter.count(), 1) << "the real move never reached the control";
    EXPECT_EQ(Shown(), 0b0001u) << "real move";

    // sendEvent hands the move to the widget synchronously, whatever the pointer's real position.
    const QPointF local(widget->rect().center());
    QMouseEvent move(QEvent::MouseMove, local, widget->mapToGlobal(local), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    EXPECT_EQ(Shown(), 0b0001u) << "sent move";
}

INSTANTIATE_TEST_SUITE_P(Rows, MoveOverControlTest, ::testing::ValuesIn(kControlRows),
                         [](const auto& test) { return std::string(test.param.name); });

// The point 2340,750 lies in the overlap, so the form shows both cmd(2) and cmd(3) before the
// front button gets its own move.
TEST_F(HiddenButtonsTest, OverlapShowsBothThenAMoveOverTheFrontOneHidesTheOther) {
    ASSERT_NO_FATAL_FAILURE(MoveOverBackground(2340, 750));
    ASSERT_EQ(Shown(), 0b1100u);
    const QPoint overlap = PixelOf(2340, 750);
    ASSERT_EQ(ClientArea(form())->childAt(overlap), Widget(form().cmd(3)))
        << "cmd(3) must lie in front of cmd(2)";

    // One pixel down, still in the overlap's single pixel column: the same
    // point again would not count as a move.
    const QPoint next = overlap + QPoint(0, 1);
    ASSERT_EQ(ClientArea(form())->childAt(next), Widget(form().cmd(3)));
    QWidget* front = Widget(form().cmd(3));
    // The client-area pixel is mapped into cmd(3)'s own coordinates, because QTest::mouseMove
    // takes positions local to the widget it is given.
    QTest::mouseMove(front, front->mapFrom(ClientArea(form()), next));
    widgettest::DrainEvents();
    // cmd(3)'s handler keeps cmd(3) and hides cmd(2), leaving bit 3 alone.
    EXPECT_EQ(Shown(), 0b1000u);
}

class MoveOverButtonTest : public HiddenButtonsTest,
                           public ::testing::WithParamInterface<std::int16_t> {};

// Checks the same rule twice: once through a real move onto the button's centre, and once by
// calling cmd_MouseMove with the index. ShowAll(true) precedes each check, so every other bit must
// be cleared.
TEST_P(MoveOverButtonTest, HidesEveryOtherButtonButNeverItself) {
    const std::int16_t index = GetParam();
    // Parking first makes the move to the centre a real change of position, since a move to the
    // same point would not count.
    ASSERT_NO_FATAL_FAILURE(ParkPointer());
    ShowAll(true);
    QWidget* widget = Widget(form().cmd(index));
    QTest::mouseMove(widget, widget->rect().center());
    widgettest::DrainEvents();
    EXPECT_EQ(Shown(), 1u << index) << "real move";

    ShowAll(true);
    // Arguments after the index are 0, 0, 10, 10: no button, no shift, and a point inside the
    // button.
    form().cmd_MouseMove(index, 0, 0, 10, 10);
    EXPECT_EQ(Shown(), 1u << index) << "handler";
}

INSTANTIATE_TEST_SUITE_P(Rows, MoveOverButtonTest, ::testing::Range<std::int16_t>(0, 4),
                         [](const auto& test) { return "cmd" + std::to_string(test.param); });

// --- Web Safe? -------------------------------------------------------------------

struct WebSafeRow {
    const char* name;
    std::int16_t red;
    std::int16_t green;
    std::int16_t blue;
    bool safe;
};

void PrintTo(const WebSafeRow& row, std::ostream* os) {
    *os << row.name;
}

const WebSafeRow kWebSafeRows[] = {
    {"BlackAsStarted", 0, 0, 0, true},
    {"White", 255, 255, 255, true},
    {"Red51", 51, 0, 0, true},
    {"Mixed204_153_102", 204, 153, 102, true},
    {"Red50", 50, 0, 0, false},
    {"Blue254", 0, 0, 254, false},
    // Guards the test on the channel sum: 1 + 50 is a multiple of 51.
    {"Red1Green50", 1, 50, 0, false},
};

class WebSafeTest : public HiddenButtonsTest, public ::testing::WithParamInterface<WebSafeRow> {};

// The value of each slide must reach ColorValue before the click, and the assert confirms it. The
// verdict is then read only from the message box the click raises.
TEST_P(WebSafeTest, SaysWhetherEveryChannelIsAMultipleOf51) {
    const WebSafeRow& row = GetParam();
    form().Red.SetValue(row.red);
    form().Grn.SetValue(row.green);
    form().Blu.SetValue(row.blue);
    ASSERT_EQ(form().ColorValue, tk::RGB(row.red, row.green, row.blue));

    // Records the box raised during the click, so the test can read its count, text, title, button
    // count and icon.
    widgettest::MessageBoxAnswerer answerer;
    ASSERT_NO_FATAL_FAILURE(RevealAndClick(0));

    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.text(), row.safe ? "Displayed Color should be Web Safe for Most Platforms"
                                        : "Displayed Color is not Web Safe for Most Platforms");
    EXPECT_EQ(answerer.title(), "Tintora");
    EXPECT_EQ(answerer.buttons(), 1);
    EXPECT_EQ(answerer.icon(), QMessageBox::NoIcon);
    // The button hides after the box is answered, as the next test shows.
    EXPECT_FALSE(form().cmd(0).Visible());
}

INSTANTIATE_TEST_SUITE_P(Rows, WebSafeTest, ::testing::ValuesIn(kWebSafeRows),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(HiddenButtonsTest, WebSafeButtonHidesOnlyOnceTheBoxIsAnswered) {
    bool visibleWhileUp = false;
    // The callback runs while the box is still up, so visibleWhileUp captures cmd(0)'s state
    // before the hide.
    widgettest::MessageBoxAnswerer answerer([&] { visibleWhileUp = form().cmd(0).Visible(); });
    ASSERT_NO_FATAL_FAILURE(RevealAndClick(0));
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_TRUE(visibleWhileUp);
    EXPECT_FALSE(form().cmd(0).Visible());
}

// --- Help ------------------------------------------------------------------------

TEST_F(HiddenButtonsTest, HelpButtonShowsTheHelpWindow) {
    ASSERT_FALSE(form().frmHelp.IsLoaded());
    ASSERT_NO_FATAL_FAILURE(RevealAndClick(1));
    // Checked with ASSERT so that Window(*form().frmHelp) below never dereferences an unloaded
    // form.
    ASSERT_TRUE(form().frmHelp.IsLoaded());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Window(*form().frmHelp)));
    EXPECT_TRUE(Window(*form().frmHelp)->isVisible());
    EXPECT_FALSE(form().cmd(1).Visible());
    // Closes Help at the end, so the next test starts without it loaded.
    CloseHelp();
}

// --- Copy Code Value ---------------------------------------------------------------

enum class Before { Nothing, RedUp, RedUpThenInt };

struct CopyRow {
    const char* name;
    Before before;
    const char* copied;
};

void PrintTo(const CopyRow& row, std::ostream* os) {
    *os << row.name;
}

// The design text's line break is copied as it stands.
const CopyRow kCopyRows[] = {
    {"DesignText", Before::Nothing, "#000000\r\n"},
    {"RedUpOnce", Before::RedUp, "#330000"},
    {"RedUpOnceAsInteger", Before::RedUpThenInt, "51"},
};

class CopyTest : public HiddenButtonsTest, public ::testing::WithParamInterface<CopyRow> {};

TEST_P(CopyTest, PutsTheValueBoxTextOnTheClipboard) {
    const CopyRow& row = GetParam();
    // One Up key on the red slide gives red 51, which shows as "#330000" because 51 is 0x33.
    if (row.before != Before::Nothing)
        PressKey(form().Red, Qt::Key_Up);
    if (row.before == Before::RedUpThenInt) {
        // Picking entry 1 with the mouse switches CodeFormat to "Int", so the value box then reads
        // "51".
        ASSERT_TRUE(widgettest::PickEntry(qobject_cast<QComboBox*>(Widget(form().cmbColorCode)), 1,
                                          widgettest::PickBy::Mouse));
        ASSERT_EQ(form().CodeFormat, "Int");
    }
    ASSERT_EQ(form().txtValue.Text(), row.copied);
    // Seeds the clipboard with other text, so a click that copied nothing would fail the equality
    // check.
    tk::ClipboardSetText("stale");

    ASSERT_NO_FATAL_FAILURE(RevealAndClick(2));

    EXPECT_EQ(tk::ClipboardGetText(), row.copied);
    // Copying leaves the value box text as it was.
    EXPECT_EQ(form().txtValue.Text(), row.copied);
    EXPECT_FALSE(form().cmd(2).Visible());
}

INSTANTIATE_TEST_SUITE_P(Rows, CopyTest, ::testing::ValuesIn(kCopyRows),
                         [](const auto& test) { return std::string(test.param.name); });

// --- Top Position / Normal Position --------------------------------------------------

class TopPositionTest : public HiddenButtonsTest {
protected:
    // The design size and centred position are compared exactly in twips.
    void ExpectDesignSizeCentred() {
        EXPECT_EQ(form().Width(), 4800);
        EXPECT_EQ(form().Height(), 4200);
        EXPECT_EQ(form().Top(), 3660);
        EXPECT_EQ(form().Left(), 5280);
    }
};

TEST_F(TopPositionTest, TogglesStayOnTopAndTwoTogglesComeBack) {
    ASSERT_EQ(form().cmd(3).Caption(), "Top Position");
    ASSERT_FALSE(TopMost(form()));
    // Sized otherwise first, so that the design size and centre must be
    // written again.
    form().SetWidth(6000);
    form().SetHeight(5100);
    ASSERT_NE(form().Width(), 4800);

    ASSERT_NO_FATAL_FAILURE(RevealAndClick(3));
    // The caption flips to the other state's name, and the next click reads that name to decide
    // the direction.
    EXPECT_EQ(form().cmd(3).Caption(), "Normal Position");
    EXPECT_TRUE(TopMost(form()));
    ExpectDesignSizeCentred();
    EXPECT_FALSE(form().cmd(3).Visible());
    EXPECT_TRUE(Window(form())->isVisible());

    // The second click returns to the normal layer with the design size and centre written once
    // more.
    ASSERT_NO_FATAL_FAILURE(RevealAndClick(3));
    EXPECT_EQ(form().cmd(3).Caption(), "Top Position");
    EXPECT_FALSE(TopMost(form()));
    ExpectDesignSizeCentred();
    EXPECT_FALSE(form().cmd(3).Visible());
    EXPECT_TRUE(Window(form())->isVisible());
}

struct OtherCaptionRow {
    const char* name;
    const char* caption;
    bool topMost;  // the layer before the click
};

void PrintTo(const OtherCaptionRow& row, std::ostream* os) {
    *os << row.name;
}

// The captions are compared exactly: no case folding, no trimming.
const OtherCaptionRow kOtherCaptionRows[] = {
    {"LowerCaseTop", "top position", false},
    {"TrailingBlankNormal", "Normal Position ", true},
    {"Empty", "", true},
};

class OtherCaptionTest : public TopPositionTest,
                         public ::testing::WithParamInterface<OtherCaptionRow> {};

// For rows with topMost true, a first click with the real caption raises the form. The caption is
// then replaced by one that matches neither exact name.
TEST_P(OtherCaptionTest, DoesNothingButHide) {
    const OtherCaptionRow& row = GetParam();
    if (row.topMost) {
        ASSERT_NO_FATAL_FAILURE(RevealAndClick(3));
        ASSERT_TRUE(TopMost(form()));
    }
    form().cmd(3).SetCaption(row.caption);
    form().SetWidth(6000);
    // Width and Left are captured after the resize, so any write of size or centre by the click
    // shows up as a difference.
    const float width = form().Width();
    const float left = form().Left();

    ASSERT_NO_FATAL_FAILURE(RevealAndClick(3));

    EXPECT_EQ(form().cmd(3).Caption(), row.caption);
    // The layer stays as it was before the click, whichever of the two it was.
    EXPECT_EQ(TopMost(form()), row.topMost);
    EXPECT_EQ(form().Width(), width);
    EXPECT_EQ(form().Left(), left);
    EXPECT_FALSE(form().cmd(3).Visible());
}

INSTANTIATE_TEST_SUITE_P(Rows, OtherCaptionTest, ::testing::ValuesIn(kOtherCaptionRows),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
