// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "nearness.h"

#include <cstdlib>

namespace colorcodes {

bool WithinOneStep(const Channels& code, const WideChannels& wide) {
    // One 8-bit step is 65535 / 255 = 257 in 16 bits, exactly.
    constexpr long kStep = 257;
    const long channels[] = {code.red, code.green, code.blue};
    for (std::size_t i = 0; i < wide.size(); ++i) {
        if (std::labs(channels[i] * kStep - static_cast<long>(wide[i])) > kStep)
            return false;
    }
    return true;
}

}  // namespace colorcodes
