// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The main window's design as the C++ tests know it, written here once from
// the design and not read from the program: the four hidden buttons'
// places and captions and the "?" button's place, in twips.

#include <array>

namespace design {

struct TwipsPlace {
    int left, top, width, height;
};

struct HiddenButton {
    const char* caption;
    TwipsPlace place;
};

// cmd(0) to cmd(3).
inline constexpr std::array<HiddenButton, 4> kHiddenButtons{{
    {"Web Safe?", {30, 360, 975, 255}},
    {"Help", {3720, 360, 975, 255}},
    {"Copy Code Value", {2340, 660, 1395, 255}},
    {"Top Position", {1020, 660, 1335, 255}},
}};

inline constexpr TwipsPlace kQuestionButton{4440, 3540, 255, 255};

}  // namespace design
