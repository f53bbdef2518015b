// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The control kinds a form can hold.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "control.h"
#include "dragdrop.h"
#include "event.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QComboBox;
class QScrollBar;
class QString;

namespace tk {

// Mouse-move arguments: button mask, shift mask, x and y in twips.
using MouseMoveEvent = Event<std::int16_t, std::int16_t, Twips, Twips>;

struct LabelDesign {
    std::string caption;
    Common common;
    std::optional<Color> backColor;  // none: the form's colour shows through
    std::optional<Color> foreColor;  // none: the default text colour
    Border border = Border::None;
    Align alignment = Align::Left;
    bool autoSize = false;
    bool wordWrap = false;
};

class Label final : public Control {
public:
    using Design = LabelDesign;
    Label(Form& form, const Design& design);

    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string_view caption);
    Color ForeColor() const { return m_foreColor; }
    void SetForeColor(Color color);

    // Tells screen readers that this label names the control: the control
    // is read by the label's caption.
    void SetLabelFor(Control& control);

private:
    QLabel* m_label;
    std::string m_caption;
    Color m_foreColor;
    bool m_autoSize;
};

struct TextBoxDesign {
    std::string text;
    Common common;
    bool multiLine = false;
    bool verticalScrollBar = false;
    Border border = Border::FixedSingle;
    Align alignment = Align::Left;
    bool locked = false;
};

class TextBox final : public Control {
public:
    using Design = TextBoxDesign;
    TextBox(Form& form, const Design& design);

    // The text exactly as written, line breaks as "\r\n".
    const std::string& Text() const { return m_text; }
    void SetText(std::string_view text);
    bool Locked() const;
    void SetLocked(bool locked);
    // A double-click selects the whole line under the pointer, not a word
    // of it: for a box that shows one value a line, which the word rules
    // would split.
    void SelectWholeLineOnDoubleClick();

    // Comes when the user drags the box with the mouse; what the handler
    // fills in is dragged out. While it has a handler, dragging with the
    // mouse in the box drags and no longer selects.
    Event<DragData&> StartDrag;

private:
    QPlainTextEdit* m_edit;
    std::string m_text;
};

struct CommandButtonDesign {
    std::string caption;
    Common common;
};

class CommandButton final : public Control {
public:
    using Design = CommandButtonDesign;
    CommandButton(Form& form, const Design& design);

    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string_view caption);

    Event<> Click;
    MouseMoveEvent MouseMove;

private:
    QPushButton* m_button;
    std::string m_caption;
};

struct ComboBoxDesign {
    std::string text;
    Common common;
    std::optional<Color> backColor;
};

// A drop-down list with an editable text part. Click comes only when the
// user picks an entry from the list, or steps to one with Up, Down or the
// wheel while the selector has the focus; never on typing, on a wheel
// turned over it without the focus, or on a write by code.
class ComboBox final : public Control {
public:
    using Design = ComboBoxDesign;
    ComboBox(Form& form, const Design& design);

    void AddItem(std::string_view text);
    void AddItem(std::string_view text, int index);
    int ListCount() const;
    std::int16_t ListIndex() const;
    std::string Text() const;

    Event<> Click;

private:
    void ShowText(const QString& text);
    void FitTexts();

    QComboBox* m_combo;
    std::string m_designText;
};

struct VScrollBarDesign {
    Common common;
    std::int16_t topValue = 0;
    std::int16_t bottomValue = 32767;
    std::int16_t value = 0;
};

// Value runs from topValue at the top end to bottomValue at the bottom end;
// the top arrow, Up and Page Up always move the thumb up. Change comes on
// every value change outside a drag, also by code, and once at the end of a
// drag that moved the value; Scroll comes at each move while the thumb is
// dragged.
class VScrollBar final : public Control {
public:
    using Design = VScrollBarDesign;
    VScrollBar(Form& form, const Design& design);

    std::int16_t Value() const;
    void SetValue(std::int16_t value);
    std::int16_t SmallChange() const;
    void SetSmallChange(std::int16_t step);
    std::int16_t LargeChange() const;
    void SetLargeChange(std::int16_t step);
    std::int16_t TopValue() const { return m_top; }
    std::int16_t BottomValue() const { return m_bottom; }

    Event<> Change;
    Event<> Scroll;

private:
    int ToQt(std::int16_t value) const;
    std::int16_t FromQt(int position) const;

    QScrollBar* m_bar;
    std::int16_t m_top;
    std::int16_t m_bottom;
    std::int16_t m_valueAtPress = 0;
};

struct ImageDesign {
    std::string picture;  // a resource path such as ":/about/logo.gif"
    Common common;
};

// A picture shown at its natural size.
class Image final : public Control {
public:
    using Design = ImageDesign;
    Image(Form& form, const Design& design);
};

}  // namespace tk
