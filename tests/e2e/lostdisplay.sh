#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# When the X server goes away under it, Tintora ends within two seconds with
# one plain sentence and a non-zero status, without a core dump.
set -u
E2E=$(dirname "$0")
source "$E2E/../../tools/x11session.sh"
source "$E2E/checks.sh"

x11_start
err=$(mktemp)
"$TINTORA_BIN" 2>"$err" &
TINTORA_PID=$!
MAIN_WINDOW=$(window_wait "Tintora... Made by Varnholt")
check "main window mapped" yes "$([ -n "$MAIN_WINDOW" ] && echo yes || echo no)"

# Stop the X server this test started (the first process x11_start made).
kill "${X11_PIDS[0]}"
started=$(date +%s%N)
wait_exit "$TINTORA_PID" 20
status=$EXIT_STATUS
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
TINTORA_PID=""

check "ended within two seconds" yes "$([ "$status" != "still running" ] && echo yes || echo "no ($elapsed_ms ms)")"
check "non-zero status, not a signal" 1 "$status"
lines=$(grep -v '^QStandardPaths' "$err")
check "one line on standard error" 1 "$(printf '%s\n' "$lines" | grep -c .)"
check "the plain sentence" "Tintora has closed because its display went away." "$lines"
rm -f "$err"
finish
