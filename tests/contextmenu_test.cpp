// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The main window's context menu, beyond the design: where it opens, its
// entries in order with their captions and keys, the stay-on-top entry
// reading as cmd(3) does, each entry running its button's or key's command,
// and what a screen reader is told.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "inside.h"
#include "standin.h"
#include "widgettest.h"

using namespace testsupport;

namespace {

using widgettest::MessageBoxAnswerer;
using widgettest::Observables;

tk::Color ScreenColor(int x, int y) {
    return tk::RGB(x & 255, y & 255, 99);
}

// ContextMenuTest paints the screen, sets up the main window and then makes it active. Its helpers
// open the context menu from the keyboard, read its entries as text and choose one by mouse or by
// keys. Every test in the fixture starts with the menu closed.
class ContextMenuTest : public widgettest::MainWindowTest {
protected:
    void SetUp() override {
        // The painting comes before MainWindowTest::SetUp, so the window is created over a screen
        // that already shows ScreenColor. TearDown undoes the two steps in reverse order.
        PaintScreen(ScreenColor);
        MainWindowTest::SetUp();
        // Key clicks below go to the window's handle. The assertion stops the test if activation
        // never happens, rather than letting later key presses go nowhere.
        Window(form())->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window(form())));
    }
    void TearDown() override {
        // A menu or submenu left open by a failed assertion is closed before the base tear-down.
        // Without this, the next test would start with a popup in front.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        MainWindowTest::TearDown();
        PaintScreen({});
    }

    // QTest key and mouse clicks aimed at this QWindow pass through the window's own event
    // handling, just as real input would.
    QWindow* handle() { return Window(form())->windowHandle(); }
    // menu is the QMenu that hangs from the mnuContext entry. Every test opens and inspects this
    // same object.
    QMenu* menu() { return Action(form().mnuContext)->menu(); }

    // Opens the menu with the Menu key, the focus on the red slide; true
    // when it is up.
    bool OpenByKey(Qt::Key key = Qt::Key_Menu, Qt::KeyboardModifiers modifiers = {}) {
        // The key can be swapped, for example Shift+F10 with the Shift modifier. The result is
        // true only when the menu is exposed and is the active popup, so any other popup in front
        // counts as failure.
        QTest::keyClick(handle(), key, modifiers);
        return QTest::qWaitForWindowExposed(menu()) && QApplication::activePopupWidget() == menu();
    }

    // The menu's entries as it shows them, "-" for a separator, each with
    // its keys after a tab.
    std::vector<std::string> Entries() {
        // Entries builds strings in the form kEntries uses: "-" for a separator, otherwise the
        // text, then a tab and the shortcut's string. For example, "Paste Color\tCtrl+V".
        std::vector<std::string> entries;
        for (const QAction* action : menu()->actions()) {
            std::string entry = action->isSeparator() ? "-" : action->text().toStdString();
            if (!action->shortcut().isEmpty())
                entry.append("\t").append(action->shortcut().toString().toStdString());
            entries.push_back(entry);
        }
        return entries;
    }

    // Picks entry `row` (separators not counted) of the open menu.
    void Choose(int row, bool byMouse) {
        // Separators are dropped first, so row counts only real entries. Row 5 is Top Position and
        // row 6 is Help.
        std::vector<QAction*> entries;
        for (QAction* action : menu()->actions()) {
            if (!action->isSeparator())
                entries.push_back(action);
        }
        // at() throws when row is past the last entry, so a bad row fails the test instead of
        // reading out of bounds.
        QAction* entry = entries.at(static_cast<std::size_t>(row));
        if (byMouse) {
            // The click lands on the centre of the entry's rectangle, which is given in the menu's
            // own coordinates.
            QTest::mouseClick(menu(), Qt::LeftButton, {}, menu()->actionGeometry(entry).center());
        } else {
            // The loop presses Down row + 1 times, because a menu opened from the keyboard starts
            // with no active entry. For example, row 2 takes three presses to reach Paste Color.
            for (int i = 0; i <= row; ++i)
                QTest::keyClick(menu(), Qt::Key_Down);
            // The check stops the test before Return can run a different command. Callers wrap
            // Choose in ASSERT_NO_FATAL_FAILURE, because an ASSERT here only returns from Choose.
            ASSERT_EQ(menu()->activeAction(), entry);
            QTest::keyClick(menu(), Qt::Key_Return);
        }
        // Events are drained so the command the entry ran has finished before the caller checks
        // its effects.
        widgettest::DrainEvents();
    }
};

// kEntries lists the entries as Entries() reads them, separators included. Top Position sits at
// index 6 here, but at row 5 for Choose.
const std::vector<std::string> kEntries{"Copy Code Value\tCtrl+C",
                                        "Copy As",
                                        "Paste Color\tCtrl+V",
                                        "Pick Color from Screen\tCtrl+Shift+P",
                                        "-",
                                        "Web Safe?",
                                        "Top Position",
                                        "-",
                                        "Help\tF1"};

// With the screen painted in SetUp, every entry is expected to be enabled, including the pick. The
// test further down, which runs without a painted screen, expects the pick to be disabled.
TEST_F(ContextMenuTest, ListsItsEntriesInOrderWithTheirKeys) {
    ASSERT_TRUE(OpenByKey());
    EXPECT_EQ(Entries(), kEntries);
    for (const QAction* action : menu()->actions())
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    // The design's window keeps its size: the menu stands on no bar.
    EXPECT_EQ(Window(form())->findChild<QMenuBar*>(), nullptr);
}

// OpenRow describes one way of opening the menu. name labels the test case, open performs the way,
// and atPointer says whether the menu should appear at the pointer or at the Blu control.
struct OpenRow {
    const char* name;
    std::function<void(ContextMenuTest&, frmMain&, QWindow*)> open;
    bool atPointer;
};

// PrintTo lets gtest print the row's name in failure messages instead of its bytes.
void PrintTo(const OpenRow& row, std::ostream* os) {
    *os << row.name;
}

class OpenTest : public ContextMenuTest, public ::testing::WithParamInterface<OpenRow> {};

const QPoint kBare(20, 200);  // client pixels, clear of every hidden button

TEST_P(OpenTest, OpensWithoutShowingAHiddenButton) {
    // In the screen's corner, so that the menu fits where it is asked for.
    MovePixels(form(), 0, 0);
    // The pointer is moved onto kBare first, so any hover effect happens before the before
    // snapshot is taken. A right click then opens the menu at that same point.
    QTest::mouseMove(ClientArea(form()), kBare);
    widgettest::DrainEvents();
    // The snapshot must be the same after opening and after Escape. Opening or closing the menu
    // may change nothing the window shows, hidden buttons included.
    const std::string before = Observables(form());
    GetParam().open(*this, form(), handle());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu()));
    EXPECT_EQ(QApplication::activePopupWidget(), menu());
    EXPECT_EQ(Observables(form()), before);
    QWidget* blu = Widget(form().Blu);
    // The expected position is exact, which is why the window was moved to the corner: a menu
    // pushed back inside the screen would be elsewhere. A right click places the menu at kBare in
    // global coordinates; the keys place it at the centre of the focused Blu.
    EXPECT_EQ(menu()->pos(), GetParam().atPointer ? ClientArea(form())->mapToGlobal(kBare)
                                                  : blu->mapToGlobal(blu->rect().center()));
    // Escape closes the menu without running any entry, so the second snapshot must equal the
    // first.
    QTest::keyClick(menu(), Qt::Key_Escape);
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_EQ(Observables(form()), before);
}

INSTANTIATE_TEST_SUITE_P(Ways, OpenTest,
                         ::testing::Values(OpenRow{"RightClickOnBareBackground",
                                                   [](ContextMenuTest&, frmMain& f, QWindow* w) {
                                                       // The handle expects positions relative to the
                                                       // window, so kBare is converted from client-area
                                                       // coordinates into window coordinates first.
                                                       QTest::mouseClick(
                                                           w, Qt::RightButton, {},
                                                           ClientArea(f)->mapTo(Window(f), kBare));
                                                   },
                                                   true},
                                           OpenRow{"MenuKey",
                                                   [](ContextMenuTest&, frmMain& f, QWindow* w) {
                                                       // Focus is placed on Blu because a menu opened from
                                                       // the keyboard is expected to appear at the centre
                                                       // of the focused control.
                                                       Widget(f.Blu)->setFocus();
                                                       QTest::keyClick(w, Qt::Key_Menu);
                                                   },
                                                   false},
                                           OpenRow{"ShiftF10",
                                                   [](ContextMenuTest&, frmMain& f, QWindow* w) {
                                                       Widget(f.Blu)->setFocus();
                                                       QTest::keyClick(w, Qt::Key_F10,
                                                                       Qt::ShiftModifier);
                                                   },
                                                   false}),
                         [](const auto& test) { return std::string(test.param.name); });

// A right click on a control is the control's, as the pointer's moves are.
TEST_F(ContextMenuTest, ARightClickOnALabelOpensNothing) {
    // The click lands at (5, 5) inside lblR(0), converted into window coordinates. The menu must
    // stay hidden.
    QTest::mouseClick(handle(), Qt::RightButton, {},
                      Widget(form().lblR(0))->mapTo(Window(form()), QPoint(5, 5)));
    widgettest::DrainEvents();
    EXPECT_FALSE(menu()->isVisible());
}

TEST_F(ContextMenuTest, TheStayOnTopEntryReadsAsCmd3BeforeAndAfterEveryToggle) {
    // topEntry reads index 6 (separators counted), then closes the menu with Escape. Each check
    // therefore opens a fresh menu, which proves the caption is refreshed every time the menu
    // opens.
    const auto topEntry = [&] {
        const std::string entry = Entries().at(6);
        QTest::keyClick(menu(), Qt::Key_Escape);
        return entry;
    };
    ASSERT_TRUE(OpenByKey());
    EXPECT_EQ(topEntry(), "Top Position");
    // Calling cmd_Click(3) directly, without going through the menu, turns the button's caption to
    // "Normal Position". The next opening must show the same text.
    form().cmd_Click(3);
    ASSERT_EQ(form().cmd(3).Caption(), "Normal Position");
    ASSERT_TRUE(OpenByKey());
    EXPECT_EQ(topEntry(), "Normal Position");
    // The entry itself toggles.
    ASSERT_TRUE(OpenByKey());
    // Row 5 is chosen from the keyboard, so the entry's own command toggles cmd(3) back to "Top
    // Position".
    ASSERT_NO_FATAL_FAILURE(Choose(5, false));
    EXPECT_EQ(form().cmd(3).Caption(), "Top Position");
    ASSERT_TRUE(OpenByKey());
    EXPECT_EQ(topEntry(), "Top Position");
    // The Help window resets cmd(3); the entry follows.
    ASSERT_TRUE(OpenByKey());
    ASSERT_NO_FATAL_FAILURE(Choose(5, false));
    ASSERT_EQ(form().cmd(3).Caption(), "Normal Position");
    // cmdHelp_Click is called directly. The window is activated again afterwards so that
    // OpenByKey's key reaches it, whichever window Help left active.
    form().cmdHelp_Click();
    ASSERT_EQ(form().cmd(3).Caption(), "Top Position");
    Window(form())->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window(form())));
    ASSERT_TRUE(OpenByKey());
    EXPECT_EQ(topEntry(), "Top Position");
}

// --- Each entry runs its button's or key's command ----------------------------------

struct EntryRow {
    const char* name;
    // row is an index among non-separator entries, as Choose takes it.
    int row;
    std::function<void(frmMain&)> before;  // sets the scene
    // What the entry must do, checked against doing the same by the
    // button or the key on a second, fresh window.
    std::function<void(frmMain&)> same;
};

// PrintTo shows the case name in gtest output.
void PrintTo(const EntryRow& row, std::ostream* os) {
    *os << row.name;
}

// What the window shows, and the last message and the Help topic.
std::string Everything(frmMain& f, const MessageBoxAnswerer& answerer) {
    // Everything joins the window's observables, the text of the last message box answered, and
    // the Help topic caption, or "-" when Help is not loaded. Two runs compare equal only if they
    // showed the same message and opened the same topic.
    std::string all = Observables(f);
    all.append("message '").append(answerer.text()).append("'\nHelp ");
    all.append(f.frmHelp.IsLoaded() ? f.frmHelp->lblTopic.Caption() : std::string("-"));
    return all;
}

class EntryTest : public ContextMenuTest,
                  public ::testing::WithParamInterface<std::tuple<EntryRow, bool>> {};

// The expected result comes first: the same scene on a fresh second window, driven by the button
// or the key directly. That window is then removed, and the scene is replayed on the fixture's
// window through the menu.
TEST_P(EntryTest, DoesWhatItsButtonOrKeyDoes) {
    const auto& [row, byMouse] = GetParam();
    // The same scene on a second window, then the button or key there.
    tk::FormInstance<frmMain> other;
    other.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(*other)));
    // Both halves start from the same clipboard text, so Paste reads the same input and any copy
    // overwrites the same starting value.
    tk::ClipboardSetText("#336699");
    row.before(*other);
    std::string expected;
    {
        // This answerer lives only inside the block, and its text is read before it ends. It
        // cannot answer for the fixture's half.
        MessageBoxAnswerer answerer;
        row.same(*other);
        widgettest::DrainEvents();
        expected = Everything(*other, answerer);
    }
    // The second window is unloaded and deleted before the menu half runs, so only the fixture's
    // main window is left to take keys and show Help.
    other.Unload();
    testsupport::DeleteUnloadedForms();

    // Showing the second window took activation away, so the fixture's window is activated again
    // before keys are sent.
    Window(form())->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window(form())));
    tk::ClipboardSetText("#336699");
    row.before(form());
    MessageBoxAnswerer answerer;
    ASSERT_TRUE(OpenByKey());
    ASSERT_NO_FATAL_FAILURE(Choose(row.row, byMouse));
    widgettest::DrainEvents();
    const std::string seen = Everything(form(), answerer);
    // The comparison covers everything Everything gathers: observables, message text and Help
    // topic.
    EXPECT_EQ(seen, expected);
    // Running an entry must also close the menu.
    EXPECT_FALSE(menu()->isVisible());
}

// Orange sets only red (255) and green (128). Blue keeps whatever value the window started with.
void Orange(frmMain& f) {
    f.Red.SetValue(255);
    f.Grn.SetValue(128);
}

// Red50 changes only red, to 50. The rows that use it are named as a near miss for the web-safe
// check.
void Red50(frmMain& f) {
    f.Red.SetValue(50);
}

// These rows cover menu rows 0, 2, 4, 5 and 6. Copy As (row 1) and Pick Color from Screen (row 3)
// have their own tests below. In the Normal and Help rows, the scene first clicks cmd(3) so the
// window starts from "Normal Position".
const EntryRow kEntryRows[] = {
    {"CopyCodeValueAsCmd2", 0, Orange, [](frmMain& f) { f.cmd_Click(2); }},
    // Before any change the design's text is copied, line break included.
    {"CopyCodeValueAtStartUp", 0, [](frmMain&) {}, [](frmMain& f) { f.cmd_Click(2); }},
    {"PasteColorAsCtrlV", 2, Orange, [](frmMain& f) { f.PasteColor(); }},
    {"WebSafeAsCmd0", 4, Orange, [](frmMain& f) { f.cmd_Click(0); }},
    {"WebSafeOnANearMiss", 4, Red50, [](frmMain& f) { f.cmd_Click(0); }},
    {"TopPositionAsCmd3", 5, Orange, [](frmMain& f) { f.cmd_Click(3); }},
    {"NormalPositionAsCmd3", 5, [](frmMain& f) { f.cmd_Click(3); },
     [](frmMain& f) { f.cmd_Click(3); }},
    {"HelpAsTheQuestionMark", 6, [](frmMain& f) { f.cmd_Click(3); },
     [](frmMain& f) { f.cmdHelp_Click(); }},
};

// EntryName builds names such as "WebSafeAsCmd0_Mouse" or "HelpAsTheQuestionMark_Keys".
std::string EntryName(const ::testing::TestParamInfo<std::tuple<EntryRow, bool>>& info) {
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) ? "_Mouse" : "_Keys");
}

// Combine crosses the 8 rows with both ways of choosing, giving 16 cases.
INSTANTIATE_TEST_SUITE_P(Entries, EntryTest,
                         ::testing::Combine(::testing::ValuesIn(kEntryRows), ::testing::Bool()),
                         EntryName);

TEST_F(ContextMenuTest, PickColorFromScreenStartsAPickThatEscGivesBack) {
    // Blu is set to a value of its own, so the snapshot differs from the window's start and Escape
    // must restore this exact state.
    form().Blu.SetValue(153);
    const std::string before = Observables(form());
    // The pointer is placed at client point (40, 200) before the menu opens.
    QCursor::setPos(ClientArea(form())->mapToGlobal(QPoint(40, 200)));
    widgettest::DrainEvents();
    ASSERT_TRUE(OpenByKey());
    ASSERT_NO_FATAL_FAILURE(Choose(3, false));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    // The pointer is read after the pick has started. The window's back colour must already show
    // the painted colour under it, for example RGB(44, 40, 99) at (300, 40).
    const QPoint at = QCursor::pos();
    EXPECT_EQ(form().BackColor(), ScreenColor(at.x(), at.y()));
    // Escape goes to the main window's handle, not the menu, because the menu closed when the
    // entry was chosen.
    QTest::keyClick(handle(), Qt::Key_Escape);
    widgettest::DrainEvents();
    EXPECT_EQ(Observables(form()), before);
}

// --- Copy As -------------------------------------------------------------------------

struct CopyAsRow {
    // r, g and b are set on the three slides before each entry is checked.
    const char* name;
    int r, g, b;
    // The captions in order: each the code its entry copies.
    std::vector<std::string> captions;
};

void PrintTo(const CopyAsRow& row, std::ostream* os) {
    *os << row.name;
}

const std::vector<std::string> kFormatNames{"HTML",      "Integer",    "VB",         "CSS rgb()",
                                            "CSS hsl()", "Hex digits", "0x literal", "CSS name"};

class CopyAsTest : public ContextMenuTest, public ::testing::WithParamInterface<CopyAsRow> {
protected:
    // submenu is the QMenu that hangs from mnuCopyAs.
    QMenu* submenu() { return Action(form().mnuCopyAs)->menu(); }

    // Opens Copy As from the keyboard: the menu, Down to its second entry,
    // Right into it.
    bool OpenCopyAs() {
        if (!OpenByKey())
            return false;
        // The first Down makes Copy Code Value active and the second makes Copy As active. The
        // check below stops before Right could open the wrong thing.
        QTest::keyClick(menu(), Qt::Key_Down);
        QTest::keyClick(menu(), Qt::Key_Down);
        if (menu()->activeAction() != Action(form().mnuCopyAs))
            return false;
        // Right opens the submenu from the keyboard. The wait needs it both exposed and visible.
        QTest::keyClick(menu(), Qt::Key_Right);
        return QTest::qWaitForWindowExposed(submenu()) && submenu()->isVisible();
    }
};

TEST_P(CopyAsTest, EachEntryCopiesExactlyTheCodeItShows) {
    const CopyAsRow& row = GetParam();
    form().Red.SetValue(static_cast<std::int16_t>(row.r));
    form().Grn.SetValue(static_cast<std::int16_t>(row.g));
    form().Blu.SetValue(static_cast<std::int16_t>(row.b));
    // The menu is reopened for every entry, because choosing an entry closes both the menu and the
    // submenu.
    for (std::size_t i = 0; i < row.captions.size(); ++i) {
        ASSERT_TRUE(OpenCopyAs()) << "Copy As did not open from the keyboard";
        const QList<QAction*> entries = submenu()->actions();
        ASSERT_EQ(static_cast<std::size_t>(entries.size()), row.captions.size());
        // The caption as shown: '&' marks no access key there.
        EXPECT_EQ(form().mnuCopyAsCode(static_cast<std::int16_t>(i)).Caption(), row.captions[i]);
        // QAction text writes a literal '&' as "&&", so the doubling is undone before the
        // comparison. For example, "&H80FF&" is stored as "&&H80FF&&".
        EXPECT_EQ(entries[static_cast<qsizetype>(i)]
                      ->text()
                      .replace(QLatin1String("&&"), QLatin1String("&"))
                      .toStdString(),
                  row.captions[i]);
        // The keys reach every entry: Down from the first.
        for (std::size_t down = 0; down < i; ++down)
            QTest::keyClick(submenu(), Qt::Key_Down);
        ASSERT_EQ(submenu()->activeAction(), entries[static_cast<qsizetype>(i)]);
        // The marker text makes a copy that does nothing show up as a mismatch.
        tk::ClipboardSetText("(nothing copied)");
        QTest::keyClick(submenu(), Qt::Key_Return);
        widgettest::DrainEvents();
        // The name alone, without the note that it is the nearest.
        std::string code = row.captions[i];
        // When " (nearest)" is absent, find gives npos and substr keeps the whole caption.
        // "darkorange (nearest)" becomes "darkorange".
        code = code.substr(0, code.find(" (nearest)"));
        EXPECT_EQ(tk::ClipboardGetText(), code) << kFormatNames[i];
        EXPECT_FALSE(menu()->isVisible());
    }
}

// Each colour lists the eight captions in submenu order. Only rows whose colour is not in the
// names table carry " (nearest)" on the last caption.
INSTANTIATE_TEST_SUITE_P(
    Colors, CopyAsTest,
    ::testing::Values(CopyAsRow{"Orange",
                                255,
                                128,
                                0,
                                {"#FF8000", "33023", "&H80FF&", "rgb(255, 128, 0)",
                                 "hsl(30.1, 100%, 50%)", "FF8000", "0xFF8000",
                                 "darkorange (nearest)"}},
                      CopyAsRow{"Black",
                                0,
                                0,
                                0,
                                {"#000000", "0", "&H00&", "rgb(0, 0, 0)", "hsl(0, 0%, 0%)",
                                 "000000", "0x000000", "black"}},
                      CopyAsRow{"NamedExactly",
                                102,
                                51,
                                153,
                                {"#663399", "10040166", "&H993366&", "rgb(102, 51, 153)",
                                 "hsl(270, 50%, 40%)", "663399", "0x663399", "rebeccapurple"}},
                      CopyAsRow{"NeedsADecimal",
                                1,
                                2,
                                3,
                                {"#010203", "197121", "&H030201&", "rgb(1, 2, 3)",
                                 "hsl(210, 50%, 0.8%)", "010203", "0x010203", "black (nearest)"}}),
    [](const auto& test) { return std::string(test.param.name); });

// The codes are those of the colour when the menu opens.
TEST_F(ContextMenuTest, CopyAsIsMadeFromTheColorOfTheMomentTheMenuOpens) {
    // Red 255 builds the captions at the first opening. Green then changes to 255 while the menu
    // is closed, and the second opening must rebuild the captions from the new colour.
    form().Red.SetValue(255);
    ASSERT_TRUE(OpenByKey());
    QTest::keyClick(menu(), Qt::Key_Escape);
    form().Grn.SetValue(255);
    ASSERT_TRUE(OpenByKey());
    EXPECT_EQ(Action(form().mnuCopyAsCode(0))->text().toStdString(), "#FFFF00");
    QTest::keyClick(menu(), Qt::Key_Escape);
}

TEST_F(ContextMenuTest, ScreenReadersReadEachCopyAsEntryAsItsFormatWithTheCode) {
    form().Red.SetValue(255);
    form().Grn.SetValue(128);
    ASSERT_TRUE(OpenByKey());
    // The submenu's accessible interface is taken from the QMenu itself. Its children are its
    // entries.
    QAccessibleInterface* submenu =
        QAccessible::queryAccessibleInterface(Action(form().mnuCopyAs)->menu());
    ASSERT_NE(submenu, nullptr);
    ASSERT_EQ(submenu->childCount(), static_cast<int>(kFormatNames.size()));
    // Names here are the format only, and the last reads "Nearest CSS name" because orange is not
    // a table colour. The descriptions carry the code without " (nearest)".
    const std::vector<std::string> names{"HTML",       "Integer",         "VB",
                                         "CSS rgb()",  "CSS hsl()",       "Hex digits",
                                         "0x literal", "Nearest CSS name"};
    const std::vector<std::string> codes{
        "#FF8000", "33023",    "&H80FF&",   "rgb(255, 128, 0)", "hsl(30.1, 100%, 50%)",
        "FF8000",  "0xFF8000", "darkorange"};
    for (int i = 0; i < submenu->childCount(); ++i) {
        QAccessibleInterface* entry = submenu->child(i);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->role(), QAccessible::MenuItem);
        EXPECT_EQ(entry->text(QAccessible::Name).toStdString(), names[static_cast<std::size_t>(i)]);
        EXPECT_EQ(entry->text(QAccessible::Description).toStdString(),
                  codes[static_cast<std::size_t>(i)]);
        EXPECT_EQ(entry->parent(), submenu);
    }
    // A screen reader's press copies, as a click does.
    tk::ClipboardSetText("(nothing copied)");
    // Child 4 is CSS hsl(). Its press action must copy the same text a click would.
    QAccessibleInterface* hsl = submenu->child(4);
    ASSERT_NE(hsl->actionInterface(), nullptr);
    hsl->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    widgettest::DrainEvents();
    EXPECT_EQ(tk::ClipboardGetText(), "hsl(30.1, 100%, 50%)");
}

// --- Screen readers -------------------------------------------------------------------

TEST_F(ContextMenuTest, ScreenReadersReadTheMenuItsEntriesAndTheirKeys) {
    ASSERT_TRUE(OpenByKey());
    // The menu's interface must carry the PopupMenu role and a name of its own.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(menu());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::PopupMenu);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), "Color commands");
    std::vector<std::string> read;
    // Each child's Name plus its Accelerator, joined with a tab, must rebuild kEntries. A screen
    // reader therefore hears the same keys the menu shows.
    for (int i = 0; i < accessible->childCount(); ++i) {
        QAccessibleInterface* entry = accessible->child(i);
        if (entry->role() == QAccessible::Separator) {
            read.push_back("-");
            continue;
        }
        std::string text = entry->text(QAccessible::Name).toStdString();
        const std::string keys = entry->text(QAccessible::Accelerator).toStdString();
        if (!keys.empty())
            text.append("\t").append(keys);
        read.push_back(text);
    }
    EXPECT_EQ(read, kEntries);
}

// --- Where the screen cannot be read -----------------------------------------------------

using widgettest::MainWindowTest;

// Offscreen without a stand-in screen, as on Wayland without X11: the
// entry is there but disabled, and says why.
TEST_F(MainWindowTest, PickColorFromScreenIsDisabledWhereTheScreenCannotBeRead) {
    // This test uses the plain MainWindowTest fixture, so no screen is painted and the pick is
    // expected to be disabled.
    const tk::Menu& pick = form().mnuPick;
    EXPECT_FALSE(pick.Enabled());
    EXPECT_NE(pick.ToolTipText().find("read the colors on the screen"), std::string::npos)
        << pick.ToolTipText();
    EXPECT_EQ(Action(pick)->toolTip().toStdString(), pick.ToolTipText());
    // Tooltips only appear on QMenu entries when toolTipsVisible is set, so the reason would
    // otherwise never be seen.
    EXPECT_TRUE(Action(form().mnuContext)->menu()->toolTipsVisible());
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(Action(form().mnuContext)->menu());
    // The menu's accessible description must include the pick's tooltip, so a screen reader hears
    // the reason as well.
    EXPECT_NE(accessible->text(QAccessible::Description).toStdString().find(pick.ToolTipText()),
              std::string::npos);
    // Its key does nothing either.
    Window(form())->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window(form())));
    const std::string before = Observables(form());
    // Ctrl+Shift+P is the pick's key. With the entry disabled, no cross cursor may appear and
    // nothing may change.
    QTest::keyClick(Window(form())->windowHandle(), Qt::Key_P,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Observables(form()), before);
}

// --- What the desktop does not allow -----------------------------------------------------

struct AbilityRow {
    // AbilityRow holds the desktop facts to feed in, whether the pick and stay-on-top entries
    // should be enabled, and a fragment of the reason text.
    const char* name;
    platform::DesktopFacts facts;
    bool pick;
    bool top;
    // When why is an empty string, find always returns 0, so rows with both entries enabled pass
    // that check.
    const char* why;  // a part of what the disabled entries say
};

void PrintTo(const AbilityRow& row, std::ostream* os) {
    *os << row.name;
}

class AbilityTest : public widgettest::MainWindowTest,
                    public ::testing::WithParamInterface<AbilityRow> {
protected:
    void SetUp() override {
        // The facts are set before the base SetUp, so the window is built knowing what the desktop
        // allows.
        StandIn().SetDesktop(GetParam().facts);
        // Standard error is captured only while the window is set up. Anything printed at start-up
        // ends up in m_said.
        testing::internal::CaptureStderr();
        MainWindowTest::SetUp();
        m_said = testing::internal::GetCapturedStderr();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        // The facts are cleared after the window is gone, so later tests see the default desktop.
        StandIn().SetDesktop(std::nullopt);
    }
    std::string m_said;
};

TEST_P(AbilityTest, WhatCannotWorkIsDisabledAndSaysWhy) {
    const AbilityRow& row = GetParam();
    const tk::Menu& pick = form().mnuPick;
    const tk::Menu& top = form().mnuTop;
    EXPECT_EQ(pick.Enabled(), row.pick);
    EXPECT_EQ(top.Enabled(), row.top);
    // A tooltip must be present exactly when its entry is disabled.
    EXPECT_EQ(pick.ToolTipText().empty(), row.pick);
    EXPECT_EQ(top.ToolTipText().empty(), row.top);
    // Both tooltips are searched together, because the row gives one fragment whichever entry is
    // disabled.
    const std::string said = pick.ToolTipText() + top.ToolTipText();
    EXPECT_NE(said.find(row.why), std::string::npos) << said;
    // A screen reader is told in the menu's description.
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(Action(form().mnuContext)->menu());
    const std::string description = accessible->text(QAccessible::Description).toStdString();
    // Each disabled entry must appear in the menu's description as "caption: tooltip".
    if (!row.pick) {
        EXPECT_NE(description.find("Pick Color from Screen: " + pick.ToolTipText()),
                  std::string::npos)
            << description;
    }
    if (!row.top) {
        EXPECT_NE(description.find("Top Position: " + top.ToolTipText()), std::string::npos)
            << description;
    }
    // Standard error says it once for a window manager that keeps no window
    // above the others.
    const bool saysTop = !row.top && !row.facts.pureWayland;
    EXPECT_EQ(m_said.find("stay-on-top is not available") != std::string::npos, saysTop) << m_said;
}

// The hidden button keeps to the design where the window can stay on top;
// elsewhere it says why as the entry does, and its click only beeps.
TEST_P(AbilityTest, TheHiddenButtonTogglesOnlyWhereTheWindowCanStayOnTop) {
    const AbilityRow& row = GetParam();
    tk::CommandButton& button = form().cmd(3);
    // The button's tooltip must equal the entry's, which means both are empty where stay-on-top
    // works.
    EXPECT_EQ(button.ToolTipText(), form().mnuTop.ToolTipText());
    const std::string description = Widget(button)->accessibleDescription().toStdString();
    if (!row.top) {
        EXPECT_EQ(description, form().mnuTop.ToolTipText());
    }
    // Two clicks walk the toggle through both states. On a capable desktop the first click gives
    // "Normal Position" with the window on top, and the second gives "Top Position" with it no
    // longer on top. Elsewhere both clicks leave "Top Position" and beep once each.
    for (const char* after : {"Normal Position", "Top Position"}) {
        const int beeps = StandIn().beeps();
        // The button is shown only so it can be clicked. Each click must hide it again.
        button.SetVisible(true);
        QTest::mouseClick(Widget(button), Qt::LeftButton);
        widgettest::DrainEvents();
        EXPECT_EQ(button.Caption(), row.top ? after : "Top Position");
        EXPECT_EQ(TopMost(form()), row.top && after == std::string("Normal Position"));
        EXPECT_EQ(StandIn().beeps() - beeps, row.top ? 0 : 1);
        EXPECT_FALSE(button.Visible());
    }
    // The menu's entry runs the same command, which refuses alike.
    form().mnuTop_Click();
    EXPECT_EQ(button.Caption(), row.top ? "Normal Position" : "Top Position");
}

// Facts fills the five flags in argument order: readable screen, Wayland compositor, pure Wayland,
// portal picks colours, keeps windows above.
platform::DesktopFacts Facts(bool readable, bool wayland, bool pure, bool portal, bool above) {
    platform::DesktopFacts facts;
    facts.screenReadable = readable;
    facts.waylandCompositor = wayland;
    facts.pureWayland = pure;
    facts.portalPicksColors = portal;
    facts.keepsWindowsAbove = above;
    return facts;
}

// The five rows vary which flags are set, from both entries enabled to both disabled.
INSTANTIATE_TEST_SUITE_P(
    Desktops, AbilityTest,
    ::testing::Values(
        AbilityRow{"X11", Facts(true, false, false, false, true), true, true, ""},
        AbilityRow{"GnomeThroughXWayland", Facts(false, true, false, true, true), true, true, ""},
        AbilityRow{"XWaylandWithoutAPortal", Facts(false, true, false, false, true), false, true,
                   "the X server lets no program read the colors on the screen"},
        // Regression: sway ignores the above state, yet the button said
        // "Normal Position" as if the window stayed on top.
        AbilityRow{"SwayWithAPortal", Facts(false, true, false, true, false), true, false,
                   "the window manager does not keep a window above the others"},
        AbilityRow{"PureWaylandWithoutAPortal", Facts(false, true, true, false, false), false,
                   false, "Wayland lets no program"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
