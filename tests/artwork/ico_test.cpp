// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The window icons: ICO structure, palette and frame for both, then the
// drawing of each.
#include "ico.h"

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "palette.h"

namespace artwork {
namespace {

struct IconCase {
    const char* name;
    const char* path;
};

std::ostream& operator<<(std::ostream& os, const IconCase& c) {
    return os << c.path;
}

class IconFile : public ::testing::TestWithParam<IconCase> {
protected:
    void SetUp() override { ASSERT_NO_THROW(m_icon = LoadIcon(GetParam().path)); }
    Icon m_icon;
};

TEST_P(IconFile, DirectoryAndBitmapHeader) {
    EXPECT_EQ(m_icon.reserved, 0);
    EXPECT_EQ(m_icon.type, 1);
    EXPECT_EQ(m_icon.count, 1);
    EXPECT_EQ(m_icon.entryWidth, kIconSize);
    EXPECT_EQ(m_icon.entryHeight, kIconSize);
    EXPECT_EQ(m_icon.colorCount, 16);

    EXPECT_EQ(m_icon.headerSize, 40u);
    EXPECT_EQ(m_icon.dibWidth, kIconSize);
    EXPECT_EQ(m_icon.dibHeight, 2 * kIconSize) << "XOR bitmap plus mask";
    EXPECT_EQ(m_icon.planes, 1);
    EXPECT_EQ(m_icon.bitCount, 4);
    EXPECT_EQ(m_icon.compression, 0u);
    EXPECT_TRUE(m_icon.colorsUsed == 0 || m_icon.colorsUsed == 16);
}

TEST_P(IconFile, SizesAgreeWithTheData) {
    const std::size_t pixels = Icon::kXorBytes + Icon::kAndBytes;
    EXPECT_EQ(m_icon.imageOffset, 6u + 16u);
    EXPECT_EQ(m_icon.bytesInRes, 40u + 16u * 4u + pixels);
    EXPECT_EQ(m_icon.fileSize, std::size_t{m_icon.imageOffset} + m_icon.bytesInRes);
    EXPECT_TRUE(m_icon.sizeImage == 0 || m_icon.sizeImage == pixels) << m_icon.sizeImage;
}

TEST_P(IconFile, CarriesTheStandardPalette) {
    ASSERT_EQ(m_icon.palette.size(), kStandardPalette.size());
    for (std::size_t i = 0; i < kStandardPalette.size(); ++i)
        EXPECT_EQ(m_icon.palette[i], kStandardPalette[i]) << "entry " << i;
}

TEST_P(IconFile, FrameIsLitFromTheTopLeft) {
    const int last = kIconSize - 1;
    for (int i = 1; i < last; ++i) {
        EXPECT_TRUE(m_icon.OpaqueAs(i, 0, kSilver)) << "top edge at x=" << i;
        EXPECT_TRUE(m_icon.OpaqueAs(0, i, kSilver)) << "left edge at y=" << i;
        EXPECT_TRUE(m_icon.OpaqueAs(last, i, kBlack)) << "right edge at y=" << i;
        EXPECT_TRUE(m_icon.OpaqueAs(i, last, kBlack)) << "bottom edge at x=" << i;
    }
}

TEST_P(IconFile, TransparentPixelsUseIndexZero) {
    int transparent = 0;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            if (m_icon.Transparent(x, y)) {
                ++transparent;
                EXPECT_EQ(m_icon.Index(x, y), 0) << x << "," << y;
            }
    EXPECT_GT(transparent, 0);
}

INSTANTIATE_TEST_SUITE_P(Artwork, IconFile,
                         ::testing::Values(IconCase{"MainWindow", "mainwindow/res/tintora.ico"},
                                           IconCase{"HelpAbout", "helpabout/res/helpabout.ico"}),
                         [](const auto& tp) { return std::string(tp.param.name); });

constexpr const char* kMainIconPath = "mainwindow/res/tintora.ico";

class MainIcon : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_THROW(m_icon = LoadIcon(kMainIconPath)); }
    Icon m_icon;
};

// The application icon: 12-pixel squares, red at 2..13, green at 10..21 and
// blue at 18..29 on both axes, lettering in the free upper-right corner.
struct Probe {
    int x, y;
    const char* region;
    bool transparent;
    Rgb color;
};

std::ostream& operator<<(std::ostream& os, const Probe& p) {
    return os << p.region << " at " << p.x << "," << p.y;
}

class MainIconPixel : public ::testing::TestWithParam<Probe> {
protected:
    void SetUp() override { ASSERT_NO_THROW(m_icon = LoadIcon(kMainIconPath)); }
    Icon m_icon;
};

TEST_P(MainIconPixel, MatchesTheDesign) {
    const Probe& p = GetParam();
    ASSERT_EQ(m_icon.Transparent(p.x, p.y), p.transparent);
    if (!p.transparent) {  // braces: the check expands to an if of its own
        EXPECT_EQ(m_icon.Color(p.x, p.y), p.color);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Artwork, MainIconPixel,
    ::testing::Values(
        // Corners of each region, so an off-by-one in any edge shows.
        Probe{2, 2, "red only", false, kRed}, Probe{13, 9, "red only", false, kRed},
        Probe{9, 13, "red only", false, kRed}, Probe{10, 10, "red and green", false, kYellow},
        Probe{13, 13, "red and green", false, kYellow}, Probe{14, 14, "green only", false, kLime},
        Probe{21, 10, "green only", false, kLime}, Probe{10, 21, "green only", false, kLime},
        Probe{17, 17, "green only", false, kLime}, Probe{18, 18, "green and blue", false, kAqua},
        Probe{21, 21, "green and blue", false, kAqua}, Probe{22, 22, "blue only", false, kBlue},
        Probe{29, 18, "blue only", false, kBlue}, Probe{18, 29, "blue only", false, kBlue},
        Probe{29, 29, "blue only", false, kBlue}, Probe{1, 1, "inside the frame", true, {}},
        Probe{2, 14, "below red", true, {}}, Probe{14, 2, "right of red", true, {}},
        Probe{9, 22, "below green", true, {}}, Probe{30, 17, "above blue", true, {}},
        Probe{30, 30, "beside blue", true, {}}),
    [](const auto& tp) {
        std::string name = tp.param.region;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name + "_" + std::to_string(tp.param.x) + "_" + std::to_string(tp.param.y);
    });

TEST_F(MainIcon, LetteringStandsInTheUpperRightCorner) {
    int inCorner = 0;
    for (int y = 1; y < kIconSize - 1; ++y)
        for (int x = 1; x < kIconSize - 1; ++x) {
            if (!m_icon.OpaqueAs(x, y, kBlack))
                continue;
            const bool corner = x >= 15 && y <= 9;
            EXPECT_TRUE(corner) << "stray black at " << x << "," << y;
            inCorner += corner;
        }
    // Three 3x5 letters need well over a dozen pixels to be legible.
    EXPECT_GE(inCorner, 15);
}

TEST_F(MainIcon, LowerLeftIsTransparent) {
    for (int y = 16; y < kIconSize - 1; ++y)
        for (int x = 1; x <= 8; ++x)
            EXPECT_TRUE(m_icon.Transparent(x, y)) << x << "," << y;
}

TEST(HelpIcon, DarkMarkOnALightTealRimmedSign) {
    Icon help, main;
    ASSERT_NO_THROW(help = LoadIcon("helpabout/res/helpabout.ico"));
    ASSERT_NO_THROW(main = LoadIcon(kMainIconPath));
    int black = 0, white = 0, teal = 0, differing = 0;
    for (int y = 1; y < kIconSize - 1; ++y)
        for (int x = 1; x < kIconSize - 1; ++x) {
            differing += help.Transparent(x, y) != main.Transparent(x, y) ||
                         help.Index(x, y) != main.Index(x, y);
            if (help.Transparent(x, y))
                continue;
            black += help.Color(x, y) == kBlack;
            white += help.Color(x, y) == kWhite;
            teal += help.Color(x, y) == kTeal;
        }
    EXPECT_GT(black, 0);
    EXPECT_GT(white, black) << "the mark should sit on a light ground";
    EXPECT_GT(teal, 0);
    EXPECT_GT(differing, 100) << "the Help icon must be its own picture";
}

}  // namespace
}  // namespace artwork
