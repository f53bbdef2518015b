// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The form toolkit's guarantees, checked on a small form of its own: the
// units, the slide's direction and events, the selector's click, mouse-move
// only over bare background, the drawing layer, outer sizes, the lifecycle
// of a form instance, and window placement.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWindow>

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls.h"
#include "form.h"
#include "forminstance.h"
#include "iconfile_p.h"
#include "inside.h"
#include "modtop.h"
#include "standin.h"
#include "system.h"
#include "textfit_p.h"
#include "tintora_version.h"
#include "widgettest.h"

using namespace testsupport;

namespace {

using widgettest::PixelAt;
using widgettest::Render;

// A form built just for these checks: a slide from 255 at the top to 0 at the bottom, a selector,
// a label, a button that starts hidden and a two-line text box. Its event handlers only count or
// record, so each check can read afterwards what the toolkit raised. Places are in twips; these
// checks work at 15 twips per pixel.
class ProbeForm final : public tk::Form {
public:
    ProbeForm()
        : tk::Form({.caption = "Probe",
                    .clientWidth = 4500,
                    .clientHeight = 3000,
                    .backColor = 0,
                    .drawWidth = 2}),
          slide(*this, {.common = {.place = {300, 300, 375, 1935}, .tabIndex = 0},
                        .topValue = 255,
                        .bottomValue = 0}),
          combo(*this,
                {.text = "Pick one", .common = {.place = {1000, 0, 2360, 315}, .tabIndex = 1}}),
          label(*this, {.caption = "Label",
                        .common = {.place = {1000, 600, 900, 255}},
                        .backColor = tk::RGB(255, 255, 255)}),
          button(*this,
                 {.caption = "Hidden",
                  .common = {.place = {1000, 1200, 900, 255}, .tabIndex = 2, .visible = false}}),
          text(*this, {.text = "one\r\ntwo",
                       .common = {.place = {1000, 1800, 1500, 600}, .tabIndex = 3},
                       .multiLine = true}) {
        // Each handler adds to a counter or list the checks read; none of them changes the form.
        Load = [this] { ++loads; };
        Resize = [this] { ++resizes; };
        // The value of cancelUnload is passed back through cancel, so setting it to nonzero makes
        // a close keep the form loaded.
        Unload = [this](int& cancel) {
            ++unloads;
            cancel = cancelUnload;
        };
        // Only the x and y arguments, in twips, are kept.
        MouseMove = [this](std::int16_t, std::int16_t, float x, float y) {
            moves.push_back({x, y});
        };
        // Change and Scroll both record the value the slide holds when the event comes, so a check
        // can compare each recorded value with Value().
        slide.Change = [this] { changes.push_back(slide.Value()); };
        slide.Scroll = [this] { scrolls.push_back(slide.Value()); };
        combo.Click = [this] { clicks.push_back(combo.Text()); };
    }

    // These members are built in this order, and
    // LoadRaisesResizeAtFirstShowAndEveryControlIsVisitedByKind expects Controls() to list their
    // kinds in the same order.
    tk::VScrollBar slide;
    tk::ComboBox combo;
    tk::Label label;
    tk::CommandButton button;
    tk::TextBox text;

    int loads = 0;
    int resizes = 0;
    int unloads = 0;
    int cancelUnload = 0;
    std::vector<std::pair<float, float>> moves;
    std::vector<std::int16_t> changes;
    std::vector<std::int16_t> scrolls;
    std::vector<std::string> clicks;
};

// Each check gets its own form instance, shown and exposed before it starts and unloaded and
// deleted after it ends, so nothing recorded or changed carries over from one check to the next.
class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_probe.Show();
        // Pixel reads and synthetic input need the window mapped, so the check stops here if it
        // never gets exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(*m_probe)));
    }
    void TearDown() override {
        m_probe.Unload();
        // Unload alone leaves the form object behind; this deletes the unloaded forms so the next
        // check starts without them.
        testsupport::DeleteUnloadedForms();
    }

    ProbeForm& probe() { return *m_probe; }
    // The casts rely on the slide being shown as a QScrollBar and the selector as a QComboBox; the
    // checks read and drive those widgets directly.
    QScrollBar* bar() { return static_cast<QScrollBar*>(Widget(probe().slide)); }
    QComboBox* combo() { return static_cast<QComboBox*>(Widget(probe().combo)); }

    // The thumb's rectangle in the bar's own pixels, used to find where to press for a drag and
    // where the track above the thumb lies.
    QRect ThumbRect() {
        return widgettest::SlidePartRect(probe().slide, QStyle::SC_ScrollBarSlider);
    }

    tk::FormInstance<ProbeForm> m_probe;
};

// --- Slides --------------------------------------------------------------

TEST_F(ToolkitTest, SlideHasItsTopValueAtTheTopEnd) {
    probe().slide.SetValue(0);
    // With the value at 0 (the bottom value) the thumb must sit in the lower half of the bar, and
    // at 255 in the upper half.
    const int bottomThumb = ThumbRect().center().y();
    probe().slide.SetValue(255);
    const int topThumb = ThumbRect().center().y();
    EXPECT_LT(topThumb, bottomThumb);
    EXPECT_LT(topThumb, bar()->height() / 2);
    EXPECT_GT(bottomThumb, bar()->height() / 2);
}

struct KeyRow {
    const char* name;
    Qt::Key key;
    int from;
    int to;
};

// Lets the runner print a row by its name when a parameterised check fails.
void PrintTo(const KeyRow& row, std::ostream* out) {
    *out << row.name;
}

class SlideKey : public ToolkitTest, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(SlideKey, MovesTheValueTheWayTheThumbGoes) {
    // Small change 7 and large change 30: from 100, Up gives 107, Down 93, PageUp 130 and PageDown
    // 70, as the rows below expect.
    probe().slide.SetSmallChange(7);
    probe().slide.SetLargeChange(30);
    probe().slide.SetValue(static_cast<std::int16_t>(GetParam().from));
    probe().changes.clear();
    QTest::keyClick(bar(), GetParam().key);
    EXPECT_EQ(probe().slide.Value(), GetParam().to);
    // One key press must raise exactly one Change carrying the new value.
    EXPECT_EQ(probe().changes, std::vector<std::int16_t>{static_cast<std::int16_t>(GetParam().to)});
}

// The last two rows check clamping: from 250, Up would give 257 and stops at 255; from 3, Down
// would give -4 and stops at 0.
INSTANTIATE_TEST_SUITE_P(Keys, SlideKey,
                         ::testing::Values(KeyRow{"Up", Qt::Key_Up, 100, 107},
                                           KeyRow{"Down", Qt::Key_Down, 100, 93},
                                           KeyRow{"PageUp", Qt::Key_PageUp, 100, 130},
                                           KeyRow{"PageDown", Qt::Key_PageDown, 100, 70},
                                           KeyRow{"UpStopsAtTop", Qt::Key_Up, 250, 255},
                                           KeyRow{"DownStopsAtBottom", Qt::Key_Down, 3, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ToolkitTest, SlideArrowAndTrackClicksMoveByTheSteps) {
    probe().slide.SetSmallChange(5);
    probe().slide.SetLargeChange(40);
    probe().slide.SetValue(100);
    // Three pixels from the top edge lands on the up arrow; one click adds the small change, 100 +
    // 5 = 105, and the bottom arrow takes it back to 100.
    const QPoint topArrow(bar()->width() / 2, 3);
    QTest::mouseClick(bar(), Qt::LeftButton, {}, topArrow);
    EXPECT_EQ(probe().slide.Value(), 105);
    const QPoint bottomArrow(bar()->width() / 2, bar()->height() - 3);
    QTest::mouseClick(bar(), Qt::LeftButton, {}, bottomArrow);
    EXPECT_EQ(probe().slide.Value(), 100);
    // In the track above the thumb: one large step up.
    const QPoint aboveThumb(bar()->width() / 2, ThumbRect().top() - 4);
    QTest::mouseClick(bar(), Qt::LeftButton, {}, aboveThumb);
    // The large change is 40, so the click above the thumb takes 100 to 140.
    EXPECT_EQ(probe().slide.Value(), 140);
}

// Writing 12 twice raises Change only once; writing 0 raises it again. Writes by code never raise
// Scroll.
TEST_F(ToolkitTest, SlideChangeComesForWritesByCodeButNotForTheSameValue) {
    probe().slide.SetValue(12);
    probe().slide.SetValue(12);
    probe().slide.SetValue(0);
    EXPECT_EQ(probe().changes, (std::vector<std::int16_t>{12, 0}));
    EXPECT_TRUE(probe().scrolls.empty());
}

TEST_F(ToolkitTest, SlideDragRaisesScrollWhileDraggingAndOneChangeAtTheEnd) {
    // The slide starts at 0, so the thumb is at the bottom and each move of 10 pixels upward
    // raises the value.
    const QPoint grip = ThumbRect().center();
    QTest::mousePress(bar(), Qt::LeftButton, {}, grip);
    for (int dy = 10; dy <= 40; dy += 10)
        QTest::mouseMove(bar(), grip - QPoint(0, dy));
    EXPECT_GE(probe().scrolls.size(), 3u);
    // Scroll comes during the drag and Change only on release.
    EXPECT_TRUE(probe().changes.empty()) << "Change must wait for the end of the drag";
    // Each scroll reports the value already reached, rising as the thumb goes up.
    for (std::size_t i = 1; i < probe().scrolls.size(); ++i)
        EXPECT_GT(probe().scrolls[i], probe().scrolls[i - 1]);
    EXPECT_EQ(probe().scrolls.back(), probe().slide.Value());
    QTest::mouseRelease(bar(), Qt::LeftButton, {}, grip - QPoint(0, 40));
    // On release exactly one Change comes, carrying the value the drag ended on.
    EXPECT_EQ(probe().changes, std::vector<std::int16_t>{probe().slide.Value()});
}

// Moving 30 pixels up and then back to the starting point raises Scroll on the way, but the value
// ends where it began, 0, so no Change comes.
TEST_F(ToolkitTest, SlideDragBackToTheStartRaisesNoChange) {
    const QPoint grip = ThumbRect().center();
    QTest::mousePress(bar(), Qt::LeftButton, {}, grip);
    QTest::mouseMove(bar(), grip - QPoint(0, 30));
    QTest::mouseMove(bar(), grip);
    QTest::mouseRelease(bar(), Qt::LeftButton, {}, grip);
    EXPECT_FALSE(probe().scrolls.empty());
    EXPECT_EQ(probe().slide.Value(), 0);
    EXPECT_TRUE(probe().changes.empty());
}

// --- Selectors -----------------------------------------------------------

TEST_F(ToolkitTest, AddingEntriesKeepsNoSelectionAndTheText) {
    probe().combo.AddItem("alpha");
    probe().combo.AddItem("beta");
    // The second argument places "first" at index 0, ahead of the two entries already there, so
    // the list holds three entries with "first" first.
    probe().combo.AddItem("first", 0);
    // Adding entries selects none of them (index -1) and leaves the edit text as it was.
    EXPECT_EQ(probe().combo.ListIndex(), -1);
    EXPECT_EQ(probe().combo.Text(), "Pick one");
    EXPECT_EQ(probe().combo.ListCount(), 3);
    EXPECT_EQ(combo()->itemText(0).toStdString(), "first");
    EXPECT_TRUE(probe().clicks.empty());
}

TEST_F(ToolkitTest, PickingFromTheListClicksOnceWithTheEntryText) {
    probe().combo.AddItem("alpha");
    probe().combo.AddItem("beta");
    // The pick is done with the mouse, as a user would; it must raise one Click whose Text() is
    // already the picked entry.
    ASSERT_TRUE(widgettest::PickEntry(combo(), 1, widgettest::PickBy::Mouse));
    EXPECT_EQ(probe().clicks, std::vector<std::string>{"beta"});
    EXPECT_EQ(probe().combo.ListIndex(), 1);
}

// Typing "beta", which matches an entry, and pressing Return must neither select that entry, raise
// Click nor add the typed text to the list.
TEST_F(ToolkitTest, TypingAnEntryTextInTheEditPartPicksNothing) {
    probe().combo.AddItem("alpha");
    probe().combo.AddItem("beta");
    QLineEdit* edit = combo()->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "beta");
    QTest::keyClick(edit, Qt::Key_Return);
    // Moving focus to the text box ends the editing a second way, so neither ending may pick or
    // add an entry.
    Widget(probe().text)->setFocus();  // editing finishes on leaving, too
    EXPECT_TRUE(probe().clicks.empty());
    EXPECT_EQ(probe().combo.ListIndex(), -1);
    EXPECT_EQ(probe().combo.ListCount(), 2) << "typed text must not become an entry";
}

TEST_F(ToolkitTest, TypingCompletesNothing) {
    probe().combo.AddItem("alpha");
    QLineEdit* edit = combo()->lineEdit();
    edit->setFocus();
    edit->selectAll();
    // Typing "alp" while "alpha" is in the list must leave exactly "alp", with no completed part
    // shown as a selection.
    QTest::keyClicks(edit, "alp");
    EXPECT_EQ(probe().combo.Text(), "alp");
    EXPECT_FALSE(edit->hasSelectedText()) << "no inline completion";
}

// --- Mouse-move over bare background only ---------------------------------

TEST_F(ToolkitTest, FormMouseMoveComesOverBareBackgroundInTwips) {
    // Pixel (10, 150) in the client area is 10 * 15 = 150 and 150 * 15 = 2250 twips.
    QTest::mouseMove(ClientArea(probe()), QPoint(10, 150));
    ASSERT_FALSE(probe().moves.empty());
    EXPECT_FLOAT_EQ(probe().moves.back().first, 150);
    EXPECT_FLOAT_EQ(probe().moves.back().second, 2250);
}

TEST_F(ToolkitTest, MovesOverAControlDoNotReachTheForm) {
    QWidget* label = Widget(probe().label);
    // Mouse tracking is turned on so the label itself gets the move; the form's MouseMove must
    // still stay silent for moves over a control.
    label->setMouseTracking(true);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    EXPECT_TRUE(probe().moves.empty());
}

TEST_F(ToolkitTest, AHiddenButtonTakesNoPointerEvents) {
    // The hidden button's top left corner is at (1000, 1200) twips; five pixels further in is
    // inside it, yet childAt finds nothing there until the button is shown.
    const QPoint overButton = widgettest::PixelOf(1000, 1200) + QPoint(5, 5);
    EXPECT_EQ(ClientArea(probe())->childAt(overButton), nullptr);
    probe().button.SetVisible(true);
    EXPECT_EQ(ClientArea(probe())->childAt(overButton), Widget(probe().button));
}

// --- The drawing layer -----------------------------------------------------

TEST_F(ToolkitTest, BoxesLieInsideTheirCornersInTheLineWidth) {
    // In pixels at 15 twips each, the corners are (100, 160) and (160, 196) and the line width is
    // 2, so the lines fill x 100 to 101 and 158 to 159 and y 160 to 161 and 194 to 195, all inside
    // the corners.
    probe().Box(1500, 2400, 2400, 2940, tk::RGB(0, 255, 0));
    const QImage image = Render(probe());
    const tk::Color green = tk::RGB(0, 255, 0);
    EXPECT_EQ(image.pixel(100, 170), qRgb(0, 255, 0));  // left line, outer pixel
    EXPECT_EQ(image.pixel(101, 170), qRgb(0, 255, 0));  // left line, inner pixel
    EXPECT_EQ(image.pixel(102, 170), qRgb(0, 0, 0));    // inside the box
    EXPECT_EQ(image.pixel(99, 170), qRgb(0, 0, 0));     // outside the box
    EXPECT_EQ(image.pixel(159, 170), qRgb(0, 255, 0));  // right line ends at x2 - 1
    EXPECT_EQ(image.pixel(160, 170), qRgb(0, 0, 0));
    EXPECT_EQ(PixelAt(image, 1800, 2400), green);       // top line
    EXPECT_EQ(image.pixel(120, 195), qRgb(0, 255, 0));  // bottom line ends at y2 - 1
    EXPECT_EQ(image.pixel(120, 196), qRgb(0, 0, 0));
}

TEST_F(ToolkitTest, BoxesStayThroughRepaintsUntilANewBackgroundColor) {
    // Box with no colour uses the foreground colour, black here, which on the white background
    // tells a kept box from a wiped one.
    probe().Box(1500, 2400, 2400, 2940);  // the foreground colour: black
    probe().SetBackColor(tk::RGB(255, 255, 255));
    EXPECT_EQ(Render(probe()).pixel(100, 170), qRgb(255, 255, 255)) << "a new colour wipes boxes";
    probe().Box(1500, 2400, 2400, 2940);
    // A repaint and a hide and show must draw the kept box again.
    ClientArea(probe())->repaint();
    Window(probe())->hide();
    Window(probe())->show();
    EXPECT_EQ(Render(probe()).pixel(100, 170), qRgb(0, 0, 0));
    EXPECT_EQ(probe().BackColor(), tk::RGB(255, 255, 255));
    // Setting the same white again leaves the box; the colour one step away in blue then counts as
    // new and wipes it.
    probe().SetBackColor(tk::RGB(255, 255, 255));
    EXPECT_EQ(Render(probe()).pixel(100, 170), qRgb(0, 0, 0))
        << "the colour the window already has keeps them";
    EXPECT_EQ(probe().BackColor(), tk::RGB(255, 255, 255));
    probe().SetBackColor(tk::RGB(255, 255, 254));
    EXPECT_EQ(Render(probe()).pixel(100, 170), qRgb(255, 255, 254))
        << "a colour one step away is new";
}

// Guards the retained boxes growing without end when the same boxes are
// drawn again and again on a background that stays.
TEST_F(ToolkitTest, ABoxDrawnAgainWithTheSameCornersTakesTheEarlierOnesPlace) {
    // The background stays 0, the colour the form was built with, so SetBackColor(0) wipes nothing
    // and every Box call would otherwise add another kept box.
    probe().Box(1500, 2400, 2400, 2940, tk::RGB(255, 0, 0));
    probe().Box(3600, 600, 4200, 1500, tk::RGB(0, 0, 255));
    for (int i = 0; i < 1000; ++i) {
        probe().SetBackColor(0);
        probe().Box(1500, 2400, 2400, 2940, tk::RGB(255, 0, 0));
        probe().Box(3600, 600, 4200, 1500, tk::RGB(0, 0, 255));
    }
    // After 1000 rounds only the two boxes remain kept.
    EXPECT_EQ(KeptBoxes(probe()).size(), 2u);
    // The later box, in another colour, is the one that shows.
    probe().Box(1500, 2400, 2400, 2940, tk::RGB(0, 255, 0));
    EXPECT_EQ(KeptBoxes(probe()).size(), 2u);
    const QImage image = Render(probe());
    // Pixel (100, 170) is on the first box's left line and (240, 70) on the second box's left
    // line, 3600 / 15 = 240 and 70 between 600 / 15 = 40 and 1500 / 15 = 100.
    EXPECT_EQ(image.pixel(100, 170), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(240, 70), qRgb(0, 0, 255)) << "a box elsewhere stays";
    // Corners a pixel apart make another box.
    probe().Box(1515, 2400, 2400, 2940, tk::RGB(255, 0, 0));
    EXPECT_EQ(KeptBoxes(probe()).size(), 3u);
}

// --- Outer geometry and resize ---------------------------------------------

TEST_F(ToolkitTest, OuterSizeReadsBackAndRaisesResizeOnlyWhenItChanges) {
    // The Resize count before the check, since loading and showing have already raised some.
    const int before = probe().resizes;
    probe().SetWidth(6000);
    // 6000 by 4500 twips is 400 by 300 pixels. Each of the two changes raises one Resize; setting
    // the width it already has raises none.
    probe().SetHeight(4500);
    EXPECT_FLOAT_EQ(probe().Width(), 6000);
    EXPECT_FLOAT_EQ(probe().Height(), 4500);
    EXPECT_EQ(probe().resizes, before + 2);
    probe().SetWidth(6000);
    EXPECT_EQ(probe().resizes, before + 2);
    // The client area is the outer size less the frame the window manager
    // tells.
    const QMargins frame(2, 9, 3, 4);
    // With a frame of 2, 9, 3 and 4 pixels, the outer size stays 6000 by 4500 twips while the
    // client shrinks to 400 - 2 - 3 = 395 pixels wide and 300 - 9 - 4 = 287 high.
    StandIn().SetFrame(frame);
    EXPECT_FLOAT_EQ(probe().Width(), 6000);
    EXPECT_FLOAT_EQ(probe().Height(), 4500);
    EXPECT_EQ(Window(probe())->width(), 400 - frame.left() - frame.right());
    EXPECT_EQ(ClientArea(probe())->height(), 300 - frame.top() - frame.bottom());
    StandIn().SetFrame({});
}

TEST_F(ToolkitTest, PlacesAreTheFramesAndMayBeNegative) {
    // A negative place, left of the screen, must read back unchanged.
    probe().SetLeft(-450);
    probe().SetTop(1500);
    EXPECT_FLOAT_EQ(probe().Left(), -450);
    EXPECT_FLOAT_EQ(probe().Top(), 1500);
}

TEST_F(ToolkitTest, TheScreenIsTheWholePrimaryScreenInTwips) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Each screen value is its pixel value times 15, taken from the primary screen's geometry
    // including its origin.
    EXPECT_FLOAT_EQ(tk::Screen().width, static_cast<float>(screen.width() * 15));
    EXPECT_FLOAT_EQ(tk::Screen().height, static_cast<float>(screen.height() * 15));
    EXPECT_FLOAT_EQ(tk::Screen().left, static_cast<float>(screen.x() * 15));
    EXPECT_FLOAT_EQ(tk::Screen().top, static_cast<float>(screen.y() * 15));
}

// --- Lifecycle of a form instance ----------------------------------------

TEST_F(ToolkitTest, ShowingAnOpenFormOnlyBringsItForward) {
    const int resizes = probe().resizes;
    // Showing a form already loaded must not load it again or raise Resize again.
    m_probe.Show();
    EXPECT_EQ(probe().loads, 1);
    EXPECT_EQ(probe().resizes, resizes);
}

TEST_F(ToolkitTest, UnloadedFormsAreLoadedAfreshFromTheirDesign) {
    probe().label.SetCaption("changed");
    // Unload drops the changed caption; the next Show loads a fresh form from its design, so the
    // caption is "Label" again and that form has been loaded once.
    m_probe.Unload();
    EXPECT_FALSE(m_probe.IsLoaded());
    m_probe.Unload();  // not open: nothing happens
    m_probe.Show();
    EXPECT_EQ(probe().loads, 1);
    EXPECT_EQ(probe().label.Caption(), "Label");
}

TEST_F(ToolkitTest, TheUserClosingAFormUnloadsItUnlessCancelled) {
    // A nonzero cancel in Unload keeps a close by the window from unloading the form or hiding its
    // window.
    probe().cancelUnload = 1;
    Window(probe())->close();
    EXPECT_TRUE(m_probe.IsLoaded());
    EXPECT_TRUE(Window(probe())->isVisible());
    probe().cancelUnload = 0;
    Window(probe())->close();
    EXPECT_FALSE(m_probe.IsLoaded());
}

TEST_F(ToolkitTest, LoadRaisesResizeAtFirstShowAndEveryControlIsVisitedByKind) {
    // Load must have raised at least one Resize by the time the form first showed.
    EXPECT_GE(probe().resizes, 1);
    std::vector<tk::ControlKind> kinds;
    for (const tk::Control* control : probe().Controls())
        kinds.push_back(control->Kind());
    EXPECT_EQ(kinds,
              (std::vector<tk::ControlKind>{tk::ControlKind::VScrollBar, tk::ControlKind::ComboBox,
                                            tk::ControlKind::Label, tk::ControlKind::CommandButton,
                                            tk::ControlKind::TextBox}));
}

// --- Texts -----------------------------------------------------------------

TEST_F(ToolkitTest, TextsKeepTheirLineBreaksAndLockedBoxesRefuseTyping) {
    EXPECT_EQ(probe().text.Text(), "one\r\ntwo");
    // Locked stops what the user types but not what code sets.
    probe().text.SetLocked(true);
    auto* edit = static_cast<QPlainTextEdit*>(Widget(probe().text));
    edit->setFocus();
    QTest::keyClicks(edit, "xyz");
    EXPECT_EQ(probe().text.Text(), "one\r\ntwo");
    probe().text.SetText("by code");
    EXPECT_EQ(probe().text.Text(), "by code");
}

// Return in the editor must come back from Text() as a carriage return and line feed, as the
// design's own text has.
TEST_F(ToolkitTest, AnUnlockedBoxKeepsTypedLineBreaksAsCarriageReturnLineFeed) {
    auto* edit = static_cast<QPlainTextEdit*>(Widget(probe().text));
    probe().text.SetText("");
    edit->setFocus();
    QTest::keyClicks(edit, "a");
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, "b");
    EXPECT_EQ(probe().text.Text(), "a\r\nb");
}

TEST_F(ToolkitTest, CaptionsAreShownAsPlainText) {
    // The label must show markup as written, with its text format forced to plain text.
    probe().label.SetCaption("<b>bold</b> & more");
    EXPECT_EQ(probe().label.Caption(), "<b>bold</b> & more");
    EXPECT_EQ(static_cast<QLabel*>(Widget(probe().label))->textFormat(), Qt::PlainText);
    // Qt takes a single & in a button's text as a shortcut marker, so the shown text holds it
    // doubled while Caption() returns it as set.
    probe().button.SetCaption("Save & Go");
    EXPECT_EQ(probe().button.Caption(), "Save & Go");
    EXPECT_EQ(static_cast<QPushButton*>(Widget(probe().button))->text().toStdString(),
              "Save && Go");
}

// The room the selectors give a text leaves QLineEdit's own side margins,
// which Qt keeps to itself. With the cursor after its last letter, which
// needs a pixel of its own, a text shows from its first pixel in an edit
// part exactly that much wider; one pixel less and the edit part scrolls.
TEST(LineEditMargins, AreWhatTheToolkitAllowsFor) {
    QLineEdit edit;
    edit.setFrame(false);
    edit.setText(QStringLiteral("MWWM"));
    // The text's width in pixels in the edit's own font.
    const int text = edit.fontMetrics().horizontalAdvance(edit.text());
    // Returns the first column, from the left, holding a dark pixel, with the cursor at the end,
    // or -1 if the edit shows no ink.
    const auto firstInk = [&](int width) {
        edit.resize(width, 20);
        edit.setCursorPosition(static_cast<int>(edit.text().size()));
        const QImage image = edit.grab().toImage();
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (qGray(image.pixel(x, y)) < 128)
                    return x;
            }
        }
        return -1;
    };
    // The room the toolkit allows: the text, a side margin on each side and one pixel for the
    // cursor.
    const int room = text + 2 * tk::detail::kLineEditSideMargin + 1;
    // Twenty pixels more than the room can only show the text unscrolled, so its first dark column
    // is the reference.
    const int unscrolled = firstInk(room + 20);
    EXPECT_EQ(firstInk(room), unscrolled) << "the text fits whole in its room";
    EXPECT_LT(firstInk(room - 1), unscrolled) << "a pixel less and it scrolls";
}

// --- Message box and clipboard ---------------------------------------------

TEST(MessageBox, IsOkOnlyWithoutIconTitledWithTheApplication) {
    // The answerer captures the box instead of showing it, so the check can read its text, title,
    // button count and icon.
    widgettest::MessageBoxAnswerer answerer;
    tk::MsgBox("Hello");
    EXPECT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.text(), "Hello");
    EXPECT_EQ(answerer.title(), tintora::kName);
    EXPECT_EQ(answerer.buttons(), 1);
    EXPECT_EQ(answerer.icon(), QMessageBox::NoIcon);
}

TEST(Clipboard, KeepsTheTextExactly) {
    // A carriage return and line feed must come back as written, not changed to a single line
    // break.
    tk::ClipboardSetText("#000000\r\n");
    EXPECT_EQ(tk::ClipboardGetText(), "#000000\r\n");
}

// --- Icons ------------------------------------------------------------------

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // An empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class IconFile : public ::testing::TestWithParam<const char*> {};

// Qt's own ICO reader is the reference for the toolkit's.
TEST_P(IconFile, DecodesAsQtsReaderDoesWithTheMaskApplied) {
    const QString path = QString::fromLatin1(GetParam());
    const QImage decoded = tk::detail::DecodePaletteIcon(ReadFile(path));
    // Qt's reader is given the same file; its result in ARGB32 is compared with the toolkit's
    // pixel by pixel.
    const QImage reference = QImage(path).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(decoded.isNull());
    ASSERT_EQ(decoded.size(), reference.size());
    int transparent = 0;
    for (int y = 0; y < decoded.height(); ++y)
        for (int x = 0; x < decoded.width(); ++x) {
            ASSERT_EQ(decoded.pixel(x, y), reference.pixel(x, y)) << x << "," << y;
            transparent += qAlpha(decoded.pixel(x, y)) == 0;
        }
    // Both artwork files have transparent pixels, so at least one must come out with alpha 0.
    EXPECT_GT(transparent, 0);
}

INSTANTIATE_TEST_SUITE_P(Artwork, IconFile,
                         ::testing::Values(":/mainwindow/tintora.ico",
                                           ":/helpabout/helpabout.ico"));

// Each damaged form of a good icon must give a null image.
TEST(IconFileDamaged, GivesNoImage) {
    const QByteArray good = ReadFile(QStringLiteral(":/mainwindow/tintora.ico"));
    // The file must be large enough for the bytes changed below to lie inside it.
    ASSERT_GT(good.size(), 100);
    EXPECT_TRUE(tk::detail::DecodePaletteIcon(QByteArray()).isNull());
    // One byte cut from the end is enough to give no image.
    EXPECT_TRUE(tk::detail::DecodePaletteIcon(good.left(good.size() - 1)).isNull()) << "truncated";
    QByteArray wrongType = good;
    wrongType[2] = 2;  // a cursor file, not an icon
    EXPECT_TRUE(tk::detail::DecodePaletteIcon(wrongType).isNull());
    QByteArray farOffset = good;
    for (int i = 18; i < 22; ++i)  // an image offset near 4 GiB must not wrap
        farOffset[i] = '\xff';
    EXPECT_TRUE(tk::detail::DecodePaletteIcon(farOffset).isNull());
}

// --- Window placement --------------------------------------------------------

TEST_F(ToolkitTest, SetWindowPosChangesTheLayerAndTheOuterSize) {
    probe().SetLeft(1500);
    probe().SetTop(750);
    // SWP_NOMOVE keeps the place while the size of 320 by 280 pixels is applied, which is 4800 by
    // 4200 twips.
    const std::int32_t flags = modTop::SWP_NOMOVE | modTop::SWP_NOACTIVATE | modTop::SWP_SHOWWINDOW;
    // A nonzero return means the call was taken; the window must then be on top and visible.
    EXPECT_NE(modTop::SetWindowPos(probe().hWnd(), modTop::HWND_TOPMOST, 0, 0, 320, 280, flags), 0);
    EXPECT_TRUE(TopMost(probe()));
    EXPECT_TRUE(Window(probe())->isVisible());
    EXPECT_FLOAT_EQ(probe().Width(), 4800);
    EXPECT_FLOAT_EQ(probe().Height(), 4200);
    EXPECT_FLOAT_EQ(probe().Left(), 1500) << "SWP_NOMOVE keeps the place";
    EXPECT_FLOAT_EQ(probe().Top(), 750);
    // HWND_NOTOPMOST takes the window out of the top layer again.
    modTop::SetWindowPos(probe().hWnd(), modTop::HWND_NOTOPMOST, 0, 0, 320, 280, flags);
    EXPECT_FALSE(TopMost(probe()));
}

TEST_F(ToolkitTest, SetWindowPosMovesWithoutNoMoveAndFailsForAnUnknownHandle) {
    // Without SWP_NOMOVE the window moves to pixel (20, 30), which reads back as 300 and 450
    // twips.
    modTop::SetWindowPos(probe().hWnd(), modTop::HWND_NOTOPMOST, 20, 30, 300, 200, 0);
    EXPECT_FLOAT_EQ(probe().Left(), 300);
    EXPECT_FLOAT_EQ(probe().Top(), 450);
    // 12345 is no window's handle, so the call returns 0.
    EXPECT_EQ(modTop::SetWindowPos(12345, modTop::HWND_TOPMOST, 0, 0, 320, 280, 0x52), 0);
}

}  // namespace
