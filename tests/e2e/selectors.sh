#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# The format and increment selectors, picked from their drop-down lists with
# the mouse and with the keyboard. The value box's text is read the way a
# person gets it out: "Copy Code Value", then the clipboard.
set -u
E2E=$(dirname "$0")
source "$E2E/../../tools/x11session.sh"
source "$E2E/checks.sh"
source "$E2E/gestures.sh"

x11_start || exit 1
tintora_start
M=$MAIN_WINDOW

# Rows of the two lists.
HTML=0 INTEGER=1 VB=2
STEP_1=0 STEP_8=1 WEB_SAFE=3

# The slides' arrows and tracks, client pixels: the red slide stands at
# x 64..88, the green one at 144..168, y 120..248.
red_up() { click_at "$M" 76 127; }
green_up() { click_at "$M" 156 127; }
red_track_above_thumb() { click_at "$M" 76 150; }

description() { window_crop_sum "$M" 70 24 90 17; }
channel_labels() {
    echo "$(window_crop_sum "$M" "$1" 72 33 17) $(window_crop_sum "$M" "$1" 96 33 17)"
}

activate "$M"
click_at "$M" "$BARE_X" "$BARE_Y"
description_at_start=$(description)
red_labels_at_start=$(channel_labels 60)
green_labels_at_start=$(channel_labels 140)

# Before any pick every step is 51.
keys Up
check "Up on the red slide before any pick moves it by 51" "51,0,0" \
    "$(eventually "51,0,0" background)"
check "value box in the start format" "#330000" "$(copied_code)"

# --- Format --------------------------------------------------------------------

combo_pick_by_mouse cmbColorCode "$INTEGER"
check "\"Show Integer Value\" picked with the mouse: the integer" "51" "$(copied_code)"
check "the format pick keeps the colour" "51,0,0" "$(background)"
# The pick writes the colour the window already has: the boxes stay.
check_boxes "after a format pick" "51,0,0"
check_differs "description changed for the integer" "$description_at_start" "$(description)"

combo_pick_by_keys cmbColorCode "$VB"
check "\"Show VB Value\" picked with the keyboard: the hex literal" "&H33&" "$(copied_code)"

combo_pick_by_keys cmbColorCode "$HTML"
check "\"Show HTML (Web) Value\" picked with the keyboard: the HTML code" "#330000" \
    "$(copied_code)"
# " HTML VALUE =" at start, " HTML Value =" once picked.
check_differs "description's start text replaced" "$description_at_start" "$(description)"

# --- The wheel ------------------------------------------------------------------

# The wheel turned while the pointer passes over a selector that does not
# have the keyboard focus picks nothing. A click into the value box takes the
# focus from the format selector, which the picks above gave it.
selector_texts() { echo "$(window_crop_sum "$M" 4 3 120 15) $(window_crop_sum "$M" 160 3 120 15)"; }
click_at "$M" 200 30
pointer_to_bare
# Once the format selector has drawn itself without the focus.
selectors_before=$(settled selector_texts)
description_now=$(description)
pointer_to "$M" 220 10
xdotool click --repeat 4 --delay 60 5
# From "Show HTML (Web) Value" one notch down would pick the integer format.
pointer_to "$M" 60 10
xdotool click 5
pointer_to_bare
check "the wheel over the unfocused selectors: both keep their texts" "$selectors_before" \
    "$(eventually "$selectors_before" selector_texts)"
check "the colour stays" "51,0,0" "$(background)"
check "and the description" "$description_now" "$(description)"
# Last, as the copy moves the focus on from the button that it presses.
check "and the format: the value box" "#330000" "$(copied_code)"

# --- Step ---------------------------------------------------------------------

combo_pick_by_mouse cmbInc "$STEP_8"
check "\"Increments of 8\" leaves the colour alone" "51,0,0" "$(background)"
check "and the value box" "#330000" "$(copied_code)"
red_up
check "red slide's arrow now moves it by 8" "59,0,0" "$(eventually "59,0,0" background)"
red_track_above_thumb
check "a click in its track moves it by 8 as well" "67,0,0" "$(eventually "67,0,0" background)"
green_up
check "green slide's arrow moves it by 8" "67,8,0" "$(eventually "67,8,0" background)"
check "value box follows in the picked format" "#430800" "$(copied_code)"

combo_pick_by_keys cmbInc "$WEB_SAFE"
check "\"Web Safe Increments 51\" picked with the keyboard: all slides back to 0" "0,0,0" \
    "$(eventually "0,0,0" background)"
check "whole background black again" "0,0,0" "$(client_pixel 196 200)"
check "value box shows black" "#000000" "$(copied_code)"
check "red labels read 0 and 00 again" "$red_labels_at_start" "$(channel_labels 60)"
check "green labels read 0 and 00 again" "$green_labels_at_start" "$(channel_labels 140)"
check "boxes drawn after the reset" "255,0,0 0,255,0 0,0,255" \
    "$(client_pixel 62 180) $(client_pixel 142 180) $(client_pixel 222 180)"
red_up
check "after the web-safe pick the arrow moves by 51 again" "51,0,0" \
    "$(eventually "51,0,0" background)"

# --- Typing is no pick ---------------------------------------------------------

# The selectors' text part is editable, but only a pick from the list
# counts: typing an entry's text and Return changes no step.
click_at "$M" 220 10
keys ctrl+a
xdotool type --delay 20 "Increments of 1"
keys Return
pointer_to_bare
red_up
check "typed \"Increments of 1\" is no pick: the step stays 51" "102,0,0" \
    "$(eventually "102,0,0" background)"

combo_pick_by_mouse cmbInc "$STEP_1"
red_up
check "\"Increments of 1\" picked with the mouse: a step of 1" "103,0,0" \
    "$(eventually "103,0,0" background)"

finish
