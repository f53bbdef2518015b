#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# With no display to show windows on, Tintora says so in one plain sentence
# and ends with status 1: no abort, no core dump.
set -u
source "$(dirname "$0")/checks.sh"

run_without_display() {
    local err status
    err=$(mktemp)
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$TINTORA_BIN" 2>"$err" >/dev/null
    status=$?
    STDERR=$(grep -v '^QStandardPaths' "$err")
    rm -f "$err"
    return $status
}

run_without_display
check "no display: exit status" 1 $?
check "no display: one line" 1 "$(printf '%s\n' "$STDERR" | wc -l)"
check "no display: plain sentence" 1 "$(printf '%s' "$STDERR" | grep -c '^Tintora cannot start: no graphical display is available')"

# A display that names no server fails inside Qt, which would abort.
run_without_display DISPLAY=:4711
check "unreachable display: exit status" 1 $?
check "unreachable display: one line" 1 "$(printf '%s\n' "$STDERR" | wc -l)"
check "unreachable display: plain sentence" 1 "$(printf '%s' "$STDERR" | grep -c '^Tintora cannot start')"

# Only a Wayland display: said once that placement needs X11, then a sentence
# on why it cannot start where Qt cannot use it.
run_without_display WAYLAND_DISPLAY=no-such-wayland-display
status=$?
check "Wayland only: exit status" 1 $status
check "Wayland only: says placement is not available" 1 "$(printf '%s' "$STDERR" | grep -c 'window placement and stay-on-top are not available')"
check "Wayland only: no abort message" 0 "$(printf '%s' "$STDERR" | grep -ci 'abort\|core dumped')"

finish
