// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The desktop icons: one RGBA PNG for each size the icon theme installs.
#include "png.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reader.h"

namespace artwork {
namespace {

class DesktopIcon : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        const int n = GetParam();
        m_path = "packaging/icons/hicolor/" + std::to_string(n) + "x" + std::to_string(n) +
                 "/apps/tintora.png";
        m_data = ReadArtwork(m_path);
        ASSERT_FALSE(m_data.empty()) << "cannot read " << m_path;
    }

    std::string m_path;
    Bytes m_data;
};

TEST_P(DesktopIcon, IsAnRgbaImageOfItsDirectorySize) {
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GE(m_data.size(), signature.size());
    ASSERT_TRUE(std::equal(signature.begin(), signature.end(), m_data.begin()));

    std::vector<PngChunk> list;
    ASSERT_TRUE(ReadPngChunks(m_data, list)) << "truncated chunk in " << m_path;
    ASSERT_GE(list.size(), 3u);
    for (const PngChunk& c : list)
        EXPECT_TRUE(c.crcOk) << c.type << " chunk CRC";

    ASSERT_EQ(list.front().type, "IHDR");
    const Bytes& h = list.front().payload;
    ASSERT_EQ(h.size(), 13u);
    const auto n = static_cast<std::uint32_t>(GetParam());
    EXPECT_EQ(Be32(h, 0), n);
    EXPECT_EQ(Be32(h, 4), n);
    EXPECT_EQ(h[8], 8) << "bit depth";
    EXPECT_EQ(h[9], 6) << "colour type RGBA";
    EXPECT_EQ(h[10], 0);
    EXPECT_EQ(h[11], 0);
    EXPECT_EQ(h[12], 0) << "not interlaced";

    EXPECT_EQ(list.back().type, "IEND");
    EXPECT_TRUE(list.back().payload.empty());

    const auto idat =
        std::find_if(list.begin(), list.end(), [](const PngChunk& c) { return c.type == "IDAT"; });
    ASSERT_NE(idat, list.end());
    ASSERT_GE(idat->payload.size(), 2u);
    const unsigned cmf = idat->payload[0], flg = idat->payload[1];
    EXPECT_EQ(cmf & 15, 8u) << "deflate";
    EXPECT_EQ((cmf * 256 + flg) % 31, 0u) << "zlib header check";
}

INSTANTIATE_TEST_SUITE_P(Artwork, DesktopIcon, ::testing::Values(16, 22, 32, 48, 64, 128, 256),
                         [](const auto& tp) { return "Size" + std::to_string(tp.param); });

}  // namespace
}  // namespace artwork
