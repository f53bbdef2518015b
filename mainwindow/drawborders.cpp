// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The boxes framing the slides and the value area, and the colour of the
// HEX and RGB captions that stand directly on the mixed colour.
#include "colorcodes.h"
#include "frmmain.h"

namespace {

constexpr float kSlideMargin = 30;
constexpr float kValueMargin = 15;

void BoxAround(tk::Form& form, const tk::VScrollBar& slide, tk::Color color) {
    form.Box(slide.Left() - kSlideMargin, slide.Top() - kSlideMargin,
             slide.Left() + slide.Width() + kSlideMargin,
             slide.Top() + slide.Height() + kSlideMargin, color);
}

}  // namespace

void frmMain::DrawBorders() {
    BoxAround(*this, Red, tk::RGB(255, 0, 0));
    BoxAround(*this, Grn, tk::RGB(0, 255, 0));
    BoxAround(*this, Blu, tk::RGB(0, 0, 255));
    // The value box is taken to start at the description label's right edge
    // and to share its top and height, which is where the design puts it.
    Box(lblDesc.Left() - kValueMargin, lblDesc.Top() - kValueMargin,
        lblDesc.Left() + lblDesc.Width() + txtValue.Width() + kValueMargin,
        lblDesc.Top() + lblDesc.Height() + kValueMargin);

    ChannelSum = Red.Value() + Grn.Value() + Blu.Value();
    const tk::Color c = colorcodes::PickLabelColor(ChannelSum);
    lblHex(0).SetForeColor(c);
    lblHex(1).SetForeColor(c);
    lblRGB(0).SetForeColor(c);
    lblRGB(1).SetForeColor(c);
}
