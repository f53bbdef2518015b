// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Colour in, beyond the design: a code someone holds, pasted or dropped, a
// colour dropped from another program or picked from the screen, each set
// as the three slides' values; and the value box dragged out with its code
// and its colour.
#include <optional>

#include "colorcodes.h"
#include "frmmain.h"
#include "pick.h"
#include "system.h"

namespace {

void Split(tk::Colour colour, std::int16_t& R, std::int16_t& G, std::int16_t& B) {
    const colorcodes::Channels channels = colorcodes::SplitColorValue(colour);
    R = channels.red;
    G = channels.green;
    B = channels.blue;
}

}  // namespace

void frmMain::AddColourIn() {
    DragOver = [this](const tk::DragData& Data, bool& Take) { Form_DragOver(Data, Take); };
    DragDrop = [this](const tk::DragData& Data) { Form_DragDrop(Data); };
    txtValue.StartDrag = [this](tk::DragData& Data) { txtValue_StartDrag(Data); };
}

void frmMain::SetSlides(std::int16_t R, std::int16_t G, std::int16_t B) {
    // Each slide raises its own change when it moves; the explicit call
    // refreshes a channel whose slide already stood there as well, so the
    // window always ends as a slide move leaves it.
    Red.SetValue(R);
    ChangeRedValue();
    Grn.SetValue(G);
    ChangeGreenValue();
    Blu.SetValue(B);
    ChangeBlueValue();
}

void frmMain::PasteColour() {
    const std::optional<colorcodes::Channels> channels =
        colorcodes::ParseColorCode(tk::ClipboardGetText());
    if (!channels) {
        tk::Beep();
        return;
    }
    SetSlides(channels->red, channels->green, channels->blue);
}

void frmMain::PickColourFromScreen() {
    // The colour there was, given back whole when the pick is given up.
    const std::int16_t R = Red.Value();
    const std::int16_t G = Grn.Value();
    const std::int16_t B = Blu.Value();
    tk::PickScreenColour(*this, {.moved =
                                     [this](tk::Colour under) {
                                         std::int16_t r, g, b;
                                         Split(under, r, g, b);
                                         SetSlides(r, g, b);
                                     },
                                 .ended =
                                     [this, R, G, B](std::optional<tk::Colour> taken) {
                                         if (!taken) {
                                             SetSlides(R, G, B);
                                             return;
                                         }
                                         std::int16_t r, g, b;
                                         Split(*taken, r, g, b);
                                         SetSlides(r, g, b);
                                     }});
}

void frmMain::Form_DragOver(const tk::DragData& Data, bool& Take) {
    Take = Data.colour.has_value() || (Data.text && colorcodes::ParseColorCode(*Data.text));
}

void frmMain::Form_DragDrop(const tk::DragData& Data) {
    // A colour program's own colour comes before the text it may add.
    if (Data.colour) {
        std::int16_t R, G, B;
        Split(*Data.colour, R, G, B);
        SetSlides(R, G, B);
    } else if (const auto channels =
                   Data.text ? colorcodes::ParseColorCode(*Data.text) : std::nullopt) {
        SetSlides(channels->red, channels->green, channels->blue);
    }
}

void frmMain::txtValue_StartDrag(tk::DragData& Data) {
    Data.text = txtValue.Text();
    Data.colour = ColorValue;
}
