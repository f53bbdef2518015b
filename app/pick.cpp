// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "pick.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "clipboardkeeper.h"
#include "colorcodes.h"
#include "pickonce.h"
#include "runtime.h"
#include "tintora_version.h"

std::string X11DisplayOf(const commandline::Decision& decision) {
    const auto& qt = decision.qtArguments;
    for (std::size_t i = 0; i + 1 < qt.size(); ++i) {
        if (qt[i] == "-display" || qt[i] == "--display")
            return std::string(qt[i + 1]);
    }
    const char* display = std::getenv("DISPLAY");
    return display ? display : "";
}

int PickOneColor(const commandline::Decision& decision, platform::Runtime& runtime,
                 platform::ClipboardKeeper& keeper) {
    int status = commandline::kStatusFailed;
    const auto code = [&decision](std::int32_t color) {
        return commandline::MakeCode(decision.format, colorcodes::SplitColorValue(color));
    };
    platform::PickOnce({.describe = code, .ended = [&](std::optional<std::int32_t> taken) {
                            if (!taken)
                                return;
                            const std::string text = code(*taken);
                            // On the clipboard first: once the line is printed, a script
                            // may read the clipboard.
                            std::string why;
                            const bool kept = keeper.Keep(text, why);
                            std::printf("%s\n", text.c_str());
                            std::fflush(stdout);
                            if (!kept) {
                                std::fprintf(stderr,
                                             "%s cannot keep the code on the clipboard: %s.\n",
                                             std::string(tintora::kName).c_str(), why.c_str());
                                return;
                            }
                            status = std::ferror(stdout) ? commandline::kStatusFailed : 0;
                        }});
    runtime.Run();
    return status;
}
