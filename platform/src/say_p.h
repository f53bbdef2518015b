// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// What the program says on standard error (platform-internal): one plain
// sentence, its subject the program's name.

#include <string_view>

namespace platform {

// Says the program's name and then `rest` (a line, its line break
// included), in one write so that it stays one line beside other output;
// each sentence once a run.
void SayOnce(std::string_view rest);

}  // namespace platform
