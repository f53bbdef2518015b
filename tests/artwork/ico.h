// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// A reader for the one kind of ICO the windows use: a single 32x32 image,
// 4 bits a pixel on the standard palette, with its transparency mask.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "palette.h"
#include "reader.h"

namespace artwork {

inline constexpr int kIconSize = 32;

struct Icon {
    std::uint16_t reserved = 0xFFFF, type = 0, count = 0;
    std::uint8_t entryWidth = 0, entryHeight = 0, colorCount = 0;
    std::uint32_t bytesInRes = 0, imageOffset = 0;
    std::uint32_t headerSize = 0;
    std::int32_t dibWidth = 0, dibHeight = 0;
    std::uint16_t planes = 0, bitCount = 0;
    std::uint32_t compression = 0xFFFFFFFF, sizeImage = 0, colorsUsed = 0;
    std::vector<Rgb> palette;
    std::size_t fileSize = 0;
    Bytes bitmap;  // XOR bitmap followed by the AND mask, as stored

    static constexpr std::size_t kXorBytes = kIconSize * kIconSize / 2;
    static constexpr std::size_t kAndBytes = kIconSize * 4;

    // Pixels by picture position, y = 0 at the top; the bitmap is stored
    // bottom row first.
    bool Transparent(int x, int y) const;
    int Index(int x, int y) const;
    Rgb Color(int x, int y) const { return kStandardPalette[Index(x, y)]; }
    bool OpaqueAs(int x, int y, Rgb c) const { return !Transparent(x, y) && Color(x, y) == c; }
};

// Throws std::runtime_error on a truncated file.
Icon ParseIcon(const Bytes& data);

// A committed icon; throws when it cannot be read.
Icon LoadIcon(const char* path);

}  // namespace artwork
