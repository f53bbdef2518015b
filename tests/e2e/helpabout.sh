#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# The Help window opened with "?", the About window opened from Help's menu
# bar with the mouse, About's button switching its box, and closing the
# main window with both open.
set -u
E2E=$(dirname "$0")
source "$E2E/../../tools/x11session.sh"
source "$E2E/checks.sh"
source "$E2E/gestures.sh"

x11_start || exit 1
tintora_start
M=$MAIN_WINDOW

main_frame=$(frame_geometry "$M")
activate "$M"

# --- Help -----------------------------------------------------------------------

click_at "$M" 304 244
pointer_off
H=$(window_wait Help)
if [ -z "$H" ]; then
    check "\"?\" opens a window titled Help" "a window" "none"
    finish
fi
check_near "Help centred over the main window" "$(frame_centre "$M")" "$(frame_centre "$H")" 1
check "main window keeps its place and size" "$main_frame" "$(frame_geometry "$M")"
check "one Help window" 1 "$(window_ids Help | wc -l)"

# The menu bar's entries, left to right, found by their text: "Select a
# Topic", then "About". Words within an entry lie closer than 10 px.
read -r help_width _ < <(client_size "$H")
mapfile -t entries < <(dark_column_runs "$H" 0 2 "$help_width" 15 10)
check "Help's menu bar holds two entries" 2 "${#entries[@]}"
about_x=""
if [ "${#entries[@]}" -ge 2 ]; then
    about_x=$(( (${entries[1]%-*} + ${entries[1]#*-}) / 2 ))
fi

open_about_from_help() {
    activate "$H"
    click_at "$H" "$about_x" 9
    pointer_off
}

# --- About ----------------------------------------------------------------------

[ -n "$about_x" ] && open_about_from_help
A=$(window_wait "About Varnholt")
if [ -z "$A" ]; then
    check "Help's \"About\" opens a window titled About Varnholt" "a window" "none"
    finish
fi
read -r sw sh < <(screen_size)
check_near "About centred on the screen" "$((sw / 2)) $((sh / 2))" "$(frame_centre "$A")" 1
check "Help stays open beside About" 1 "$(window_ids Help | wc -l)"

# The box showing the legal notice or the contact lines, and the button
# "About Varnholt" / "Back" below it.
box() { window_crop_sum "$A" 16 116 281 65; }
press_about_button() {
    click_at "$A" 248 200
    pointer_off
}

notice=$(box)
press_about_button
contacts=$(eventually_not "$notice" box)
check_differs "the button switches the box to the contact lines" "$notice" "$contacts"
press_about_button
check "a second click brings the notice back" "$notice" "$(eventually "$notice" box)"
press_about_button
check "a third click shows the contact lines again" "$contacts" "$(eventually "$contacts" box)"

# Picking "About" again while the About window is open only brings it
# forward: no second window, and the box keeps what it showed.
open_about_from_help
check "About brought forward" "$A" "$(eventually "$A" xdotool getactivewindow)"
check "still one About window" "$A" "$(window_ids "About Varnholt")"
check "About brought forward keeps the contact lines" "$contacts" "$(box)"

# --- Closing the main window ------------------------------------------------------

tintora_close
check "main window closed" "" "$(window_ids "Tintora... Made by Varnholt")"
check "Help closed with it" "" "$(window_ids Help)"
check "About closed with it" "" "$(window_ids "About Varnholt")"
check "program ended with status 0" 0 "$EXIT_STATUS"
finish
