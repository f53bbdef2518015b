// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// What a screen reader is told beyond the design: the windows' kinds, the
// slides as sliders, the names of the labels, selectors and buttons, results
// said without moving the focus, Escape and Ctrl+Q, Top Position's check,
// and text events that match the value box's text. Read through Qt's
// interfaces, as the platform's bridge reads them for a screen reader.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextDocument>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "accessibility.h"
#include "inside.h"
#include "standin.h"
#include "system.h"
#include "widgettest.h"

using namespace testsupport;

namespace {

class ScreenReaderTest : public widgettest::MainWindowTest {
protected:
    // What a screen reader was last told to say in a window: the name of the
    // notification it showed, read through Qt as a screen reader reads it.
    static std::optional<std::string> LastSaid(const tk::Form& form) {
        QObject* announcer = Window(form)->findChild<QObject*>(QStringLiteral("tintoraAnnouncer"));
        QAccessibleInterface* accessible =
            announcer ? QAccessible::queryAccessibleInterface(announcer) : nullptr;
        if (!accessible || accessible->role() != QAccessible::Notification ||
            accessible->state().invisible)
            return std::nullopt;
        return accessible->text(QAccessible::Name).toStdString();
    }

    // What an action has a window say, or a sentinel where it says nothing.
    static std::string SaidBy(tk::Form& form, const std::function<void()>& action) {
        tk::Announce(form, kNothingSaid);
        action();
        widgettest::DrainEvents();
        return LastSaid(form).value_or("<no notification>");
    }
    std::string SaidBy(const std::function<void()>& action) { return SaidBy(form(), action); }

    static QAccessibleInterface* Accessible(QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget);
    }

    static constexpr const char* kNothingSaid = "<nothing said>";
};

// --- What each window and control is ---------------------------------------------------

TEST_F(ScreenReaderTest, WindowsReadAsAMainWindowAndTwoDialogs) {
    EXPECT_EQ(Accessible(Window(form()))->role(), QAccessible::Window);
    EXPECT_EQ(Accessible(Window(form()))->text(QAccessible::Name).toStdString(),
              "Tintora... Made by Varnholt");
    form().cmdHelp_Click();
    form().frmHelp->mnuAbout_Click();
    EXPECT_EQ(Accessible(Window(*form().frmHelp))->role(), QAccessible::Dialog);
    EXPECT_EQ(Accessible(Window(*form().frmAbout))->role(), QAccessible::Dialog);
    EXPECT_EQ(Accessible(Window(*form().frmAbout))->text(QAccessible::Name).toStdString(),
              "About Varnholt");
}

TEST_F(ScreenReaderTest, SlidesReadAsSlidersOfTheirChannelAndValue) {
    // A value of its own on each channel shows a slide that reads another's.
    PressKey(form().Grn, Qt::Key_Up);
    PressKey(form().Blu, Qt::Key_Up, 2);
    for (const auto& [slide, name, value] : {std::tuple{&form().Red, "Red", 0},
                                             {&form().Grn, "Green", 51},
                                             {&form().Blu, "Blue", 102}}) {
        QAccessibleInterface* accessible = Accessible(Widget(*slide));
        ASSERT_NE(accessible, nullptr) << name;
        EXPECT_EQ(accessible->role(), QAccessible::Slider) << name;
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), name);
        ASSERT_NE(accessible->valueInterface(), nullptr) << name;
        // Qt's own position runs the other way; the reader gets the channel.
        EXPECT_EQ(accessible->valueInterface()->currentValue().toInt(), value) << name;
        EXPECT_EQ(accessible->valueInterface()->maximumValue().toInt(), 255) << name;
        EXPECT_EQ(accessible->valueInterface()->minimumValue().toInt(), 0) << name;
    }
}

// Each channel label is named for its channel and base, its value its text;
// the value box is named by the description label, which says the format.
TEST_F(ScreenReaderTest, LabelsAreNamedForTheirChannelAndTheValueBoxByTheDescription) {
    PressKey(form().Red, Qt::Key_Up);
    const auto named = [this](const tk::Label& label) {
        QAccessibleInterface* accessible = Accessible(Widget(label));
        return std::pair{accessible->text(QAccessible::Name).toStdString(),
                         accessible->textInterface()
                             ? accessible->textInterface()->text(0, 100).toStdString()
                             : std::string("<no text>")};
    };
    using Read = std::pair<std::string, std::string>;
    EXPECT_EQ(named(form().lblR(0)), (Read{"Red, decimal", "51"}));
    EXPECT_EQ(named(form().lblR(1)), (Read{"Red, hexadecimal", "33"}));
    EXPECT_EQ(named(form().lblG(0)), (Read{"Green, decimal", "0"}));
    EXPECT_EQ(named(form().lblB(1)), (Read{"Blue, hexadecimal", "00"}));
    // Labels the design leaves unnamed are read by their captions.
    EXPECT_EQ(named(form().lblHex(0)), (Read{"HEX", "HEX"}));

    QAccessibleInterface* box = Accessible(Widget(form().txtValue));
    EXPECT_EQ(box->text(QAccessible::Name).toStdString(), " HTML VALUE =");
    EXPECT_EQ(box->text(QAccessible::Description).toStdString(), "Color Code Value Box");
    const auto labelledBy = box->relations(QAccessible::Label);
    ASSERT_EQ(labelledBy.size(), 1);
    EXPECT_EQ(labelledBy.front().first->object(), Widget(form().lblDesc));
    const auto labels = Accessible(Widget(form().lblDesc))->relations(QAccessible::Labelled);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->object(), Widget(form().txtValue));
}

TEST_F(ScreenReaderTest, SelectorsAndButtonsAreNamedAndTheValueBoxReadsItsCode) {
    PressKey(form().Blu, Qt::Key_Up);
    const auto text = [](QWidget* widget, QAccessible::Text which) {
        QAccessibleInterface* accessible = Accessible(widget);
        return accessible ? accessible->text(which).toStdString() : std::string("<none>");
    };
    EXPECT_EQ(text(Widget(form().cmbColorCode), QAccessible::Description), "Code format");
    EXPECT_EQ(text(Widget(form().cmbInc), QAccessible::Description), "Slide step");
    EXPECT_EQ(text(Widget(form().cmdHelp), QAccessible::Name), "Help");
    // Hidden buttons are named by their captions, which follow the state.
    EXPECT_EQ(text(Widget(form().cmd(0)), QAccessible::Name), "Web Safe?");
    form().cmd_Click(3);
    EXPECT_EQ(text(Widget(form().cmd(3)), QAccessible::Name), "Normal Position");
    QAccessibleInterface* box = Accessible(Widget(form().txtValue));
    ASSERT_NE(box->textInterface(), nullptr);
    EXPECT_EQ(box->textInterface()->text(0, box->textInterface()->characterCount()).toStdString(),
              "#000033");
}

// --- Results said ------------------------------------------------------------------------

TEST_F(ScreenReaderTest, CopyingSaysWhatWasCopied) {
    PressKey(form().Red, Qt::Key_Up);
    // The design's text at start ends in a line break, which is not said.
    EXPECT_EQ(SaidBy([this] { form().cmd_Click(2); }), "Copied #330000");
    EXPECT_EQ(
        SaidBy([this] { QTest::keyClick(Widget(form().Red), Qt::Key_C, Qt::ControlModifier); }),
        "Copied #330000");
    form().Form_ContextMenu(300, 3000);
    widgettest::DrainEvents();
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    EXPECT_EQ(SaidBy([this] { form().mnuCopyAsCode_Click(3); }), "Copied CSS rgb() rgb(51, 0, 0)");
}

TEST_F(ScreenReaderTest, APasteSaysTheColorAndARefusedOneSaysWhy) {
    tk::ClipboardSetText("rgb(51, 102, 204)");
    EXPECT_EQ(SaidBy([this] { form().PasteColor(); }), "Pasted #3366CC");
    tk::ClipboardSetText("no colour");
    EXPECT_EQ(SaidBy([this] { form().PasteColor(); }), "Not a color code");
}

TEST_F(ScreenReaderTest, ADropSaysTheColor) {
    QMimeData mime;
    mime.setText(QStringLiteral("#FF8000"));
    const QPoint bare = ClientArea(form())->mapTo(Window(form()), widgettest::PixelOf(300, 3000));
    EXPECT_EQ(SaidBy([&] {
                  ASSERT_TRUE(widgettest::DropAt(Window(form())->windowHandle(), bare, mime));
              }),
              "Dropped #FF8000");
}

TEST_F(ScreenReaderTest, AboutsButtonSaysTheBoxItShows) {
    form().cmdHelp_Click();
    form().frmHelp->mnuAbout_Click();
    helpabout::frmAbout& about = *form().frmAbout;
    EXPECT_EQ(SaidBy(about, [&] { QTest::mouseClick(Widget(about.cmdAbout), Qt::LeftButton); }),
              about.lblAbout.Caption());
    EXPECT_EQ(SaidBy(about, [&] { QTest::mouseClick(Widget(about.cmdAbout), Qt::LeftButton); }),
              about.lblCopyright.Caption());
}

// --- Keys ----------------------------------------------------------------------------------

// Escape in Help and About needs an active window: end to end
// (test_screenreader.py).

// Ctrl+Q from any of the windows closes the program as closing the main
// window does: Help and About with it.
TEST_F(ScreenReaderTest, CtrlQClosesEveryWindow) {
    form().cmdHelp_Click();
    form().frmHelp->mnuAbout_Click();
    // The forms go once closed; their windows are watched.
    const QPointer<QWidget> main = Window(form());
    const QPointer<QWidget> help = Window(*form().frmHelp);
    const QPointer<QWidget> about = Window(*form().frmAbout);
    QTest::keyClick(about, Qt::Key_Q, Qt::ControlModifier);
    widgettest::DrainEvents();
    for (const auto& [window, name] :
         {std::pair{main, "the main window"}, {help, "Help"}, {about, "About"}})
        EXPECT_TRUE(!window || !window->isVisible()) << name << " stayed";
}

// --- Top Position's check -------------------------------------------------------------------

TEST_F(ScreenReaderTest, TopPositionsEntryIsCheckedWhileTheWindowIsKeptOnTop) {
    const auto entryState = [this] {
        form().Form_ContextMenu(300, 3000);
        widgettest::DrainEvents();
        QWidget* popup = QApplication::activePopupWidget();
        std::optional<QAccessible::State> state;
        if (QAccessibleInterface* menu = popup ? Accessible(popup) : nullptr) {
            for (int i = 0; i < menu->childCount(); ++i) {
                const QString name = menu->child(i)->text(QAccessible::Name);
                if (name == QLatin1String("Top Position") ||
                    name == QLatin1String("Normal Position"))
                    state = menu->child(i)->state();
            }
        }
        if (popup)
            popup->close();
        return state;
    };
    const auto unchecked = entryState();
    ASSERT_TRUE(unchecked) << "no Top Position entry read";
    EXPECT_TRUE(unchecked->checkable);
    EXPECT_FALSE(unchecked->checked);
    form().cmd_Click(3);
    ASSERT_EQ(form().cmd(3).Caption(), "Normal Position");
    const auto checked = entryState();
    ASSERT_TRUE(checked);
    EXPECT_TRUE(checked->checked) << "kept on top, yet not checked";
    // The Help window's load puts the window back among the others.
    form().cmdHelp_Click();
    const auto reset = entryState();
    ASSERT_TRUE(reset);
    EXPECT_FALSE(reset->checked) << "checked after Help made the window ordinary";
}

// --- Text events ------------------------------------------------------------------------------

// Regression: a new text's removal counted the document's closing separator,
// one character more than the box held; Qt tells screen readers the counts
// the document gives, and Orca then asked for text beyond the box's end
// ("QTextCursor::setPosition: Position '8' out of range").
TEST_F(ScreenReaderTest, TheValueBoxsTextChangesRemoveWhatItHeld) {
    auto* box = static_cast<QPlainTextEdit*>(Widget(form().txtValue));
    std::vector<std::pair<int, int>> removedAndHeld;
    int held = 0;
    const QMetaObject::Connection watching = QObject::connect(
        box->document(), &QTextDocument::contentsChange,
        [&](int, int removed, int) { removedAndHeld.emplace_back(removed, held); });
    // The design's text at start ("#000000" and a line break), then codes.
    for (int step = 0; step < 3; ++step) {
        held = static_cast<int>(box->toPlainText().size());
        PressKey(form().Red, Qt::Key_Up);
    }
    QObject::disconnect(watching);
    ASSERT_FALSE(removedAndHeld.empty()) << "the box's text never changed";
    for (const auto& [removed, before] : removedAndHeld)
        EXPECT_EQ(removed, before);
}

}  // namespace
