// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Tintora: mix a colour with three slides and copy its code.
#include "application.h"
#include "forminstance.h"
#include "frmmain.h"
#include "tintora_version.h"

int main(int argc, char** argv) {
    tk::Application app(argc, argv,
                        {.name = tintora::kName,
                         .version = tintora::kVersion,
                         .desktopFileName = tintora::kDesktopFileName});
    tk::FormInstance<frmMain> mainWindow;
    mainWindow.Show();
    return app.Run();
}
