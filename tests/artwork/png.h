// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// A PNG chunk reader: the chunk list of a file, each chunk's CRC checked.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "reader.h"

namespace artwork {

// The CRC-32 of PNG and zlib, computed bit by bit.
std::uint32_t Crc32(const std::uint8_t* p, std::size_t n);

// The big-endian 32-bit number at a place; throws std::out_of_range past the end.
std::uint32_t Be32(const Bytes& d, std::size_t at);

struct PngChunk {
    std::string type;
    Bytes payload;
    bool crcOk;
};

// Walks the chunks after the 8-byte signature into out; false if the list
// runs off the end of the file.
bool ReadPngChunks(const Bytes& data, std::vector<PngChunk>& out);

}  // namespace artwork
