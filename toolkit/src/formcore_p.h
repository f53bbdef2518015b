// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The Qt side of a form (toolkit-internal): its window and client area, its
// native handle, its outer geometry inside the window manager's frame, its
// drawing layer, its layer among the other windows and its life.
//
//   formcore.cpp      handles, widgets, the life of a form, its layer
//   formgeometry.cpp  outer places and sizes, the frame, resize events
//   formdrawing.cpp   the background and the retained boxes

#include <QMargins>
#include <QPointer>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "colorpairs_p.h"
#include "form.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace tk::detail {

class ClientArea;
class FormWindow;

class FormCore {
public:
    FormCore(Form& form, const FormDesign& design);
    ~FormCore();
    FormCore(const FormCore&) = delete;
    FormCore& operator=(const FormCore&) = delete;

    // The form whose native handle this is; none for a handle of no form.
    static FormCore* FromHandle(std::int32_t handle);

    Form& form() const { return m_form; }
    std::int32_t handle() const { return m_handle; }
    QWidget* window() const;
    QWidget* clientArea() const;
    // The client area's drawing layer: its background and boxes.
    ClientArea* layer() const { return m_client; }
    // Made on first use: a form without menus has no bar.
    QMenuBar* menuBar();

    void AddControl(Control& control) { m_controls.push_back(&control); }
    const std::vector<Control*>& controls() const { return m_controls; }

    // --- Geometry, in pixels ------------------------------------------------
    int Left() const;
    int Top() const;
    int OuterWidth() const;
    int OuterHeight() const;
    void MoveTo(int x, int y);  // the frame's corner
    void SetOuterSize(int width, int height);
    // What was last asked for, which the window may exceed.
    QSize WrittenOuterSize() const { return m_outer; }
    void LayOut();
    // What the window manager says of the frame now.
    void FrameTold(const QMargins& frame);
    void RaiseResizeIfChanged();

    // --- Drawing ------------------------------------------------------------
    Color BackColor() const;
    void SetBackColor(Color color);
    void Box(Twips x1, Twips y1, Twips x2, Twips y2, std::optional<Color> color);

    // --- Layer and showing --------------------------------------------------
    bool TopMost() const;
    void SetTopMost(bool topMost);
    void Show();  // shows, or brings forward when shown
    void ShowWithoutActivating();

    // --- Life ---------------------------------------------------------------
    // Builds what the design leaves to its first showing and raises Load.
    void RaiseLoad();
    // Raises Unload; unless it was cancelled, hides the window and tells
    // whoever holds the form that it is gone. False when cancelled.
    bool Unload();
    void OnUnloaded(std::function<void()> unloaded) { m_unloaded = std::move(unloaded); }

    // Runs `then` once the form's first frame is on the screen, as soon as
    // the event loop is free again: what can wait costs the start nothing.
    void AfterFirstFrame(std::function<void()> then);

    // What the window's own events mean for the form.
    void WindowShown();
    bool WindowClosing();
    void FramePainted();

    // What speaks the form's results to screen readers, made with the
    // first of them (announcer.cpp); a child of the window.
    QPointer<QObject> announcer;

private:
    bool RaiseUnload();
    void CompleteDesign();
    void PlaceForFirstShow();
    QSize DesignClientSize() const;  // the menu bar included
    // The frame outer sizes and places count, and of it what stands only in
    // the reckoning (none where a frame was told).
    QMargins CountedFrame() const;
    QMargins ReckonedFrame() const;
    void ApplyOuterSize();

    Form& m_form;
    std::unique_ptr<FormWindow> m_window;
    ClientArea* m_client;
    QMenuBar* m_menuBar = nullptr;
    std::vector<Control*> m_controls;
    std::function<void()> m_unloaded;
    std::int32_t m_handle;

    Color m_backColor;
    Color m_foreColor = kDefaultTextColor;
    StartUpPosition m_startUpPosition;
    bool m_fixed;
    bool m_shownOnce = false;
    bool m_painted = false;
    std::vector<std::function<void()>> m_afterFirstFrame;

    Twips m_designWidth;
    Twips m_designHeight;
    int m_menuBarHeight = 0;
    // The frame the window manager has told, or until then the one it is
    // expected to draw.
    QMargins m_frame;
    // The outer size last written, in pixels; one written by the program,
    // not only by the design, is kept to under a new frame.
    QSize m_outer;
    bool m_outerWritten = false;
    // The outer size the last Resize reported.
    QSize m_reported{-1, -1};
};

// The Qt widgets and actions behind what the windows see.
QWidget* WidgetOf(const Control& control);
QAction* ActionOf(const Menu& menu);
QMenu* PopupOf(const Menu& menu);

}  // namespace tk::detail
