// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The toolkit's ways in and out beyond the design: pop-up menus and where a
// context menu is asked for, drops onto a form and drags out of a text box,
// picking a colour from the screen, and the beep. Checked on a small form
// of their own with real input.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "controls.h"
#include "form.h"
#include "forminstance.h"
#include "inside.h"
#include "menu.h"
#include "pick.h"
#include "standin.h"
#include "system.h"
#include "widgettest.h"

using namespace testsupport;
using widgettest::DragInTextBox;
using widgettest::DragRecorder;
using widgettest::DropAt;

namespace {

// A label, a locked text box and a selector, in a form of its own caption.
class ProbeForm : public tk::Form {
public:
    explicit ProbeForm(const char* caption)
        : tk::Form({.caption = caption, .clientWidth = 4500, .clientHeight = 3000}),
          label(*this, {.caption = "Label", .common = {.place = {300, 300, 900, 255}}}),
          text(*this, {.text = "#FF8000",
                       .common = {.place = {300, 900, 1500, 300}, .tabIndex = 0},
                       .locked = true}),
          combo(*this,
                {.text = "Pick one", .common = {.place = {300, 1500, 2000, 315}, .tabIndex = 1}}) {}

    tk::Label label;
    tk::TextBox text;
    tk::ComboBox combo;
};

// With a popup menu of its own.
class InputForm final : public ProbeForm {
public:
    InputForm()
        : ProbeForm("Input probe"),
          mnuPopup(*this, {.caption = "Probe commands", .visible = false}),
          mnuFirst(mnuPopup, {.caption = "First & only", .shortcut = "Ctrl+K"}),
          mnuLine(mnuPopup, {.caption = "-"}),
          mnuSecond(mnuPopup, {.caption = "Second"}),
          mnuOff(mnuPopup, {.caption = "Off", .shortcut = "Ctrl+J"}) {
        mnuFirst.Click = [this] { ++firstClicks; };
        mnuSecond.Click = [this] { ++secondClicks; };
        mnuOff.Click = [this] { ++offClicks; };
        Load = [this] {
            mnuOff.SetEnabled(false);
            mnuOff.SetToolTipText("Not here");
        };
    }

    tk::Menu mnuPopup;
    tk::Menu mnuFirst;
    tk::Menu mnuLine;
    tk::Menu mnuSecond;
    tk::Menu mnuOff;

    int firstClicks = 0;
    int secondClicks = 0;
    int offClicks = 0;
};

// Asking for a context menu and for drops.
class AskingForm final : public ProbeForm {
public:
    AskingForm() : ProbeForm("Asking probe") {
        ContextMenu = [this](float x, float y) { requests.emplace_back(x, y); };
        DragOver = [this](const tk::DragData& data, bool& take) {
            take = data.color.has_value() || data.text == "yes";
        };
        DragDrop = [this](const tk::DragData& data) { drops.push_back(data); };
    }

    std::vector<std::pair<float, float>> requests;
    std::vector<tk::DragData> drops;
};

template <class T>
class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(*m_form)));
        QApplication::setActiveWindow(Window(*m_form));
    }
    void TearDown() override {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        m_form.Unload();
        testsupport::DeleteUnloadedForms();
    }

    T& form() { return *m_form; }
    QWindow* handle() { return Window(*m_form)->windowHandle(); }
    // A point of a control, or of the client area, in the window's pixels.
    QPoint InWindow(QWidget* widget, QPoint at) { return widget->mapTo(Window(*m_form), at); }
    QPoint InWindow(const tk::Control& control) {
        return InWindow(Widget(control), Widget(control)->rect().center());
    }

    tk::FormInstance<T> m_form;
};

using PopupTest = FormTest<InputForm>;
using RequestTest = FormTest<AskingForm>;

QMenu* Popup(const tk::Menu& menu) {
    return Action(menu)->menu();
}

// --- Pop-up menus ----------------------------------------------------------

TEST_F(PopupTest, AMenuOnNoBarGivesTheFormNoMenuBar) {
    EXPECT_EQ(Window(form())->findChild<QMenuBar*>(), nullptr);
    EXPECT_EQ(ClientArea(form())->geometry().top(), 0);
}

TEST_F(PopupTest, ShowsItsEntriesInOrderWithSeparatorsAndShortcuts) {
    const QList<QAction*> actions = Popup(form().mnuPopup)->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0], Action(form().mnuFirst));
    EXPECT_EQ(actions[0]->text().toStdString(), "First && only");  // '&' is no access key
    EXPECT_EQ(form().mnuFirst.Caption(), "First & only");
    EXPECT_EQ(actions[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->text().toStdString(), "Second");
    EXPECT_TRUE(actions[2]->shortcut().isEmpty());
    EXPECT_FALSE(actions[3]->isEnabled());
    EXPECT_EQ(form().mnuOff.ToolTipText(), "Not here");
    EXPECT_TRUE(Popup(form().mnuPopup)->toolTipsVisible());
    EXPECT_EQ(Popup(form().mnuPopup)->accessibleName().toStdString(), "Probe commands");
}

TEST_F(PopupTest, PopsUpAtTheClientPointAndAnEntryPickedClicksOnce) {
    form().PopupMenu(form().mnuPopup, 1500, 600);
    QMenu* menu = Popup(form().mnuPopup);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_EQ(QApplication::activePopupWidget(), menu);
    EXPECT_EQ(menu->pos(), ClientArea(form())->mapToGlobal(QPoint(100, 40)));
    // Down lands on the first entry; the separator is passed over.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    widgettest::DrainEvents();
    EXPECT_EQ(form().secondClicks, 1);
    EXPECT_EQ(form().firstClicks, 0);
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(PopupTest, ShortcutsWorkWithTheMenuClosedExceptForADisabledEntry) {
    QTest::keyClick(handle(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(form().firstClicks, 1);
    QTest::keyClick(handle(), Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(form().offClicks, 0);
    form().mnuOff.SetEnabled(true);
    QTest::keyClick(handle(), Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(form().offClicks, 1);
}

TEST_F(PopupTest, ACaptionWrittenShowsTheNextTime) {
    form().mnuSecond.SetCaption("Normal Position");
    EXPECT_EQ(form().mnuSecond.Caption(), "Normal Position");
    EXPECT_EQ(Action(form().mnuSecond)->text().toStdString(), "Normal Position");
}

// Counts the key presses that reach a widget.
class KeyCounter final : public QObject {
public:
    explicit KeyCounter(QWidget* widget) { widget->installEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            presses += key == Qt::Key_Menu || key == Qt::Key_F10 ? 1 : 0;
        }
        return false;
    }
};

// A form that does not ask for a context menu leaves the keys to its
// controls.
TEST_F(PopupTest, WithoutAHandlerTheMenuKeysStayWithTheControl) {
    Widget(form().text)->setFocus();
    KeyCounter counter(Widget(form().text));
    QTest::keyClick(handle(), Qt::Key_Menu);
    QTest::keyClick(handle(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(counter.presses, 2);
}

// --- Where a context menu is asked for --------------------------------------

TEST_F(RequestTest, ARightClickOnBareBackgroundAsksAtThePointer) {
    const QPoint bare = InWindow(ClientArea(form()), QPoint(200, 150));
    QTest::mouseClick(handle(), Qt::RightButton, {}, bare);
    ASSERT_EQ(form().requests.size(), 1u);
    EXPECT_EQ(form().requests[0], (std::pair<float, float>(3000, 2250)));
}

TEST_F(RequestTest, ARightClickOnAControlDoesNotAsk) {
    QTest::mouseClick(handle(), Qt::RightButton, {}, InWindow(form().label));
    EXPECT_TRUE(form().requests.empty());
}

struct KeyRow {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const KeyRow& row, std::ostream* os) {
    *os << row.name;
}

class ContextKeyTest : public RequestTest, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(ContextKeyTest, AsksAtTheMiddleOfTheFocusedControlWhateverItIs) {
    // The keys are the form's: the control never sees them.
    for (const tk::Control* control :
         {static_cast<tk::Control*>(&form().text), static_cast<tk::Control*>(&form().combo)}) {
        form().requests.clear();
        Widget(*control)->setFocus();
        KeyCounter counter(Widget(*control));
        QTest::keyClick(handle(), GetParam().key, GetParam().modifiers);
        EXPECT_EQ(counter.presses, 0);
        ASSERT_EQ(form().requests.size(), 1u);
        const QRect place = Widget(*control)->geometry();
        EXPECT_EQ(form().requests[0],
                  (std::pair<float, float>(static_cast<float>(place.center().x() * 15),
                                           static_cast<float>(place.center().y() * 15))));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, ContextKeyTest,
                         ::testing::Values(KeyRow{"MenuKey", Qt::Key_Menu, Qt::NoModifier},
                                           KeyRow{"ShiftF10", Qt::Key_F10, Qt::ShiftModifier}),
                         [](const auto& row) { return std::string(row.param.name); });

// X11 turns the Menu key into a request of its own for the focused control,
// sent to the window just before the key: the form's menu comes once, and
// the control's own does not.
TEST_F(RequestTest, TheWindowSystemsOwnRequestFromTheMenuKeyIsTheFormsOnce) {
    Widget(form().text)->setFocus();
    QContextMenuEvent fromKey(QContextMenuEvent::Keyboard, QPoint(5, 5),
                              Window(form())->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(handle(), &fromKey);
    QTest::keyClick(handle(), Qt::Key_Menu);
    widgettest::DrainEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(form().requests.size(), 1u);
}

// --- Drops ------------------------------------------------------------------

TEST_F(RequestTest, TakesAColorAndItsTextOverBareBackgroundAndOverControls) {
    QMimeData mime;
    mime.setColorData(QColor(255, 128, 0));
    mime.setText(QStringLiteral("ignored by nobody"));
    const QPoint bare = InWindow(ClientArea(form()), QPoint(250, 180));
    // The text box and the selector's edit part would take a text themselves.
    for (const QPoint at :
         {bare, InWindow(form().text), InWindow(form().combo), InWindow(form().label)}) {
        form().drops.clear();
        ASSERT_TRUE(DropAt(handle(), at, mime)) << at.x() << "," << at.y();
        ASSERT_EQ(form().drops.size(), 1u);
        EXPECT_EQ(form().drops[0].color, tk::RGB(255, 128, 0));
        EXPECT_EQ(form().drops[0].text, "ignored by nobody");
    }
    EXPECT_EQ(form().text.Text(), "#FF8000");
    EXPECT_EQ(form().combo.Text(), "Pick one");
}

TEST_F(RequestTest, ATextAloneComesWithoutAColorAndARefusedOneNotAtAll) {
    QMimeData yes;
    yes.setText(QStringLiteral("yes"));
    ASSERT_TRUE(DropAt(handle(), InWindow(form().text), yes));
    ASSERT_EQ(form().drops.size(), 1u);
    EXPECT_EQ(form().drops[0].text, "yes");
    EXPECT_FALSE(form().drops[0].color.has_value());
    QMimeData no;
    no.setText(QStringLiteral("no"));
    EXPECT_FALSE(DropAt(handle(), InWindow(form().text), no));
    EXPECT_EQ(form().drops.size(), 1u);
    EXPECT_EQ(form().text.Text(), "#FF8000");
}

TEST_F(PopupTest, AFormWithoutADropHandlerTakesNoDrops) {
    EXPECT_FALSE(Window(form())->acceptDrops());
    QMimeData mime;
    mime.setColorData(QColor(1, 2, 3));
    EXPECT_FALSE(DropAt(handle(), InWindow(ClientArea(form()), QPoint(250, 180)), mime));
}

// --- Drags out of a text box ------------------------------------------------------

class DragTest : public PopupTest {
protected:
    // Press in the box and move with the button held, as far as `by`.
    void DragInBox(int by) { DragInTextBox(form().text, QPoint(by, 0)); }

    DragRecorder dragged;
};

TEST_F(DragTest, CarriesWhatTheHandlerGivesOnceTheDragDistanceIsPassed) {
    form().text.StartDrag = [](tk::DragData& data) {
        data.text = "#FF8000";
        data.color = tk::RGB(255, 128, 0);
    };
    DragInBox(QApplication::startDragDistance() - 1);
    EXPECT_TRUE(dragged.texts.empty());
    DragInBox(QApplication::startDragDistance() + 2);
    ASSERT_EQ(dragged.texts.size(), 1u);
    EXPECT_EQ(dragged.texts[0], "#FF8000");
    EXPECT_EQ(dragged.colors[0], QColor(255, 128, 0));
    // Dragging selected nothing.
    EXPECT_FALSE(static_cast<QPlainTextEdit*>(Widget(form().text))->textCursor().hasSelection());
}

TEST_F(DragTest, WithoutAHandlerDraggingSelectsAsUsual) {
    DragInBox(40);
    EXPECT_TRUE(dragged.texts.empty());
    EXPECT_TRUE(static_cast<QPlainTextEdit*>(Widget(form().text))->textCursor().hasSelection());
}

TEST_F(DragTest, AHandlerThatGivesNothingStartsNoDrag) {
    form().text.StartDrag = [](tk::DragData&) {};
    DragInBox(40);
    EXPECT_TRUE(dragged.texts.empty());
}

// --- Picking a colour from the screen ---------------------------------------------

// The stand-in screen: every point has its own colour.
tk::Color ScreenColor(int x, int y) {
    return tk::RGB(x & 255, y & 255, (x + y) & 255);
}

class PickTest : public PopupTest {
protected:
    void SetUp() override {
        PaintScreen(ScreenColor);
        PopupTest::SetUp();
    }
    void TearDown() override {
        PopupTest::TearDown();
        PaintScreen({});
    }

    bool Start() {
        return tk::PickScreenColor(
            form(), {.moved = [this](tk::Color c) { moved.push_back(c); },
                     .describe = [](tk::Color c) { return "code " + std::to_string(c); },
                     .ended = [this](std::optional<tk::Color> c) { ended.push_back(c); }});
    }
    QPoint Global(QPoint inWindow) { return Window(form())->mapToGlobal(inWindow); }
    // The pointer moved as the window system moves it, which tells Qt too.
    void MoveTo(QPoint inWindow) {
        QCursor::setPos(Global(inWindow));
        widgettest::DrainEvents();
    }
    tk::Color At(QPoint global) { return ScreenColor(global.x(), global.y()); }

    std::vector<tk::Color> moved;
    std::vector<std::optional<tk::Color>> ended;
};

TEST_F(PickTest, ShowsTheColorUnderThePointerFromTheStartAndAtEveryMove) {
    MoveTo({40, 30});
    ASSERT_TRUE(Start());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], At(Global({40, 30})));
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    EXPECT_EQ(QWidget::mouseGrabber(), Window(form()));
    EXPECT_EQ(QWidget::keyboardGrabber(), Window(form()));
    MoveTo({70, 90});
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[1], At(Global({70, 90})));
    EXPECT_TRUE(ended.empty());
    QTest::keyClick(handle(), Qt::Key_Escape);
}

TEST_F(PickTest, ArrowKeysMoveThePointerByOneAndShiftByTen) {
    MoveTo({40, 30});
    ASSERT_TRUE(Start());
    QTest::keyClick(handle(), Qt::Key_Right);
    EXPECT_EQ(QCursor::pos(), Global({41, 30}));
    EXPECT_EQ(moved.back(), At(Global({41, 30})));
    QTest::keyClick(handle(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(QCursor::pos(), Global({41, 40}));
    EXPECT_EQ(moved.back(), At(Global({41, 40})));
    QTest::keyClick(handle(), Qt::Key_Return);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], At(Global({41, 40})));
}

struct EndRow {
    const char* name;
    std::function<void(QWindow*, QPoint)> end;
    bool takes;
};

void PrintTo(const EndRow& row, std::ostream* os) {
    *os << row.name;
}

class PickEndTest : public PickTest, public ::testing::WithParamInterface<EndRow> {};

TEST_P(PickEndTest, EndsOnceAndGivesEverythingBack) {
    MoveTo({40, 30});
    ASSERT_TRUE(Start());
    MoveTo({120, 80});
    GetParam().end(handle(), {120, 80});
    ASSERT_EQ(ended.size(), 1u);
    if (GetParam().takes)
        EXPECT_EQ(ended[0], At(Global({120, 80})));
    else
        EXPECT_EQ(ended[0], std::nullopt);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(Window(form()))) << "the window is the active one";
    // Input reaches the window again, and a new pick may start.
    const std::size_t before = moved.size();
    MoveTo({130, 90});
    EXPECT_EQ(moved.size(), before);
    QTest::keyClick(handle(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(form().firstClicks, 1);
    EXPECT_TRUE(Start());
    QTest::keyClick(handle(), Qt::Key_Escape);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, PickEndTest,
    ::testing::Values(
        EndRow{"LeftClick",
               [](QWindow* w, QPoint at) { QTest::mouseClick(w, Qt::LeftButton, {}, at); }, true},
        EndRow{"Enter", [](QWindow* w, QPoint) { QTest::keyClick(w, Qt::Key_Return); }, true},
        EndRow{"Space", [](QWindow* w, QPoint) { QTest::keyClick(w, Qt::Key_Space); }, true},
        EndRow{"Escape", [](QWindow* w, QPoint) { QTest::keyClick(w, Qt::Key_Escape); }, false},
        EndRow{"RightClick",
               [](QWindow* w, QPoint at) { QTest::mouseClick(w, Qt::RightButton, {}, at); }, false},
        // Regression: a compositor that moved the focus elsewhere left the
        // pick waiting for an Esc that could never come.
        EndRow{"AnotherProgramTakesTheKeyboard",
               [](QWindow*, QPoint) {
                   QApplicationStateChangeEvent away(Qt::ApplicationInactive);
                   QCoreApplication::sendEvent(QCoreApplication::instance(), &away);
               },
               false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PickTest, WhilePickingNoShortcutRunsAndNoControlSeesTheInput) {
    MoveTo({40, 30});
    ASSERT_TRUE(Start());
    QTest::keyClick(handle(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(form().firstClicks, 0);
    EXPECT_FALSE(Start()) << "a second pick while one runs";
    // A release whose press came before the pick ends nothing.
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, {50, 50});
    EXPECT_TRUE(ended.empty());
    QTest::keyClick(handle(), Qt::Key_Escape);
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_EQ(form().firstClicks, 0);
}

// --- The loupe ------------------------------------------------------------------------

// The pick's loupe: the one window of its kind while a pick runs.
QWidget* Loupe() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->accessibleDescription() == "Color under the pointer")
            return widget;
    }
    return nullptr;
}

TEST_F(PickTest, TheLoupeMagnifiesThePixelsAroundThePointerAndIsReadAsTheCode) {
    MoveTo({40, 30});
    ASSERT_TRUE(Start());
    QWidget* loupe = Loupe();
    ASSERT_NE(loupe, nullptr);
    const QPoint pointer = Global({40, 30});
    EXPECT_EQ(loupe->accessibleName().toStdString(), "code " + std::to_string(At(pointer)));
    // Each pixel an 8-pixel square, the pointer's in the middle of 15 x 15.
    const QImage image = loupe->grab().toImage();
    const auto cell = [&](int dx, int dy) {
        return widgettest::ToColor(image.pixel(1 + (7 + dx) * 8 + 4, 1 + (7 + dy) * 8 + 4));
    };
    EXPECT_EQ(cell(0, 0), At(pointer));
    EXPECT_EQ(cell(-7, 0), At(pointer + QPoint(-7, 0)));
    EXPECT_EQ(cell(7, 7), At(pointer + QPoint(7, 7)));
    EXPECT_EQ(cell(3, -5), At(pointer + QPoint(3, -5)));
    // It follows the pointer and its code, and goes with the pick.
    MoveTo({70, 90});
    EXPECT_EQ(loupe->accessibleName().toStdString(),
              "code " + std::to_string(At(Global({70, 90}))));
    QTest::keyClick(handle(), Qt::Key_Escape);
    EXPECT_EQ(Loupe(), nullptr);
}

// The frame around the pixel to be taken lies wholly outside its square:
// every one of the square's 64 pixels shows the colour taken, a black ring
// and a white one hug it from outside, and the neighbours' squares show
// their own colours beyond the rings. Reading only the squares' middles, a
// frame moved by a pixel into the square went unseen.
TEST_F(PickTest, TheLoupesFrameNeverCutsIntoThePixelToBeTaken) {
    MoveTo({40, 30});
    ASSERT_TRUE(Start());
    QWidget* loupe = Loupe();
    ASSERT_NE(loupe, nullptr);
    const QPoint pointer = Global({40, 30});
    const QImage image = loupe->grab().toImage();
    ASSERT_EQ(image.devicePixelRatio(), 1.0);
    const int side = 8;              // a square's side
    const int first = 1 + 7 * side;  // the middle square's first pixel, across and down
    const int last = first + side - 1;
    const auto pixel = [&](int x, int y) { return widgettest::ToColor(image.pixel(x, y)); };
    for (int y = first; y <= last; ++y) {
        for (int x = first; x <= last; ++x)
            ASSERT_EQ(pixel(x, y), At(pointer)) << "the square to be taken, at " << x << "," << y;
    }
    // The rings: one pixel out black, two out white, all the way round.
    for (const auto& [distance, color] :
         {std::pair{1, tk::RGB(0, 0, 0)}, std::pair{2, tk::RGB(255, 255, 255)}}) {
        const int low = first - distance;
        const int high = last + distance;
        for (int i = low; i <= high; ++i) {
            EXPECT_EQ(pixel(i, low), color) << "top ring " << distance << " at " << i;
            EXPECT_EQ(pixel(i, high), color) << "bottom ring " << distance << " at " << i;
            EXPECT_EQ(pixel(low, i), color) << "left ring " << distance << " at " << i;
            EXPECT_EQ(pixel(high, i), color) << "right ring " << distance << " at " << i;
        }
    }
    // Beyond the rings, the neighbours to the left and right are whole but
    // for the two columns next to the middle.
    for (int y = first; y <= last; ++y) {
        for (int x = first - side; x <= first - 3; ++x)
            EXPECT_EQ(pixel(x, y), At(pointer + QPoint(-1, 0)))
                << "left neighbour " << x << "," << y;
        for (int x = last + 3; x <= last + side; ++x)
            EXPECT_EQ(pixel(x, y), At(pointer + QPoint(1, 0)))
                << "right neighbour " << x << "," << y;
    }
    QTest::keyClick(handle(), Qt::Key_Escape);
}

struct LoupePlaceRow {
    const char* name;
    QPoint pointer;  // on the 1024 x 768 screen
    bool left;       // of the pointer
    bool above;
};

void PrintTo(const LoupePlaceRow& row, std::ostream* os) {
    *os << row.name;
}

class LoupePlace : public PickTest, public ::testing::WithParamInterface<LoupePlaceRow> {};

TEST_P(LoupePlace, NeverCoversThePixelsItShows) {
    const LoupePlaceRow& row = GetParam();
    UseScreen(widgettest::kScreen1024);
    QCursor::setPos(row.pointer);
    widgettest::DrainEvents();
    ASSERT_TRUE(Start());
    const QWidget* loupe = Loupe();
    ASSERT_NE(loupe, nullptr);
    const QRect place = loupe->geometry();
    const QRect shown(row.pointer - QPoint(7, 7), QSize(15, 15));
    EXPECT_FALSE(place.intersects(shown)) << "the loupe lies over the pixels it shows";
    EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(place)) << "the loupe leaves the screen";
    EXPECT_EQ(place.right() < row.pointer.x(), row.left);
    EXPECT_EQ(place.bottom() < row.pointer.y(), row.above);
    QTest::keyClick(handle(), Qt::Key_Escape);
    UseScreen(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Corners, LoupePlace,
                         ::testing::Values(LoupePlaceRow{"Middle", {500, 400}, false, false},
                                           LoupePlaceRow{"RightEdge", {1020, 400}, true, false},
                                           LoupePlaceRow{"BottomEdge", {500, 765}, false, true},
                                           LoupePlaceRow{
                                               "BottomRightCorner", {1023, 767}, true, true},
                                           LoupePlaceRow{"TopLeftCorner", {0, 0}, false, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// --- Through the desktop portal -----------------------------------------------------------

// A Wayland desktop whose portal picks colours: the portal's own picker
// takes the colour, and the window stays free meanwhile.
class PortalPickTest : public PickTest {
protected:
    void SetUp() override {
        StandIn().SetDesktop(testsupport::WaylandDesktopWithPortal());
        PickTest::SetUp();
        const int answered = StandIn().desktopAnswers();
        tk::WhenDesktopKnown(form(), [](const tk::DesktopAbilities&) {});
        ASSERT_TRUE(widgettest::WaitUntil([&] { return StandIn().desktopAnswers() > answered; }));
    }
    void TearDown() override {
        PickTest::TearDown();
        StandIn().SetDesktop(std::nullopt);
    }
};

TEST_F(PortalPickTest, ThePortalsPickerTakesTheColorAndTheWindowStaysFree) {
    const int asked = StandIn().portalRequests();
    ASSERT_TRUE(Start());
    EXPECT_EQ(StandIn().portalRequests(), asked + 1);
    EXPECT_TRUE(StandIn().PortalAsked());
    EXPECT_TRUE(moved.empty()) << "nothing shows live";
    EXPECT_EQ(Loupe(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    QTest::keyClick(handle(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(form().firstClicks, 1) << "the window's shortcuts still run";
    // Regression: a second pick while the portal's waited was refused, so a
    // portal that never answered left the pick stuck for the whole run.
    const int closed = StandIn().portalCloses();
    EXPECT_TRUE(Start()) << "a second pick while the portal's waits";
    EXPECT_EQ(StandIn().portalCloses(), closed + 1) << "closes the first request";
    EXPECT_EQ(StandIn().portalRequests(), asked + 2) << "and asks the portal again";
    ASSERT_EQ(ended.size(), 1u) << "the first pick ends, given up";
    EXPECT_EQ(ended[0], std::nullopt);
    StandIn().AnswerPortal({platform::PortalAnswer::Response::Picked, QColor(12, 200, 99)});
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[1], tk::RGB(12, 200, 99));
    EXPECT_TRUE(Start()) << "a new pick may start";
    StandIn().AnswerPortal({platform::PortalAnswer::Response::Cancelled, {}});
}

// A portal that left the bus mid-pick: said as a failure is, and the next
// pick asks again.
TEST_F(PortalPickTest, APortalGoneEndsThePickWithABeepAndASentence) {
    ASSERT_TRUE(Start());
    const int beeps = StandIn().beeps();
    testing::internal::CaptureStderr();
    StandIn().AnswerPortal({platform::PortalAnswer::Response::Gone, {}});
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], std::nullopt);
    EXPECT_EQ(StandIn().beeps(), beeps + 1);
    EXPECT_EQ(said, "Tintora: the desktop portal went away during the pick.\n");
    const int asked = StandIn().portalRequests();
    EXPECT_TRUE(Start()) << "a new pick may start";
    EXPECT_EQ(StandIn().portalRequests(), asked + 1);
    StandIn().AnswerPortal({platform::PortalAnswer::Response::Cancelled, {}});
}

TEST_F(PortalPickTest, ACancelGivesNothingAndAFailureBeepsAndSaysWhy) {
    ASSERT_TRUE(Start());
    const int beeps = StandIn().beeps();
    StandIn().AnswerPortal({platform::PortalAnswer::Response::Cancelled, {}});
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], std::nullopt);
    EXPECT_EQ(StandIn().beeps(), beeps) << "the user cancelled: nothing to say";
    ASSERT_TRUE(Start());
    testing::internal::CaptureStderr();
    StandIn().AnswerPortal({platform::PortalAnswer::Response::Failed, {}});
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[1], std::nullopt);
    EXPECT_EQ(StandIn().beeps(), beeps + 1);
    EXPECT_EQ(said, "Tintora: the desktop portal could not pick a color.\n");
}

// Through XWayland the portal is asked when the screen turns out
// unreadable, before the desktop has even answered.
TEST(PickUnreadable, AsksThePortalOnAWaylandDesktop) {
    tk::FormInstance<InputForm> form;
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(*form)));
    // A compositor's screen, which is all the integration knows so far.
    platform::DesktopFacts reached;
    reached.pending = true;
    reached.waylandCompositor = true;
    StandIn().SetDesktop(reached);
    std::vector<std::optional<tk::Color>> ended;
    const int asked = StandIn().portalRequests();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(tk::PickScreenColor(
        *form, {.ended = [&](std::optional<tk::Color> taken) { ended.push_back(taken); }}));
    testing::internal::GetCapturedStderr();
    StandIn().SetDesktop(std::nullopt);
    EXPECT_EQ(StandIn().portalRequests(), asked + 1);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "the grab is given back meanwhile";
    EXPECT_TRUE(ended.empty());
    StandIn().AnswerPortal({platform::PortalAnswer::Response::Picked, QColor(1, 2, 3)});
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], tk::RGB(1, 2, 3));
    form.Unload();
    testsupport::DeleteUnloadedForms();
}

// A screen that will not give its pixels (a rootless XWayland) ends the
// pick at once: the grab is given back, a beep and one sentence say so, and
// the window takes input again, rather than a crosshair that picks nothing.
TEST(PickUnreadable, EndsAtOnceWithABeepAndASentence) {
    tk::FormInstance<InputForm> form;
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(*form)));
    const int beeps = StandIn().beeps();
    int ended = 0;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(tk::PickScreenColor(*form, {.ended = [&](std::optional<tk::Color> taken) {
        EXPECT_EQ(taken, std::nullopt);
        ++ended;
    }}));
    EXPECT_TRUE(tk::PickScreenColor(*form, {}));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(StandIn().beeps() - beeps, 2) << "each try beeps";
    EXPECT_EQ(said, "Tintora: the screen's colors cannot be read here.\n") << "said once";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    QTest::keyClick(Window(*form)->windowHandle(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(form->firstClicks, 1) << "the window takes keys again";
    form.Unload();
    testsupport::DeleteUnloadedForms();
}

TEST(PickWindowGone, EndsWithoutCallingAnything) {
    PaintScreen(ScreenColor);
    bool ended = false;
    {
        tk::FormInstance<InputForm> form;
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(*form)));
        ASSERT_TRUE(tk::PickScreenColor(*form, {.ended = [&](auto) { ended = true; }}));
        form.Unload();
        testsupport::DeleteUnloadedForms();
    }
    widgettest::DrainEvents();
    EXPECT_FALSE(ended);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The watch went with it: keys reach widgets again.
    QLineEdit edit;
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    QTest::keyClicks(&edit, "ok");
    EXPECT_EQ(edit.text().toStdString(), "ok");
    PaintScreen({});
}

// --- The beep ---------------------------------------------------------------------

TEST(Beep, SoundsThroughTheIntegration) {
    const int before = StandIn().beeps();
    tk::Beep();
    tk::Beep();
    EXPECT_EQ(StandIn().beeps() - before, 2);
}

}  // namespace
