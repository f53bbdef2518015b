// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The format and increment selectors, driven as a user drives them: the list
// opened and an entry picked with the mouse or the keyboard, or text typed
// into the edit part, which must pick nothing.
#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>

#include "inside.h"
#include "standin.h"
#include "widgettest.h"

using namespace testsupport;

namespace {

using widgettest::MainWindowTest;
using widgettest::PickBy;

QComboBox* Combo(const tk::ComboBox& box) {
    return qobject_cast<QComboBox*>(Widget(box));
}

// Picks a list entry the way a user does; the list must be gone afterwards.
void Pick(tk::ComboBox& box, int row, PickBy how) {
    ASSERT_TRUE(widgettest::PickEntry(Combo(box), row, how))
        << "entry " << row << " could not be picked " << widgettest::PickByName(how);
}

// The centre of one part of a slide (arrow, track) as the style lays it out.
QPoint PartCentre(const tk::VScrollBar& slide, QStyle::SubControl part) {
    return widgettest::SlidePartRect(slide, part).center();
}

class SelectorsTest : public MainWindowTest {
protected:
    struct Channel {
        tk::VScrollBar& slide;
        tk::Label& decimal;
        tk::Label& hex;
    };

    std::array<Channel, 3> Channels() {
        return {{{form().Red, form().lblR(0), form().lblR(1)},
                 {form().Grn, form().lblG(0), form().lblG(1)},
                 {form().Blu, form().lblB(0), form().lblB(1)}}};
    }

    void ExpectSteps(std::int16_t step) {
        for (const Channel& c : Channels()) {
            EXPECT_EQ(c.slide.SmallChange(), step);
            EXPECT_EQ(c.slide.LargeChange(), step);
        }
    }

    // A colour made with the keys at the start-up step of 51: 102, 153, 51.
    void MixWithKeys() {
        PressKey(form().Red, Qt::Key_Up, 2);
        PressKey(form().Grn, Qt::Key_Up, 3);
        PressKey(form().Blu, Qt::Key_Up, 1);
        ASSERT_EQ(form().ColorValue, tk::RGB(102, 153, 51));
    }

    void ExpectBlack() {
        for (const Channel& c : Channels()) {
            EXPECT_EQ(c.slide.Value(), 0);
            EXPECT_EQ(c.decimal.Caption(), "0");
            EXPECT_EQ(c.hex.Caption(), "00");
        }
        EXPECT_EQ(form().BackColor(), 0);
        EXPECT_EQ(form().ColorValue, 0);
    }
};

TEST_F(SelectorsTest, StartShowsDesignTextsNoSelectionAndWebSafeSteps) {
    QComboBox* format = Combo(form().cmbColorCode);
    ASSERT_EQ(format->count(), 3);
    EXPECT_EQ(format->itemText(0).toStdString(), "Show HTML (Web) Value");
    EXPECT_EQ(format->itemText(1).toStdString(), "Show Integer Value");
    EXPECT_EQ(format->itemText(2).toStdString(), "Show VB Value");
    QComboBox* inc = Combo(form().cmbInc);
    ASSERT_EQ(inc->count(), 4);
    EXPECT_EQ(inc->itemText(0).toStdString(), "Increments of 1");
    EXPECT_EQ(inc->itemText(1).toStdString(), "Increments of 8");
    EXPECT_EQ(inc->itemText(2).toStdString(), "Increments of 16");
    EXPECT_EQ(inc->itemText(3).toStdString(), "Web Safe Increments 51");

    EXPECT_EQ(form().cmbColorCode.Text(), "Change Color Code");
    EXPECT_EQ(form().cmbInc.Text(), "Change Slide Increments");
    EXPECT_EQ(form().cmbColorCode.ListIndex(), -1);
    EXPECT_EQ(form().cmbInc.ListIndex(), -1);
    ExpectSteps(51);
    EXPECT_EQ(form().CodeFormat, "Web");
    EXPECT_EQ(form().lblDesc.Caption(), " HTML VALUE =");
    EXPECT_EQ(form().txtValue.Text(), "#000000\r\n");
}

// --- The format selector -----------------------------------------------------

struct FormatRow {
    const char* name;
    int row;
    const char* entry;
    const char* key;
    const char* description;
    const char* code;  // for R 255, G 128, B 0
};

void PrintTo(const FormatRow& row, std::ostream* os) {
    *os << row.name;
}

const FormatRow kFormatRows[] = {
    {"Web", 0, "Show HTML (Web) Value", "Web", " HTML Value =", "#FF8000"},
    {"Int", 1, "Show Integer Value", "Int", " Integer Value =", "33023"},
    {"VB", 2, "Show VB Value", "VB", " VB Code Value =", "&H80FF&"},
};

class FormatPickTest : public SelectorsTest,
                       public ::testing::WithParamInterface<std::tuple<FormatRow, PickBy>> {};

TEST_P(FormatPickTest, SetsFormatCaptionAndRewritesTheValue) {
    const auto& [row, how] = GetParam();
    form().Red.SetValue(255);
    form().Grn.SetValue(128);
    form().Blu.SetValue(0);
    ASSERT_EQ(form().lblG(0).Caption(), "128");

    ASSERT_NO_FATAL_FAILURE(Pick(form().cmbColorCode, row.row, how));

    EXPECT_EQ(form().cmbColorCode.ListIndex(), row.row);
    EXPECT_EQ(form().cmbColorCode.Text(), row.entry);
    EXPECT_EQ(form().CodeFormat, row.key);
    EXPECT_EQ(form().lblDesc.Caption(), row.description);
    EXPECT_EQ(form().txtValue.Text(), row.code);
    EXPECT_EQ(form().BackColor(), tk::RGB(255, 128, 0));
    EXPECT_EQ(form().ColorValue, tk::RGB(255, 128, 0));
    // A format pick leaves the slide steps alone.
    ExpectSteps(51);
}

INSTANTIATE_TEST_SUITE_P(Rows, FormatPickTest,
                         ::testing::Combine(::testing::ValuesIn(kFormatRows),
                                            ::testing::Values(PickBy::Mouse, PickBy::AltDown,
                                                              PickBy::F4)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).name) + "By" +
                                    widgettest::PickByName(std::get<1>(test.param));
                         });

// The pick writes the background the window already has; the four boxes
// must not go with it until the next slide move.
TEST_P(FormatPickTest, KeepsTheFourBoxes) {
    const auto& [row, how] = GetParam();
    // On mid grey every box shows, the foreground-coloured one too.
    form().Red.SetValue(128);
    form().Grn.SetValue(128);
    form().Blu.SetValue(128);
    struct Edge {
        float x, y;
        tk::Color color;
    };
    // The left edge of each box, and the bare background beside it.
    const Edge kEdges[] = {{930, 2700, tk::RGB(255, 0, 0)},
                           {2130, 2700, tk::RGB(0, 255, 0)},
                           {3330, 2700, tk::RGB(0, 0, 255)},
                           {1035, 500, 0}};
    for (int pick = 0; pick < 2; ++pick) {
        ASSERT_NO_FATAL_FAILURE(Pick(form().cmbColorCode, row.row, how));
        const QImage image = widgettest::Render(form());
        for (const Edge& edge : kEdges) {
            EXPECT_EQ(widgettest::PixelAt(image, edge.x, edge.y), edge.color)
                << "box edge at " << edge.x << ", " << edge.y << " after pick " << pick;
            EXPECT_EQ(widgettest::PixelAt(image, edge.x - 15, edge.y), tk::RGB(128, 128, 128));
        }
    }
}

TEST_F(SelectorsTest, FirstWebPickReplacesTheDesignCaptionAndLineBreak) {
    ASSERT_EQ(form().lblDesc.Caption(), " HTML VALUE =");
    ASSERT_EQ(form().txtValue.Text(), "#000000\r\n");
    ASSERT_NO_FATAL_FAILURE(Pick(form().cmbColorCode, 0, PickBy::Mouse));
    EXPECT_EQ(form().lblDesc.Caption(), " HTML Value =");
    EXPECT_EQ(form().txtValue.Text(), "#000000");
}

TEST_F(SelectorsTest, SwitchingFormatsBackAndForthFollowsEachPick) {
    PressKey(form().Red, Qt::Key_Up);  // 51
    ASSERT_NO_FATAL_FAILURE(Pick(form().cmbColorCode, 1, PickBy::Mouse));
    EXPECT_EQ(form().txtValue.Text(), "51");
    ASSERT_NO_FATAL_FAILURE(Pick(form().cmbColorCode, 2, PickBy::AltDown));
    EXPECT_EQ(form().txtValue.Text(), "&H33&");
    ASSERT_NO_FATAL_FAILURE(Pick(form().cmbColorCode, 0, PickBy::F4));
    EXPECT_EQ(form().txtValue.Text(), "#330000");
    EXPECT_EQ(form().lblDesc.Caption(), " HTML Value =");
}

// With no entry selected (as at start) the handler keeps whatever format is
// in force, yet still redraws from the decimal labels.
struct NoSelectionRow {
    const char* name;
    const char* format;
    const char* code;  // for a decimal red label of 255
};

void PrintTo(const NoSelectionRow& row, std::ostream* os) {
    *os << row.name;
}

class NoSelectionTest : public SelectorsTest,
                        public ::testing::WithParamInterface<NoSelectionRow> {};

TEST_P(NoSelectionTest, KeepsFormatAndCaptionButRedrawsFromTheLabels) {
    const NoSelectionRow& row = GetParam();
    ASSERT_EQ(form().cmbColorCode.ListIndex(), -1);
    form().CodeFormat = row.format;
    // The colour update reads the labels, not the slides.
    form().lblR(0).SetCaption("255");

    form().cmbColorCode_Click();

    EXPECT_EQ(form().CodeFormat, row.format);
    EXPECT_EQ(form().lblDesc.Caption(), " HTML VALUE =");
    EXPECT_EQ(form().txtValue.Text(), row.code);
    EXPECT_EQ(form().BackColor(), tk::RGB(255, 0, 0));
    EXPECT_EQ(form().ColorValue, tk::RGB(255, 0, 0));
}

// Int and VB guard against an unselected list falling back to Web.
INSTANTIATE_TEST_SUITE_P(Rows, NoSelectionTest,
                         ::testing::Values(NoSelectionRow{"Web", "Web", "#FF0000"},
                                           NoSelectionRow{"Int", "Int", "255"},
                                           NoSelectionRow{"VB", "VB", "&HFF&"}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- The increment selector --------------------------------------------------

struct IncRow {
    const char* name;
    int row;
    std::int16_t step;
    PickBy how;
};

void PrintTo(const IncRow& row, std::ostream* os) {
    *os << row.name;
}

const IncRow kIncRows[] = {
    {"OneByMouse", 0, 1, PickBy::Mouse},      {"OneByAltDown", 0, 1, PickBy::AltDown},
    {"EightByMouse", 1, 8, PickBy::Mouse},    {"EightByF4", 1, 8, PickBy::F4},
    {"SixteenByMouse", 2, 16, PickBy::Mouse}, {"SixteenByAltDown", 2, 16, PickBy::AltDown},
    {"WebSafeByMouse", 3, 51, PickBy::Mouse}, {"WebSafeByF4", 3, 51, PickBy::F4},
};

class IncPickTest : public SelectorsTest, public ::testing::WithParamInterface<IncRow> {};

TEST_P(IncPickTest, SetsEveryStepAndResetsOnlyForWebSafe) {
    const IncRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(MixWithKeys());
    const std::string mixedCode = form().txtValue.Text();
    ASSERT_EQ(mixedCode, "#669933");

    ASSERT_NO_FATAL_FAILURE(Pick(form().cmbInc, row.row, row.how));

    EXPECT_EQ(form().cmbInc.ListIndex(), row.row);
    ExpectSteps(row.step);
    const bool webSafe = row.step == 51;
    if (webSafe) {
        ExpectBlack();
        EXPECT_EQ(form().txtValue.Text(), "#000000");
    } else {
        EXPECT_EQ(form().Red.Value(), 102);
        EXPECT_EQ(form().Grn.Value(), 153);
        EXPECT_EQ(form().Blu.Value(), 51);
        EXPECT_EQ(form().lblR(0).Caption(), "102");
        EXPECT_EQ(form().lblG(1).Caption(), "99");
        EXPECT_EQ(form().BackColor(), tk::RGB(102, 153, 51));
        EXPECT_EQ(form().ColorValue, tk::RGB(102, 153, 51));
        EXPECT_EQ(form().txtValue.Text(), mixedCode);
    }
    const std::int16_t red = form().Red.Value();
    const std::int16_t grn = form().Grn.Value();
    const std::int16_t blu = form().Blu.Value();

    // The new step is what the slides now move by, from every input.
    QTest::mouseClick(Widget(form().Red), Qt::LeftButton, {},
                      PartCentre(form().Red, QStyle::SC_ScrollBarSubLine));
    EXPECT_EQ(form().Red.Value(), red + row.step) << "top arrow";
    QTest::mouseClick(Widget(form().Red), Qt::LeftButton, {},
                      PartCentre(form().Red, QStyle::SC_ScrollBarSubPage));
    EXPECT_EQ(form().Red.Value(), red + 2 * row.step) << "track above the thumb";
    PressKey(form().Grn, Qt::Key_Up);
    EXPECT_EQ(form().Grn.Value(), grn + row.step) << "Up key";
    PressKey(form().Blu, Qt::Key_PageUp);
    EXPECT_EQ(form().Blu.Value(), blu + row.step) << "Page Up key";
    EXPECT_EQ(form().lblR(0).Caption(), std::to_string(red + 2 * row.step));
    EXPECT_EQ(form().ColorValue, tk::RGB(red + 2 * row.step, grn + row.step, blu + row.step));
}

INSTANTIATE_TEST_SUITE_P(Rows, IncPickTest, ::testing::ValuesIn(kIncRows),
                         [](const auto& test) { return std::string(test.param.name); });

// --- The web-safe reset from any scene ----------------------------------------

class WebSafeResetTest;

struct ResetRow {
    const char* name;
    void (WebSafeResetTest::*scene)();  // what stands before the pick
    PickBy how;
    const char* code;    // the value box afterwards
    const char* format;  // CodeFormat afterwards
};

void PrintTo(const ResetRow& row, std::ostream* os) {
    *os << row.name;
}

class WebSafeResetTest : public SelectorsTest, public ::testing::WithParamInterface<ResetRow> {
public:
    void MixedInTheIntegerFormat() {
        ASSERT_NO_FATAL_FAILURE(Pick(form().cmbColorCode, 1, PickBy::Mouse));
        ASSERT_NO_FATAL_FAILURE(MixWithKeys());
        ASSERT_EQ(form().txtValue.Text(), std::to_string(tk::RGB(102, 153, 51)));
    }

    void MixedAfterAWebSafePick() {
        ASSERT_NO_FATAL_FAILURE(Pick(form().cmbInc, 3, PickBy::Mouse));
        ASSERT_NO_FATAL_FAILURE(MixWithKeys());
    }

    void AtStartUp() { ASSERT_EQ(form().txtValue.Text(), "#000000\r\n"); }

    // Labels out of step with their slides (all at 0) show which channel the
    // reset skipped.
    void LabelsOutOfStepAtZero() {
        for (const Channel& c : Channels()) {
            ASSERT_EQ(c.slide.Value(), 0);
            c.decimal.SetCaption("9");
            c.hex.SetCaption("09");
        }
    }
};

TEST_P(WebSafeResetTest, LeavesEveryChannelAtZeroAndTheCodeInItsFormat) {
    const ResetRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE((this->*row.scene)());

    ASSERT_NO_FATAL_FAILURE(Pick(form().cmbInc, 3, row.how));

    ExpectBlack();
    ExpectSteps(51);
    EXPECT_EQ(form().txtValue.Text(), row.code);
    EXPECT_EQ(form().CodeFormat, row.format);
}

const ResetRow kResetRows[] = {
    {"InTheIntegerFormat", &WebSafeResetTest::MixedInTheIntegerFormat, PickBy::AltDown, "0", "Int"},
    {"PickedAgain", &WebSafeResetTest::MixedAfterAWebSafePick, PickBy::F4, "#000000", "Web"},
    // Guards a reset that relies on each slide's own change: a slide already
    // at 0 raises none, and its channel would keep what it showed before.
    {"SlidesAlreadyAtZero", &WebSafeResetTest::AtStartUp, PickBy::Mouse, "#000000", "Web"},
    {"LabelsOutOfStepAtZero", &WebSafeResetTest::LabelsOutOfStepAtZero, PickBy::Mouse, "#000000",
     "Web"},
};

INSTANTIATE_TEST_SUITE_P(Scenes, WebSafeResetTest, ::testing::ValuesIn(kResetRows),
                         [](const auto& test) { return std::string(test.param.name); });

// --- Typing into a selector ---------------------------------------------------

enum class Finish { Enter, Return, FocusOut };

struct TypedRow {
    const char* name;
    bool formatSelector;  // else the increment selector
    const char* text;
    Finish finish;
};

void PrintTo(const TypedRow& row, std::ostream* os) {
    *os << row.name;
}

class TypedTextTest : public SelectorsTest, public ::testing::WithParamInterface<TypedRow> {};

TEST_P(TypedTextTest, RaisesNoClick) {
    const TypedRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(MixWithKeys());
    const std::string code = form().txtValue.Text();
    tk::ComboBox& box = row.formatSelector ? form().cmbColorCode : form().cmbInc;
    QLineEdit* edit = Combo(box)->lineEdit();
    ASSERT_NE(edit, nullptr);

    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, row.text);
    switch (row.finish) {
    case Finish::Enter:
        QTest::keyClick(edit, Qt::Key_Enter);
        break;
    case Finish::Return:
        QTest::keyClick(edit, Qt::Key_Return);
        break;
    case Finish::FocusOut: {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
        break;
    }
    }
    widgettest::DrainEvents();

    ASSERT_EQ(box.Text(), row.text) << "the typing did not reach the edit part";
    EXPECT_EQ(box.ListIndex(), -1);
    EXPECT_EQ(form().CodeFormat, "Web");
    EXPECT_EQ(form().lblDesc.Caption(), " HTML VALUE =");
    EXPECT_EQ(form().txtValue.Text(), code);
    ExpectSteps(51);
    EXPECT_EQ(form().Red.Value(), 102);
    EXPECT_EQ(form().Grn.Value(), 153);
    EXPECT_EQ(form().Blu.Value(), 51);
    EXPECT_EQ(form().ColorValue, tk::RGB(102, 153, 51));
}

// Full entry texts are the case an editable combo box would match to an
// entry and report as picked.
INSTANTIATE_TEST_SUITE_P(
    Rows, TypedTextTest,
    ::testing::Values(TypedRow{"IncEnter", false, "Increments of 8", Finish::Enter},
                      TypedRow{"IncReturn", false, "Increments of 16", Finish::Return},
                      TypedRow{"IncWebSafeFocusOut", false, "Web Safe Increments 51",
                               Finish::FocusOut},
                      TypedRow{"FormatReturn", true, "Show Integer Value", Finish::Return},
                      TypedRow{"FormatEnter", true, "Show VB Value", Finish::Enter},
                      TypedRow{"FormatFocusOut", true, "Show Integer Value", Finish::FocusOut}),
    [](const auto& test) { return std::string(test.param.name); });

// --- The wheel ------------------------------------------------------------------

enum class Over { EditPart, Arrow };

struct WheelRow {
    const char* name;
    bool formatSelector;  // else the increment selector
    Over over;
};

void PrintTo(const WheelRow& row, std::ostream* os) {
    *os << row.name;
}

class WheelTest : public SelectorsTest, public ::testing::WithParamInterface<WheelRow> {
protected:
    tk::ComboBox& Box() { return GetParam().formatSelector ? form().cmbColorCode : form().cmbInc; }

    void Turn(int notches) {
        QComboBox* combo = Combo(Box());
        if (GetParam().over == Over::EditPart) {
            QLineEdit* edit = combo->lineEdit();
            ASSERT_NO_FATAL_FAILURE(widgettest::TurnWheel(edit, edit->rect().center(), notches));
        } else {
            ASSERT_NO_FATAL_FAILURE(widgettest::TurnWheel(
                combo, QPoint(combo->width() - 6, combo->height() / 2), notches));
        }
    }
};

// Guards a pointer passing over a selector with the wheel turning: it used
// to reach "Web Safe Increments 51" and send the slides back to black.
TEST_P(WheelTest, OverAnUnfocusedSelectorChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(MixWithKeys());
    Widget(form().Red)->setFocus();
    ASSERT_FALSE(Combo(Box())->hasFocus());
    const std::string code = form().txtValue.Text();
    const std::string text = Box().Text();

    ASSERT_NO_FATAL_FAILURE(Turn(-4));  // down past every entry
    ASSERT_NO_FATAL_FAILURE(Turn(2));

    EXPECT_EQ(Box().ListIndex(), -1);
    EXPECT_EQ(Box().Text(), text);
    EXPECT_EQ(form().CodeFormat, "Web");
    EXPECT_EQ(form().lblDesc.Caption(), " HTML VALUE =");
    ExpectSteps(51);
    EXPECT_EQ(form().Red.Value(), 102);
    EXPECT_EQ(form().Grn.Value(), 153);
    EXPECT_EQ(form().Blu.Value(), 51);
    EXPECT_EQ(form().BackColor(), tk::RGB(102, 153, 51));
    EXPECT_EQ(form().txtValue.Text(), code);
    EXPECT_TRUE(Widget(form().Red)->hasFocus());
}

// With the focus, a notch picks the next entry, as Down does.
TEST_P(WheelTest, OverTheFocusedSelectorStepsAsUpAndDownDo) {
    ASSERT_NO_FATAL_FAILURE(MixWithKeys());
    Combo(Box())->setFocus();
    ASSERT_TRUE(Combo(Box())->hasFocus());

    Turn(-1);
    EXPECT_EQ(Box().ListIndex(), 0);
    Turn(-1);
    EXPECT_EQ(Box().ListIndex(), 1);
    QTest::keyClick(Combo(Box()), Qt::Key_Down);
    EXPECT_EQ(Box().ListIndex(), 2);
    Turn(1);
    EXPECT_EQ(Box().ListIndex(), 1);
    if (GetParam().formatSelector) {
        EXPECT_EQ(form().CodeFormat, "Int");
        EXPECT_EQ(form().lblDesc.Caption(), " Integer Value =");
        EXPECT_EQ(form().txtValue.Text(), std::to_string(tk::RGB(102, 153, 51)));
    } else {
        ExpectSteps(8);
        EXPECT_EQ(form().ColorValue, tk::RGB(102, 153, 51));
    }
}

INSTANTIATE_TEST_SUITE_P(Selectors, WheelTest,
                         ::testing::Values(WheelRow{"FormatOverEditPart", true, Over::EditPart},
                                           WheelRow{"FormatOverArrow", true, Over::Arrow},
                                           WheelRow{"IncOverEditPart", false, Over::EditPart},
                                           WheelRow{"IncOverArrow", false, Over::Arrow}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
