// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Color in, beyond the design: a code someone holds, pasted or dropped, a
// colour dropped from another program or picked from the screen, each set
// as the three slides' values; and the value box dragged out with its code
// and its colour.
#include <memory>
#include <optional>
#include <utility>

#include "accessibility.h"
#include "colorcodes.h"
#include "frmmain.h"
#include "nearness.h"
#include "pick.h"
#include "system.h"

void frmMain::AddColorIn() {
    DragOver = [this](const tk::DragData& Data, bool& Take) { Form_DragOver(Data, Take); };
    DragDrop = [this](const tk::DragData& Data) { Form_DragDrop(Data); };
    txtValue.StartDrag = [this](tk::DragData& Data) { txtValue_StartDrag(Data); };
    SelectionPaste = [this] { Form_SelectionPaste(); };
    // A code is one value: "#", "&H" and "&" are no words of their own.
    txtValue.SelectWholeLineOnDoubleClick();
}

void frmMain::SetSlides(const colorcodes::Channels& to) {
    // A slide that moves raises its own change; one that already stands
    // there is refreshed by hand, so that the window always ends as a slide
    // move leaves it and no channel is refreshed twice (a pick does this at
    // every move of the pointer).
    const struct {
        tk::VScrollBar& slide;
        std::int16_t value;
        void (frmMain::*change)();
    } channels[] = {{Red, to.red, &frmMain::ChangeRedValue},
                    {Grn, to.green, &frmMain::ChangeGreenValue},
                    {Blu, to.blue, &frmMain::ChangeBlueValue}};
    for (const auto& channel : channels) {
        if (channel.slide.Value() == channel.value)
            (this->*channel.change)();
        else
            channel.slide.SetValue(channel.value);
    }
}

void frmMain::PasteColor() {
    // Asked without waiting: the program holding the clipboard may be hung,
    // and the window must go on answering meanwhile.
    tk::ClipboardRead(*this, tk::Selection::Clipboard,
                      [this](const std::optional<tk::DragData>& Held) { PasteHeld(Held); });
}

void frmMain::Form_SelectionPaste() {
    tk::ClipboardRead(*this, tk::Selection::Primary,
                      [this](const std::optional<tk::DragData>& Held) { PasteHeld(Held); });
}

void frmMain::PasteHeld(const std::optional<tk::DragData>& Held) {
    const std::optional<colorcodes::Channels> channels =
        Held ? ColorHandedOver(*Held) : std::nullopt;
    if (!channels) {
        tk::Beep();
        tk::Announce(*this, "Not a color code");
        return;
    }
    SetSlides(*channels);
    tk::Announce(*this, "Pasted " + ShownCode());
}

void frmMain::PickColorFromScreen() {
    // The colour there was, given back whole when a pick that showed the
    // colours under the pointer is given up; one that showed nothing (the
    // desktop's own picker) leaves everything as it was.
    const colorcodes::Channels before{Red.Value(), Grn.Value(), Blu.Value()};
    auto shownLive = std::make_shared<bool>(false);
    const auto show = [this](tk::Color color) { SetSlides(colorcodes::SplitColorValue(color)); };
    tk::PickHandlers handlers;
    handlers.moved = [this, show, shownLive](tk::Color color) {
        *shownLive = true;
        show(color);
        // The value box, which has no focus to speak of, is not what is
        // read: the code is said as it changes, at a listener's pace.
        tk::AnnounceWhileMoving(*this, ShownCode());
    };
    handlers.describe = [this](tk::Color color) {
        const colorcodes::Channels channels = colorcodes::SplitColorValue(color);
        return colorcodes::MakeColorCode(CodeFormat, channels.red, channels.green, channels.blue)
            .value_or("");
    };
    handlers.ended = [this, show, before, shownLive](std::optional<tk::Color> taken) {
        if (taken) {
            show(*taken);
            tk::Announce(*this, "Picked " + ShownCode());
        } else if (*shownLive) {
            SetSlides(before);
            tk::Announce(*this, ShownCode());
        }
    };
    tk::PickScreenColor(*this, std::move(handlers));
}

void frmMain::Form_DragOver(const tk::DragData& Data, bool& Take) {
    Take = Data.color.has_value() || (Data.text && colorcodes::ParseColorCode(*Data.text));
}

std::optional<colorcodes::Channels> frmMain::ColorHandedOver(const tk::DragData& Data) {
    // A colour program's own colour comes before the text it may add,
    // unless the text is that colour as the program showed it: a channel
    // of one half at 16 bits lies between two steps of a code.
    const std::optional<colorcodes::Channels> code =
        Data.text ? colorcodes::ParseColorCode(*Data.text) : std::nullopt;
    if (Data.color && !(code && Data.color16 && colorcodes::WithinOneStep(*code, *Data.color16)))
        return colorcodes::SplitColorValue(*Data.color);
    return code;
}

void frmMain::Form_DragDrop(const tk::DragData& Data) {
    const std::optional<colorcodes::Channels> channels = ColorHandedOver(Data);
    if (!channels)
        return;
    SetSlides(*channels);
    tk::Announce(*this, "Dropped " + ShownCode());
}

void frmMain::txtValue_StartDrag(tk::DragData& Data) {
    Data.text = txtValue.Text();
    Data.color = ColorValue;
}
