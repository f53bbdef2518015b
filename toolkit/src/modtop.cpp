// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "modtop.h"

#include "formcore_p.h"

namespace modTop {

std::int32_t SetWindowPos(std::int32_t hWnd, std::int32_t hWndInsertAfter, std::int32_t x,
                          std::int32_t y, std::int32_t cx, std::int32_t cy, std::int32_t wFlags) {
    tk::detail::FormCore* form = tk::detail::FormCore::FromHandle(hWnd);
    if (!form)
        return 0;
    if (!(wFlags & SWP_NOZORDER)) {
        if (hWndInsertAfter == HWND_TOPMOST)
            form->SetTopMost(true);
        else if (hWndInsertAfter == HWND_NOTOPMOST)
            form->SetTopMost(false);
    }
    if (!(wFlags & SWP_NOMOVE))
        form->MoveTo(x, y);
    if (!(wFlags & SWP_NOSIZE))
        form->SetOuterSize(cx, cy);
    if (wFlags & SWP_SHOWWINDOW) {
        if (wFlags & SWP_NOACTIVATE)
            form->ShowWithoutActivating();
        else
            form->Show();
    }
    return 1;
}

}  // namespace modTop
