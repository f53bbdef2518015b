// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QMenuBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <map>

#include "contextmenurequests_p.h"
#include "focusring_p.h"
#include "formcore_p.h"
#include "formdrops_p.h"
#include "formwindow_p.h"
#include "iconfile_p.h"
#include "integration.h"
#include "qtbridge_p.h"
#include "selectionpastes_p.h"
#include "system.h"

namespace tk::detail {
namespace {

std::map<std::int32_t, FormCore*>& Handles() {
    static std::map<std::int32_t, FormCore*> handles;
    return handles;
}

std::int32_t NextHandle() {
    static std::int32_t next = 0x10000;
    return next += 0x10;
}

Qt::WindowFlags FlagsFor(const FormDesign& design) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (design.minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (design.maxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

}  // namespace

FormCore& CoreOf(const Form& form) {
    return *form.m_core;
}

FormCore::FormCore(Form& form, const FormDesign& design)
    : m_form(form),
      m_window(std::make_unique<FormWindow>(*this, FlagsFor(design))),
      m_client(new ClientArea(form, m_window.get())),
      m_handle(NextHandle()),
      m_startUpPosition(design.startUpPosition),
      m_fixed(design.border == Border::FixedSingle),
      m_designWidth(design.clientWidth),
      m_designHeight(design.clientHeight),
      m_frame(platform::CurrentIntegration().ExpectedFrame()) {
    Handles()[m_handle] = this;
    m_window->setWindowTitle(ToQString(design.caption));
    if (!design.icon.empty())
        m_window->setWindowIcon(LoadIcon(ToQString(design.icon)));
    m_backColor =
        design.backColor.value_or(FromQColor(m_window->palette().color(QPalette::Window)));
    m_client->background = ToQColor(m_backColor);
    m_client->followsPalette = !design.backColor;
    m_client->lineWidth = design.drawWidth;
    m_window->setGeometry(0, 0, ToPixels(m_designWidth), ToPixels(m_designHeight));
    m_outer = {OuterWidth(), OuterHeight()};
}

FormCore::~FormCore() {
    Handles().erase(m_handle);
}

FormCore* FormCore::FromHandle(std::int32_t handle) {
    const auto found = Handles().find(handle);
    return found == Handles().end() ? nullptr : found->second;
}

QWidget* FormCore::window() const {
    return m_window.get();
}

QWidget* FormCore::clientArea() const {
    return m_client;
}

QMenuBar* FormCore::menuBar() {
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(m_window.get());
        // Kept inside the window, where the window's outer size counts it.
        m_menuBar->setNativeMenuBar(false);
    }
    return m_menuBar;
}

// --- Life --------------------------------------------------------------------

void FormCore::CompleteDesign() {
    if (m_menuBar)
        m_menuBarHeight = m_menuBar->sizeHint().height();
    const QSize design = DesignClientSize();
    const QMargins frame = CountedFrame();
    m_outer = {design.width() + frame.left() + frame.right(),
               design.height() + frame.top() + frame.bottom()};
    ApplyOuterSize();

    std::vector<Control*> order;
    for (Control* control : m_controls) {
        if (control->TabIndex() >= 0 && WidgetOf(*control)->focusPolicy() != Qt::NoFocus)
            order.push_back(control);
        if (control->Kind() == ControlKind::VScrollBar)
            ShowFocusRing(WidgetOf(*control));
    }
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
        return a->TabIndex() < b->TabIndex();
    });
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(WidgetOf(*order[i - 1]), WidgetOf(*order[i]));
    if (!order.empty())
        WidgetOf(*order.front())->setFocus();
}

void FormCore::RaiseLoad() {
    CompleteDesign();
    m_form.Load.Raise();
    // What the program's handlers ask for beyond the design's controls.
    SetUpContextMenuRequests(m_form);
    SetUpDrops(m_form);
    SetUpSelectionPastes(m_form);
}

void FormCore::Show() {
    if (m_window->isVisible()) {
        m_window->raise();
        m_window->activateWindow();
        return;
    }
    PlaceForFirstShow();
    m_window->show();
}

void FormCore::ShowWithoutActivating() {
    if (m_window->isVisible())
        return;
    PlaceForFirstShow();
    m_window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    m_window->show();
    m_window->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

// Before the native window exists: a place given later, once Qt has made
// the window but does not know its frame yet, would put the client area
// where the frame belongs.
void FormCore::PlaceForFirstShow() {
    if (m_shownOnce || m_startUpPosition != StartUpPosition::CenterScreen)
        return;
    const ScreenSize screen = Screen();
    const Twips width = ToTwips(OuterWidth());
    const Twips height = ToTwips(OuterHeight());
    MoveTo(ToPixels(screen.left + screen.width / 2 - width / 2),
           ToPixels(screen.top + screen.height / 2 - height / 2));
}

void FormCore::WindowShown() {
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    platform::CurrentIntegration().WatchFrame(*m_window->windowHandle(),
                                              [this](const QMargins& frame) { FrameTold(frame); });
    m_reported = {OuterWidth(), OuterHeight()};
    m_form.Resize.Raise();
}

void FormCore::AfterFirstFrame(std::function<void()> then) {
    if (m_painted)
        QTimer::singleShot(0, m_window.get(), std::move(then));
    else
        m_afterFirstFrame.push_back(std::move(then));
}

void FormCore::FramePainted() {
    if (m_painted)
        return;
    m_painted = true;
    for (std::function<void()>& then : m_afterFirstFrame)
        QTimer::singleShot(0, m_window.get(), std::move(then));
    m_afterFirstFrame.clear();
}

bool FormCore::RaiseUnload() {
    int cancel = 0;
    m_form.Unload.Raise(cancel);
    if (cancel != 0)
        return false;
    if (m_unloaded)
        m_unloaded();
    return true;
}

bool FormCore::Unload() {
    if (!RaiseUnload())
        return false;
    m_window->hide();
    return true;
}

bool FormCore::WindowClosing() {
    // Qt hides a window whose close it is told to let through.
    return RaiseUnload();
}

// --- Layer -------------------------------------------------------------------

bool FormCore::TopMost() const {
    return m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void FormCore::SetTopMost(bool topMost) {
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

}  // namespace tk::detail
