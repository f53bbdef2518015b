// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The Help window's topics: a title for the label and a text for the box.
// Line breaks are "\r\n".

#include <string_view>

namespace helpabout {

struct HelpTopic {
    std::string_view title;
    std::string_view text;
};

extern const HelpTopic kIntroTopic;
extern const HelpTopic kCodesTopic;
extern const HelpTopic kCopyTopic;
extern const HelpTopic kIncrementsTopic;
extern const HelpTopic kTopTopic;
extern const HelpTopic kWebSafeTopic;

}  // namespace helpabout
