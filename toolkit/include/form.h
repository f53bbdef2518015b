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
// is known. Where no frame is told at all (a compositor's own decorations,
// no window manager), the frame the designs were drawn for is counted, so
// that the client area is still the design's.
//
// Naming, for the whole toolkit: what the windows call keeps the names and
// spelling of the form designs they are written from (Caption, SetBackColor,
// Box, hWnd, UBound, Click ...), so that a window's code reads like its
// design; what the toolkit keeps to itself is named in its own style
// (lowerCamelCase Qt-facing accessors, m_ members, *_p.h headers and the
// detail namespace for what only the toolkit sees). The Qt objects behind a
// form, a control or a menu are reached only through the toolkit's private
// headers, never through these classes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls.h"
#include "dragdrop.h"
#include "event.h"
#include "units.h"

namespace tk {

class Form;
class Menu;

namespace detail {
// The Qt side of a form, which only the toolkit sees.
class FormCore;
FormCore& CoreOf(const Form& form);
}  // namespace detail

enum class StartUpPosition { Manual, CenterScreen, WindowsDefault };

struct FormDesign {
    std::string caption;
    Twips clientWidth = 4800;
    Twips clientHeight = 3600;
    std::optional<Color> backColor;  // none: the system's window colour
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

    Color BackColor() const;
    // A new colour repaints the whole background and wipes every drawn box;
    // the colour the window already has changes nothing and keeps them.
    void SetBackColor(Color color);

    // An outline box with corners (x1, y1) and (x2, y2) in client twips, in
    // the given colour or else the form's foreground colour, the design's
    // drawWidth pixels wide, drawn inside the corners. It stays through
    // covering and uncovering until a new background colour is written; a
    // box drawn later with the same corners takes its place.
    void Box(Twips x1, Twips y1, Twips x2, Twips y2, std::optional<Color> color = {});

    // The native handle that SetWindowPos takes.
    std::int32_t hWnd() const;

    const std::vector<Control*>& Controls() const;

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
    // Asked for by a middle click on bare background, a label or a
    // read-only text box, as X11 programs paste the selection there; only
    // where the desktop has a selection (tk::HasSelection).
    Event<> SelectionPaste;

private:
    friend detail::FormCore& detail::CoreOf(const Form& form);

    std::unique_ptr<detail::FormCore> m_core;
};

}  // namespace tk
