// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Starts Qt as Tintora does and reports what Qt made of it, for the tests
// that check what Tintora copies from Qt: "args" prints the arguments Qt
// left, one a line; "theme" prints whether Qt loaded its GTK theme plugin.
#include <QApplication>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

bool GtkThemeLoaded() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("libqgtk3.so") != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (std::strcmp(argv[1], "args") != 0 && std::strcmp(argv[1], "theme") != 0)) {
        std::fputs("usage: qtprobe args|theme [ARGUMENTS FOR QT]...\n", stderr);
        return 2;
    }
    const std::string mode = argv[1];
    // Qt reads its options from argv[1] on; the mode is no option of Qt's.
    argv[1] = argv[0];
    int qtArgc = argc - 1;
    QApplication app(qtArgc, argv + 1);
    if (mode == "theme") {
        std::puts(GtkThemeLoaded() ? "loaded" : "not loaded");
        return 0;
    }
    for (int i = 1; i < qtArgc; ++i)
        std::printf("%s\n", argv[1 + i]);
    return 0;
}
