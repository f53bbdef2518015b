// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// A GIF89a reader: the blocks of a file, its LZW image data and the
// interlaced row order, each kept apart so that a test can check every step.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "palette.h"
#include "reader.h"

namespace artwork {

struct Gif {
    std::string signature;
    std::uint16_t screenWidth = 0, screenHeight = 0;
    bool globalTable = false;
    std::vector<Rgb> palette;
    int controlExtensions = 0;
    bool transparencyFlag = false;
    std::uint8_t transparentIndex = 0xFF;
    int images = 0;
    std::uint16_t left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    bool localTable = false;
    int minCodeSize = 0;
    Bytes lzw;
    std::size_t largestSubBlock = 0;
    bool trailerLast = false;
};

// Throws std::runtime_error on a truncated file or a block it does not know.
Gif ParseGif(const Bytes& data);

struct LzwResult {
    std::vector<std::uint8_t> indices;
    bool sawEndCode = false;
    std::size_t bytesAfterEnd = 0;
    std::string error;  // empty when the data decoded
};

LzwResult LzwDecode(const Bytes& data, int minCodeSize);

// Rows of a decoded image in picture order.
std::vector<std::vector<std::uint8_t>> Deinterlace(const std::vector<std::uint8_t>& indices,
                                                   int width, int height);

// A committed GIF's picture, row by row; throws if it does not decode.
std::vector<std::vector<std::uint8_t>> LoadGifPicture(const char* path);

}  // namespace artwork
