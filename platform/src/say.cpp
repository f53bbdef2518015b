// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QCoreApplication>

#include <cstdio>
#include <set>
#include <string>

#include "say_p.h"

namespace platform {

void SayOnce(std::string_view rest) {
    static std::set<std::string> said;
    const std::string line = QCoreApplication::applicationName().toStdString() + std::string(rest);
    if (said.insert(line).second)
        std::fputs(line.c_str(), stderr);
}

}  // namespace platform
