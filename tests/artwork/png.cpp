// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "png.h"

#include <utility>

namespace artwork {

std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::uint32_t Be32(const Bytes& d, std::size_t at) {
    return (std::uint32_t{d.at(at)} << 24) | (std::uint32_t{d.at(at + 1)} << 16) |
           (std::uint32_t{d.at(at + 2)} << 8) | std::uint32_t{d.at(at + 3)};
}

bool ReadPngChunks(const Bytes& data, std::vector<PngChunk>& out) {
    std::size_t at = 8;
    while (at + 12 <= data.size()) {
        const std::uint32_t len = Be32(data, at);
        if (at + 12 + len > data.size())
            return false;
        PngChunk c;
        c.type.assign(data.begin() + at + 4, data.begin() + at + 8);
        c.payload.assign(data.begin() + at + 8, data.begin() + at + 8 + len);
        c.crcOk = Crc32(&data[at + 4], len + 4) == Be32(data, at + 8 + len);
        out.push_back(std::move(c));
        at += 12 + len;
    }
    return at == data.size();
}

}  // namespace artwork
