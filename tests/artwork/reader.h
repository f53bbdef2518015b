// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The committed artwork read back as raw bytes, and a reader over them.
//
// The decoders here are written from the file formats alone, independently
// of tools/make_artwork.py, so that a broken encoder or a slip in the drawing
// shows up before the resources are compiled into the program or installed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace artwork {

using Bytes = std::vector<std::uint8_t>;

// A file of the source tree by its path from the root; empty when it cannot
// be read.
Bytes ReadArtwork(const std::string& relative);

// Bounds-checked little-endian reader: a truncated file must fail the test,
// not read past the buffer. Throws std::runtime_error at the end.
class Reader {
public:
    explicit Reader(const Bytes& data) : m_data(data) {}

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::string Text(std::size_t n);

    std::size_t pos() const { return m_pos; }
    void Seek(std::size_t pos) { m_pos = pos; }
    bool atEnd() const { return m_pos == m_data.size(); }

private:
    const Bytes& m_data;
    std::size_t m_pos = 0;
};

}  // namespace artwork
