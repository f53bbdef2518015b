// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The manual page, written at build time from its roff source and the
// tables --help is made from, so that the two never differ and the program
// itself carries none of it.

#include <string>
#include <string_view>

namespace manualpage {

// The page made from its roff source: the lines "@OPTIONS@",
// "@QT_OPTIONS@", "@KEYS@", "@CODES@", "@STATUSES@" and "@BINDINGS@" become
// the lists, "@PASTE_READS@" what paste reads, "@VERSION@" the version.
std::string ManualPage(std::string_view source);

}  // namespace manualpage
