// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QFile>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cstdint>

#include "iconfile_p.h"

namespace tk::detail {
namespace {

std::uint32_t Read32(const uchar* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Read16(const uchar* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

// After the directory: a BITMAPINFOHEADER, the palette, the bottom-up colour
// rows and the bottom-up 1-bit mask (1 = transparent).
QImage DecodePaletteIcon(const QByteArray& file) {
    const auto* data = reinterpret_cast<const uchar*>(file.constData());
    const qsizetype size = file.size();
    if (size < 6 + 16 || Read16(data) != 0 || Read16(data + 2) != 1 || Read16(data + 4) < 1)
        return {};
    const std::uint64_t offset = Read32(data + 6 + 12);
    if (offset + 40 > static_cast<std::uint64_t>(size))
        return {};
    const uchar* header = data + offset;
    const auto width = static_cast<std::int32_t>(Read32(header + 4));
    const auto height = static_cast<std::int32_t>(Read32(header + 8)) / 2;
    const int bits = Read16(header + 14);
    if (Read32(header) != 40 || Read32(header + 16) != 0 || width <= 0 || width > 256 ||
        height <= 0 || height > 256 || (bits != 1 && bits != 4 && bits != 8))
        return {};
    std::uint32_t colors = Read32(header + 32);
    if (colors == 0 || colors > (1u << bits))
        colors = 1u << bits;
    const qsizetype colorStride = ((width * bits + 31) / 32) * 4;
    const qsizetype maskStride = ((width + 31) / 32) * 4;
    // Sizes are checked before any pointer is formed past the header.
    const std::uint64_t needed =
        offset + 40 + colors * 4ull + static_cast<std::uint64_t>(colorStride + maskStride) * height;
    if (needed > static_cast<std::uint64_t>(size))
        return {};
    const uchar* palette = header + 40;
    const uchar* pixels = palette + colors * 4;
    const uchar* mask = pixels + colorStride * height;

    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const uchar* row = pixels + colorStride * (height - 1 - y);
        const uchar* maskRow = mask + maskStride * (height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int bit = x * bits;
            const int index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
            const bool transparent = (maskRow[x / 8] >> (7 - x % 8)) & 1;
            const uchar* entry = palette + 4 * std::min<std::uint32_t>(index, colors - 1);
            out[x] = transparent ? 0u : qRgb(entry[2], entry[1], entry[0]);
        }
    }
    return image;
}

QIcon LoadIcon(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QImage image = DecodePaletteIcon(file.readAll());
        if (!image.isNull())
            return QIcon(QPixmap::fromImage(image));
    }
    return QIcon(path);
}

}  // namespace tk::detail
