// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "ico.h"

#include <stdexcept>
#include <string>

namespace artwork {

bool Icon::Transparent(int x, int y) const {
    const std::size_t row = kIconSize - 1 - y;
    return (bitmap[kXorBytes + row * 4 + x / 8] >> (7 - x % 8)) & 1;
}

int Icon::Index(int x, int y) const {
    const std::size_t row = kIconSize - 1 - y;
    const std::uint8_t pair = bitmap[row * (kIconSize / 2) + x / 2];
    return x % 2 == 0 ? pair >> 4 : pair & 15;
}

Icon ParseIcon(const Bytes& data) {
    Icon icon;
    icon.fileSize = data.size();
    Reader in(data);
    icon.reserved = in.U16();
    icon.type = in.U16();
    icon.count = in.U16();
    icon.entryWidth = in.U8();
    icon.entryHeight = in.U8();
    icon.colorCount = in.U8();
    in.U8();   // reserved
    in.U16();  // planes, informational in the directory
    in.U16();  // bit count, likewise
    icon.bytesInRes = in.U32();
    icon.imageOffset = in.U32();

    in.Seek(icon.imageOffset);
    icon.headerSize = in.U32();
    icon.dibWidth = static_cast<std::int32_t>(in.U32());
    icon.dibHeight = static_cast<std::int32_t>(in.U32());
    icon.planes = in.U16();
    icon.bitCount = in.U16();
    icon.compression = in.U32();
    icon.sizeImage = in.U32();
    in.U32();  // horizontal resolution
    in.U32();  // vertical resolution
    icon.colorsUsed = in.U32();
    in.U32();  // important colours
    in.Seek(icon.imageOffset + icon.headerSize);
    for (int i = 0; i < 16; ++i) {
        Rgb c;
        c.b = in.U8();
        c.g = in.U8();
        c.r = in.U8();
        in.U8();
        icon.palette.push_back(c);
    }
    for (std::size_t i = 0; i < Icon::kXorBytes + Icon::kAndBytes; ++i)
        icon.bitmap.push_back(in.U8());
    return icon;
}

Icon LoadIcon(const char* path) {
    const Bytes data = ReadArtwork(path);
    if (data.empty())
        throw std::runtime_error(std::string("cannot read ") + path);
    return ParseIcon(data);
}

}  // namespace artwork
