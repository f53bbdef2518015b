// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "driver.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWindow>

#include "inside.h"
#include "standin.h"
#include "system.h"
#include "widgettest.h"

using testsupport::ClientArea;
using testsupport::MovePixels;
using testsupport::TopMost;
using testsupport::Widget;
using testsupport::Window;

namespace storm {
namespace {

// Where the pointer rests between runs: on no window at all, so that the
// first move of a run always arrives.
const QPoint kPointerPark{790, 5};
// Help and About are kept clear of the main window, so that a pointer move
// meant for the main window's client area always reaches it.
const QPoint kHelpPlace{0, 0};
const QPoint kAboutPlace{0, 300};

tk::VScrollBar& Slide(frmMain& f, int channel) {
    switch (channel) {
    case 0:
        return f.Red;
    case 1:
        return f.Grn;
    default:
        return f.Blu;
    }
}

QScrollBar* Bar(const tk::VScrollBar& slide) {
    return static_cast<QScrollBar*>(Widget(slide));
}

QComboBox* Combo(const tk::ComboBox& box) {
    return static_cast<QComboBox*>(Widget(box));
}

QRect PartRect(const tk::VScrollBar& slide, QStyle::SubControl part) {
    return widgettest::SlidePartRect(slide, part);
}

// Qt's scroll bar counts from 0 at its top end, where the slide holds 255.
int QtPosition(int slideValue) {
    return 255 - slideValue;
}

}  // namespace

// The stand-in screen picks read: the main window's client area has a
// colour for each pixel, everything else is one desktop colour.
tk::Color StandInScreen(const QWidget* client, int x, int y) {
    const QPoint at = client->mapFromGlobal(QPoint(x, y));
    if (!client->rect().contains(at))
        return kDesktopColor;
    const int red = (7 * at.x() + at.y()) & 0xFF;
    const int green = (3 * at.y() + 40) & 0xFF;
    const int blue = (at.x() ^ (2 * at.y())) & 0xFF;
    return tk::RGB(red, green, blue);
}

Session::Session() {
    QCursor::setPos(kPointerPark);
    tk::ClipboardSetText(kClipboardAtStart);
    testsupport::PaintScreen(
        [this](int x, int y) { return StandInScreen(ClientArea(*m_main), x, y); });
    m_beepsBefore = testsupport::StandIn().beeps();
    m_main.Show();
    m_ready = QTest::qWaitForWindowExposed(Window(*m_main));
    widgettest::DrainEvents();
}

Session::~Session() {
    m_main.Unload();
    testsupport::DeleteUnloadedForms();
    widgettest::DrainEvents();
    testsupport::PaintScreen({});
}

// A key pressed "in the main window" needs that window to be the active one,
// as it is when a person types into it.
void Session::FocusMain() {
    QWidget* window = Window(*m_main);
    if (QApplication::activeWindow() == window)
        return;
    window->activateWindow();
    widgettest::DrainEvents();
}

void Session::KeepOtherWindowsAside() {
    frmMain& f = *m_main;
    if (f.frmHelp.IsLoaded() && Window(*f.frmHelp)->pos() != kHelpPlace) {
        (void)QTest::qWaitForWindowExposed(Window(*f.frmHelp));
        MovePixels(*f.frmHelp, kHelpPlace.x(), kHelpPlace.y());
    }
    if (f.frmAbout.IsLoaded() && Window(*f.frmAbout)->pos() != kAboutPlace) {
        (void)QTest::qWaitForWindowExposed(Window(*f.frmAbout));
        MovePixels(*f.frmAbout, kAboutPlace.x(), kAboutPlace.y());
    }
}

// Puts the focus on a control of the main window. A selector's edit part is
// clicked into, which places the cursor and so leaves no selection that Qt
// may have made when the focus came to it on its own.
void Session::FocusOn(int target) {
    frmMain& f = *m_main;
    switch (target) {
    case kOnRed:
        Widget(f.Red)->setFocus();
        break;
    case kOnGrn:
        Widget(f.Grn)->setFocus();
        break;
    case kOnBlu:
        Widget(f.Blu)->setFocus();
        break;
    case kOnQuestion:
        Widget(f.cmdHelp)->setFocus();
        break;
    case kOnValueBox:
        Widget(f.txtValue)->setFocus();
        break;
    case kOnFormatEdit:
    case kOnIncEdit: {
        QLineEdit* edit = Combo(target == kOnFormatEdit ? f.cmbColorCode : f.cmbInc)->lineEdit();
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
        break;
    }
    default:
        break;
    }
}

// A key pressed in the main window, as the keyboard delivers it: to the
// window, which hands it to its focus widget and its shortcuts.
void Session::PressInMain(int target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    FocusMain();
    FocusOn(target);
    QTest::keyClick(Window(*m_main)->windowHandle(), key, modifiers);
}

// Opens the context menu the way the action says, reads its stay-on-top
// entry, and picks an entry with the keys or the mouse, or closes it.
void Session::UseContextMenu(const Action& act) {
    frmMain& f = *m_main;
    if (act.a == kMenuPaste)
        tk::ClipboardSetText(act.text);
    if (act.b == kOpenByRightClick) {
        const QPoint at(act.path.at(0), act.path.at(1));
        QTest::mouseMove(ClientArea(f), at);
        QTest::mouseClick(Window(f)->windowHandle(), Qt::RightButton, {},
                          ClientArea(f)->mapTo(Window(f), at));
    } else if (act.b == kOpenByMenuKey) {
        PressInMain(act.path.at(0), Qt::Key_Menu, Qt::NoModifier);
    } else {
        PressInMain(act.path.at(0), Qt::Key_F10, Qt::ShiftModifier);
    }
    QMenu* menu = testsupport::Action(f.mnuContext)->menu();
    // A menu that does not come shows as a disagreement with the model.
    if (!QTest::qWaitForWindowExposed(menu))
        return;
    m_menuTopEntry = f.mnuTop.Caption();
    if (act.a == kMenuDismiss) {
        QTest::keyClick(menu, Qt::Key_Escape);
        return;
    }
    // The entries the model knows, found by what they are rather than by
    // where they stand among the others.
    const std::array<const tk::Menu*, 6> known{&f.mnuCopy,    &f.mnuPaste, &f.mnuPick,
                                               &f.mnuWebSafe, &f.mnuTop,   &f.mnuHelp};
    QAction* entry = testsupport::Action(*known.at(static_cast<std::size_t>(act.a)));
    if (act.c) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    } else {
        for (qsizetype i = 0; i <= menu->actions().size() && menu->activeAction() != entry; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    }
}

// A drag from another program let go over the main window, handed to the
// window as the window system does.
void Session::DropOnMain(const Action& act) {
    frmMain& f = *m_main;
    QMimeData mime;
    if (act.c) {
        const auto color = static_cast<std::int32_t>(act.x);
        mime.setColorData(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    } else {
        mime.setText(QString::fromStdString(act.text));
    }
    QWindow* window = Window(f)->windowHandle();
    const QPoint at = ClientArea(f)->mapTo(Window(f), QPoint(act.a, act.b));
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    if (!enter.isAccepted())
        return;
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
}

void Session::EndPick(int ending) {
    QWindow* window = Window(*m_main)->windowHandle();
    const QPoint pointer = Window(*m_main)->mapFromGlobal(QCursor::pos());
    switch (ending) {
    case kEndLeftClick:
        QTest::mouseClick(window, Qt::LeftButton, {}, pointer);
        break;
    case kEndRightClick:
        QTest::mouseClick(window, Qt::RightButton, {}, pointer);
        break;
    case kEndEnter:
        QTest::keyClick(window, Qt::Key_Return);
        break;
    case kEndSpace:
        QTest::keyClick(window, Qt::Key_Space);
        break;
    default:
        QTest::keyClick(window, Qt::Key_Escape);
        break;
    }
}

void Session::Apply(const Action& act) {
    frmMain& f = *m_main;
    switch (act.kind) {
    case Kind::SlideKey: {
        static constexpr std::array<Qt::Key, 4> kKeys{Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp,
                                                      Qt::Key_PageDown};
        QTest::keyClick(Widget(Slide(f, act.a)), kKeys[static_cast<std::size_t>(act.b)]);
        break;
    }
    case Kind::SlideArrow:
    case Kind::SlideTrack: {
        tk::VScrollBar& slide = Slide(f, act.a);
        const bool arrow = act.kind == Kind::SlideArrow;
        const QStyle::SubControl part =
            arrow ? (act.b ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine)
                  : (act.b ? QStyle::SC_ScrollBarSubPage : QStyle::SC_ScrollBarAddPage);
        const QRect rect = PartRect(slide, part);
        if (rect.width() >= 1 && rect.height() >= 1) {
            QTest::mouseClick(Widget(slide), Qt::LeftButton, {}, rect.center());
        } else {
            // The thumb stands at that end of the track: nothing to click on.
            ++m_fallbacks;
            Bar(slide)->triggerAction(act.b ? QAbstractSlider::SliderPageStepSub
                                            : QAbstractSlider::SliderPageStepAdd);
        }
        break;
    }
    case Kind::SlideDrag: {
        QScrollBar* bar = Bar(Slide(f, act.a));
        bar->setSliderDown(true);
        for (const int v : act.path)
            bar->setSliderPosition(QtPosition(v));
        bar->setSliderDown(false);
        break;
    }
    case Kind::SlideByCode:
        Slide(f, act.a).SetValue(static_cast<std::int16_t>(act.b));
        break;
    case Kind::PickFormat:
    case Kind::PickInc: {
        QComboBox* combo = Combo(act.kind == Kind::PickFormat ? f.cmbColorCode : f.cmbInc);
        const widgettest::PickBy how = act.b == kPopupMouse     ? widgettest::PickBy::Mouse
                                       : act.b == kPopupAltDown ? widgettest::PickBy::AltDown
                                                                : widgettest::PickBy::F4;
        // A pick that fails shows as a disagreement with the model.
        (void)widgettest::PickEntry(combo, act.a, how);
        break;
    }
    case Kind::StepFormat:
    case Kind::StepInc: {
        QComboBox* combo = Combo(act.kind == Kind::StepFormat ? f.cmbColorCode : f.cmbInc);
        QTest::keyClick(combo, act.b ? Qt::Key_Down : Qt::Key_Up);
        break;
    }
    case Kind::WheelFormat:
    case Kind::WheelInc: {
        QComboBox* combo = Combo(act.kind == Kind::WheelFormat ? f.cmbColorCode : f.cmbInc);
        FocusMain();
        if (act.a)
            combo->setFocus();
        else
            Widget(f.Red)->setFocus();
        QLineEdit* edit = combo->lineEdit();
        widgettest::TurnWheel(edit, edit->rect().center(), act.b);
        break;
    }
    case Kind::PointerMove:
        QTest::mouseMove(ClientArea(f), QPoint(act.a, act.b));
        break;
    case Kind::FormMove:
        f.Form_MouseMove(0, 0, static_cast<float>(act.x), static_cast<float>(act.y));
        break;
    case Kind::ClickHidden: {
        const auto index = static_cast<std::int16_t>(act.a);
        if (act.b == 0)
            QTest::mouseClick(Widget(f.cmd(index)), Qt::LeftButton);
        else
            f.cmd_Click(index);
        break;
    }
    case Kind::ClickQuestion:
        QTest::mouseClick(Widget(f.cmdHelp), Qt::LeftButton);
        break;
    case Kind::PressF1:
        PressInMain(act.a, Qt::Key_F1, Qt::NoModifier);
        break;
    case Kind::PressCtrlC:
        PressInMain(act.a, Qt::Key_C, Qt::ControlModifier);
        break;
    case Kind::HelpTopic: {
        if (!f.frmHelp.IsLoaded())
            break;
        helpabout::frmHelp& help = *f.frmHelp;
        const std::array<tk::Menu*, 5> topics{&help.mnuHelpCodes, &help.mnuHelpCopy,
                                              &help.mnuHelpInc, &help.mnuHelpTop,
                                              &help.mnuHelpWebSafe};
        testsupport::Action(*topics[static_cast<std::size_t>(act.a)])->trigger();
        break;
    }
    case Kind::HelpAbout:
        if (f.frmHelp.IsLoaded())
            testsupport::Action(f.frmHelp->mnuAbout)->trigger();
        break;
    case Kind::HelpClose:
        if (f.frmHelp.IsLoaded())
            Window(*f.frmHelp)->close();
        break;
    case Kind::AboutToggle:
        if (f.frmAbout.IsLoaded())
            QTest::mouseClick(Widget(f.frmAbout->cmdAbout), Qt::LeftButton);
        break;
    case Kind::AboutClose:
        if (f.frmAbout.IsLoaded())
            Window(*f.frmAbout)->close();
        break;
    case Kind::PressCtrlV:
        tk::ClipboardSetText(act.text);
        PressInMain(act.a, Qt::Key_V, Qt::ControlModifier);
        break;
    case Kind::Drop:
        DropOnMain(act);
        break;
    case Kind::ContextMenu:
        UseContextMenu(act);
        break;
    case Kind::PickStart:
        PressInMain(act.a, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        break;
    case Kind::PickMove:
        if (act.c) {
            static constexpr std::array<Qt::Key, 4> kArrows{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                                                            Qt::Key_Down};
            QTest::keyClick(Window(f)->windowHandle(), kArrows[static_cast<std::size_t>(act.a)],
                            act.b ? Qt::ShiftModifier : Qt::NoModifier);
        } else {
            // As the window system moves the pointer, which tells Qt too.
            QCursor::setPos(ClientArea(f)->mapToGlobal(QPoint(act.a, act.b)));
        }
        break;
    case Kind::PickEnd:
        EndPick(act.a);
        break;
    }
    widgettest::DrainEvents();
    KeepOtherWindowsAside();
}

State Session::Observe() {
    frmMain& f = *m_main;
    State s;
    const std::array<tk::VScrollBar*, 3> slides{&f.Red, &f.Grn, &f.Blu};
    const std::array<tk::ControlArray<tk::Label>*, 3> labels{&f.lblR, &f.lblG, &f.lblB};
    for (std::size_t c = 0; c < 3; ++c) {
        s.value[c] = slides[c]->Value();
        s.smallStep[c] = slides[c]->SmallChange();
        s.largeStep[c] = slides[c]->LargeChange();
        s.decimal[c] = (*labels[c])(0).Caption();
        s.hex[c] = (*labels[c])(1).Caption();
    }
    s.background = f.BackColor();
    s.colorValue = f.ColorValue;
    s.codeFormat = f.CodeFormat;
    s.valueBox = f.txtValue.Text();
    s.description = f.lblDesc.Caption();
    s.captionColor = {f.lblHex(0).ForeColor(), f.lblHex(1).ForeColor(), f.lblRGB(0).ForeColor(),
                      f.lblRGB(1).ForeColor()};
    for (std::int16_t i = 0; i < 4; ++i) {
        s.cmdVisible[static_cast<std::size_t>(i)] = f.cmd(i).Visible();
        s.cmdCaption[static_cast<std::size_t>(i)] = f.cmd(i).Caption();
    }
    s.topMost = TopMost(f);
    s.clipboard = tk::ClipboardGetText();
    s.formatIndex = f.cmbColorCode.ListIndex();
    s.formatText = f.cmbColorCode.Text();
    s.incIndex = f.cmbInc.ListIndex();
    s.incText = f.cmbInc.Text();
    s.messageCount = m_answerer.count();
    s.messageText = m_answerer.text();
    s.messageTitle = m_answerer.title();
    s.helpOpen = f.frmHelp.IsLoaded();
    if (s.helpOpen)
        s.helpTopic = f.frmHelp->lblTopic.Caption();
    s.beeps = testsupport::StandIn().beeps() - m_beepsBefore;
    s.picking = QGuiApplication::overrideCursor() &&
                QGuiApplication::overrideCursor()->shape() == Qt::CrossCursor;
    s.menuOpen = QApplication::activePopupWidget() != nullptr;
    s.menuTopEntry = m_menuTopEntry;
    s.aboutOpen = f.frmAbout.IsLoaded();
    if (s.aboutOpen) {
        s.aboutCaption = f.frmAbout->cmdAbout.Caption();
        s.copyrightVisible = f.frmAbout->lblCopyright.Visible();
        s.contactVisible = f.frmAbout->lblAbout.Visible();
    }
    return s;
}

std::vector<Diff> Session::CheckPixels(const State& expected) {
    struct Point {
        float x, y;
        std::int32_t color;
    };
    const std::int32_t background = expected.background;
    const auto box = [&](std::int32_t color) { return expected.boxesShown ? color : background; };
    const std::array<Point, 6> points{{
        // Bare background, clear of every control, box and hidden button.
        {300, 3000, background},
        {4575, 1800, background},
        // The left edges of the boxes around the slides and the value area.
        {930, 2700, box(0x0000FF)},
        {2130, 2700, box(0x00FF00)},
        {3330, 2700, box(0xFF0000)},
        {1035, 500, box(0)},
    }};
    const QImage image = widgettest::Render(*m_main);
    std::vector<Diff> out;
    for (const Point& p : points) {
        const tk::Color seen = widgettest::PixelAt(image, p.x, p.y);
        if (seen != p.color) {
            out.push_back({"rendered pixel at twips (" + std::to_string(static_cast<int>(p.x)) +
                               ", " + std::to_string(static_cast<int>(p.y)) + ")",
                           std::to_string(p.color), std::to_string(seen)});
        }
    }
    return out;
}

}  // namespace storm
