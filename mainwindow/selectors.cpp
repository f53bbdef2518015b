// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The format selector and the increment selector.
#include "colorcodes.h"
#include "frmmain.h"

void frmMain::cmbColorCode_Click() {
    const std::int16_t index = cmbColorCode.ListIndex();
    if (index >= 0 && index < static_cast<std::int16_t>(colorcodes::kFormatTable.size())) {
        const colorcodes::FormatRow& row =
            colorcodes::kFormatTable[static_cast<std::size_t>(index)];
        CodeFormat = row.key;
        lblDesc.SetCaption(row.description);
    }
    ShowColorValue();
}

void frmMain::cmbInc_Click() {
    const std::int16_t step = colorcodes::ParseIncrement(cmbInc.Text());
    Red.SetSmallChange(step);
    Grn.SetSmallChange(step);
    Blu.SetSmallChange(step);
    Red.SetLargeChange(step);
    Grn.SetLargeChange(step);
    Blu.SetLargeChange(step);
    if (step == colorcodes::kWebSafeStep) {
        // Each slide raises its own change when it moves; the explicit call
        // refreshes a channel that already stood at 0 as well.
        Red.SetValue(0);
        ChangeRedValue();
        Grn.SetValue(0);
        ChangeGreenValue();
        Blu.SetValue(0);
        ChangeBlueValue();
    }
}
