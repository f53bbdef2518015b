// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "modtop.h"

#include "form.h"

namespace modTop {

std::int32_t SetWindowPos(std::int32_t hWnd, std::int32_t hWndInsertAfter, std::int32_t x,
                          std::int32_t y, std::int32_t cx, std::int32_t cy, std::int32_t wFlags) {
    tk::Form* form = tk::Form::FromHandle(hWnd);
    if (!form)
        return 0;
    if (!(wFlags & SWP_NOZORDER)) {
        if (hWndInsertAfter == HWND_TOPMOST)
            form->SetTopMost(true);
        else if (hWndInsertAfter == HWND_NOTOPMOST)
            form->SetTopMost(false);
    }
    if (!(wFlags & SWP_NOMOVE))
        form->MovePixels(x, y);
    if (!(wFlags & SWP_NOSIZE))
        form->SetOuterSizePixels(cx, cy);
    if (wFlags & SWP_SHOWWINDOW) {
        if (wFlags & SWP_NOACTIVATE)
            form->ShowWithoutActivating();
        else
            form->ShowForm();
    }
    return 1;
}

}  // namespace modTop
