// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// A menu entry. An entry made on a form stands on its menu bar; an entry
// made on another entry goes into that entry's drop-down. A bar entry with
// no entries of its own is a command on the bar.

#include <string>
#include <string_view>

#include "event.h"

class QAction;
class QMenu;

namespace tk {

class Form;
namespace detail {
struct Access;
}

struct MenuDesign {
    std::string caption;
};

class Menu {
public:
    Menu(Form& form, const MenuDesign& design);
    Menu(Menu& parent, const MenuDesign& design);
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    std::string Caption() const;

    Event<> Click;

private:
    friend struct detail::Access;

    void Connect();

    QAction* m_action;
    QMenu* m_dropDown = nullptr;
};

}  // namespace tk
