// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// A top-level window: its design, outer geometry in twips, a background
// colour with a persistent drawing layer, its controls and its events.
//
// Width, height, left and top are the outer frame's, title bar included.
// Writing an outer size sizes the client area to it less the frame, but
// never below the design's client area: under a frame larger than the one
// the design was drawn for, the outer size grows instead, and Width and
// Height read the size the window really has. Until the window manager has
// reported the frame a guess is used, corrected as soon as the real frame
// is known.
//
// Naming, for the whole toolkit: what the windows call keeps the names and
// spelling of the form designs they are written from (Caption, SetBackColor,
// Box, hWnd, UBound, Click ...), so that a window's code reads like its
// design; what the toolkit keeps to itself is named in its own style
// (lowerCamelCase Qt-facing accessors, m_ members, *_p.h headers and the
// detail namespace for what only the toolkit sees). What tests need of the
// Qt objects behind a form is in testseam.h, never in these classes.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls.h"
#include "dragdrop.h"
#include "event.h"
#include "units.h"

class QWidget;
class QMargins;
class QMenuBar;
class QSize;

namespace tk {

namespace detail {
class FormWindow;
class ClientArea;
struct Access;
}  // namespace detail

template <class T>
class FormInstance;
class Menu;

enum class StartUpPosition { Manual, CenterScreen, WindowsDefault };

struct FormDesign {
    std::string caption;
    Twips clientWidth = 4800;
    Twips clientHeight = 3600;
    std::optional<Colour> backColor;  // none: the system's window colour
    Border border = Border::FixedSingle;
    bool minButton = false;
    bool maxButton = false;
    StartUpPosition startUpPosition = StartUpPosition::WindowsDefault;
    std::string icon;   // a resource path; empty: no icon of its own
    int drawWidth = 1;  // pixels
};

class Form {
public:
    explicit Form(const FormDesign& design);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    std::string Caption() const;

    Twips Left() const;
    void SetLeft(Twips left);
    Twips Top() const;
    void SetTop(Twips top);
    Twips Width() const;
    void SetWidth(Twips width);
    Twips Height() const;
    void SetHeight(Twips height);
    bool Minimized() const;

    Colour BackColor() const { return m_backColor; }
    // A new colour repaints the whole background and wipes every drawn box;
    // the colour the window already has changes nothing and keeps them.
    void SetBackColor(Colour colour);

    // An outline box with corners (x1, y1) and (x2, y2) in client twips, in
    // the given colour or else the form's foreground colour, the design's
    // drawWidth pixels wide, drawn inside the corners. It stays through
    // covering and uncovering until a new background colour is written; a
    // box drawn later with the same corners takes its place.
    void Box(Twips x1, Twips y1, Twips x2, Twips y2, std::optional<Colour> colour = {});

    // The native handle that SetWindowPos takes.
    std::int32_t hWnd() const { return m_handle; }

    const std::vector<Control*>& Controls() const { return m_controls; }

    // Pops up the entries of a menu that stands on no bar (made not
    // visible) with their corner at a point of the client area, in twips;
    // returns at once, and an entry picked raises its Click.
    void PopupMenu(Menu& menu, Twips x, Twips y);

    Event<> Load;
    Event<> Resize;
    Event<int&> Unload;        // set the flag to non-zero to cancel
    MouseMoveEvent MouseMove;  // only over bare background

    // Asked for by a right click on bare background, or by the Menu key or
    // Shift+F10 anywhere in the window: where, in client twips (the pointer,
    // or the middle of the control with the focus). Only a form that handles
    // it takes these keys from its controls.
    Event<Twips, Twips> ContextMenu;
    // Something dragged over the form from another program or a control:
    // set the flag to take it (without a DragOver handler, anything is
    // taken). Only a form that handles DragDrop takes drops, over its
    // controls too.
    Event<const DragData&, bool&> DragOver;
    Event<const DragData&> DragDrop;

private:
    friend class detail::FormWindow;
    friend class detail::ClientArea;
    friend struct detail::Access;
    template <class T>
    friend class FormInstance;

    // The Qt widgets behind the form.
    QWidget* window() const;
    QWidget* clientArea() const;
    QMenuBar* menuBar();
    void AddControl(Control& control);

    // Placement as the toolkit's SetWindowPos carries it out.
    bool TopMost() const;
    void SetTopMost(bool topMost);
    void SetOuterSizePixels(int width, int height);
    void MovePixels(int x, int y);
    void ShowWithoutActivating();

    // The life of a form, as FormInstance drives it.
    void RaiseLoad();
    void ShowForm();    // shows, or brings forward when shown
    bool UnloadForm();  // false when the unload was cancelled
    void OnUnloaded(std::function<void()> callback) { m_unloaded = std::move(callback); }

    static Form* FromHandle(std::int32_t handle);
    // Every open form reads its frame again.
    static void ResyncFrames();

    struct Frame {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Frame&) const = default;
    };
    static Frame FrameOf(const QMargins& margins);

    int ShownOuterWidth() const;
    int ShownOuterHeight() const;
    QSize DesignClientSize() const;  // pixels, the menu bar included
    void ApplyOuterSize();
    void Layout();
    void SyncFrame();
    void RaiseResizeIfChanged();
    void HandleFirstShow();
    void PlaceForFirstShow();
    bool HandleClose();
    void CompleteDesign();

    std::unique_ptr<detail::FormWindow> m_window;
    detail::ClientArea* m_client;
    QMenuBar* m_menuBar = nullptr;
    std::vector<Control*> m_controls;
    std::function<void()> m_unloaded;

    Colour m_backColor;
    Colour m_foreColor = 0;  // black, the usual system text colour
    StartUpPosition m_startUpPosition;
    bool m_fixed;
    std::int32_t m_handle;

    Twips m_designWidth;
    Twips m_designHeight;
    int m_menuBarHeight = 0;
    Frame m_frame;  // the real frame once known, else a guess
    bool m_frameKnown = false;
    bool m_frameWaitOver = false;
    bool m_outerWritten = false;  // by the program, not only by the design

    int m_outerWidth = 0;  // pixels, as last written

    int m_outerHeight = 0;
    int m_reportedWidth = -1;  // outer size the last Resize reported
    int m_reportedHeight = -1;
    bool m_shownOnce = false;
};

}  // namespace tk
