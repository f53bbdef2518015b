// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The About box's GIF pictures: file structure, image data, and the drawing.
#include "gif.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "palette.h"
#include "reader.h"

namespace artwork {
namespace {

struct GifCase {
    const char* name;
    const char* path;
    int width;
    int height;
    std::vector<Rgb> palette;
};

std::ostream& operator<<(std::ostream& os, const GifCase& c) {
    return os << c.path;
}

class GifFile : public ::testing::TestWithParam<GifCase> {
protected:
    void SetUp() override {
        const Bytes data = ReadArtwork(GetParam().path);
        ASSERT_FALSE(data.empty()) << "cannot read " << GetParam().path;
        ASSERT_NO_THROW(m_gif = ParseGif(data)) << GetParam().path;
    }
    Gif m_gif;
};

TEST_P(GifFile, ScreenAndColorTable) {
    const GifCase& c = GetParam();
    EXPECT_EQ(m_gif.signature, "GIF89a");
    EXPECT_EQ(m_gif.screenWidth, c.width);
    EXPECT_EQ(m_gif.screenHeight, c.height);
    ASSERT_TRUE(m_gif.globalTable);
    EXPECT_EQ(m_gif.palette, c.palette);
}

TEST_P(GifFile, SingleInterlacedImageWithTransparentBackground) {
    const GifCase& c = GetParam();
    EXPECT_EQ(m_gif.controlExtensions, 1);
    EXPECT_TRUE(m_gif.transparencyFlag);
    EXPECT_EQ(m_gif.transparentIndex, 0);
    ASSERT_EQ(m_gif.images, 1);
    EXPECT_EQ(m_gif.left, 0);
    EXPECT_EQ(m_gif.top, 0);
    EXPECT_EQ(m_gif.width, c.width);
    EXPECT_EQ(m_gif.height, c.height);
    EXPECT_TRUE(m_gif.interlaced);
    EXPECT_FALSE(m_gif.localTable);
    EXPECT_TRUE(m_gif.trailerLast) << "the trailer must be the last byte";
}

TEST_P(GifFile, ImageDataDecodesToAFullPicture) {
    const GifCase& c = GetParam();
    ASSERT_GE(m_gif.minCodeSize, 2);
    ASSERT_LE(m_gif.minCodeSize, 8);
    EXPECT_GE(1u << m_gif.minCodeSize, m_gif.palette.size());
    EXPECT_LE(m_gif.largestSubBlock, 255u);

    const LzwResult decoded = LzwDecode(m_gif.lzw, m_gif.minCodeSize);
    ASSERT_EQ(decoded.error, "");
    EXPECT_TRUE(decoded.sawEndCode);
    EXPECT_EQ(decoded.bytesAfterEnd, 0u) << "junk after the end code";
    ASSERT_EQ(decoded.indices.size(), static_cast<std::size_t>(c.width) * c.height);

    std::size_t transparent = 0;
    for (std::uint8_t i : decoded.indices) {
        ASSERT_LT(i, m_gif.palette.size());
        transparent += (i == m_gif.transparentIndex);
    }
    EXPECT_GT(transparent, 0u) << "no background";
    EXPECT_LT(transparent, decoded.indices.size()) << "blank picture";
}

INSTANTIATE_TEST_SUITE_P(
    Artwork, GifFile,
    ::testing::Values(
        GifCase{"Logo", "helpabout/res/logo.gif", 259, 37, {kSilver, kTeal, kBlack, kBlack}},
        GifCase{"Copyright", "helpabout/res/copyright.gif", 10, 10, {kSilver, kBlack}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(LogoGif, NameIsEightTealCapitalsOfTheRightHeight) {
    std::vector<std::vector<std::uint8_t>> rows;
    ASSERT_NO_THROW(rows = LoadGifPicture("helpabout/res/logo.gif"));
    const std::uint8_t teal = 1;
    const std::uint8_t black = 2;

    std::vector<int> tealRows;
    std::size_t tealCount = 0, blackCount = 0;
    std::vector<bool> tealColumn(rows[0].size(), false);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        bool any = false;
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x] == teal) {
                any = true;
                tealColumn[x] = true;
                ++tealCount;
            }
            blackCount += (rows[y][x] == black);
        }
        if (any)
            tealRows.push_back(static_cast<int>(y));
    }
    ASSERT_FALSE(tealRows.empty());
    // Rows put back in the wrong interlace order would scatter the letters.
    const int band = tealRows.back() - tealRows.front() + 1;
    EXPECT_EQ(band, static_cast<int>(tealRows.size()))
        << "letters are not one unbroken band of rows";
    EXPECT_GE(band, 25);
    EXPECT_LE(band, 30);

    int letters = 0;
    for (std::size_t x = 0; x < tealColumn.size(); ++x)
        letters += tealColumn[x] && (x == 0 || !tealColumn[x - 1]);
    EXPECT_EQ(letters, 8) << "VARNHOLT has eight letters";

    EXPECT_GT(blackCount, 0u) << "no underline or shadow";
    EXPECT_GT(tealCount, blackCount) << "the black accent outweighs the name";
}

TEST(CopyrightGif, SignIsAMirroredCircleWithAnOpenC) {
    std::vector<std::vector<std::uint8_t>> rows;
    ASSERT_NO_THROW(rows = LoadGifPicture("helpabout/res/copyright.gif"));
    const std::size_t n = rows.size();
    ASSERT_EQ(n, 10u);

    // A C in a circle reads the same upside down; a misplaced interlace pass
    // breaks that at once.
    for (std::size_t y = 0; y < n / 2; ++y)
        EXPECT_EQ(rows[y], rows[n - 1 - y]) << "rows " << y << " and " << n - 1 - y;

    // ... but not mirrored left to right, or it would be an O.
    bool leftRightSymmetric = true;
    for (const auto& row : rows)
        leftRightSymmetric &= std::equal(row.begin(), row.end(), row.rbegin());
    EXPECT_FALSE(leftRightSymmetric);

    // The circle uses the whole cell: ink on every edge.
    auto inkInRow = [&](std::size_t y) {
        return std::count(rows[y].begin(), rows[y].end(), 1) > 0;
    };
    auto inkInColumn = [&](std::size_t x) {
        return std::any_of(rows.begin(), rows.end(), [x](const auto& row) { return row[x] == 1; });
    };
    EXPECT_TRUE(inkInRow(0));
    EXPECT_TRUE(inkInRow(n - 1));
    EXPECT_TRUE(inkInColumn(0));
    EXPECT_TRUE(inkInColumn(n - 1));
    EXPECT_EQ(rows[n / 2][n / 2], 0) << "the middle of the C must be open";
}

}  // namespace
}  // namespace artwork
