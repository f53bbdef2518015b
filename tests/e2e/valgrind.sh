#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# One start-up and close under valgrind's memcheck: no invalid read or write.
set -u
E2E=$(dirname "$0")
source "$E2E/../../tools/x11session.sh"
source "$E2E/checks.sh"

x11_start
log=$(mktemp)
valgrind --tool=memcheck --leak-check=no --log-file="$log" "$TINTORA_BIN" 2>/dev/null &
TINTORA_PID=$!
# Start-up under memcheck is many times slower than without it.
for _ in $(seq 600); do
    MAIN_WINDOW=$(xdotool search --onlyvisible --name '^Tintora\.\.\. Made by Varnholt$' 2>/dev/null | head -1)
    [ -n "$MAIN_WINDOW" ] && break
    sleep 0.1
done
check "main window mapped under memcheck" yes "$([ -n "$MAIN_WINDOW" ] && echo yes || echo no)"
# Framed by the window manager and at rest before it is closed.
X11_POLL_STEPS=300 window_wait "Tintora... Made by Varnholt" >/dev/null
xdotool windowactivate --sync "$MAIN_WINDOW" key --clearmodifiers alt+F4 2>/dev/null
# Memcheck takes its time to wind down, too.
wait_exit "$TINTORA_PID" 600
status=$EXIT_STATUS
TINTORA_PID=""
check "closed and ended with status 0" 0 "$status"
check "memcheck ran to the end" yes "$(grep -q 'ERROR SUMMARY' "$log" && echo yes || echo no)"
check "no invalid read" 0 "$(grep -c 'Invalid read' "$log")"
check "no invalid write" 0 "$(grep -c 'Invalid write' "$log")"
check "no invalid free" 0 "$(grep -c 'Invalid free\|Mismatched free' "$log")"
[ "$FAILURES" -ne 0 ] && grep -A12 'Invalid' "$log" | head -60
rm -f "$log"
finish
