#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# Two screens side by side, the primary one on the right: the main window
# and the About window open centred on the primary screen, not at the
# middle of the left one.
set -u
E2E=$(dirname "$0")
# shellcheck disable=SC2034  # read by x11session.sh
X11_SCREEN=2048x768x24
source "$E2E/../../tools/x11session.sh"
source "$E2E/checks.sh"
source "$E2E/gestures.sh"

x11_start || exit 1
xrandr --setmonitor left 1024/271x768/203+0+0 none >/dev/null
# A name starting with "*" makes the monitor the primary one.
xrandr --setmonitor '*right' 1024/271x768/203+1024+0 none >/dev/null
check "the primary screen stands right of the other" "*right 1024/271x768/203+1024+0" \
    "$(xrandr --listmonitors | awk '$2 ~ /^\*/ {print $2, $3}')"

tintora_start
M=$MAIN_WINDOW
check_near "main window centred on the primary screen" "1536 384" "$(frame_centre "$M")" 0.5

activate "$M"
click_at "$M" 304 244
pointer_off
H=$(window_wait Help)
A=""
[ -n "$H" ] && A=$(open_about_from_help "$H")
if [ -z "$A" ]; then
    check "Help and then About open" "both windows" "none"
    finish
fi
check_near "About centred on the primary screen" "1536 384" "$(frame_centre "$A")" 1

tintora_close
check "program ended with status 0" 0 "$EXIT_STATUS"
finish
