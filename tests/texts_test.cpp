// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Every text of the three windows stands whole in its control with the font
// in use: measured with the control's own font against the room its widget
// gives the text. Run on the offscreen platform with the system's default
// fonts, and under X11 with a desktop's platform theme (the end-to-end
// run sets TINTORA_TEST_FONT_FAMILY to the family that theme must bring).
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "abouttexts.h"
#include "colorcodes.h"
#include "helptopics.h"
#include "inside.h"
#include "standin.h"
#include "widgettest.h"

using namespace testsupport;

namespace {

using widgettest::MainWindowTest;

// What a text needs and what its control gives it, in pixels.
struct Room {
    QSize needed;
    QSize given;
    int pixels;  // the font's size
};

bool Fits(const Room& room) {
    return room.needed.width() <= room.given.width() && room.needed.height() <= room.given.height();
}

std::ostream& operator<<(std::ostream& os, const Room& room) {
    return os << room.pixels << " px: needs " << room.needed.width() << " x "
              << room.needed.height() << ", has " << room.given.width() << " x "
              << room.given.height();
}

int PixelSize(const QFont& font) {
    return QFontInfo(font).pixelSize();
}

// QLabel's own measure of its text, frame, margin and indent included.
Room LabelRoom(const QLabel* label) {
    // A wrapped text needs its lines down and, across, its widest word,
    // which no wrapping breaks.
    if (label->wordWrap()) {
        const QRect contents = label->contentsRect();
        const int flags = static_cast<int>(label->alignment()) | Qt::TextWordWrap;
        const int across =
            label->fontMetrics()
                .boundingRect(QRect(0, 0, contents.width(), 10000), flags, label->text())
                .width();
        return {{across + label->width() - contents.width(), label->heightForWidth(label->width())},
                label->size(),
                PixelSize(label->font())};
    }
    return {label->sizeHint(), label->size(), PixelSize(label->font())};
}

// A button's label is centred in the style's contents, kept the style's
// margin away from the bevel across.
Room ButtonRoom(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    const QStyle* style = button->style();
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    return {text + QSize(margin + 2 * frame, 2 * frame), button->size(), PixelSize(button->font())};
}

// A line edit draws its text inside its contents, its text margins and 2
// pixels either side.
Room LineEditRoom(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    contents = contents.marginsRemoved(edit->textMargins());
    const QFontMetrics metrics = edit->fontMetrics();
    return {{metrics.horizontalAdvance(edit->text()), metrics.height()},
            {contents.width() - 4, contents.height()},
            PixelSize(edit->font())};
}

// A text box lays its text out itself: each line that holds text, from its
// first character to its last, within the document's margins across, and
// its last line within the viewport down. A line that wraps ends lower.
Room TextBoxRoom(const QPlainTextEdit* edit) {
    const int margin = static_cast<int>(edit->document()->documentMargin());
    int widest = 0;
    int bottom = 0;
    bool inside = true;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().isEmpty())
            continue;
        QTextCursor cursor(block);
        const QRect first = edit->cursorRect(cursor);
        cursor.movePosition(QTextCursor::EndOfBlock);
        const QRect last = edit->cursorRect(cursor);
        widest = std::max(widest, last.x() - first.x());
        bottom = std::max(bottom, last.bottom() + 1);
        inside = inside && first.x() >= margin && first.top() >= 0;
    }
    const QSize given = edit->viewport()->size();
    return {inside ? QSize(widest + 2 * margin, bottom) : given + QSize(1, 1), given,
            PixelSize(edit->font())};
}

// The widest word of a text that wraps must fit the box's lines.
Room WidestWordRoom(const QPlainTextEdit* edit) {
    const QFontMetrics metrics = edit->fontMetrics();
    int widest = 0;
    for (const QString& word :
         edit->toPlainText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    const int margins = 2 * static_cast<int>(edit->document()->documentMargin());
    return {
        {widest + margins, metrics.height()}, edit->viewport()->size(), PixelSize(edit->font())};
}

// One line per text: the tightest are what the font's size was chosen by.
void Report(const std::string& control, const std::string& text, const Room& room) {
    std::string shown = text.substr(0, text.find_first_of("\r\n"));
    if (shown.size() > 40 || shown.size() < text.size())
        shown = shown.substr(0, 40) + "...";
    std::cout << (Fits(room) ? "  fits " : "  CUT  ") << control << " \"" << shown << "\" at "
              << room << "\n";
}

class Texts : public MainWindowTest {
protected:
    helpabout::frmHelp& Help() {
        if (!form().frmHelp.IsLoaded()) {
            form().cmdHelp_Click();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(Window(*form().frmHelp)));
        }
        return *form().frmHelp;
    }

    helpabout::frmAbout& About() {
        if (!form().frmAbout.IsLoaded()) {
            Help().mnuAbout_Click();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(Window(*form().frmAbout)));
        }
        return *form().frmAbout;
    }

    // Shows each text in turn and expects it whole in the room `measure`
    // finds for it.
    template <class Show, class Measure>
    void ExpectEachFits(const std::string& name, const std::vector<std::string_view>& texts,
                        Show show, Measure measure) {
        for (const std::string_view text : texts) {
            show(text);
            const Room room = measure();
            Report(name, std::string(text), room);
            EXPECT_TRUE(Fits(room)) << name << " \"" << text << "\" at " << room;
        }
    }

    void ExpectLabelShows(const std::string& name, tk::Label& label,
                          const std::vector<std::string_view>& captions) {
        ExpectEachFits(
            name, captions, [&](std::string_view caption) { label.SetCaption(caption); },
            [&] { return LabelRoom(static_cast<QLabel*>(Widget(label))); });
    }

    void ExpectButtonShows(const std::string& name, tk::CommandButton& button,
                           const std::vector<std::string_view>& captions) {
        ExpectEachFits(
            name, captions, [&](std::string_view caption) { button.SetCaption(caption); },
            [&] { return ButtonRoom(static_cast<QPushButton*>(Widget(button))); });
    }

    void ExpectTextBoxShows(const std::string& name, tk::TextBox& box,
                            const std::vector<std::string_view>& texts) {
        ExpectEachFits(
            name, texts, [&](std::string_view text) { box.SetText(text); },
            [&] { return TextBoxRoom(static_cast<QPlainTextEdit*>(Widget(box))); });
    }

    // The design's text, then each entry as it shows once picked.
    void ExpectSelectorShows(const std::string& name, tk::ComboBox& box) {
        auto* combo = static_cast<QComboBox*>(Widget(box));
        const Room start = LineEditRoom(combo->lineEdit());
        Report(name, box.Text(), start);
        EXPECT_TRUE(Fits(start)) << name << " \"" << box.Text() << "\" at " << start;
        for (int row = 0; row < combo->count(); ++row) {
            ASSERT_TRUE(widgettest::PickEntry(combo, row, widgettest::PickBy::AltDown)) << row;
            ASSERT_EQ(box.Text(), combo->itemText(row).toStdString());
            const Room room = LineEditRoom(combo->lineEdit());
            Report(name, box.Text(), room);
            EXPECT_TRUE(Fits(room)) << name << " \"" << box.Text() << "\" at " << room;
        }
    }
};

TEST_F(Texts, AreInTheDesktopsFamilyAtTheDesignsSize) {
    const QFont font = QApplication::font();
    EXPECT_EQ(font.pixelSize(), 11) << "8 points at 96 dots per inch";
    const QString desktop =
        QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    EXPECT_EQ(QFontInfo(font).family(), desktop);
    const QByteArray expected = qgetenv("TINTORA_TEST_FONT_FAMILY");
    if (!expected.isEmpty()) {
        EXPECT_EQ(desktop.toStdString(), expected.toStdString())
            << "the desktop's platform theme is not in force";
    }
    std::cout << "  the font in use: " << QFontInfo(font).family().toStdString() << " at "
              << QFontInfo(font).pixelSize() << " px\n";
}

TEST_F(Texts, OfTheMainWindowsLabelsStandWhole) {
    std::vector<std::string_view> descriptions{" HTML VALUE ="};
    for (const colorcodes::FormatRow& row : colorcodes::kFormatTable)
        descriptions.push_back(row.description);
    ExpectLabelShows("lblDesc", form().lblDesc, descriptions);
    ExpectLabelShows("lblR(0)", form().lblR(0), {"0", "128", "255"});
    ExpectLabelShows("lblR(1)", form().lblR(1), {"00", "80", "FF"});
}

TEST_F(Texts, OfTheValueBoxStandWhole) {
    ExpectTextBoxShows("txtValue", form().txtValue,
                       {"#000000\r\n", "#FFFFFF", "16777215", "&HFFFFFF&", "&H808080&"});
}

TEST_F(Texts, OfBothSelectorsStandWholeInTheirEditParts) {
    ExpectSelectorShows("cmbColorCode", form().cmbColorCode);
    ExpectSelectorShows("cmbInc", form().cmbInc);
}

TEST_F(Texts, OfTheButtonsStandWhole) {
    ExpectButtonShows("cmd(0)", form().cmd(0), {"Web Safe?"});
    ExpectButtonShows("cmd(1)", form().cmd(1), {"Help"});
    ExpectButtonShows("cmd(2)", form().cmd(2), {"Copy Code Value"});
    ExpectButtonShows("cmd(3)", form().cmd(3), {"Top Position", "Normal Position"});
    ExpectButtonShows("cmdHelp", form().cmdHelp, {"?"});
}

// The self-sizing captions grow with their text; they must not reach the
// next column of labels.
TEST_F(Texts, SelfSizingCaptionsStayClearOfTheirNeighbours) {
    for (std::int16_t i = 0; i <= 1; ++i) {
        const QWidget* next = Widget(i == 0 ? form().lblG(0) : form().lblB(0));
        for (const tk::Label* caption : {&form().lblHex(i), &form().lblRGB(i)}) {
            const QRect place = Widget(*caption)->geometry();
            EXPECT_LT(place.right(), next->x()) << caption->Caption() << " " << i;
            EXPECT_LE(Widget(*caption)->sizeHint().height(), place.height());
        }
    }
    helpabout::frmAbout& about = About();
    EXPECT_LT(Widget(about.Label1)->geometry().right(), Widget(about.Image1)->x());
    EXPECT_GT(Widget(about.Label2)->x(), Widget(about.Image1)->geometry().right());
    EXPECT_LE(Widget(about.Label2)->geometry().right(), ClientArea(about)->width());
}

TEST_F(Texts, OfTheHelpWindowStandWhole) {
    helpabout::frmHelp& help = Help();
    std::vector<std::string_view> titles;
    std::vector<const helpabout::HelpTopic*> topics{
        &helpabout::kIntroTopic,      &helpabout::kCodesTopic, &helpabout::kCopyTopic,
        &helpabout::kIncrementsTopic, &helpabout::kTopTopic,   &helpabout::kWebSafeTopic};
    for (const helpabout::HelpTopic* topic : topics)
        titles.push_back(topic->title);
    ExpectLabelShows("lblTopic", help.lblTopic, titles);
    for (const helpabout::HelpTopic* topic : topics) {
        help.txtHelp.SetText(topic->text);
        const Room room = WidestWordRoom(static_cast<QPlainTextEdit*>(Widget(help.txtHelp)));
        EXPECT_TRUE(Fits(room)) << topic->title << "'s widest word at " << room;
    }
}

TEST_F(Texts, OfTheAboutWindowStandWhole) {
    helpabout::frmAbout& about = About();
    ExpectLabelShows("lblVersion", about.lblVersion, {helpabout::kVersionText});
    ExpectLabelShows("lblCopyright", about.lblCopyright, {helpabout::kLegalNotice});
    ExpectLabelShows("lblAbout", about.lblAbout, {helpabout::kContactLines});
    ExpectButtonShows("cmdAbout", about.cmdAbout, {"About Varnholt", "Back"});
}

}  // namespace
