// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "modtop.h"

#include "access_p.h"
#include "form.h"

namespace modTop {

std::int32_t SetWindowPos(std::int32_t hWnd, std::int32_t hWndInsertAfter, std::int32_t x,
                          std::int32_t y, std::int32_t cx, std::int32_t cy, std::int32_t wFlags) {
    using tk::detail::Access;
    tk::Form* form = Access::FromHandle(hWnd);
    if (!form)
        return 0;
    if (!(wFlags & SWP_NOZORDER)) {
        if (hWndInsertAfter == HWND_TOPMOST)
            Access::SetTopMost(*form, true);
        else if (hWndInsertAfter == HWND_NOTOPMOST)
            Access::SetTopMost(*form, false);
    }
    if (!(wFlags & SWP_NOMOVE))
        Access::MovePixels(*form, x, y);
    if (!(wFlags & SWP_NOSIZE))
        Access::SetOuterSizePixels(*form, cx, cy);
    if (wFlags & SWP_SHOWWINDOW) {
        if (wFlags & SWP_NOACTIVATE)
            Access::ShowWithoutActivating(*form);
        else
            Access::ShowForm(*form);
    }
    return 1;
}

}  // namespace modTop
