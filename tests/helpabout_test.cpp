// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The Help and About windows: how they open over the main window, what they
// show, how their controls behave, and how they go when they or the main
// window close.
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>

#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "application.h"
#include "inside.h"
#include "standin.h"
#include "tintora_version.h"
#include "widgettest.h"

using namespace testsupport;

namespace {

using helpabout::frmAbout;
using helpabout::frmHelp;

// Half a pixel: the toolkit places windows on whole pixels.
constexpr double kHalfPixel = tk::kTwipsPerPixel / 2.0;

// The title that the Load step and the Introduction topic put in lblTopic, compared against the
// label's caption by several tests.
constexpr std::string_view kIntroTitle = "Hidden Options";
// The introduction's exact text, compared char for char with txtHelp.Text(); kTopics lists its
// length as 358 so that a mistyped literal shows up as a length failure.
constexpr std::string_view kIntroText =
    "As you may or may not have noticed, most of the function buttons in this application "
    "are hidden. The reason? By keeping the buttons hidden, more screen area is available to "
    "display the selected color. There are 4 of these hidden buttons, any of which is "
    "promptly displayed when the mouse is moved over them. All of these buttons are near the "
    "top of the page.";

// Splits on the two-character "\r\n" pair only, keeping empty pieces. For example, "a\r\nb" gives
// {"a","b"}, "" gives {""} and "a\r\n" gives {"a",""}, so a caller's line count also catches a
// stray trailing break.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        // When find returns npos, end - start wraps to a huge count, and substr clamps it to the
        // rest of the string, so the last piece needs no special case.
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return lines;
        // Skips both characters of the pair; a lone '\n' or '\r' stays inside a piece.
        start = end + 2;
    }
}

// The toolkit's text box is backed by a QPlainTextEdit, which gives the tests direct access to its
// scroll bars, wrap mode and document.
QPlainTextEdit* EditOf(tk::TextBox& box) {
    return static_cast<QPlainTextEdit*>(Widget(box));
}

// A window counts as fixed only if minimum, maximum and current size all agree; equal min and max
// alone would not prove it is showing at that size.
bool IsFixedSize(const QWidget* window) {
    return window->minimumSize() == window->maximumSize() &&
           window->minimumSize() == window->size();
}

// The window's outer place as the formula of the Load step gives it.
void ExpectCentredOver(const tk::Form& help, const tk::Form& main) {
    // Worked example: main at Left 1000 with Width 4800, and help Width 4200, gives 2400 + 1000 -
    // 2100 = 3300. Both axes use main's current size, so a caller must compare after main has been
    // resized.
    const double top = main.Height() / 2.0 + main.Top() - help.Height() / 2.0;
    const double left = main.Width() / 2.0 + main.Left() - help.Width() / 2.0;
    // The half-pixel tolerance lets the real place be rounded to the nearest whole pixel while
    // still failing on any larger error.
    EXPECT_LE(std::abs(help.Top() - top), kHalfPixel) << "Top " << help.Top() << " vs " << top;
    EXPECT_LE(std::abs(help.Left() - left), kHalfPixel) << "Left " << help.Left() << " vs " << left;
}

// Records the order in which watched windows are hidden.
class HideRecorder final : public QObject {
public:
    // The name is stored before the filter is installed, so the first Hide event already finds it.
    // Watching the same window again only replaces its name.
    void Watch(QWidget* window, std::string name) {
        m_names[window] = std::move(name);
        window->installEventFilter(this);
    }
    const std::vector<std::string>& order() const { return m_order; }

protected:
    // Only Hide events of watched objects are recorded, in the order the event loop delivers them;
    // other objects that pass through the filter leave no trace.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            const auto found = m_names.find(watched);
            if (found != m_names.end())
                m_order.push_back(found->second);
        }
        // Returning false lets every event through unchanged, so recording never stops a window
        // from hiding.
        return false;
    }

private:
    // Keys are the watched windows' pointers. A window destroyed while watched leaves a stale key,
    // which is harmless because nothing dereferences it.
    std::map<QObject*, std::string> m_names;
    // Names are kept in delivery order and may repeat if a window is hidden more than once.
    std::vector<std::string> m_order;
};

// Fixture shared by all the suites here: MainWindowTest supplies the main form through form(), and
// these helpers add the steps for opening and closing Help and About.
class HelpAboutTest : public widgettest::MainWindowTest {
protected:
    // Opens Help the way a user does, by clicking the question-mark button, then waits until the
    // window is exposed on screen.
    frmHelp& OpenHelpByQuestionMark() {
        QTest::mouseClick(Widget(form().cmdHelp), Qt::LeftButton);
        return ExposedHelp();
    }

    // Expects the main form's frmHelp holder to be loaded and waits for the window to be exposed,
    // so geometry and visibility checks that follow see the shown state.
    frmHelp& ExposedHelp() {
        EXPECT_TRUE(form().frmHelp.IsLoaded());
        frmHelp& help = *form().frmHelp;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window(help)));
        return help;
    }

    // Opens About only through Help's menu-bar action. About is held by the main form's frmAbout,
    // not by Help.
    frmAbout& OpenAbout(frmHelp& help) {
        Action(help.mnuAbout)->trigger();
        EXPECT_TRUE(form().frmAbout.IsLoaded());
        frmAbout& about = *form().frmAbout;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window(about)));
        return about;
    }

    // A real mouse click, so the button's click handler runs just as it does for a user.
    void ClickAboutButton(frmAbout& about) {
        QTest::mouseClick(Widget(about.cmdAbout), Qt::LeftButton);
    }

    // A user's close of the window, then the end of the event that did it.
    static void CloseByUser(tk::Form& window) {
        // close() runs the form's own unload path. Deleting unloaded forms afterwards destroys
        // them, so any reference to the closed form is dangling after this call.
        Window(window)->close();
        testsupport::DeleteUnloadedForms();
    }
};

// --- Opening Help, by either of its buttons or by F1 -----------------------

struct OpenerRow {
    // Used both as the printed parameter and, through the instantiation's name generator, as the
    // test name suffix.
    const char* name;
    // A plain function pointer; the capture-free lambdas in the instantiation convert to it.
    void (*open)(frmMain&);
};

// gtest calls this to print a parameter in failure messages instead of dumping its bytes.
void PrintTo(const OpenerRow& row, std::ostream* out) {
    *out << row.name;
}

// Runs each Help-opening test once for every way of opening Help listed in the Openers
// instantiation.
class HelpOpening : public HelpAboutTest, public ::testing::WithParamInterface<OpenerRow> {
protected:
    // Opens Help by the row's route, then applies the same loaded-and-exposed checks as the
    // question-mark path.
    frmHelp& Open() {
        GetParam().open(form());
        return ExposedHelp();
    }
};

TEST_P(HelpOpening, LoadsWithTheIntroductionCentredOverAnOrdinaryMainWindow) {
    frmHelp& help = Open();

    EXPECT_TRUE(Window(help)->isVisible());
    EXPECT_EQ(help.lblTopic.Caption(), kIntroTitle);
    EXPECT_EQ(help.txtHelp.Text(), kIntroText);
    EXPECT_EQ(EditOf(help.txtHelp)->verticalScrollBar()->value(), 0);
    // Opening Help also resets main's window state: main is no longer topmost and goes back to 320
    // by 280 pixels, even though the test never changed either.
    EXPECT_FALSE(TopMost(form()));
    EXPECT_EQ(form().Width(), 320 * tk::kTwipsPerPixel);
    EXPECT_EQ(form().Height(), 280 * tk::kTwipsPerPixel);
    EXPECT_EQ(form().cmd(3).Caption(), "Top Position");
    // Checked after main's size assertions, so the centring formula uses main's size after Load
    // has reset it.
    ExpectCentredOver(help, form());
}

// The hidden button with index 3 toggles main between topmost and ordinary, and its caption shows
// which way the next press will go.
TEST_P(HelpOpening, WhileMainIsOnTopMakesMainOrdinaryAndResetsItsButton) {
    form().cmd_Click(3);
    ASSERT_TRUE(TopMost(form()));
    ASSERT_EQ(form().cmd(3).Caption(), "Normal Position");

    // The opener's result is not needed here; only its side effects on main are checked.
    Open();

    EXPECT_FALSE(TopMost(form()));
    EXPECT_EQ(form().cmd(3).Caption(), "Top Position");
    // The button's caption is the state: the next press must mean "to the top".
    form().cmd_Click(3);
    EXPECT_TRUE(TopMost(form()));
    EXPECT_EQ(form().cmd(3).Caption(), "Normal Position");
}

// A second open of a Help window that is already shown must not run Load again, so topic, position
// and main's topmost state all survive.
TEST_P(HelpOpening, AgainWhileOpenOnlyBringsItForward) {
    frmHelp& help = Open();
    Action(help.mnuHelpCopy)->trigger();
    // The values written are twips; because the toolkit snaps to whole pixels, the test records
    // what was actually read back rather than comparing with 300 and 450.
    help.SetLeft(300);
    help.SetTop(450);
    // Lets the move reach the window before its place is read.
    widgettest::DrainEvents();
    const tk::Twips movedLeft = help.Left();
    const tk::Twips movedTop = help.Top();
    form().cmd_Click(3);
    ASSERT_TRUE(TopMost(form()));

    // The same opener as the first time, so each route is checked for re-entry.
    GetParam().open(form());
    widgettest::DrainEvents();

    // Same object means the holder kept the loaded form rather than building a new one.
    ASSERT_EQ(form().frmHelp.get(), &help);
    EXPECT_TRUE(Window(help)->isVisible());
    EXPECT_EQ(help.Left(), movedLeft);
    EXPECT_EQ(help.Top(), movedTop);
    // Still the topic chosen before, not the introduction, which shows that Load did not rerun.
    EXPECT_EQ(help.lblTopic.Caption(), "Copying the Color Code Value");
    // Unlike a first open, re-opening leaves main on top and its button saying "Normal Position".
    EXPECT_TRUE(TopMost(form()));
    EXPECT_EQ(form().cmd(3).Caption(), "Normal Position");
}

// The name generator turns each row's name into the test suffix, so names must be unique, valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Openers, HelpOpening,
    ::testing::Values(
        OpenerRow{"QuestionMark",
                  [](frmMain& main) { QTest::mouseClick(Widget(main.cmdHelp), Qt::LeftButton); }},
        OpenerRow{"HiddenHelpButton", [](frmMain& main) { main.cmd_Click(1); }},
        // Beyond the design: the key opens Help as the question mark does.
        OpenerRow{"F1", [](frmMain& main) { QTest::keyClick(Widget(main.Red), Qt::Key_F1); }}),
    [](const auto& row) { return std::string(row.param.name); });

// --- Centring over the main window -----------------------------------------

struct CentringRow {
    // The test name suffix; see the name generator of the instantiation.
    const char* name;
    // Empty leaves main where the fixture placed it; any value is in twips and passed to SetLeft.
    std::optional<tk::Twips> mainLeft;
    std::optional<tk::Twips> mainTop;
    std::optional<tk::Twips> mainSize;  // written as width and height first
    // When true, at least part of Help must lie past the left or right screen edge, proving its
    // place is not clamped.
    bool leftPastScreen;
    bool topPastScreen;
};

void PrintTo(const CentringRow& row, std::ostream* out) {
    *out << row.name;
}

class HelpCentring : public HelpAboutTest, public ::testing::WithParamInterface<CentringRow> {};

// Main's place is set before Help opens, Load then resizes main, and Help must be centred on
// main's final size even if that pushes it off screen.
TEST_P(HelpCentring, FollowsTheFormulaUnclamped) {
    const CentringRow& row = GetParam();
    // Width and height are set before the place, and both get the same value, so the row needs
    // only one size field.
    if (row.mainSize) {
        form().SetWidth(*row.mainSize);
        form().SetHeight(*row.mainSize);
    }
    if (row.mainLeft)
        form().SetLeft(*row.mainLeft);
    if (row.mainTop)
        form().SetTop(*row.mainTop);
    // Lets main's new geometry settle before Help reads it during Load.
    widgettest::DrainEvents();

    frmHelp& help = OpenHelpByQuestionMark();

    // Load forces main back to 320 by 280 pixels whatever size the row gave it.
    EXPECT_EQ(form().Width(), 320 * tk::kTwipsPerPixel);
    EXPECT_EQ(form().Height(), 280 * tk::kTwipsPerPixel);
    ExpectCentredOver(help, form());
    const tk::ScreenSize screen = tk::Screen();
    // Either edge counts, because the rows push main off either side of the screen.
    if (row.leftPastScreen) {
        EXPECT_TRUE(help.Left() < 0 || help.Left() + help.Width() > screen.width) << help.Left();
    }
    if (row.topPastScreen) {
        EXPECT_LT(help.Top(), 0);
    }
}

// Row fields, in order: name, main left, main top, main size, and whether Help should pass the
// left/right or the top edge.
INSTANTIATE_TEST_SUITE_P(
    MainWindowPlaces, HelpCentring,
    ::testing::Values(CentringRow{"WhereMainStarts", {}, {}, {}, false, false},
                      // Guards centring over main's size from before the Load step resized it.
                      CentringRow{"MainResizedBeforehand", {}, {}, 6000, false, false},
                      // Guards a clamp to the screen's left edge.
                      CentringRow{"PastLeftEdge", -1500, {}, {}, true, false},
                      CentringRow{"PastTopEdge", {}, -1500, {}, false, true},
                      CentringRow{"PastTopLeftCorner", -1500, -1500, {}, true, true},
                      // Guards a clamp to the screen's right edge.
                      CentringRow{"PastRightEdge", 14700, {}, {}, true, false}),
    [](const auto& row) { return std::string(row.param.name); });

// --- The Help window's design ----------------------------------------------

TEST_F(HelpAboutTest, HelpWindowIsAFixedWindowWithTheDesignedLayout) {
    frmHelp& help = OpenHelpByQuestionMark();

    EXPECT_EQ(help.Caption(), "Help");
    EXPECT_TRUE(IsFixedSize(Window(help)));
    // Measured on the client area, which lies below the menu bar, so the menu bar's height is not
    // part of this size.
    EXPECT_EQ(ClientArea(help)->size(), QSize(273, 160));
    QMenuBar* bar = MenuBar(help);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->y(), 0);
    // The client area starts exactly where the menu bar ends, so nothing overlaps and no gap is
    // left.
    EXPECT_EQ(ClientArea(help)->y(), bar->height());
    EXPECT_GT(bar->height(), 0);

    // Pixel rectangles of the text box and the topic label inside the client area.
    EXPECT_EQ(Widget(help.txtHelp)->geometry(), QRect(8, 20, 257, 133));
    EXPECT_EQ(Widget(help.lblTopic)->geometry(), QRect(52, 4, 165, 17));
    // The twip figures agree with the pixel ones by a factor of 15: 8→120, 20→300, 257→3855,
    // 133→1995, 52→780, 165→2475, 17→255.
    EXPECT_EQ(help.txtHelp.Left(), 120);
    EXPECT_EQ(help.txtHelp.Top(), 300);
    EXPECT_EQ(help.txtHelp.Width(), 3855);
    EXPECT_EQ(help.txtHelp.Height(), 1995);
    EXPECT_EQ(help.lblTopic.Left(), 780);
    EXPECT_EQ(help.lblTopic.Top(), 60);
    EXPECT_EQ(help.lblTopic.Width(), 2475);
    EXPECT_EQ(help.lblTopic.Height(), 255);
    // A bit test, because the alignment flags may also hold a vertical part.
    EXPECT_TRUE(static_cast<QLabel*>(Widget(help.lblTopic))->alignment() & Qt::AlignHCenter);

    QPlainTextEdit* edit = EditOf(help.txtHelp);
    // Long lines must wrap at the widget's width rather than scroll sideways; vertical scrolling
    // stays available for long topics.
    EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_NE(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // Both the toolkit's Locked property and Qt's read-only flag are checked, because either one
    // alone could leave typing possible.
    EXPECT_TRUE(help.txtHelp.Locked());
    EXPECT_TRUE(edit->isReadOnly());
}

// The bar has exactly two entries, "Select a Topic" with a submenu of five topics, then About as a
// plain bar action.
TEST_F(HelpAboutTest, HelpMenuBarHoldsTheTopicsThenAboutOnTheBar) {
    frmHelp& help = OpenHelpByQuestionMark();

    const QList<QAction*> onBar = MenuBar(help)->actions();
    ASSERT_EQ(onBar.size(), 2);
    EXPECT_EQ(onBar[0], Action(help.mnuHelp));
    EXPECT_EQ(onBar[1], Action(help.mnuAbout));
    EXPECT_EQ(onBar[0]->text(), "Select a Topic");
    EXPECT_EQ(onBar[1]->text(), "About");
    // Having no submenu means triggering the bar entry itself opens About.
    EXPECT_EQ(onBar[1]->menu(), nullptr);

    ASSERT_NE(onBar[0]->menu(), nullptr);
    // members and captions are parallel lists in menu order, so index i must match in the Qt
    // action, the toolkit menu and the caption.
    const QList<QAction*> topics = onBar[0]->menu()->actions();
    const std::vector<const tk::Menu*> members{&help.mnuHelpCodes, &help.mnuHelpCopy,
                                               &help.mnuHelpInc, &help.mnuHelpTop,
                                               &help.mnuHelpWebSafe};
    const std::vector<std::string> captions{"Color Code Formats", "Copying the Code",
                                            "Slide Increments", "Top/Normal Position?",
                                            "Web Safe Colors?"};
    ASSERT_EQ(topics.size(), 5);
    for (qsizetype i = 0; i < topics.size(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        EXPECT_FALSE(topics[i]->isSeparator()) << i;
        // Identity check: the i-th Qt action must be the action behind the i-th toolkit menu item,
        // not just one with the same text.
        EXPECT_EQ(topics[i], Action(*members[at])) << i;
        // A '&' in Qt's text would be an access key.
        EXPECT_EQ(topics[i]->text().toStdString(), captions[at]) << i;
        EXPECT_EQ(members[at]->Caption(), captions[at]) << i;
    }
}

// Builds Help directly, without showing it, to see the caption that stands before Load and the
// order in which Load writes.
TEST_F(HelpAboutTest, DesignTopicCaptionIsReplacedByTheIntroductionDuringLoad) {
    // The initialiser gives Help the main form, a callback that resets main's top position, and
    // the main form's About holder, which is how Help reaches About.
    frmHelp help({form(), [this] { form().ResetTopPosition(); }, form().frmAbout});
    EXPECT_EQ(help.lblTopic.Caption(), "No Topic Selected");

    std::vector<std::string> titleWhenTextChanged;
    // The receiver context ties the connection's life to this scope, so the lambda, which captures
    // locals by reference, cannot run after the test ends.
    QObject context;
    // The box's document says when its text changes, also for the program's
    // own writes, which the box keeps from its own signals.
    QObject::connect(EditOf(help.txtHelp)->document(), &QTextDocument::contentsChanged, &context,
                     [&] { titleWhenTextChanged.push_back(help.lblTopic.Caption()); });
    // Fires the Load step by hand, because the form was built outside the normal open path.
    RaiseLoad(help);

    EXPECT_EQ(help.lblTopic.Caption(), kIntroTitle);
    EXPECT_EQ(help.txtHelp.Text(), kIntroText);
    ASSERT_FALSE(titleWhenTextChanged.empty());
    for (const std::string& title : titleWhenTextChanged)
        EXPECT_EQ(title, kIntroTitle) << "the text was written before its title";
}

// --- The topics ------------------------------------------------------------

struct TopicRow {
    // The test name suffix and the printed parameter.
    const char* name;
    // A pointer to a member of frmHelp, so each row can name a menu item without an instance; null
    // marks the introduction.
    tk::Menu frmHelp::*menu;  // none: the introduction, which Load shows
    std::string_view title;
    std::string_view text;
    // The expected length, counting each "\r\n" as two characters; it is checked against
    // text.size() first so that a typo in the literal is reported as such.
    std::size_t length;
};

void PrintTo(const TopicRow& row, std::ostream* out) {
    *out << row.name;
}

// Index 1 (ColorCodeFormats) and index 5 (WebSafeColors) are picked as the long topics that
// HelpTopic scrolls through, so reordering rows changes that test.
const TopicRow kTopics[] = {
    {"Introduction", nullptr, kIntroTitle, kIntroText, 358},
    {"ColorCodeFormats", &frmHelp::mnuHelpCodes, "Changing the Color Code Formats",
     "3 different code formats are available from the Drop-Down list titled \"Change Color "
     "Code\". The value of the relevant format can be copied into the Windows buffer and then "
     "pasted into the appropriate area of another application, such as Photoshop, Front page, "
     "etc.\r\n\r\nIn addition, the RGB and Hex values are continuously displayed above each "
     "corresponding Slide.",
     361},
    {"CopyingTheCode", &frmHelp::mnuHelpCopy, "Copying the Color Code Value",
     "By placing the mouse beneath the Value Box, the Copy Option button will be displayed. "
     "When this button is pressed, whatever value is in the Value Box will be copied to "
     "memory. It can then be pasted into the appropriate place of another application by "
     "placing the curser in the desired paste position and pressing the CTRL and V keys "
     "simultaneously.",
     348},
    {"SlideIncrements", &frmHelp::mnuHelpInc, "Changing the Slide Increments",
     "The Slide increments can be changed from the Drop-Down list titled \"Change Slide "
     "Increments\". The Web Safe increment changes the integer value of the color by 51 with "
     "each click of the arrow.",
     191},
    {"TopNormalPosition", &frmHelp::mnuHelpTop, "Top and Normal Windows Position",
     "This useful function enables the program to act in either the Normal Windows manner or "
     "allow the program to stay on \"Top\" of all other active applications. In other words, "
     "by selecting the Top Position, the RGB program will always be visible and on top of any "
     "other open application. This is particularly useful when comparing colors.",
     334},
    {"WebSafeColors", &frmHelp::mnuHelpWebSafe, "What are Web Safe Colors?",
     "Web Safe Colors are colors that are common to most computer operating platforms, be "
     "that Windows, Mac, Unix, etc. Unfortunately, these different systems limit the amount of "
     "available colors that can be properly displayed by a Web Site. By choosing the Web Safe "
     "Increment Option, the colors can be incremented at values acceptable to most "
     "systems.\r\n\r\nTo verify that the displayed color is \"Web Safe\", click on the Web "
     "Safe button.",
     429},
};

// Runs the topic checks once for each row of kTopics.
class HelpTopic : public HelpAboutTest, public ::testing::WithParamInterface<TopicRow> {
protected:
    // The introduction has no menu item, so it is shown by calling IntroText directly; the others
    // go through their menu action as a user would.
    void Choose(frmHelp& help, const TopicRow& row) {
        if (row.menu)
            Action((help.*row.menu))->trigger();
        else
            help.IntroText();
    }

    // Scrolls the way a reader does, to the text's end.
    static void ScrollToEnd(QPlainTextEdit* edit) {
        // Ctrl+End moves the cursor to the document's end, which scrolls the view down as a reader
        // would.
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    }
};

// Checks the topic's title and exact text, that a new topic always starts at its first line, and
// that the title is written before the text.
TEST_P(HelpTopic, ShowsItsTitleAndExactTextFromTheFirstLine) {
    const TopicRow& row = GetParam();
    // ASSERT stops the test here, so a mistyped expected string cannot be mistaken for a fault in
    // the window.
    ASSERT_EQ(row.text.size(), row.length) << "the expected text is mistyped";
    frmHelp& help = OpenHelpByQuestionMark();
    QPlainTextEdit* edit = EditOf(help.txtHelp);

    // Another long topic first, read to its end.
    const TopicRow& codes = kTopics[1];
    const TopicRow& webSafe = kTopics[5];
    // Uses the web-safe topic as the other one, unless this row is the web-safe topic itself, in
    // which case the colour-codes topic is used, so the scroll reset is always measured on a
    // change of text.
    const TopicRow& other = row.menu == webSafe.menu ? codes : webSafe;
    Choose(help, other);
    ScrollToEnd(edit);
    // The other topic must really scroll, or the reset to 0 below would prove nothing.
    ASSERT_GT(edit->verticalScrollBar()->value(), 0);

    std::vector<std::string> titleWhenTextChanged;
    QObject context;
    // Records the label's caption at each text change, so a text written before its title would
    // show the old topic's title.
    QObject::connect(edit->document(), &QTextDocument::contentsChanged, &context,
                     [&] { titleWhenTextChanged.push_back(help.lblTopic.Caption()); });
    Choose(help, row);
    // Disconnects before the second Choose, so only the first write is checked for order.
    QObject::disconnect(edit->document(), nullptr, &context, nullptr);

    EXPECT_EQ(help.lblTopic.Caption(), row.title);
    EXPECT_EQ(help.txtHelp.Text(), row.text);
    EXPECT_EQ(help.txtHelp.Text().size(), row.length);
    // The edit shows "\n" where the stored text holds "\r\n", so the expected display text is
    // derived by replacing each pair.
    QString shown = QString::fromUtf8(row.text.data(), static_cast<qsizetype>(row.text.size()));
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    EXPECT_EQ(edit->toPlainText(), shown);
    EXPECT_EQ(edit->verticalScrollBar()->value(), 0);
    // A horizontal maximum of 0 means every line wraps inside the box.
    EXPECT_EQ(edit->horizontalScrollBar()->maximum(), 0) << "the text runs sideways";
    // Non-empty ensures at least one write was observed, so the loop below cannot pass vacuously.
    ASSERT_FALSE(titleWhenTextChanged.empty());
    for (const std::string& title : titleWhenTextChanged)
        EXPECT_EQ(title, row.title) << "the text was written before its title";

    // Read down, then chosen again: back at the first line.
    ScrollToEnd(edit);
    // Choosing the same topic again after scrolling must also jump back to the top, not only a
    // change of topic.
    Choose(help, row);
    EXPECT_EQ(edit->verticalScrollBar()->value(), 0);
    EXPECT_EQ(help.txtHelp.Text(), row.text);
}

INSTANTIATE_TEST_SUITE_P(Topics, HelpTopic, ::testing::ValuesIn(kTopics),
                         [](const auto& row) { return std::string(row.param.name); });

// Every editing route is tried, including typing, keys, paste and cut, then the same text is
// copied whole and by a mouse drag.
TEST_F(HelpAboutTest, HelpTextCannotBeEditedButCanBeCopied) {
    frmHelp& help = OpenHelpByQuestionMark();
    Action(help.mnuHelpCodes)->trigger();
    QPlainTextEdit* edit = EditOf(help.txtHelp);
    const std::string before = help.txtHelp.Text();
    const QString shownBefore = edit->toPlainText();
    // A known clipboard value means a working Ctrl+V would insert visible text and fail the check
    // below.
    tk::ClipboardSetText("pasted");

    // Places a text cursor inside the box, so the keys that follow are aimed at the text.
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QTest::keyClicks(edit, "typed");
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Delete);
    // Paste, select-all, cut and then Delete on the whole selection cover the edits that would
    // remove or replace all the text.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);

    // Both the stored text and the displayed text are compared, since either one could change
    // without the other.
    EXPECT_EQ(help.txtHelp.Text(), before);
    EXPECT_EQ(edit->toPlainText(), shownBefore);

    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    // The clipboard holds the displayed form, with "\n" line breaks, not the stored "\r\n".
    EXPECT_EQ(QString::fromStdString(tk::ClipboardGetText()), shownBefore);

    // A reader drags over the first lines and copies them.
    tk::ClipboardSetText("");
    // Clears the clipboard first so that a failed drag-copy cannot pass on the earlier full copy.
    QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
    QWidget* page = edit->viewport();
    QTest::mousePress(page, Qt::LeftButton, {}, QPoint(2, 5));
    // Ends the drag halfway across and 40 pixels down, which covers the first few lines from the
    // document's start.
    const QPoint end(page->width() / 2, 40);
    QTest::mouseMove(page, end);
    QTest::mouseRelease(page, Qt::LeftButton, {}, end);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    const QString dragged = QString::fromStdString(tk::ClipboardGetText());
    EXPECT_GT(dragged.size(), 10) << dragged.toStdString();
    // startsWith checks that the selection began at the first character, not merely somewhere
    // inside the text.
    EXPECT_TRUE(shownBefore.startsWith(dragged)) << dragged.toStdString();
    EXPECT_EQ(help.txtHelp.Text(), before);
}

// --- Non-modal windows -----------------------------------------------------

TEST_F(HelpAboutTest, HelpAndAboutAreOwnerlessAndLeaveTheMainWindowUsable) {
    // Both windows stay open together, and main must still take input while they are shown.
    frmHelp& help = OpenHelpByQuestionMark();
    frmAbout& about = OpenAbout(help);

    for (const tk::Form* window :
         {static_cast<const tk::Form*>(&help), static_cast<const tk::Form*>(&about)}) {
        // No parent widget means each window is top-level and not owned by main.
        EXPECT_EQ(Window(*window)->parentWidget(), nullptr) << window->Caption();
        EXPECT_FALSE(Window(*window)->isModal()) << window->Caption();
        EXPECT_TRUE(Window(*window)->isVisible()) << window->Caption();
    }
    // No modal widget anywhere in the application, so nothing blocks input to main.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The Up key raises the Red slider, and lblR(0) must mirror the new value, which shows main
    // still handles events.
    PressKey(form().Red, Qt::Key_Up);
    EXPECT_GT(form().Red.Value(), 0);
    EXPECT_EQ(form().lblR(0).Caption(), std::to_string(form().Red.Value()));
}

// --- Closing Help ----------------------------------------------------------

TEST_F(HelpAboutTest, ClosedHelpLeavesAboutOpenAndReopensAfresh) {
    // Help is given a topic and a moved place before closing, so reopening can prove that both are
    // reset.
    frmHelp& help = OpenHelpByQuestionMark();
    Action(help.mnuHelpTop)->trigger();
    help.SetLeft(150);
    help.SetTop(150);
    frmAbout& about = OpenAbout(help);

    // Closing Help must not take About with it, even though About was opened from Help.
    CloseByUser(help);

    EXPECT_FALSE(form().frmHelp.IsLoaded());
    ASSERT_TRUE(form().frmAbout.IsLoaded());
    EXPECT_EQ(form().frmAbout.get(), &about);
    EXPECT_TRUE(Window(about)->isVisible());

    // Makes main topmost while Help is closed, so the fresh Load can be seen to reset it.
    form().cmd_Click(3);
    ASSERT_TRUE(TopMost(form()));
    frmHelp& again = OpenHelpByQuestionMark();

    // A fresh Load shows the introduction, not the topic chosen before the close.
    EXPECT_EQ(again.lblTopic.Caption(), kIntroTitle);
    EXPECT_EQ(again.txtHelp.Text(), kIntroText);
    // Centred again rather than at the 150,150 twips it was moved to.
    ExpectCentredOver(again, form());
    EXPECT_FALSE(TopMost(form()));
    EXPECT_EQ(form().cmd(3).Caption(), "Top Position");
}

// --- The About window ------------------------------------------------------

TEST_F(HelpAboutTest, AboutWindowIsFixedAndCentredOnTheScreen) {
    // About is centred on the screen, not over main or Help.
    frmAbout& about = OpenAbout(OpenHelpByQuestionMark());

    EXPECT_EQ(about.Caption(), "About Varnholt");
    EXPECT_TRUE(IsFixedSize(Window(about)));
    EXPECT_EQ(ClientArea(about)->size(), QSize(312, 213));
    const tk::ScreenSize screen = tk::Screen();
    // Uses the screen's size only; this matches a screen whose origin is 0,0.
    EXPECT_LE(std::abs(about.Left() - (screen.width - about.Width()) / 2.0), kHalfPixel);
    EXPECT_LE(std::abs(about.Top() - (screen.height - about.Height()) / 2.0), kHalfPixel);
}

// Guards centring by the primary screen's size alone, which put the window
// on the wrong screen where the primary one stands right of another.
TEST_F(HelpAboutTest, AboutWindowIsCentredOnAPrimaryScreenRightOfAnother) {
    // The third field, 28800, is taken as the primary screen's left edge in the expectation below,
    // with the top edge at 0.
    const tk::ScreenSize primary{15360, 11520, 28800, 0};
    UseScreen(primary);
    frmAbout& about = OpenAbout(OpenHelpByQuestionMark());
    // Centred within the primary screen: its left edge plus half the difference between screen
    // width and window width.
    EXPECT_LE(std::abs(about.Left() - (28800 + (primary.width - about.Width()) / 2.0)), kHalfPixel);
    EXPECT_LE(std::abs(about.Top() - (primary.height - about.Height()) / 2.0), kHalfPixel);
}

// Checks the version lines, the two pictures, the two decorative labels, the notice text and the
// contact lines.
TEST_F(HelpAboutTest, AboutWindowShowsVersionPicturesAndBothBoxTexts) {
    frmAbout& about = OpenAbout(OpenHelpByQuestionMark());

    EXPECT_EQ(about.cmdAbout.Caption(), "About Varnholt");

    // The version caption must be exactly three "\r\n"-separated lines: a sentence ending in '.',
    // the program's name, then "Version " and the version constant.
    const std::vector<std::string> version = SplitLines(about.lblVersion.Caption());
    ASSERT_EQ(version.size(), 3u) << about.lblVersion.Caption();
    ASSERT_FALSE(version[0].empty());
    // The emptiness check before it keeps back() from being called on an empty string.
    EXPECT_EQ(version[0].back(), '.');
    EXPECT_EQ(version[1], "Tintora");
    EXPECT_EQ(version[2], "Version " + std::string(tintora::kVersion));

    // The label's pixmap sizes in pixels; an empty pixmap would have size 0 by 0 and fail.
    const QPixmap copyrightSign = static_cast<QLabel*>(Widget(about.Image1))->pixmap();
    EXPECT_EQ(copyrightSign.size(), QSize(10, 10));
    const QPixmap logo = static_cast<QLabel*>(Widget(about.imgLogo))->pixmap();
    EXPECT_EQ(logo.size(), QSize(259, 37));
    // Only non-emptiness is required of these two captions.
    EXPECT_FALSE(about.Label1.Caption().empty());
    EXPECT_FALSE(about.Label2.Caption().empty());

    const std::string& notice = about.lblCopyright.Caption();
    EXPECT_GT(notice.size(), 20u);
    // The notice must be real text, longer than 20 characters, and must name the licence.
    EXPECT_NE(notice, "Label3") << "the design's placeholder was left";
    // Tintora is GPL-3.0-or-later, and the notice says so.
    EXPECT_NE(notice.find("GNU General Public License, version 3 or later"), std::string::npos)
        << notice;

    // Four non-empty lines, with the third and fourth holding fixed fragments for the phone number
    // and the domain.
    const std::vector<std::string> contact = SplitLines(about.lblAbout.Caption());
    ASSERT_EQ(contact.size(), 4u) << about.lblAbout.Caption();
    for (const std::string& line : contact)
        EXPECT_FALSE(line.empty());
    EXPECT_NE(contact[2].find("555-01"), std::string::npos) << contact[2];
    EXPECT_NE(contact[3].find("example.com"), std::string::npos) << contact[3];
    // The two boxes must differ, or the toggle between them would show no change.
    EXPECT_NE(notice, about.lblAbout.Caption());
}

// A box cuts off what does not fit it, without a scroll bar: the notice and
// the contact lines must show whole, in the font the label really has.
TEST_F(HelpAboutTest, BoxTextsFitTheirBoxWhole) {
    // Word-wraps each box's text in its font at the label's inner width, then compares the space
    // needed with the space available.
    frmAbout& about = OpenAbout(OpenHelpByQuestionMark());

    for (tk::Label* box : {&about.lblCopyright, &about.lblAbout}) {
        const auto* label = static_cast<const QLabel*>(Widget(*box));
        // contentsRect leaves out the frame and margins, so the text is measured against the space
        // that is really drawable.
        const QRect inside = label->contentsRect();
        // The height of 10000 is only a generous bound, so the needed height is measured, never
        // clipped.
        const QRect needed = label->fontMetrics().boundingRect(
            QRect(0, 0, inside.width(), 10000), Qt::TextWordWrap | Qt::AlignLeft, label->text());
        // Width is checked too, because a single word wider than the box cannot wrap.
        EXPECT_LE(needed.height(), inside.height()) << label->text().toStdString();
        EXPECT_LE(needed.width(), inside.width()) << label->text().toStdString();
    }
}

// The notice and the contact lines share one place, and the notice must fully cover the contact
// lines when both are visible.
TEST_F(HelpAboutTest, LegalNoticeLiesOverTheContactLinesInTheSamePlace) {
    frmAbout& about = OpenAbout(OpenHelpByQuestionMark());
    QWidget* notice = Widget(about.lblCopyright);
    QWidget* contact = Widget(about.lblAbout);

    // Compared both in pixels and in twips, so a rounding difference in either unit is caught.
    EXPECT_EQ(notice->geometry(), contact->geometry());
    EXPECT_EQ(about.lblCopyright.Left(), about.lblAbout.Left());
    EXPECT_EQ(about.lblCopyright.Top(), about.lblAbout.Top());
    EXPECT_EQ(about.lblCopyright.Width(), about.lblAbout.Width());
    EXPECT_EQ(about.lblCopyright.Height(), about.lblAbout.Height());
    EXPECT_TRUE(about.lblCopyright.Visible());
    EXPECT_TRUE(about.lblAbout.Visible());

    // Qt stacks later children in front.
    const QObjectList& stacking = ClientArea(about)->children();
    // A higher index in the child list means the notice is drawn above the contact lines.
    EXPECT_GT(stacking.indexOf(notice), stacking.indexOf(contact));

    // Renders three states: as opened, with the contact lines hidden, and with only the contact
    // lines.
    const QImage asOpened = widgettest::Render(about);
    about.lblAbout.SetVisible(false);
    const QImage noticeAlone = widgettest::Render(about);
    about.lblAbout.SetVisible(true);
    about.lblCopyright.SetVisible(false);
    const QImage contactAlone = widgettest::Render(about);
    // Identical images mean the contact lines add no visible pixel while the notice lies on top.
    EXPECT_TRUE(asOpened == noticeAlone) << "the contact lines show through";
    // A differing image proves that the contact box really draws something, so the previous check
    // is not vacuous.
    EXPECT_FALSE(asOpened == contactAlone);
}

// Each click swaps which box is shown: odd clicks show the contact lines with the caption "Back",
// even clicks show the notice with "About Varnholt".
TEST_F(HelpAboutTest, AboutButtonTogglesBetweenNoticeAndContactLines) {
    frmAbout& about = OpenAbout(OpenHelpByQuestionMark());

    for (int click = 1; click <= 5; ++click) {
        ClickAboutButton(about);
        // For example, click 3 gives 3 % 2 == 1, so the contact lines show.
        const bool contactShown = click % 2 == 1;
        EXPECT_EQ(about.cmdAbout.Caption(), contactShown ? "Back" : "About Varnholt") << click;
        EXPECT_EQ(about.lblAbout.Visible(), contactShown) << click;
        EXPECT_EQ(about.lblCopyright.Visible(), !contactShown) << click;
        // Qt's own visibility is checked as well, so the toolkit's flag cannot get out of step
        // with what is drawn.
        EXPECT_EQ(Widget(about.lblAbout)->isVisible(), contactShown) << click;
        EXPECT_EQ(Widget(about.lblCopyright)->isVisible(), !contactShown) << click;
    }
}

// A caption forced on the About button, and how many clicks happen before it.
struct ForeignCaptionRow {
    const char* name;
    // Clicks made before the caption is replaced; an odd count leaves the contact lines showing.
    int clicksBefore;  // 0: the notice shows, 1: the contact lines show
    const char* caption;
};

void PrintTo(const ForeignCaptionRow& row, std::ostream* out) {
    *out << row.name;
}

// The button acts by its caption, so any caption other than the two exact ones must leave both
// boxes unchanged.
class AboutButtonForeignCaption : public HelpAboutTest,
                                  public ::testing::WithParamInterface<ForeignCaptionRow> {};

// The current visibility is recorded after the pre-clicks, then a click with a foreign caption
// must change nothing.
TEST_P(AboutButtonForeignCaption, DoesNothing) {
    const ForeignCaptionRow& row = GetParam();
    frmAbout& about = OpenAbout(OpenHelpByQuestionMark());
    for (int i = 0; i < row.clicksBefore; ++i)
        ClickAboutButton(about);
    const bool noticeShown = about.lblCopyright.Visible();
    const bool contactShown = about.lblAbout.Visible();
    // Replaces the caption directly, bypassing the click handler.
    about.cmdAbout.SetCaption(row.caption);

    ClickAboutButton(about);

    // The handler must not rewrite a caption it does not recognise.
    EXPECT_EQ(about.cmdAbout.Caption(), row.caption);
    EXPECT_EQ(about.lblCopyright.Visible(), noticeShown);
    EXPECT_EQ(about.lblAbout.Visible(), contactShown);
}

// The lower-case rows match the two known captions apart from case, so the comparison must be
// case-sensitive for them to do nothing.
INSTANTIATE_TEST_SUITE_P(Captions, AboutButtonForeignCaption,
                         ::testing::Values(ForeignCaptionRow{"OtherWhileNoticeShows", 0, "Other"},
                                           ForeignCaptionRow{"OtherWhileContactShows", 1, "Other"},
                                           // Guards a comparison that ignores case.
                                           ForeignCaptionRow{"LowerCaseBack", 1, "back"},
                                           ForeignCaptionRow{"LowerCaseAbout", 0,
                                                             "about varnholt"}),
                         [](const auto& row) { return std::string(row.param.name); });

// Closing About while it shows the contact lines must not carry that state into the next open.
TEST_F(HelpAboutTest, AboutReopensWithTheNoticeAfterClosingOnContactLines) {
    frmHelp& help = OpenHelpByQuestionMark();
    frmAbout& about = OpenAbout(help);
    ClickAboutButton(about);
    ASSERT_EQ(about.cmdAbout.Caption(), "Back");

    // Only About unloads; Help stays loaded, so it can open About again.
    CloseByUser(about);
    EXPECT_FALSE(form().frmAbout.IsLoaded());
    EXPECT_TRUE(form().frmHelp.IsLoaded());

    // A new About must start as designed: the notice shown, the caption "About Varnholt" and the
    // notice stacked in front.
    frmAbout& again = OpenAbout(help);
    EXPECT_EQ(again.cmdAbout.Caption(), "About Varnholt");
    EXPECT_TRUE(again.lblCopyright.Visible());
    const QObjectList& stacking = ClientArea(again)->children();
    // The stacking order is restored too, so the notice again covers the contact lines.
    EXPECT_GT(stacking.indexOf(Widget(again.lblCopyright)),
              stacking.indexOf(Widget(again.lblAbout)));
}

// Choosing About from Help's menu while it is open must neither rebuild it nor reset which box it
// shows.
TEST_F(HelpAboutTest, ChoosingAboutWhileOpenKeepsTheBoxAsItIs) {
    frmHelp& help = OpenHelpByQuestionMark();
    frmAbout& about = OpenAbout(help);
    ClickAboutButton(about);

    // Triggered after the click, so About is showing the contact lines at this point.
    Action(help.mnuAbout)->trigger();
    widgettest::DrainEvents();

    // Same object means no new About was loaded.
    ASSERT_EQ(form().frmAbout.get(), &about);
    EXPECT_TRUE(Window(about)->isVisible());
    EXPECT_EQ(about.cmdAbout.Caption(), "Back");
    EXPECT_TRUE(about.lblAbout.Visible());
    EXPECT_FALSE(about.lblCopyright.Visible());
}

// --- Closing the main window -----------------------------------------------

struct MainCloseRow {
    // The test name suffix and the printed parameter.
    const char* name;
    bool openHelp;
    bool openAbout;
    bool closeHelpFirst;
    // Names in the order their Hide events arrive, from "Main", "Help" and "About".
    std::vector<std::string> hideOrder;  // the user's own closes included
};

void PrintTo(const MainCloseRow& row, std::ostream* out) {
    *out << row.name;
}

// Closing main with different sets of windows open checks that the child windows unload first,
// Help before About.
class MainWindowClosing : public HelpAboutTest,
                          public ::testing::WithParamInterface<MainCloseRow> {};

// Watches main and whichever windows the row opens, closes main, then checks what is unloaded and
// the order of hiding.
TEST_P(MainWindowClosing, UnloadsHelpThenAboutThenItself) {
    const MainCloseRow& row = GetParam();
    frmMain& main = form();
    // A local recorder; its filter stays installed only for the life of this object.
    HideRecorder recorder;
    recorder.Watch(Window(main), "Main");
    if (row.openHelp) {
        frmHelp& help = OpenHelpByQuestionMark();
        recorder.Watch(Window(help), "Help");
        if (row.openAbout)
            recorder.Watch(Window(OpenAbout(help)), "About");
        // Help is closed by hand first, so its Hide is already recorded before main closes.
        if (row.closeHelpFirst) {
            CloseByUser(help);
            ASSERT_EQ(recorder.order(), std::vector<std::string>{"Help"});
        }
    }

    // close() returning true means main accepted the close and went through its unload.
    EXPECT_TRUE(Window(main)->close());

    // The main form is buried, not yet destroyed, until the unloaded forms go.
    EXPECT_FALSE(m_main.IsLoaded());
    EXPECT_FALSE(main.frmHelp.IsLoaded());
    EXPECT_FALSE(main.frmAbout.IsLoaded());
    EXPECT_FALSE(Window(main)->isVisible());
    // Help hides before About, and both before main, whichever of them were open.
    EXPECT_EQ(recorder.order(), row.hideOrder);
    // Frees the buried forms, including main, so nothing survives into the fixture's teardown.
    testsupport::DeleteUnloadedForms();
}

// Every row ends with "Main" last; the last row's "Help" comes from the user's own close, not from
// main.
INSTANTIATE_TEST_SUITE_P(
    OpenWindows, MainWindowClosing,
    ::testing::Values(MainCloseRow{"NoneEverOpened", false, false, false, {"Main"}},
                      MainCloseRow{"HelpOnly", true, false, false, {"Help", "Main"}},
                      MainCloseRow{"HelpAndAbout", true, true, false, {"Help", "About", "Main"}},
                      MainCloseRow{
                          "AboutLeftAfterHelpClosed", true, true, true, {"Help", "About", "Main"}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
