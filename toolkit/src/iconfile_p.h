// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Reads a Windows icon file of one palette image with its transparency
// mask, for the form core's window icons. Doing it here spares every
// start-up Qt's search through its image-format plugins and a colour-space
// set-up for a 32 x 32 picture.

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QString>

namespace tk::detail {

// The first image of an ICO file of 1, 4 or 8 bits a pixel, its mask
// applied; a null image for anything else, or a damaged file.
QImage DecodePaletteIcon(const QByteArray& file);

// Falls back to Qt's own readers for anything but a palette icon.
QIcon LoadIcon(const QString& path);

}  // namespace tk::detail
