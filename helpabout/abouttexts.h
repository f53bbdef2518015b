// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// The About window's texts. Line breaks are "\r\n".

#include <string_view>

#include "tintora_version.h"

namespace helpabout {

// The slogan, then the program's name and version as the build gives them.
inline constexpr std::string_view kVersionText =
    "Color codes at your fingertips.\r\n" TINTORA_NAME "\r\nVersion " TINTORA_VERSION;

// Four lines in its box, which shows no more than it holds; the test of the
// box texts checks that it shows whole.
inline constexpr std::string_view kLegalNotice =
    "This program is free software: you may share and change it under the GNU General "
    "Public License, version 3 or later. It comes with no warranty of any kind.";

inline constexpr std::string_view kContactLines =
    "Varnholt Software\r\n"
    "12 Example Street, Springfield, IL 62704\r\n"
    "Tel. 555-0142\r\n"
    "Visit us online at varnholt.example.com";

// "Copr." is the short form of "Copyright" that fits beside the sign.
inline constexpr std::string_view kCopyrightWord = "Copr.";
inline constexpr std::string_view kCopyrightHolder = "2026 Varnholt";

}  // namespace helpabout
