// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "gif.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace artwork {
namespace {

Bytes ReadSubBlocks(Reader& in, std::size_t* largest = nullptr) {
    Bytes out;
    for (std::uint8_t n = in.U8(); n != 0; n = in.U8()) {
        if (largest)
            *largest = std::max<std::size_t>(*largest, n);
        for (int i = 0; i < n; ++i)
            out.push_back(in.U8());
    }
    return out;
}

}  // namespace

Gif ParseGif(const Bytes& data) {
    Gif gif;
    Reader in(data);
    gif.signature = in.Text(6);
    gif.screenWidth = in.U16();
    gif.screenHeight = in.U16();
    const std::uint8_t packed = in.U8();
    in.U8();  // background colour
    in.U8();  // aspect ratio
    gif.globalTable = packed & 0x80;
    if (gif.globalTable) {
        const int entries = 2 << (packed & 7);
        for (int i = 0; i < entries; ++i) {
            Rgb c;
            c.r = in.U8();
            c.g = in.U8();
            c.b = in.U8();
            gif.palette.push_back(c);
        }
    }
    for (;;) {
        const std::uint8_t block = in.U8();
        if (block == 0x3B) {
            gif.trailerLast = in.atEnd();
            return gif;
        }
        if (block == 0x21) {
            const std::uint8_t label = in.U8();
            const Bytes body = ReadSubBlocks(in);
            if (label == 0xF9) {
                ++gif.controlExtensions;
                if (body.size() != 4)
                    throw std::runtime_error("bad graphic control extension");
                gif.transparencyFlag = body[0] & 1;
                gif.transparentIndex = body[3];
            }
        } else if (block == 0x2C) {
            ++gif.images;
            gif.left = in.U16();
            gif.top = in.U16();
            gif.width = in.U16();
            gif.height = in.U16();
            const std::uint8_t flags = in.U8();
            gif.interlaced = flags & 0x40;
            gif.localTable = flags & 0x80;
            if (gif.localTable)
                in.Seek(in.pos() + 3 * (2 << (flags & 7)));
            gif.minCodeSize = in.U8();
            gif.lzw = ReadSubBlocks(in, &gif.largestSubBlock);
        } else {
            throw std::runtime_error("unknown GIF block");
        }
    }
}

LzwResult LzwDecode(const Bytes& data, int minCodeSize) {
    LzwResult result;
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    std::vector<std::vector<std::uint8_t>> table;
    int width = 0;
    auto reset = [&] {
        table.assign(end + 1, {});
        for (int i = 0; i < clear; ++i)
            table[i] = {static_cast<std::uint8_t>(i)};
        width = minCodeSize + 1;
    };
    reset();

    std::size_t bitPos = 0;
    auto readCode = [&](int& code) {
        if (bitPos + width > data.size() * 8)
            return false;
        code = 0;
        for (int i = 0; i < width; ++i, ++bitPos)
            code |= ((data[bitPos / 8] >> (bitPos % 8)) & 1) << i;
        return true;
    };

    int prev = -1;
    int code = 0;
    while (readCode(code)) {
        if (code == clear) {
            reset();
            prev = -1;
            continue;
        }
        if (code == end) {
            result.sawEndCode = true;
            result.bytesAfterEnd = data.size() - (bitPos + 7) / 8;
            return result;
        }
        std::vector<std::uint8_t> entry;
        if (code < static_cast<int>(table.size()) && !table[code].empty()) {
            entry = table[code];
        } else if (prev >= 0 && code == static_cast<int>(table.size())) {
            entry = table[prev];
            entry.push_back(table[prev][0]);
        } else {
            result.error = "code " + std::to_string(code) + " not in table";
            return result;
        }
        result.indices.insert(result.indices.end(), entry.begin(), entry.end());
        if (prev >= 0 && table.size() < 4096) {
            std::vector<std::uint8_t> added = table[prev];
            added.push_back(entry[0]);
            table.push_back(std::move(added));
            if (table.size() == (std::size_t{1} << width) && width < 12)
                ++width;
        }
        prev = code;
    }
    result.error = "image data ends before the end code";
    return result;
}

std::vector<std::vector<std::uint8_t>> Deinterlace(const std::vector<std::uint8_t>& indices,
                                                   int width, int height) {
    std::vector<int> order;
    for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int y = start; y < height; y += step)
            order.push_back(y);
    std::vector<std::vector<std::uint8_t>> rows(height);
    for (int i = 0; i < height; ++i)
        rows[order[i]].assign(indices.begin() + i * width, indices.begin() + (i + 1) * width);
    return rows;
}

std::vector<std::vector<std::uint8_t>> LoadGifPicture(const char* path) {
    const Gif gif = ParseGif(ReadArtwork(path));
    const LzwResult decoded = LzwDecode(gif.lzw, gif.minCodeSize);
    if (!decoded.error.empty() || decoded.indices.size() != std::size_t{gif.width} * gif.height)
        throw std::runtime_error(std::string(path) + " does not decode");
    return Deinterlace(decoded.indices, gif.width, gif.height);
}

}  // namespace artwork
