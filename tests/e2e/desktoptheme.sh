#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# On a GNOME desktop with Qt's GTK theme plugin installed, Tintora starts
# without it, and so without GTK; a platform theme or a style the user names,
# in the environment or on the command line, is kept, and then Qt loads the
# plugin as it would for any program. The window comes up either way.
set -u
E2E=$(dirname "$0")
source "$E2E/../../tools/x11session.sh"
source "$E2E/checks.sh"

if ! dpkg-query -W -f='${Status}' qt6-gtk-platformtheme 2>/dev/null | grep -q "install ok installed"; then
    echo "FAIL Qt's GTK theme plugin is not installed (qt6-gtk-platformtheme)"
    exit 1
fi

# "loaded" when the running Tintora has GTK 3 mapped, else "not loaded".
gtk_state() {
    grep -q 'libgtk-3\.so' "/proc/$TINTORA_PID/maps" && echo loaded || echo "not loaded"
}

# Starts Tintora with the environment and the options given, reports whether
# GTK came with it, and closes it again: what expected ENV... -- ARGS...
run_case() {
    local what=$1 expected=$2 env=() mapped
    shift 2
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        env+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    env -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP=GNOME "${env[@]}" \
        QT_QPA_PLATFORM=xcb "$TINTORA_BIN" "$@" &
    TINTORA_PID=$!
    MAIN_WINDOW=$(window_wait "Tintora... Made by Varnholt")
    mapped=$([ -n "$MAIN_WINDOW" ] && echo yes || echo no)
    check "$what: main window mapped" yes "$mapped"
    check "$what: GTK" "$expected" "$(gtk_state)"
    kill "$TINTORA_PID" 2>/dev/null
    wait_exit "$TINTORA_PID"
    TINTORA_PID=""
}

x11_start
run_case "GNOME, nothing chosen" "not loaded" --
run_case "GNOME listed after another desktop" "not loaded" XDG_CURRENT_DESKTOP=ubuntu:GNOME --
run_case "QT_QPA_PLATFORMTHEME=gtk3" loaded QT_QPA_PLATFORMTHEME=gtk3 --
run_case "QT_STYLE_OVERRIDE=Fusion" loaded QT_STYLE_OVERRIDE=Fusion --
run_case "-platformtheme gtk3" loaded -- -platformtheme gtk3
run_case "-style=Fusion" loaded -- -style=Fusion
finish
