// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "form.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMargins>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <map>

#include "access_p.h"
#include "contextmenu_p.h"
#include "dragdrop_p.h"
#include "formwindow_p.h"
#include "iconfile_p.h"
#include "qtbridge_p.h"
#include "system.h"
#include "testseam.h"

namespace tk {
namespace {

std::map<std::int32_t, Form*>& Handles() {
    static std::map<std::int32_t, Form*> handles;
    return handles;
}

std::int32_t NextHandle() {
    static std::int32_t next = 0x10000;
    return next += 0x10;
}

bool PlatformDrawsFrames() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// How long to wait for a window manager to report a frame before taking it
// that there is none.
constexpr int kFrameWaitMs = 1000;
// A window manager reports its frame in a property of the window, which Qt
// reads when asked but announces to nobody; until the frame is known it is
// asked for this often.
constexpr int kFramePollMs = 20;

Qt::WindowFlags FlagsFor(const FormDesign& design) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (design.minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (design.maxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// The frame of a common X11 window manager's default theme, used until the
// real one is known; every later window starts from the last frame seen.
QMargins s_frameGuess(1, 20, 1, 1);

// A test's stand-in for the frame the platform reports.
std::optional<QMargins>& FrameOverride() {
    static std::optional<QMargins> frame;
    return frame;
}

}  // namespace

Form::Form(const FormDesign& design)
    : m_window(std::make_unique<detail::FormWindow>(*this, FlagsFor(design))),
      m_client(new detail::ClientArea(*this, m_window.get())),
      m_startUpPosition(design.startUpPosition),
      m_fixed(design.border == Border::FixedSingle),
      m_handle(NextHandle()),
      m_designWidth(design.clientWidth),
      m_designHeight(design.clientHeight) {
    Handles()[m_handle] = this;
    m_window->setWindowTitle(detail::ToQString(design.caption));
    if (!design.icon.empty())
        m_window->setWindowIcon(detail::LoadIcon(detail::ToQString(design.icon)));
    m_backColor =
        design.backColor.value_or(detail::FromQColor(m_window->palette().color(QPalette::Window)));
    m_client->background = detail::ToQColor(m_backColor);
    m_client->lineWidth = design.drawWidth;
    if (const auto& standIn = FrameOverride())
        m_frame = FrameOf(*standIn);
    else if (PlatformDrawsFrames())
        m_frame = FrameOf(s_frameGuess);
    m_window->setGeometry(0, 0, detail::ToPixels(m_designWidth), detail::ToPixels(m_designHeight));
    m_outerWidth = ShownOuterWidth();
    m_outerHeight = ShownOuterHeight();
}

Form::~Form() {
    Handles().erase(m_handle);
}

Form* Form::FromHandle(std::int32_t handle) {
    const auto found = Handles().find(handle);
    return found == Handles().end() ? nullptr : found->second;
}

std::string Form::Caption() const {
    return detail::FromQString(m_window->windowTitle());
}

QWidget* Form::window() const {
    return m_window.get();
}

QWidget* Form::clientArea() const {
    return m_client;
}

QMenuBar* Form::menuBar() {
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(m_window.get());
        // Kept inside the window, where the window's outer size counts it.
        m_menuBar->setNativeMenuBar(false);
    }
    return m_menuBar;
}

void Form::AddControl(Control& control) {
    m_controls.push_back(&control);
}

// --- Geometry --------------------------------------------------------------

// The outer size the window has now, in pixels: its widget and the frame.
int Form::ShownOuterWidth() const {
    return m_window->width() + m_frame.left + m_frame.right;
}

int Form::ShownOuterHeight() const {
    return m_window->height() + m_frame.top + m_frame.bottom;
}

Twips Form::Left() const {
    return detail::ToTwips(m_window->frameGeometry().x());
}

Twips Form::Top() const {
    return detail::ToTwips(m_window->frameGeometry().y());
}

Twips Form::Width() const {
    return detail::ToTwips(ShownOuterWidth());
}

Twips Form::Height() const {
    return detail::ToTwips(ShownOuterHeight());
}

void Form::SetLeft(Twips left) {
    MovePixels(detail::ToPixels(left), m_window->frameGeometry().y());
}

void Form::SetTop(Twips top) {
    MovePixels(m_window->frameGeometry().x(), detail::ToPixels(top));
}

void Form::SetWidth(Twips width) {
    SetOuterSizePixels(detail::ToPixels(width), m_outerHeight);
}

void Form::SetHeight(Twips height) {
    SetOuterSizePixels(m_outerWidth, detail::ToPixels(height));
}

bool Form::Minimized() const {
    return m_window->isMinimized();
}

void Form::MovePixels(int x, int y) {
    // A window's position is its frame's.
    m_window->move(x, y);
}

void Form::SetOuterSizePixels(int width, int height) {
    m_outerWritten = true;
    m_outerWidth = width;
    m_outerHeight = height;
    ApplyOuterSize();
    RaiseResizeIfChanged();
}

// The design was drawn for one frame; a window manager that draws a larger
// one would otherwise take the difference out of the controls. So an outer
// size gives the client area what is left inside the real frame, but never
// less than the design's client area: the outer size grows instead, and
// Width and Height read what it has become.
void Form::ApplyOuterSize() {
    const QSize design = DesignClientSize();
    const QSize size(std::max(design.width(), m_outerWidth - m_frame.left - m_frame.right),
                     std::max(design.height(), m_outerHeight - m_frame.top - m_frame.bottom));
    if (m_fixed)
        m_window->setFixedSize(size);
    else
        m_window->resize(size);
    Layout();
}

void Form::Layout() {
    const int width = m_window->width();
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, width, m_menuBarHeight);
    m_client->setGeometry(0, m_menuBarHeight, width, m_window->height() - m_menuBarHeight);
}

QSize Form::DesignClientSize() const {
    return {std::max(1, detail::ToPixels(m_designWidth)),
            std::max(1, detail::ToPixels(m_designHeight) + m_menuBarHeight)};
}

void Form::SyncFrame() {
    const QWindow* handle = m_window->windowHandle();
    if (!handle || !handle->isExposed())
        return;
    const std::optional<QMargins>& standIn = FrameOverride();
    const QMargins margins = standIn ? *standIn : handle->frameMargins();
    // On X11 a frame of nothing at first only means the window manager has
    // not reported yet.
    if (margins.isNull() && PlatformDrawsFrames() && !m_frameWaitOver && !standIn)
        return;
    const Frame real = FrameOf(margins);
    if (m_frameKnown && real == m_frame)
        return;
    m_frameKnown = true;
    if (!margins.isNull() && !standIn)
        s_frameGuess = margins;
    if (real == m_frame)
        return;
    m_frame = real;
    if (m_outerWritten) {
        ApplyOuterSize();
    } else {
        // Until the program sets an outer size, the design's client area is
        // what stays.
        m_outerWidth = ShownOuterWidth();
        m_outerHeight = ShownOuterHeight();
    }
    // A new frame changes the outer size even where the client area stays.
    RaiseResizeIfChanged();
}

void Form::ResyncFrames() {
    for (const auto& [handle, form] : Handles()) {
        form->m_frameKnown = false;
        form->SyncFrame();
    }
}

Form::Frame Form::FrameOf(const QMargins& margins) {
    return {margins.left(), margins.top(), margins.right(), margins.bottom()};
}

void testseam::OverrideFrame(std::optional<FrameExtents> frame) {
    FrameOverride() = frame ? std::optional<QMargins>(
                                  QMargins(frame->left, frame->top, frame->right, frame->bottom))
                            : std::nullopt;
    detail::Access::ResyncFrames();
}

void Form::RaiseResizeIfChanged() {
    const int width = ShownOuterWidth();
    const int height = ShownOuterHeight();
    if (width == m_reportedWidth && height == m_reportedHeight)
        return;
    m_reportedWidth = width;
    m_reportedHeight = height;
    Resize.Raise();
}

// --- Background and drawing ------------------------------------------------

void Form::SetBackColor(Colour colour) {
    // The colour the window already has: nothing would change on the
    // screen, so the boxes drawn on it stay.
    if (colour == m_backColor)
        return;
    m_backColor = colour;
    m_client->background = detail::ToQColor(colour);
    m_client->boxes.clear();
    m_client->update();
}

void Form::Box(Twips x1, Twips y1, Twips x2, Twips y2, std::optional<Colour> colour) {
    const int left = detail::ToPixels(std::min(x1, x2));
    const int top = detail::ToPixels(std::min(y1, y2));
    const int right = detail::ToPixels(std::max(x1, x2));
    const int bottom = detail::ToPixels(std::max(y1, y2));
    const QRect outer(QPoint(left, top), QPoint(right - 1, bottom - 1));
    // A box drawn where one already lies covers it whole, in the same line
    // width: it takes the earlier one's place, so that boxes drawn again on
    // a background that stays do not pile up.
    std::vector<detail::DrawnBox>& boxes = m_client->boxes;
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                               [&](const detail::DrawnBox& box) { return box.outer == outer; }),
                boxes.end());
    boxes.push_back({outer, detail::ToQColor(colour.value_or(m_foreColor))});
    m_client->update(outer);
}

// --- Layer and showing ---------------------------------------------------

bool Form::TopMost() const {
    return m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void Form::SetTopMost(bool topMost) {
    Qt::WindowFlags flags = m_window->windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) == topMost)
        return;
    flags.setFlag(Qt::WindowStaysOnTopHint, topMost);
    // QWidget::setWindowFlags would hide and re-create the native window;
    // changing the native window's flags in place keeps it shown and where
    // it is, and on X11 only asks the window manager for the "above" state.
    m_window->overrideWindowFlags(flags);
    if (QWindow* handle = m_window->windowHandle())
        handle->setFlags(flags);
}

void Form::ShowWithoutActivating() {
    if (m_window->isVisible())
        return;
    PlaceForFirstShow();
    m_window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    m_window->show();
    m_window->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void Form::CompleteDesign() {
    if (m_menuBar)
        m_menuBarHeight = m_menuBar->sizeHint().height();
    const QSize design = DesignClientSize();
    m_outerWidth = design.width() + m_frame.left + m_frame.right;
    m_outerHeight = design.height() + m_frame.top + m_frame.bottom;
    ApplyOuterSize();

    std::vector<Control*> order;
    for (Control* control : m_controls) {
        if (control->TabIndex() >= 0 &&
            detail::Access::Widget(*control)->focusPolicy() != Qt::NoFocus)
            order.push_back(control);
    }
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
        return a->TabIndex() < b->TabIndex();
    });
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(detail::Access::Widget(*order[i - 1]),
                             detail::Access::Widget(*order[i]));
    if (!order.empty())
        detail::Access::Widget(*order.front())->setFocus();
}

void Form::RaiseLoad() {
    CompleteDesign();
    Load.Raise();
    // What the program's handlers ask for beyond the design's controls.
    detail::SetUpContextMenu(*this);
    detail::SetUpDrops(*this);
}

void Form::ShowForm() {
    if (m_window->isVisible()) {
        m_window->raise();
        m_window->activateWindow();
        return;
    }
    PlaceForFirstShow();
    m_window->show();
}

// Before the native window exists: a place given later, once Qt has made
// the window but does not know its frame yet, would put the client area
// where the frame belongs.
void Form::PlaceForFirstShow() {
    if (m_shownOnce || m_startUpPosition != StartUpPosition::CenterScreen)
        return;
    const ScreenSize screen = Screen();
    MovePixels(detail::ToPixels(screen.left + screen.width / 2 - Width() / 2),
               detail::ToPixels(screen.top + screen.height / 2 - Height() / 2));
}

void Form::HandleFirstShow() {
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Platforms that know the frame at once report it as soon as the window
    // is exposed.
    QTimer::singleShot(0, m_window.get(), [this] { SyncFrame(); });
    if (PlatformDrawsFrames()) {
        auto* poll = new QTimer(m_window.get());
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll] {
            SyncFrame();
            if (m_frameKnown)
                poll->deleteLater();
        });
        poll->start(kFramePollMs);
    }
    QTimer::singleShot(kFrameWaitMs, m_window.get(), [this] {
        m_frameWaitOver = true;
        SyncFrame();
    });
    m_reportedWidth = ShownOuterWidth();
    m_reportedHeight = ShownOuterHeight();
    Resize.Raise();
}

bool Form::HandleClose() {
    int cancel = 0;
    Unload.Raise(cancel);
    if (cancel != 0)
        return false;
    if (m_unloaded)
        m_unloaded();
    return true;
}

bool Form::UnloadForm() {
    int cancel = 0;
    Unload.Raise(cancel);
    if (cancel != 0)
        return false;
    m_window->hide();
    if (m_unloaded)
        m_unloaded();
    return true;
}

}  // namespace tk
