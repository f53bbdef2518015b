// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Ctrl+C, beyond the design: it copies the color code from any control, as
// "Copy Code Value" does, and a text's selection only where the user made
// one. A selection that came with the focus by itself never counts.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "inside.h"
#include "standin.h"
#include "widgettest.h"

using namespace testsupport;

namespace {

class CopyKeyTest : public widgettest::MainWindowTest {
protected:
    void SetUp() override {
        PaintScreen([](int x, int y) { return tk::RGB(x & 255, y & 255, 7); });
        MainWindowTest::SetUp();
        Window(form())->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window(form())));
        // Some colour that no caption reads as: #330000.
        QTest::keyClick(Widget(form().Red), Qt::Key_Up);
    }
    void TearDown() override {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        MainWindowTest::TearDown();
        PaintScreen({});
    }

public:
    QWindow* handle() { return Window(form())->windowHandle(); }
    QComboBox* Selector(tk::ComboBox& selector) {
        return static_cast<QComboBox*>(Widget(selector));
    }

    // Ctrl+C pressed where the focus is now, as a person's key arrives.
    std::string PressCtrlC() {
        tk::ClipboardSetText("nothing copied");
        QWidget* focus = QApplication::focusWidget();
        if (focus)
            QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
        else
            QTest::keyClick(handle(), Qt::Key_C, Qt::ControlModifier);
        widgettest::DrainEvents();
        return tk::ClipboardGetText();
    }
};

// --- The focus moving by itself --------------------------------------------------------------

struct FocusRow {
    const char* name;
    // Moves the focus the way the row names, never selecting by hand.
    std::function<void(CopyKeyTest&, frmMain&)> move;
};

void PrintTo(const FocusRow& row, std::ostream* os) {
    *os << row.name;
}

class FocusMovedTest : public CopyKeyTest, public ::testing::WithParamInterface<FocusRow> {};

// "Copy Code Value" clicked: it copies and hides, and the focus goes on by
// the tab order to the format selector, whose edit part selects its caption.
void ClickCopyCodeValue(CopyKeyTest&, frmMain& form) {
    widgettest::RevealAndClick(form, 2);
    QTest::mouseClick(ClientArea(form), Qt::LeftButton, {}, widgettest::PixelOf(2000, 3000));
    widgettest::DrainEvents();
}

// Regression rows: each of these left the format selector's caption selected
// and Ctrl+C copied "Change Color Code".
const FocusRow kFocusRows[] = {
    {"HiddenButtonHidesAfterItsClick", ClickCopyCodeValue},
    {"TabReachesTheFormatSelector",
     [](CopyKeyTest&, frmMain& form) {
         Widget(form.cmbInc)->setFocus();
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
     }},
    {"ShiftTabReachesTheStepSelector",
     [](CopyKeyTest&, frmMain& form) {
         Widget(form.cmbColorCode)->setFocus();
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
     }},
    {"WebSafeMessageCloses",
     [](CopyKeyTest& test, frmMain& form) {
         ClickCopyCodeValue(test, form);
         // From the context menu, so that the focus stays on the selector.
         QTest::keyClick(test.handle(), Qt::Key_Menu);
         ASSERT_TRUE(widgettest::WaitUntil([] { return QApplication::activePopupWidget(); }));
         QWidget* menu = QApplication::activePopupWidget();
         QAction* entry = Action(form.mnuWebSafe);
         for (int i = 0; i < 10 && static_cast<QMenu*>(menu)->activeAction() != entry; ++i)
             QTest::keyClick(menu, Qt::Key_Down);
         ASSERT_EQ(static_cast<QMenu*>(menu)->activeAction(), entry);
         const widgettest::MessageBoxAnswerer answerer;
         QTest::keyClick(menu, Qt::Key_Return);
         ASSERT_TRUE(widgettest::WaitUntil([&] { return answerer.count() == 1; }));
         // The window manager gives the window back its activation.
         Window(form)->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(Window(form)));
     }},
    {"HelpCloses",
     [](CopyKeyTest& test, frmMain& form) {
         ClickCopyCodeValue(test, form);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
         ASSERT_TRUE(form.frmHelp.IsLoaded());
         form.frmHelp.Unload();
         DeleteUnloadedForms();
         Window(form)->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(Window(form)));
     }},
    {"PickEnds",
     [](CopyKeyTest& test, frmMain& form) {
         ClickCopyCodeValue(test, form);
         QTest::keyClick(test.handle(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
         widgettest::DrainEvents();
         QTest::keyClick(test.handle(), Qt::Key_Escape);
         widgettest::DrainEvents();
     }},
    {"ContextMenuCloses",
     [](CopyKeyTest& test, frmMain& form) {
         ClickCopyCodeValue(test, form);
         QTest::keyClick(test.handle(), Qt::Key_Menu);
         ASSERT_TRUE(
             widgettest::WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
         QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
         widgettest::DrainEvents();
         (void)form;
     }},
    {"WindowActivatedAgain",
     [](CopyKeyTest& test, frmMain& form) {
         ClickCopyCodeValue(test, form);
         QWidget other;
         other.resize(100, 100);
         other.show();
         other.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
         Window(form)->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(Window(form)));
         (void)test;
     }},
};

TEST_P(FocusMovedTest, CtrlCStillCopiesTheCode) {
    ASSERT_NO_FATAL_FAILURE(GetParam().move(*this, form()));
    EXPECT_EQ(PressCtrlC(), "#330000")
        << "the focus is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "nothing");
}

INSTANTIATE_TEST_SUITE_P(Ways, FocusMovedTest, ::testing::ValuesIn(kFocusRows),
                         [](const auto& test) { return std::string(test.param.name); });

// The fault needs the focus where the rows put it: on a selector whose
// caption Qt selected. Without this the rows above could pass for the
// wrong reason.
TEST_F(CopyKeyTest, TheHiddenButtonLeavesTheFocusOnTheFormatSelectorWithItsCaptionSelected) {
    ClickCopyCodeValue(*this, form());
    ASSERT_EQ(QApplication::focusWidget(), Selector(form().cmbColorCode));
    EXPECT_EQ(Selector(form().cmbColorCode)->lineEdit()->selectedText().toStdString(),
              "Change Color Code");
}

// --- A selection the user made -------------------------------------------------------------------

struct SelectionRow {
    const char* name;
    // Selects by hand, as a person does; returns nothing, the copy tells.
    std::function<void(CopyKeyTest&, frmMain&)> select;
    const char* copied;
};

void PrintTo(const SelectionRow& row, std::ostream* os) {
    *os << row.name;
}

class UserSelectionTest : public CopyKeyTest, public ::testing::WithParamInterface<SelectionRow> {};

const SelectionRow kSelectionRows[] = {
    {"ShiftRightInTheValueBox",
     [](CopyKeyTest&, frmMain& form) {
         auto* box = static_cast<QPlainTextEdit*>(Widget(form.txtValue));
         QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                           QPoint(box->viewport()->width() / 2, box->viewport()->height() / 2));
         QTest::keyClick(box, Qt::Key_Home);
         for (int i = 0; i < 3; ++i)
             QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
     },
     "#33"},
    {"ShiftLeftInASelectorReachedByTab",
     [](CopyKeyTest&, frmMain& form) {
         Widget(form.cmbInc)->setFocus();
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
         for (int i = 0; i < 4; ++i)
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ShiftModifier);
     },
     "Code"},
    {"CtrlAInASelectorReachedByTheHiddenButton",
     [](CopyKeyTest& test, frmMain& form) {
         ClickCopyCodeValue(test, form);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
     },
     "Change Color Code"},
    {"DoubleClickOnAWordOfTheStepSelector",
     [](CopyKeyTest& test, frmMain& form) {
         // The caption shows from its start: its first word is under x = 10.
         QLineEdit* edit = test.Selector(form.cmbInc)->lineEdit();
         QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(10, edit->height() / 2));
     },
     "Change"},
};

TEST_P(UserSelectionTest, CtrlCCopiesTheSelection) {
    ASSERT_NO_FATAL_FAILURE(GetParam().select(*this, form()));
    EXPECT_EQ(PressCtrlC(), GetParam().copied);
}

INSTANTIATE_TEST_SUITE_P(Selections, UserSelectionTest, ::testing::ValuesIn(kSelectionRows),
                         [](const auto& test) { return std::string(test.param.name); });

// Where nothing is selected every control hands Ctrl+C to the window's copy.
TEST_F(CopyKeyTest, WithoutASelectionEveryControlCopiesTheCode) {
    for (tk::Control* control : std::initializer_list<tk::Control*>{
             &form().Red, &form().Grn, &form().Blu, &form().cmbInc, &form().cmbColorCode,
             &form().txtValue, &form().cmdHelp}) {
        Widget(*control)->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), Widget(*control));
        if (auto* combo = qobject_cast<QComboBox*>(Widget(*control)))
            combo->lineEdit()->deselect();
        EXPECT_EQ(PressCtrlC(), "#330000") << Widget(*control)->metaObject()->className();
    }
}

}  // namespace
