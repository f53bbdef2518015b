// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "widgettest.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>
#include <sstream>

namespace widgettest {

QImage Render(const tk::Form& form) {
    return ClientArea(form)->grab().toImage();
}

tk::Color PixelAt(const QImage& image, float xTwips, float yTwips) {
    return ToColor(image.pixel(PixelOf(xTwips, yTwips)));
}

QRect SlidePartRect(const tk::VScrollBar& slide, QStyle::SubControl part) {
    const auto* bar = static_cast<const QScrollBar*>(Widget(slide));
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

void DrainEvents() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

bool WaitUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 500 && !condition(); ++i)
        QTest::qWait(10);
    return condition();
}

void TurnWheel(QWidget* widget, QPoint at, int notches) {
    QWidget* window = widget->window();
    const QPoint inWindow = widget->mapTo(window, at);
    QWidget* under = window->childAt(inWindow);
    if (!under)
        under = window;
    const QPoint local = under->mapFrom(window, inWindow);
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent wheel(local, under->mapToGlobal(local), QPoint(),
                          QPoint(0, notches < 0 ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // As QTest delivers its keys: marked as the system's and handed to
        // notify; Qt passes on to the parents only what comes from the
        // system, and sendEvent would mark it as the program's own.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::instance()->notify(under, &wheel);
    }
    DrainEvents();
}

void ParkPointer(frmMain& form) {
    const QPoint park = PixelOf(2000, 3000);
    ASSERT_EQ(ClientArea(form)->childAt(park), nullptr);
    QTest::mouseMove(ClientArea(form), park);
}

void MoveOverBackground(frmMain& form, float xTwips, float yTwips) {
    const QPoint to = PixelOf(xTwips, yTwips);
    ASSERT_NO_FATAL_FAILURE(ParkPointer(form));
    ASSERT_EQ(ClientArea(form)->childAt(to), nullptr) << "not bare background";
    QTest::mouseMove(ClientArea(form), to);
    DrainEvents();
}

void RevealAndClick(frmMain& form, std::int16_t index) {
    tk::CommandButton& button = form.cmd(index);
    const float x = button.Left() + button.Width() / 2;
    const float y = button.Top() + button.Height() / 2;
    ASSERT_NO_FATAL_FAILURE(MoveOverBackground(form, x, y));
    ASSERT_TRUE(button.Visible()) << "cmd(" << index << ") did not show under the pointer";
    QTest::mouseClick(Widget(button), Qt::LeftButton);
    DrainEvents();
}

std::string Observables(frmMain& f) {
    std::ostringstream out;
    const auto slide = [&](const char* name, const tk::VScrollBar& s) {
        out << name << " " << s.Value() << " steps " << s.SmallChange() << "/" << s.LargeChange()
            << "\n";
    };
    slide("Red", f.Red);
    slide("Grn", f.Grn);
    slide("Blu", f.Blu);
    for (const auto* labels : {&f.lblR, &f.lblG, &f.lblB})
        out << "labels " << (*labels)(0).Caption() << " " << (*labels)(1).Caption() << "\n";
    out << "BackColor " << f.BackColor() << "\nColorValue " << f.ColorValue << "\nCodeFormat "
        << f.CodeFormat << "\ntxtValue '" << f.txtValue.Text() << "'\nlblDesc '"
        << f.lblDesc.Caption() << "'\n";
    out << "captions " << f.lblHex(0).ForeColor() << " " << f.lblHex(1).ForeColor() << " "
        << f.lblRGB(0).ForeColor() << " " << f.lblRGB(1).ForeColor() << "\n";
    for (std::int16_t i = 0; i <= f.cmd.UBound(); ++i)
        out << "cmd(" << i << ") " << (f.cmd(i).Visible() ? "shown" : "hidden") << " '"
            << f.cmd(i).Caption() << "'\n";
    out << "TopMost " << TopMost(f) << "\ncmbColorCode " << f.cmbColorCode.ListIndex() << " '"
        << f.cmbColorCode.Text() << "'\ncmbInc " << f.cmbInc.ListIndex() << " '" << f.cmbInc.Text()
        << "'\nclipboard '" << tk::ClipboardGetText() << "'\n";
    return out.str();
}

const char* PickByName(PickBy how) {
    switch (how) {
    case PickBy::Mouse:
        return "Mouse";
    case PickBy::AltDown:
        return "AltDown";
    case PickBy::F4:
        return "F4";
    }
    return "";
}

bool PickEntry(QComboBox* combo, int row, PickBy how) {
    if (!combo)
        return false;
    QAbstractItemView* view = combo->view();
    if (how == PickBy::Mouse) {
        combo->showPopup();
        if (!QTest::qWaitForWindowExposed(view->window()))
            return false;
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    } else {
        if (how == PickBy::AltDown)
            QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        else
            QTest::keyClick(combo, Qt::Key_F4);
        if (!QTest::qWaitForWindowExposed(view->window()))
            return false;
        // With no entry current the first Down lands on the first one.
        int current = view->currentIndex().row();
        for (; current < row; ++current)
            QTest::keyClick(view, Qt::Key_Down);
        for (; current > row; --current)
            QTest::keyClick(view, Qt::Key_Up);
        if (view->currentIndex().row() != row)
            return false;
        QTest::keyClick(view, Qt::Key_Return);
    }
    DrainEvents();
    return !view->isVisible();
}

DragRecorder::DragRecorder() {
    StandIn().SetDragWatch([this](const QMimeData& mime) {
        texts.push_back(mime.text().toStdString());
        colors.push_back(mime.hasColor() ? qvariant_cast<QColor>(mime.colorData()) : QColor());
    });
}

DragRecorder::~DragRecorder() {
    StandIn().SetDragWatch({});
}

bool DropAt(QWindow* window, QPoint at, const QMimeData& mime) {
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    return drop.isAccepted();
}

void DragInTextBox(const tk::TextBox& box, QPoint by) {
    QWidget* area = static_cast<QPlainTextEdit*>(Widget(box))->viewport();
    const QPoint from(10, area->height() / 2);
    const QPoint to = from + by;
    QTest::mousePress(area, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, area->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    QTest::mouseRelease(area, Qt::LeftButton, {}, to);
}

MessageBoxAnswerer::MessageBoxAnswerer(std::function<void()> look) : m_look(std::move(look)) {
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (m_look)
            m_look();
        m_text = box->text().toStdString();
        m_title = box->windowTitle().toStdString();
        m_buttons = box->buttons().size();
        m_icon = box->icon();
        ++m_count;
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    });
    m_timer.start();
}

}  // namespace widgettest
