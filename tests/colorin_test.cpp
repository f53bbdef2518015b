// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Color in, beyond the design: a code pasted with Ctrl+V, a colour or a
// code dropped onto the window, the value box dragged out, and a colour
// picked from the screen. Each sets the slides, and the window ends as a
// slide move leaves it, the value box in the format chosen.
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QWindow>

#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "colorcodes.h"
#include "inside.h"
#include "standin.h"
#include "widgettest.h"

using namespace testsupport;

namespace {

using widgettest::DragInTextBox;
using widgettest::DragRecorder;
using widgettest::DropAt;
using widgettest::Observables;
using widgettest::PixelAt;
using widgettest::Render;

// The stand-in screen of these tests: every point its own colour.
tk::Color ScreenColor(int x, int y) {
    return tk::RGB((x * 3) & 255, (y * 5) & 255, (x + y) & 255);
}

class ColorInTest : public widgettest::MainWindowTest {
protected:
    void SetUp() override {
        PaintScreen(ScreenColor);
        m_beepsBefore = StandIn().beeps();
        MainWindowTest::SetUp();
        Window(form())->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window(form())));
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        PaintScreen({});
    }

    QWindow* handle() { return Window(form())->windowHandle(); }

    // Ctrl+V as the keyboard delivers it, with the focus on a control.
    void PasteWithFocusOn(tk::Control& control) {
        Widget(control)->setFocus();
        QTest::keyClick(handle(), Qt::Key_V, Qt::ControlModifier);
        widgettest::DrainEvents();
    }

    void ChooseFormat(int row) {
        if (row < 0)
            return;
        ASSERT_TRUE(widgettest::PickEntry(static_cast<QComboBox*>(Widget(form().cmbColorCode)), row,
                                          widgettest::PickBy::Mouse));
    }

    // What the window shows for a colour, apart from the value box.
    void ExpectShows(int r, int g, int b) {
        const auto hex = [](int v) {
            static constexpr char kDigits[] = "0123456789ABCDEF";
            return std::string{kDigits[v >> 4], kDigits[v & 15]};
        };
        EXPECT_EQ(form().Red.Value(), r);
        EXPECT_EQ(form().Grn.Value(), g);
        EXPECT_EQ(form().Blu.Value(), b);
        EXPECT_EQ(form().lblR(0).Caption(), std::to_string(r));
        EXPECT_EQ(form().lblG(0).Caption(), std::to_string(g));
        EXPECT_EQ(form().lblB(0).Caption(), std::to_string(b));
        EXPECT_EQ(form().lblR(1).Caption(), hex(r));
        EXPECT_EQ(form().lblG(1).Caption(), hex(g));
        EXPECT_EQ(form().lblB(1).Caption(), hex(b));
        const tk::Color color = tk::RGB(r, g, b);
        EXPECT_EQ(form().BackColor(), color);
        EXPECT_EQ(form().ColorValue, color);
        EXPECT_EQ(form().ChannelSum, r + g + b);
        const tk::Color caption = r + g + b <= 400 ? 16777215 : 0;
        EXPECT_EQ(form().lblHex(0).ForeColor(), caption);
        EXPECT_EQ(form().lblRGB(1).ForeColor(), caption);
        // The background and the boxes drawn again on it.
        const QImage image = Render(form());
        EXPECT_EQ(PixelAt(image, 300, 3000), color);
        EXPECT_EQ(PixelAt(image, 930, 2700), tk::RGB(255, 0, 0));
        EXPECT_EQ(PixelAt(image, 3330, 2700), tk::RGB(0, 0, 255));
    }

    // Beeps since the test began.
    int beeps() const { return StandIn().beeps() - m_beepsBefore; }

private:
    int m_beepsBefore = 0;
};

// --- Paste ------------------------------------------------------------------------------

struct PasteRow {
    const char* name;
    const char* text;
    int r, g, b;
    const char* web;
    const char* integer;
    const char* vb;
};

void PrintTo(const PasteRow& row, std::ostream* out) {
    *out << row.name;
}

const PasteRow kPasteRows[] = {
    {"Html", "#FF8000", 255, 128, 0, "#FF8000", "33023", "&H80FF&"},
    {"ShortHtml", "#0f0", 0, 255, 0, "#00FF00", "65280", "&HFF00&"},
    {"Integer", "10053171", 51, 102, 153, "#336699", "10053171", "&H996633&"},
    {"IntegerWhite", "16777215", 255, 255, 255, "#FFFFFF", "16777215", "&HFFFFFF&"},
    {"HexLiteral", "&H80FF&", 255, 128, 0, "#FF8000", "33023", "&H80FF&"},
    {"HexLiteralOneDigitWithLineBreak", "&H5&\r\n", 5, 0, 0, "#050000", "5", "&H05&"},
    {"RgbFunction", "rgb(1, 50, 0)", 1, 50, 0, "#013200", "12801", "&H3201&"},
    {"Black", " 0 ", 0, 0, 0, "#000000", "0", "&H00&"},
};

// The format chosen before the paste; -1: none yet, the start-up HTML.
class PasteTest : public ColorInTest,
                  public ::testing::WithParamInterface<std::tuple<PasteRow, int>> {};

TEST_P(PasteTest, SetsTheSlidesAndShowsTheCodeInTheFormatChosen) {
    const auto& [row, format] = GetParam();
    ASSERT_NO_FATAL_FAILURE(ChooseFormat(format));
    tk::ClipboardSetText(row.text);
    PasteWithFocusOn(form().Red);
    ExpectShows(row.r, row.g, row.b);
    const char* codes[] = {row.web, row.integer, row.vb};
    EXPECT_EQ(form().txtValue.Text(), codes[format < 0 ? 0 : format]);
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(tk::ClipboardGetText(), row.text) << "the clipboard is only read";
}

std::string PasteName(const ::testing::TestParamInfo<std::tuple<PasteRow, int>>& info) {
    static constexpr std::array<const char*, 4> kFormats{"NoneChosen", "Web", "Int", "VB"};
    return std::string(std::get<0>(info.param).name) + "_" +
           kFormats[static_cast<std::size_t>(std::get<1>(info.param) + 1)];
}

INSTANTIATE_TEST_SUITE_P(Rows, PasteTest,
                         ::testing::Combine(::testing::ValuesIn(kPasteRows),
                                            ::testing::Values(-1, 0, 1, 2)),
                         PasteName);

// The slide whose value does not change raises no change of its own; the
// paste refreshes it all the same (regression guard: a paste of black at
// start-up left the design's value box text with its line break).
TEST_F(ColorInTest, APasteOfTheColorShownStillRewritesTheValueBox) {
    ASSERT_EQ(form().txtValue.Text(), "#000000\r\n");
    tk::ClipboardSetText("#000000");
    PasteWithFocusOn(form().Red);
    EXPECT_EQ(form().txtValue.Text(), "#000000");
    ExpectShows(0, 0, 0);
}

struct FocusRow {
    const char* name;
    tk::Control& (*control)(frmMain&);
};

void PrintTo(const FocusRow& row, std::ostream* os) {
    *os << row.name;
}

class PasteFocusTest : public ColorInTest, public ::testing::WithParamInterface<FocusRow> {};

// Ctrl+V works wherever the focus is, the selectors' edit parts and the
// value box included, whose text nothing is read from.
TEST_P(PasteFocusTest, PastesTheColorAndLeavesTheControlAsItWas) {
    tk::Control& control = GetParam().control(form());
    const std::string formatText = form().cmbColorCode.Text();
    const std::string incText = form().cmbInc.Text();
    tk::ClipboardSetText("#336699");
    PasteWithFocusOn(control);
    EXPECT_EQ(QApplication::focusWidget(), Widget(control));
    ExpectShows(51, 102, 153);
    EXPECT_EQ(form().txtValue.Text(), "#336699");
    EXPECT_EQ(form().cmbColorCode.Text(), formatText);
    EXPECT_EQ(form().cmbInc.Text(), incText);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, PasteFocusTest,
    ::testing::Values(FocusRow{"Blu", [](frmMain& f) -> tk::Control& { return f.Blu; }},
                      FocusRow{"cmbInc", [](frmMain& f) -> tk::Control& { return f.cmbInc; }},
                      FocusRow{"cmbColorCode",
                               [](frmMain& f) -> tk::Control& { return f.cmbColorCode; }},
                      FocusRow{"txtValue", [](frmMain& f) -> tk::Control& { return f.txtValue; }},
                      FocusRow{"cmdHelp", [](frmMain& f) -> tk::Control& { return f.cmdHelp; }}),
    [](const auto& test) { return std::string(test.param.name); });

struct BadRow {
    const char* name;
    std::string text;
};

void PrintTo(const BadRow& row, std::ostream* os) {
    *os << row.name;
}

class BadPasteTest : public ColorInTest, public ::testing::WithParamInterface<BadRow> {};

TEST_P(BadPasteTest, ChangesNothingAtAllAndBeepsOnce) {
    // A colour of its own first, with the integer format, the web-safe step
    // and a shown button, so that every observable has something to keep.
    form().Red.SetValue(51);
    form().Blu.SetValue(204);
    ASSERT_NO_FATAL_FAILURE(ChooseFormat(1));
    form().cmd(0).SetVisible(true);
    tk::ClipboardSetText(GetParam().text);
    const std::string before = Observables(form());
    PasteWithFocusOn(form().Grn);
    EXPECT_EQ(Observables(form()), before);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no dialog";
}

INSTANTIATE_TEST_SUITE_P(Texts, BadPasteTest,
                         ::testing::Values(BadRow{"Empty", ""}, BadRow{"FiveDigits", "#12345"},
                                           BadRow{"OneTooMany", "16777216"},
                                           BadRow{"NotHex", "&HGG&"},
                                           BadRow{"WordThatNamesNoColor", "orangey"},
                                           BadRow{"TwoCodes", "rgb(0, 0, 255) #FF8000"},
                                           BadRow{"LongText", std::string(10000, 'x')},
                                           BadRow{"CodeInASentence", "the colour is #FF8000"}),
                         [](const auto& test) { return std::string(test.param.name); });

// At start-up nothing may replace the design's value box text either.
TEST_F(ColorInTest, ABadPasteAtStartUpKeepsTheDesignTexts) {
    tk::ClipboardSetText("#12345");
    const std::string before = Observables(form());
    PasteWithFocusOn(form().Red);
    EXPECT_EQ(Observables(form()), before);
    EXPECT_EQ(form().txtValue.Text(), "#000000\r\n");
    EXPECT_EQ(form().lblDesc.Caption(), " HTML VALUE =");
    EXPECT_EQ(beeps(), 1);
}

// --- Drop ----------------------------------------------------------------------------------

struct DropRow {
    const char* name;
    std::optional<QColor> color;
    const char* text;  // nullptr: none
    int r, g, b;
    const char* vb;  // the value box, with the VB format chosen
};

void PrintTo(const DropRow& row, std::ostream* os) {
    *os << row.name;
}

class DropTest : public ColorInTest, public ::testing::WithParamInterface<DropRow> {};

TEST_P(DropTest, SetsTheColorOverBareBackgroundAndOverTheValueBox) {
    const DropRow& row = GetParam();
    QMimeData mime;
    if (row.color)
        mime.setColorData(*row.color);
    if (row.text)
        mime.setText(QString::fromUtf8(row.text));
    ASSERT_NO_FATAL_FAILURE(ChooseFormat(2));
    const QPoint bare = ClientArea(form())->mapTo(Window(form()), widgettest::PixelOf(300, 3000));
    const QPoint box = Widget(form().txtValue)->mapTo(Window(form()), QPoint(5, 5));
    for (const QPoint at : {bare, box}) {
        form().Red.SetValue(7);
        ASSERT_TRUE(DropAt(handle(), at, mime));
        ExpectShows(row.r, row.g, row.b);
        EXPECT_EQ(form().txtValue.Text(), row.vb);
    }
    EXPECT_EQ(beeps(), 0);
}

const DropRow kDropRows[] = {
    DropRow{"Color", QColor(255, 128, 0), nullptr, 255, 128, 0, "&H80FF&"},
    // A colour program's colour wins over the name it adds as text.
    DropRow{"ColourWithItsName", QColor(0, 0, 1), "#FFFFFF", 0, 0, 1, "&H010000&"},
    // Colours of other kinds and with transparency keep their RGB.
    DropRow{"HsvColourWithAlpha", QColor::fromHsv(0, 255, 255, 10), nullptr, 255, 0, 0, "&HFF&"},
    // Regression: a colour program's swatch of exactly one half, dragged
    // with the text it showed, landed a step off that text (#44CC7F).
    DropRow{"HalfWithTheTextItsSourceShowed", QColor::fromRgba64(0x4444, 0xCCCC, 32767), "#44CC80",
            68, 204, 128, "&H80CC44&"},
    DropRow{"HalfUpWithATextRoundedDown", QColor::fromRgba64(0x4444, 0xCCCC, 32768), "#44CC7F", 68,
            204, 127, "&H7FCC44&"},
    // Further than a step in one channel: the colour, as before.
    DropRow{"HalfWithATextTwoStepsOff", QColor::fromRgba64(0x4444, 0xCCCC, 32767), "#44CC81", 68,
            204, 127, "&H7FCC44&"},
    DropRow{"HalfWithATextThatIsNoCode", QColor::fromRgba64(0x4444, 0xCCCC, 32767), "#44CC8", 68,
            204, 127, "&H7FCC44&"},
    DropRow{"HtmlText", std::nullopt, "#336699", 51, 102, 153, "&H996633&"},
    DropRow{"IntegerText", std::nullopt, "\n65280\n", 0, 255, 0, "&HFF00&"},
    DropRow{"RgbText", std::nullopt, "rgb(1, 2, 3)", 1, 2, 3, "&H030201&"}};

INSTANTIATE_TEST_SUITE_P(Drops, DropTest, ::testing::ValuesIn(kDropRows),
                         [](const auto& test) { return std::string(test.param.name); });

// A colour program's copy may carry the colour beside its text, as its drag
// does; a paste of it, by Ctrl+V or by a middle click, takes what the drop
// would take.
enum class PasteWay { CtrlV, MiddleClick };

void PrintTo(PasteWay way, std::ostream* os) {
    *os << (way == PasteWay::CtrlV ? "Ctrl+V" : "a middle click");
}

class HeldBesideTextTest : public ColorInTest,
                           public ::testing::WithParamInterface<std::tuple<DropRow, PasteWay>> {
protected:
    void TearDown() override {
        StandIn().SetSelection(std::nullopt);
        ColorInTest::TearDown();
    }
};

TEST_P(HeldBesideTextTest, TakesWhatADropOfTheSameTakes) {
    const auto& [row, way] = GetParam();
    ASSERT_NO_FATAL_FAILURE(ChooseFormat(2));
    form().Red.SetValue(7);
    const std::optional<QString> text =
        row.text ? std::optional(QString::fromUtf8(row.text)) : std::nullopt;
    const QColor color = row.color.value_or(QColor());
    if (way == PasteWay::CtrlV) {
        auto* mime = new QMimeData;
        if (text)
            mime->setText(*text);
        if (color.isValid())
            mime->setColorData(color);
        QGuiApplication::clipboard()->setMimeData(mime);
        PasteWithFocusOn(form().Red);
    } else {
        StandIn().SetSelection(std::make_optional(text), color);
        QTest::mouseClick(
            handle(), Qt::MiddleButton, {},
            ClientArea(form())->mapTo(Window(form()), widgettest::PixelOf(300, 3000)));
        widgettest::DrainEvents();
    }
    ExpectShows(row.r, row.g, row.b);
    EXPECT_EQ(form().txtValue.Text(), row.vb);
    EXPECT_EQ(beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pastes, HeldBesideTextTest,
                         ::testing::Combine(::testing::ValuesIn(kDropRows),
                                            ::testing::Values(PasteWay::CtrlV,
                                                              PasteWay::MiddleClick)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).name) +
                                    (std::get<1>(test.param) == PasteWay::CtrlV ? "_CtrlV"
                                                                                : "_MiddleClick");
                         });

TEST_F(ColorInTest, ATextThatIsNoCodeIsRefusedAndChangesNothing) {
    form().Grn.SetValue(102);
    QMimeData mime;
    mime.setText(QStringLiteral("#12345"));
    const std::string before = Observables(form());
    const QPoint box = Widget(form().txtValue)->mapTo(Window(form()), QPoint(5, 5));
    EXPECT_FALSE(DropAt(handle(), box, mime));
    EXPECT_EQ(Observables(form()), before);
    EXPECT_EQ(beeps(), 0) << "a refused drag says so by its pointer, not by a beep";
}

// --- A drop from a program slow to hand it over ---------------------------------------------

// A drag from another program, as it comes to the window, and what the
// program dragging answers when asked what it drags (the stand-in holds the
// answer back until a step gives it).
enum class Slow { Enter, Move, Leave, Drop, AnswerCode, AnswerNoCode, AnswerNothing, Unchanged };

struct SlowStep {
    Slow step;
    bool taken = false;  // for Enter, Move and Drop: whether the window takes it
};

struct SlowDropRow {
    const char* name;
    bool offersText;  // otherwise the drag offers a picture only
    std::vector<SlowStep> steps;
    bool shown;  // the answered code, #336699, shown at the end
    int beeps;
};

void PrintTo(const SlowDropRow& row, std::ostream* os) {
    *os << row.name;
}

class SlowDropTest : public ColorInTest, public ::testing::WithParamInterface<SlowDropRow> {
protected:
    void SetUp() override {
        ColorInTest::SetUp();
        StandIn().HoldDrags(true);
    }
    void TearDown() override {
        StandIn().AnswerDrag(std::nullopt);
        StandIn().HoldDrags(false);
        ColorInTest::TearDown();
    }
};

TEST_P(SlowDropTest, TakesWhatComesAndNeverWaitsForIt) {
    const SlowDropRow& row = GetParam();
    QMimeData mime;
    // What Qt has of the drag itself, which is never what is taken: on X11
    // each read of it waits for the program dragging.
    if (row.offersText)
        mime.setText(QStringLiteral("#FF0000"));
    else
        mime.setData(QStringLiteral("image/png"), QByteArray("png"));
    form().Red.SetValue(7);
    const std::string before = Observables(form());
    const QPoint at = ClientArea(form())->mapTo(Window(form()), widgettest::PixelOf(300, 3000));
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    const int reads = StandIn().dragReads();
    int enters = 0;
    for (const SlowStep& step : row.steps) {
        switch (step.step) {
        case Slow::Enter: {
            ++enters;
            QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(handle(), &enter);
            EXPECT_EQ(enter.isAccepted(), step.taken) << "entering";
            break;
        }
        case Slow::Move: {
            QDragMoveEvent move(at + QPoint(1, 1), actions, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(handle(), &move);
            EXPECT_EQ(move.isAccepted(), step.taken) << "moving";
            break;
        }
        case Slow::Leave: {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(handle(), &leave);
            break;
        }
        case Slow::Drop: {
            QDropEvent drop(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(handle(), &drop);
            EXPECT_EQ(drop.isAccepted(), step.taken) << "dropping";
            if (drop.isAccepted()) {
                EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
            }
            break;
        }
        case Slow::AnswerCode:
            ASSERT_TRUE(StandIn().DragAsked());
            StandIn().AnswerDrag(platform::SelectionContents{QStringLiteral("#336699"), {}});
            break;
        case Slow::AnswerNoCode:
            ASSERT_TRUE(StandIn().DragAsked());
            StandIn().AnswerDrag(platform::SelectionContents{QStringLiteral("#12345"), {}});
            break;
        case Slow::AnswerNothing:
            ASSERT_TRUE(StandIn().DragAsked());
            StandIn().AnswerDrag(std::nullopt);
            break;
        case Slow::Unchanged:
            EXPECT_EQ(Observables(form()), before) << "nothing changes before the data comes";
            break;
        }
    }
    if (row.shown)
        ExpectShows(51, 102, 153);
    else
        EXPECT_EQ(Observables(form()), before);
    EXPECT_EQ(beeps(), row.beeps);
    EXPECT_EQ(StandIn().dragReads() - reads, enters) << "asked once a drag, not at every move";
}

INSTANTIATE_TEST_SUITE_P(
    Drops, SlowDropTest,
    ::testing::Values(
        SlowDropRow{"InBeforeTheDrop",
                    true,
                    {{Slow::Enter, true},
                     {Slow::Move, true},
                     {Slow::AnswerCode},
                     {Slow::Move, true},
                     {Slow::Drop, true}},
                    true,
                    0},
        SlowDropRow{
            "InAfterTheDrop",
            true,
            {{Slow::Enter, true}, {Slow::Drop, true}, {Slow::Unchanged}, {Slow::AnswerCode}},
            true,
            0},
        SlowDropRow{"NotInAfterTheDrop",
                    true,
                    {{Slow::Enter, true}, {Slow::Drop, true}, {Slow::AnswerNothing}},
                    false,
                    1},
        // Given up before the drop: the drag is still taken by what it
        // offers, and the drop refused with a beep.
        SlowDropRow{
            "NotInBeforeTheDrop",
            true,
            {{Slow::Enter, true}, {Slow::AnswerNothing}, {Slow::Move, true}, {Slow::Drop, false}},
            false,
            1},
        SlowDropRow{"NoCodeBeforeTheDrop",
                    true,
                    {{Slow::Enter, true}, {Slow::AnswerNoCode}, {Slow::Move, false}, {Slow::Leave}},
                    false,
                    0},
        // Taken on what it offered, the drop turns out to carry no code: a
        // beep, where it would otherwise do nothing at all.
        SlowDropRow{"NoCodeAfterTheDrop",
                    true,
                    {{Slow::Enter, true}, {Slow::Drop, true}, {Slow::AnswerNoCode}},
                    false,
                    1},
        SlowDropRow{"InAfterTheDragLeft",
                    true,
                    {{Slow::Enter, true}, {Slow::Leave}, {Slow::AnswerCode}},
                    false,
                    0},
        SlowDropRow{"OffersNothingItTakes",
                    false,
                    {{Slow::Enter, false}, {Slow::Move, false}, {Slow::Leave}},
                    false,
                    0},
        SlowDropRow{"TwoDragsEachAsked",
                    true,
                    {{Slow::Enter, true},
                     {Slow::Leave},
                     {Slow::AnswerNothing},
                     {Slow::Enter, true},
                     {Slow::AnswerCode},
                     {Slow::Drop, true}},
                    true,
                    0}),
    [](const auto& test) { return std::string(test.param.name); });

// --- Middle click: the selection pasted ---------------------------------------------------

// Where a middle click lands, as a person's hand puts it there: a widget,
// and a point in it. The click is given to the window, as the system gives
// it, so that Qt hands it on as it hands a real one.
struct ClickPlace {
    const char* name;
    std::function<std::pair<QWidget*, QPoint>(frmMain&)> at;
};

void ClickAt(frmMain& f, const ClickPlace& place, Qt::MouseButton button) {
    const auto [widget, at] = place.at(f);
    QTest::mouseClick(Window(f)->windowHandle(), button, {}, widget->mapTo(Window(f), at));
}

const ClickPlace kBareBackground{
    "BareBackground", [](frmMain& f) {
        return std::pair{ClientArea(f), widgettest::PixelOf(300, 3000)};
    }};
const ClickPlace kLabel{"DecimalLabel", [](frmMain& f) {
                            QWidget* label = Widget(f.lblG(0));
                            return std::pair{label, label->rect().center()};
                        }};
const ClickPlace kValueBox{"ValueBox", [](frmMain& f) {
                               QWidget* area =
                                   static_cast<QPlainTextEdit*>(Widget(f.txtValue))->viewport();
                               return std::pair{area, QPoint(10, area->height() / 2)};
                           }};

struct SelectionRow {
    const char* name;
    const char* held;
    bool pastes;  // or beeps and changes nothing
    int r, g, b;
};

void PrintTo(const std::tuple<ClickPlace, SelectionRow>& row, std::ostream* os) {
    *os << std::get<0>(row).name << "_" << std::get<1>(row).name;
}

class MiddleClickTest : public ColorInTest,
                        public ::testing::WithParamInterface<std::tuple<ClickPlace, SelectionRow>> {
protected:
    void TearDown() override {
        StandIn().SetSelection(std::nullopt);
        ColorInTest::TearDown();
    }

    void MiddleClick(const ClickPlace& place) {
        ClickAt(form(), place, Qt::MiddleButton);
        widgettest::DrainEvents();
    }
};

TEST_P(MiddleClickTest, PastesTheSelectionAsCtrlVPastesTheClipboard) {
    const auto& [place, row] = GetParam();
    ASSERT_NO_FATAL_FAILURE(ChooseFormat(2));
    form().Grn.SetValue(7);
    tk::ClipboardSetText("#FFFFFF");
    StandIn().SetSelection(QString::fromUtf8(row.held));
    const std::string before = Observables(form());
    const int reads = StandIn().selectionReads();
    MiddleClick(place);
    EXPECT_EQ(StandIn().selectionReads(), reads + 1) << "the selection is read, once";
    if (row.pastes) {
        ExpectShows(row.r, row.g, row.b);
        EXPECT_EQ(beeps(), 0);
    } else {
        EXPECT_EQ(Observables(form()), before) << "what is no code changes nothing";
        EXPECT_EQ(beeps(), 1);
    }
    EXPECT_EQ(tk::ClipboardGetText(), "#FFFFFF") << "the clipboard is not what is pasted";
}

INSTANTIATE_TEST_SUITE_P(
    Places, MiddleClickTest,
    ::testing::Combine(::testing::Values(kBareBackground, kLabel, kValueBox),
                       ::testing::Values(SelectionRow{"Code", "#3366CC", true, 51, 102, 204},
                                         SelectionRow{"RgbFunction", "rgb(1, 2, 3)", true, 1, 2, 3},
                                         SelectionRow{"NoCode", "orangey", false, 0, 0, 0},
                                         SelectionRow{"Empty", "", false, 0, 0, 0})),
    [](const auto& test) {
        return std::string(std::get<0>(test.param).name) + "_" + std::get<1>(test.param).name;
    });

// Where the session has no selection (Wayland without its protocol) a
// middle click is nothing, and nothing is claimed: no read, no beep.
TEST_F(ColorInTest, WithoutASelectionAMiddleClickDoesNothing) {
    StandIn().SetSelection(std::nullopt);
    const std::string before = Observables(form());
    const int reads = StandIn().selectionReads();
    for (const ClickPlace& place : {kBareBackground, kLabel, kValueBox})
        ClickAt(form(), place, Qt::MiddleButton);
    widgettest::DrainEvents();
    EXPECT_EQ(StandIn().selectionReads(), reads);
    EXPECT_EQ(Observables(form()), before);
    EXPECT_EQ(beeps(), 0);
}

// A selector's edit part is Qt's line edit's, a hidden button's place no
// place to paste: the selection is not read there.
TEST_F(ColorInTest, AMiddleClickOnASelectorOrAButtonIsNotAPaste) {
    StandIn().SetSelection(QStringLiteral("#3366CC"));
    const int reads = StandIn().selectionReads();
    const ClickPlace selector{"Selector", [](frmMain& f) {
                                  auto* box = static_cast<QComboBox*>(Widget(f.cmbColorCode));
                                  QWidget* edit = box->lineEdit();
                                  if (!edit)
                                      edit = box;
                                  return std::pair{edit, edit->rect().center()};
                              }};
    const ClickPlace button{"Button", [](frmMain& f) {
                                QWidget* shown = Widget(f.cmd(1));
                                return std::pair{shown, shown->rect().center()};
                            }};
    ClickAt(form(), selector, Qt::MiddleButton);
    form().cmd(1).SetVisible(true);
    ClickAt(form(), button, Qt::MiddleButton);
    form().cmd(1).SetVisible(false);
    widgettest::DrainEvents();
    EXPECT_EQ(StandIn().selectionReads(), reads);
    StandIn().SetSelection(std::nullopt);
}

// --- Double-click in the value box -------------------------------------------------------

struct WholeCodeRow {
    const char* name;
    int format;
    const char* code;
};

void PrintTo(const WholeCodeRow& row, std::ostream* os) {
    *os << row.name;
}

class DoubleClickTest : public ColorInTest, public ::testing::WithParamInterface<WholeCodeRow> {
protected:
    QPlainTextEdit* box() { return static_cast<QPlainTextEdit*>(Widget(form().txtValue)); }
    // Inside the code, past its second character: where the word rules
    // split "#", "&H" and "&" from the digits.
    QPoint InTheCode() {
        QTextCursor at(box()->document());
        at.setPosition(2);
        return box()->cursorRect(at).center() + QPoint(2, 0);
    }
};

// Regression: a double-click selected half a code ("#" or "3366CC").
TEST_P(DoubleClickTest, SelectsTheWholeCode) {
    ASSERT_NO_FATAL_FAILURE(ChooseFormat(GetParam().format));
    form().Red.SetValue(51);
    form().Grn.SetValue(102);
    form().Blu.SetValue(204);
    QTest::mouseDClick(box()->viewport(), Qt::LeftButton, {}, InTheCode());
    widgettest::DrainEvents();
    EXPECT_EQ(box()->textCursor().selectedText().toStdString(), GetParam().code);
    EXPECT_EQ(form().txtValue.Text(), GetParam().code) << "the text itself is as it was";
}

// Qt's own double-click runs first: a third click still selects the line as
// Qt's triple-click does, where one swallowed would have put the caret there.
TEST_F(DoubleClickTest, ATripleClickSelectsTheLineAsBefore) {
    form().Red.SetValue(51);
    QTest::mouseDClick(box()->viewport(), Qt::LeftButton, {}, InTheCode());
    QTest::mouseClick(box()->viewport(), Qt::LeftButton, {}, InTheCode());
    widgettest::DrainEvents();
    EXPECT_TRUE(box()->textCursor().selectedText().startsWith(QStringLiteral("#330000")))
        << box()->textCursor().selectedText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formats, DoubleClickTest,
                         ::testing::Values(WholeCodeRow{"Html", 0, "#3366CC"},
                                           WholeCodeRow{"Integer", 1, "13395507"},
                                           WholeCodeRow{"Vb", 2, "&HCC6633&"}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- Drag out of the value box -----------------------------------------------------------

class DragOutTest : public ColorInTest {
protected:
    void DragTheValueBox() {
        DragInTextBox(form().txtValue, QPoint(0, QApplication::startDragDistance() + 5));
    }

    DragRecorder dragged;
};

TEST_F(DragOutTest, CarriesTheCodeAsTextAndTheColor) {
    ASSERT_NO_FATAL_FAILURE(ChooseFormat(2));
    form().Red.SetValue(255);
    form().Grn.SetValue(128);
    DragTheValueBox();
    ASSERT_EQ(dragged.texts.size(), 1u);
    EXPECT_EQ(dragged.texts[0], "&H80FF&");
    EXPECT_EQ(dragged.colors[0], QColor(255, 128, 0));
}

// What Copy Code Value would copy: the design's text, line break included.
TEST_F(DragOutTest, AtStartUpCarriesTheDesignTextAndBlack) {
    DragTheValueBox();
    ASSERT_EQ(dragged.texts.size(), 1u);
    EXPECT_EQ(dragged.texts[0], "#000000\r\n");
    EXPECT_EQ(dragged.colors[0], QColor(0, 0, 0));
}

// --- Pick from the screen ------------------------------------------------------------------

class PickTest : public ColorInTest {
protected:
    QPoint Global(QPoint client) { return ClientArea(form())->mapToGlobal(client); }
    tk::Color At(QPoint client) {
        const QPoint g = Global(client);
        return ScreenColor(g.x(), g.y());
    }
    void MoveTo(QPoint client) {
        QCursor::setPos(Global(client));
        widgettest::DrainEvents();
    }
    void Start() {
        QTest::keyClick(handle(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        widgettest::DrainEvents();
    }
    void ExpectShows(tk::Color color) {
        ColorInTest::ExpectShows(color & 255, (color >> 8) & 255, (color >> 16) & 255);
    }
};

TEST_F(PickTest, TheWholeWindowFollowsThePointerAndAClickTakesTheColor) {
    ASSERT_NO_FATAL_FAILURE(ChooseFormat(1));
    MoveTo({40, 200});
    Start();
    ASSERT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    ExpectShows(At({40, 200}));
    // Over a hidden button's place: the pick has the pointer, not the window.
    MoveTo({30, 30});
    ExpectShows(At({30, 30}));
    EXPECT_FALSE(form().cmd(0).Visible());
    MoveTo({150, 120});
    ExpectShows(At({150, 120}));
    QTest::mouseClick(handle(), Qt::LeftButton, {},
                      ClientArea(form())->mapTo(Window(form()), QPoint(150, 120)));
    widgettest::DrainEvents();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ExpectShows(At({150, 120}));
    EXPECT_EQ(form().txtValue.Text(), std::to_string(At({150, 120})));
    // Taken: the pointer moves on and the colour stays.
    MoveTo({60, 210});
    ExpectShows(At({150, 120}));
}

struct GiveUpRow {
    const char* name;
    bool rightClick;
};

void PrintTo(const GiveUpRow& row, std::ostream* os) {
    *os << row.name;
}

class PickGiveUpTest : public PickTest, public ::testing::WithParamInterface<GiveUpRow> {};

TEST_P(PickGiveUpTest, GivesBackTheColorThereWas) {
    ASSERT_NO_FATAL_FAILURE(ChooseFormat(2));
    tk::ClipboardSetText("rgb(12, 34, 56)");
    PasteWithFocusOn(form().Red);
    const std::string before = Observables(form());
    MoveTo({40, 200});
    Start();
    MoveTo({150, 120});
    ASSERT_EQ(form().BackColor(), At({150, 120}));
    if (GetParam().rightClick)
        QTest::mouseClick(handle(), Qt::RightButton, {},
                          ClientArea(form())->mapTo(Window(form()), QPoint(150, 120)));
    else
        QTest::keyClick(handle(), Qt::Key_Escape);
    widgettest::DrainEvents();
    EXPECT_EQ(Observables(form()), before);
    ExpectShows(tk::RGB(12, 34, 56));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the right click opened no menu";
}

INSTANTIATE_TEST_SUITE_P(Ways, PickGiveUpTest,
                         ::testing::Values(GiveUpRow{"Escape", false},
                                           GiveUpRow{"RightClick", true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PickTest, TheKeyboardAloneMovesThePointerAndTakes) {
    MoveTo({100, 100});
    Start();
    QTest::keyClick(handle(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(handle(), Qt::Key_Up);
    ExpectShows(At({110, 99}));
    QTest::keyClick(handle(), Qt::Key_Return);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ExpectShows(At({110, 99}));
}

TEST_F(PickTest, WhilePickingTheShortcutsAreOff) {
    MoveTo({100, 100});
    tk::ClipboardSetText("(untouched)");
    Start();
    QTest::keyClick(handle(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(handle(), Qt::Key_F1);
    EXPECT_EQ(tk::ClipboardGetText(), "(untouched)");
    EXPECT_FALSE(form().frmHelp.IsLoaded());
    QTest::keyClick(handle(), Qt::Key_Escape);
}

// The loupe shows the code of the colour under the pointer in the format
// chosen, as a screen reader reads it.
TEST_F(PickTest, TheLoupeShowsTheCodeInTheFormatChosen) {
    ASSERT_NO_FATAL_FAILURE(ChooseFormat(2));
    MoveTo({150, 120});
    Start();
    const QWidget* loupe = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->accessibleDescription() == "Color under the pointer")
            loupe = widget;
    }
    ASSERT_NE(loupe, nullptr);
    const colorcodes::Channels under = colorcodes::SplitColorValue(At({150, 120}));
    EXPECT_EQ(loupe->accessibleName().toStdString(),
              colorcodes::MakeColorCode("VB", under.red, under.green, under.blue).value());
    QTest::keyClick(handle(), Qt::Key_Escape);
}

// --- Through the desktop portal ---------------------------------------------------------

class PortalPickTest : public ColorInTest {
protected:
    void SetUp() override {
        StandIn().SetDesktop(testsupport::WaylandDesktopWithPortal());
        ColorInTest::SetUp();
    }
    void TearDown() override {
        ColorInTest::TearDown();
        StandIn().SetDesktop(std::nullopt);
    }
    void Start() {
        QTest::keyClick(handle(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        widgettest::DrainEvents();
    }
};

TEST_F(PortalPickTest, ATakenColorSetsTheSlidesAsAClickDoes) {
    ASSERT_NO_FATAL_FAILURE(ChooseFormat(1));
    const int asked = StandIn().portalRequests();
    Start();
    EXPECT_EQ(StandIn().portalRequests(), asked + 1);
    EXPECT_EQ(form().txtValue.Text(), "0") << "nothing changes while the portal's picker runs";
    // Regression: a second Ctrl+Shift+P was ignored, so a portal that never
    // answered left every later pick ignored for the rest of the run.
    const int closed = StandIn().portalCloses();
    Start();
    EXPECT_EQ(StandIn().portalCloses(), closed + 1) << "a second Ctrl+Shift+P closes the first";
    EXPECT_EQ(StandIn().portalRequests(), asked + 2) << "and asks the portal again";
    EXPECT_EQ(form().txtValue.Text(), "0") << "the first, given up, changes nothing";
    StandIn().AnswerPortal({platform::PortalAnswer::Response::Picked, QColor(255, 128, 0)});
    widgettest::DrainEvents();
    ExpectShows(255, 128, 0);
    EXPECT_EQ(form().txtValue.Text(), "33023");
}

struct PortalEndRow {
    const char* name;
    platform::PortalAnswer::Response response;
};

void PrintTo(const PortalEndRow& row, std::ostream* os) {
    *os << row.name;
}

class PortalGiveUpTest : public PortalPickTest,
                         public ::testing::WithParamInterface<PortalEndRow> {};

// Nothing showed while the portal's picker ran, so nothing is given back:
// the value box keeps even its start-up text.
TEST_P(PortalGiveUpTest, LeavesEverythingAsItWas) {
    const std::string before = Observables(form());
    ASSERT_EQ(form().txtValue.Text(), "#000000\r\n");
    Start();
    testing::internal::CaptureStderr();
    StandIn().AnswerPortal({GetParam().response, {}});
    testing::internal::GetCapturedStderr();
    widgettest::DrainEvents();
    EXPECT_EQ(Observables(form()), before);
    EXPECT_EQ(beeps(), GetParam().response == platform::PortalAnswer::Response::Cancelled ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PortalGiveUpTest,
    ::testing::Values(PortalEndRow{"Cancelled", platform::PortalAnswer::Response::Cancelled},
                      PortalEndRow{"Failed", platform::PortalAnswer::Response::Failed},
                      // The portal left the bus mid-pick (killed, crashed).
                      PortalEndRow{"Gone", platform::PortalAnswer::Response::Gone}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
