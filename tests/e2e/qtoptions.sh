#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# Qt's own options still reach Qt: with DISPLAY unset, an X server named
# only by --display shows the main window, and -name's value becomes the
# instance name in its WM_CLASS.
set -u
E2E=$(dirname "$0")
source "$E2E/../../tools/x11session.sh"
source "$E2E/checks.sh"

x11_start
SERVER=$DISPLAY
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$TINTORA_BIN" --display "$SERVER" -name tintora-by-option 2>/dev/null &
TINTORA_PID=$!
MAIN_WINDOW=$(window_wait "Tintora... Made by Varnholt")
check "main window on the server that --display names" yes \
    "$([ -n "$MAIN_WINDOW" ] && echo yes || echo no)"
if [ -n "$MAIN_WINDOW" ]; then
    check "-name gives the instance name" '"tintora-by-option", "Tintora"' \
        "$(xprop -id "$MAIN_WINDOW" WM_CLASS | sed 's/^[^=]*= //')"
    activate "$MAIN_WINDOW"
    keys alt+F4
    window_gone "Tintora... Made by Varnholt"
fi
wait_exit "$TINTORA_PID"
check "closed with status 0" 0 "$EXIT_STATUS"
TINTORA_PID=""
finish
