// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The scalable desktop icon, read as text.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "reader.h"

namespace artwork {
namespace {

TEST(ScalableIcon, IsSelfContainedSvgOnTheIconGrid) {
    const Bytes raw = ReadArtwork("packaging/icons/hicolor/scalable/apps/tintora.svg");
    ASSERT_FALSE(raw.empty());
    const std::string svg(raw.begin(), raw.end());

    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 32 32\""), std::string::npos);
    const auto close = svg.find_last_not_of(" \t\r\n");
    ASSERT_NE(close, std::string::npos);
    EXPECT_EQ(svg.substr(0, close + 1).substr(close + 1 - 6), "</svg>");
    // Lettering drawn with a font would depend on what the desktop has.
    EXPECT_EQ(svg.find("<text"), std::string::npos);

    // Every rect is an empty element, or the XML would not be well formed.
    std::size_t rects = 0;
    for (auto at = svg.find("<rect"); at != std::string::npos; at = svg.find("<rect", at + 1)) {
        ++rects;
        const auto end = svg.find('>', at);
        ASSERT_NE(end, std::string::npos);
        EXPECT_EQ(svg[end - 1], '/') << "unclosed rect at " << at;
    }
    EXPECT_GE(rects, 9u) << "frame, squares, overlaps and lettering";

    for (const char* fill :
         {"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#00ffff", "#c0c0c0", "#000000"}) {
        std::string upper = fill;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
        EXPECT_TRUE(svg.find(fill) != std::string::npos || svg.find(upper) != std::string::npos)
            << "missing colour " << fill;
    }
}

}  // namespace
}  // namespace artwork
