#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# Every text of the three windows measured against its control on X11: with
# Qt's own platform theme and the system's default fonts, and as on GNOME,
# with Qt's GTK platform theme put in force and GNOME's font. The measuring
# is texts_test's (TINTORA_TEXTS_TEST), run on xcb; under GNOME it also
# checks that the theme's family is the one in use.
set -u
E2E=$(dirname "$0")
source "$E2E/../../tools/x11session.sh"
source "$E2E/checks.sh"

x11_start || exit 1

# Runs the measuring under an environment: what env ...
measure_texts() {
    local what=$1 log="$X11_RUNTIME_DIR/texts.log" status
    shift
    env "$@" QT_QPA_PLATFORM=xcb "$TINTORA_TEXTS_TEST" >"$log" 2>&1
    status=$?
    echo "# $what"
    grep -E '^  (fits|CUT|the font)|Failure|FAILED' "$log" | sed 's/^/# /'
    check "$what: every text stands whole in its control" 0 "$status"
}

measure_texts "X11, Qt's own theme"
x11_desktop_env GNOME
measure_texts "GNOME: Qt's GTK theme, Cantarell 11" "${X11_DESKTOP_ENV[@]}" \
    TINTORA_TEST_FONT_FAMILY=Cantarell
finish
