// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// A text kept on the clipboard after the program has ended. The X11
// clipboard holds no text: its owner hands the text to whoever asks, so a
// command that copies and ends leaves an owner of its own behind, which
// ends in turn as soon as another program takes the clipboard over.

#include <string>
#include <string_view>

#include <sys/types.h>

namespace platform {

class ClipboardKeeper {
public:
    // Starts the keeper for the X server named (empty: none, and Keep
    // says so). It is a fork of the program made while the program still
    // has one thread, before Qt starts, so that it needs no program to be
    // run and no shell: it waits for its text, runs no Qt, and talks to the
    // X server itself. Its standard input and output are /dev/null, so that
    // a shell reading the program's output does not wait for it.
    explicit ClipboardKeeper(std::string_view x11Display);
    // A keeper that was handed no text ends.
    ~ClipboardKeeper();
    ClipboardKeeper(const ClipboardKeeper&) = delete;
    ClipboardKeeper& operator=(const ClipboardKeeper&) = delete;

    // Hands the text over and waits, a few seconds at most, until the
    // keeper owns the clipboard. In a Wayland session whose compositor does
    // not hand an X11 program's clipboard on to Wayland programs, as
    // wl-paste finds, wl-copy (wl-clipboard) keeps it instead, run with no
    // shell, and the keeper ends. False, with why in words that follow
    // "cannot keep the code on the clipboard: ", where neither does.
    bool Keep(std::string_view text, std::string& why);

    // The keeper's process, or -1 where none could be started.
    pid_t Process() const { return m_pid; }

private:
    bool KeepOnX11(std::string_view text, std::string& why);

    pid_t m_pid = -1;
    int m_toKeeper = -1;
    int m_fromKeeper = -1;
    std::string m_display;
};

}  // namespace platform
