// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "reader.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#ifndef TINTORA_SOURCE_DIR
#error "TINTORA_SOURCE_DIR must name the repository root"
#endif

namespace artwork {

// Builds the path by joining TINTORA_SOURCE_DIR and the relative path with a slash. If the file
// cannot be opened, both stream iterators start at end, so the result is an empty vector rather
// than an exception.
Bytes ReadArtwork(const std::string& relative) {
    std::ifstream in(std::string(TINTORA_SOURCE_DIR) + "/" + relative, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every wider read goes through this method, so this one check is what turns a truncated file into
// std::runtime_error.
std::uint8_t Reader::U8() {
    if (m_pos >= m_data.size())
        throw std::runtime_error("unexpected end of file");
    return m_data[m_pos++];
}

std::uint16_t Reader::U16() {
    const std::uint16_t lo = U8();
    // The low byte is read first, in its own statement, which fixes the byte order. For example,
    // bytes 0x34 0x12 give 0x1234.
    return static_cast<std::uint16_t>(lo | (U8() << 8));
}

std::uint32_t Reader::U32() {
    const std::uint32_t lo = U16();
    return lo | (static_cast<std::uint32_t>(U16()) << 16);
}

std::string Reader::Text(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += static_cast<char>(U8());
    return s;
}

}  // namespace artwork
