// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// What every control on a form shares: kind, place and size in twips,
// visibility, tab index, tooltip and accessible name.

#include <string>
#include <string_view>

#include "units.h"

class QObject;
class QWidget;

namespace tk {

class Control;
class Form;
namespace detail {
QWidget* WidgetOf(const Control& control);
}

enum class ControlKind { Label, TextBox, CommandButton, ComboBox, VScrollBar, Image };

// The settings every design row gives.
struct Common {
    Place place;
    int tabIndex = -1;  // -1: no place in the tab order
    bool visible = true;
    std::string toolTip;
};

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind Kind() const { return m_kind; }

    Twips Left() const { return m_place.left; }
    Twips Top() const { return m_place.top; }
    Twips Width() const { return m_place.width; }
    Twips Height() const { return m_place.height; }
    void Move(const Place& place);

    bool Visible() const;
    void SetVisible(bool visible);

    int TabIndex() const { return m_tabIndex; }
    std::string ToolTipText() const;
    void SetToolTipText(std::string_view text);

    // Brings the control in front of the controls it overlaps.
    void BringToFront();

    // What a screen reader announces for the control.
    void SetAccessibleName(std::string_view name);
    void SetAccessibleDescription(std::string_view description);

protected:
    Control(Form& form, ControlKind kind, QWidget* widget, const Common& common);

    // For controls whose size follows their content.
    void SetSizeFromWidget();

    // The receiver of the control's own connections to its widget's
    // signals. It goes with the control, so a widget that outlives it
    // (until its form's window is destroyed) calls into nothing gone.
    QObject* receiver() const { return m_receiver; }

    // The Qt widget behind the control.
    QWidget* widget() const { return m_widget; }

private:
    friend QWidget* detail::WidgetOf(const Control& control);

    ControlKind m_kind;
    QWidget* m_widget;    // owned by the form's client area
    QObject* m_receiver;  // owned by the widget until the control goes
    Place m_place;
    int m_tabIndex;
};

}  // namespace tk
