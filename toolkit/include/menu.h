// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// A menu entry. An entry made on a form stands on its menu bar; an entry
// made on another entry goes into that entry's drop-down. A bar entry with
// no entries of its own is a command on the bar. An entry made on a form
// and not visible stands on no bar at all: its entries are a pop-up menu,
// shown by Form::PopupMenu, and the form gets no menu bar for it.

#include <string>
#include <string_view>

#include "event.h"

class QAction;
class QMenu;
class QWidget;

namespace tk {

class Form;
class Menu;
namespace detail {
QAction* ActionOf(const Menu& menu);
QMenu* PopupOf(const Menu& menu);
}  // namespace detail

struct MenuDesign {
    std::string caption;  // "-" makes a separator line
    // Keys ("Ctrl+V", "F1") that run the entry anywhere in its window while
    // it is enabled; its menu shows them beside the caption. A text widget
    // with a selection keeps Ctrl+C for itself.
    std::string shortcut;
    bool visible = true;
};

class Menu {
public:
    using Design = MenuDesign;

    Menu(Form& form, const MenuDesign& design);
    Menu(Menu& parent, const MenuDesign& design);
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    std::string Caption() const;
    void SetCaption(std::string_view caption);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    // Shows a check beside the entry, and screen readers read it as checked
    // or not; an entry never given a check has none.
    bool Checked() const;
    void SetChecked(bool checked);
    // Shown while the pointer rests on the entry, also when it is disabled.
    const std::string& ToolTipText() const { return m_toolTip; }
    void SetToolTipText(std::string_view text);

    // What a screen reader calls an entry that shows something else than
    // what it is, a code say; without it, the caption.
    void SetAccessibleName(std::string_view name);
    // What a screen reader says of an entry's drop-down or pop-up menu (its
    // name is the caption), or of an entry with none.
    void SetAccessibleDescription(std::string_view description);

    Event<> Click;

private:
    friend QAction* detail::ActionOf(const Menu& menu);
    friend QMenu* detail::PopupOf(const Menu& menu);

    void Connect();
    void SetUp(const MenuDesign& design);

    QWidget* m_window;  // the form's window, where the shortcut works
    QAction* m_action;
    QMenu* m_dropDown = nullptr;
    // Kept here: an action without a tooltip of its own reads back its
    // caption as one.
    std::string m_toolTip;
};

}  // namespace tk
