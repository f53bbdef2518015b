// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// How near a code's colour lies to a colour given more finely than a code
// can write it.

#include <array>
#include <cstdint>

#include "colorcodes.h"

namespace colorcodes {

// A colour at 16 bits a channel (0 to 65535), red, green, blue, as drags
// between programs carry it.
using WideChannels = std::array<std::uint16_t, 3>;

// Whether every channel of the code lies within one step (1/255 of the
// whole range) of the wide colour's: the code then names that colour as a
// program showing it at 8 bits would, whichever way it rounded a channel
// that falls between two steps (32767 and 32768 both lie between 127 and
// 128).
bool WithinOneStep(const Channels& code, const WideChannels& wide);

}  // namespace colorcodes
