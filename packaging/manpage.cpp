// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Run by the build: writes the manual page from its roff source, with the
// options and keys that --help lists.
//
//   tintora_manpage SOURCE OUTPUT
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "manualpage.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: tintora_manpage SOURCE OUTPUT\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tintora_manpage: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << manualpage::ManualPage(source);
    out.close();
    if (!out) {
        std::fprintf(stderr, "tintora_manpage: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
