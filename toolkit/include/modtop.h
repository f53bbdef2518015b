// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Window placement in the terms of the Windows call SetWindowPos, carried out
// by the toolkit: the z-order layer, place, size and showing of a form.

#include <cstdint>

namespace modTop {

inline constexpr std::int32_t HWND_TOPMOST = -1;
inline constexpr std::int32_t HWND_NOTOPMOST = -2;

inline constexpr std::int32_t SWP_NOSIZE = 0x0001;
inline constexpr std::int32_t SWP_NOMOVE = 0x0002;
inline constexpr std::int32_t SWP_NOZORDER = 0x0004;
inline constexpr std::int32_t SWP_NOACTIVATE = 0x0010;
inline constexpr std::int32_t SWP_SHOWWINDOW = 0x0040;

// hWnd is a form's handle; x, y, cx and cy are pixels, cx and cy the outer
// size. Returns non-zero on success, 0 for a handle that names no form.
std::int32_t SetWindowPos(std::int32_t hWnd, std::int32_t hWndInsertAfter, std::int32_t x,
                          std::int32_t y, std::int32_t cx, std::int32_t cy, std::int32_t wFlags);

}  // namespace modTop
