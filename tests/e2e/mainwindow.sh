#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# The main window as a person meets it under a real window manager: its
# frame, place and start-up picture, a slide moved with the keyboard, the
# boxes and captions redrawn on the new colour, and closing it.
set -u
E2E=$(dirname "$0")
source "$E2E/../../tools/x11session.sh"
source "$E2E/checks.sh"
source "$E2E/gestures.sh"

x11_start || exit 1
tintora_start
M=$MAIN_WINDOW

# --- The window --------------------------------------------------------------

check "main window's title" "Tintora... Made by Varnholt" "$(xdotool getwindowname "$M")"
read -r fx fy fw fh < <(frame_geometry "$M")
check "outer size 4800 x 4200 twips, frame included" "320 280" "$fw $fh"
read -r sw sh < <(screen_size)
check_near "frame centred on the screen" "$((sw / 2)) $((sh / 2))" "$(frame_centre "$M")" 0.5
check "frame's top-left on a 1024 x 768 screen" "352 244" "$fx $fy"

# Fixed single border: the window manager is told the one size it may have.
hints=$(xprop -id "$M" WM_NORMAL_HINTS)
read -r cw ch < <(client_size "$M")
check "smallest size is the client size" "$cw by $ch" \
    "$(echo "$hints" | sed -n 's/.*minimum size: //p')"
check "largest size is the client size" "$cw by $ch" \
    "$(echo "$hints" | sed -n 's/.*maximum size: //p')"
# Motif hints: flags, functions, decorations. Minimise is 0x08 among the
# functions and 0x20 among the decorations; maximise 0x10 and 0x40.
read -r _ mwm_functions mwm_decorations _ < <(xprop -id "$M" _MOTIF_WM_HINTS |
    grep -o '0x[0-9a-fA-F]*' | tr '\n' ' ')
check "no minimise or maximise function asked of the window manager" 0 \
    $((${mwm_functions:-0x18} & 0x18))
check "no minimise or maximise button asked of the window manager" 0 \
    $((${mwm_decorations:-0x60} & 0x60))

# --- The picture at start ------------------------------------------------------

check "background black left of the red slide" "0,0,0" "$(client_pixel 20 200)"
check "background black between the green and blue slides" "0,0,0" "$(client_pixel 196 200)"
check "background black beside the ? button" "0,0,0" "$(client_pixel 280 244)"

check_boxes "at start" "0,0,0"

check "red channel labels' background" "255,128,128 255,128,128" \
    "$(client_pixel 62 98) $(client_pixel 62 74)"
check "green channel labels' background" "128,255,128 128,255,128" \
    "$(client_pixel 142 98) $(client_pixel 142 74)"
check "blue channel labels' background" "128,128,255 128,128,255" \
    "$(client_pixel 222 98) $(client_pixel 222 74)"

# The HEX and RGB captions stand on the background between the columns.
# Their text is smoothed, so it is told by pixels much lighter or much
# darker than the background, not by pure white or black ones.
CAPTIONS=("HEX left:102 74" "RGB left:102 98" "HEX right:182 74" "RGB right:182 98")
caption_colours() {
    local caption x y
    for caption in "${CAPTIONS[@]}"; do
        read -r x y <<<"${caption#*:}"
        window_pixels "$M" "$x" "$y" 30 16 | awk -F, -v bg="$(background)" '
            function lum(r, g, b) { return (299 * r + 587 * g + 114 * b) / 1000 }
            BEGIN { split(bg, c, ","); base = lum(c[1], c[2], c[3]) }
            { l = lum($1, $2, $3); if (l > base + 64) light++; if (l < base - 64) dark++ }
            END {
                if (light > 0 && dark == 0) printf "white "
                else if (dark > 0 && light == 0) printf "black "
                else printf "light%d/dark%d ", light, dark
            }'
    done
}
check "captions written in white on black" "white white white white " "$(caption_colours)"

# --- One step up on the red slide --------------------------------------------

# The window opens with the keyboard on the red slide; a click on bare
# background activates it without moving the focus.
activate "$M"
click_at "$M" "$BARE_X" "$BARE_Y"
# A checksum of a channel's hex label and of its decimal label.
labels_of() {
    echo "$(window_crop_sum "$M" "$1" 72 33 17) $(window_crop_sum "$M" "$1" 96 33 17)"
}
red_labels=$(labels_of 60)
green_labels=$(labels_of 140)
blue_labels=$(labels_of 220)
value_box=$(window_crop_sum "$M" 160 24 85 17)
red_slide=$(window_crop_sum "$M" 64 120 25 129)
green_slide=$(window_crop_sum "$M" 144 120 25 129)

keys Up
check "one Up on the red slide: background red 51" "51,0,0" "$(eventually "51,0,0" background)"
check "whole background follows" "51,0,0 51,0,0" "$(client_pixel 196 200) $(client_pixel 280 244)"
check_boxes "after Up" "51,0,0"
# The value area's box (15 twips around the description and the value box)
# is drawn in the window's foreground colour, black, now seen on red.
check "value area box's left and right edges" "0,0,0 0,0,0" \
    "$(client_pixel 69 30) $(client_pixel 245 30)"
check "value area box's top and bottom edges" "0,0,0 0,0,0" \
    "$(client_pixel 150 23) $(client_pixel 150 41)"
check "background just outside the value area box" "51,0,0 51,0,0" \
    "$(client_pixel 68 30) $(client_pixel 150 22)"
red_now=$(labels_of 60)
check_differs "red hex label shows the new value" "${red_labels% *}" "${red_now% *}"
check_differs "red decimal label shows the new value" "${red_labels#* }" "${red_now#* }"
check "green labels unchanged" "$green_labels" "$(labels_of 140)"
check "blue labels unchanged" "$blue_labels" "$(labels_of 220)"
check_differs "value box shows a new code" "$value_box" "$(window_crop_sum "$M" 160 24 85 17)"
check_differs "red slide's thumb moved" "$red_slide" "$(window_crop_sum "$M" 64 120 25 129)"
check "green slide untouched" "$green_slide" "$(window_crop_sum "$M" 144 120 25 129)"
check "captions still white on dark red" "white white white white " "$(caption_colours)"

# --- Captions turn black on light colours ----------------------------------------

keys Up Up Up Up
check "red at its top end" "255,0,0" "$(eventually "255,0,0" background)"
keys Tab Up Up
# 255 + 102 = 357: still at most 400.
check "Tab moves to the green slide; green 102" "255,102,0" "$(eventually "255,102,0" background)"
check "captions white at channel sum 357" "white white white white " "$(caption_colours)"
keys Up
# 255 + 153 = 408: more than 400.
check "green 153" "255,153,0" "$(eventually "255,153,0" background)"
check "captions black at channel sum 408" "black black black black " "$(caption_colours)"
check "green box drawn again on the new colour" "0,255,0 0,255,0" \
    "$(client_pixel 142 180) $(client_pixel 170 180)"

# --- The boxes survive being covered ----------------------------------------------

read -r ox oy < <(client_origin "$M")
x11_spawn xlogo -geometry 200x100+$((ox + 40))+$((oy + 140))
cover=$(window_wait xlogo)
if [ -n "$cover" ]; then
    check_differs "another window covers the red box" "255,0,0" "$(client_pixel 62 180)"
    kill "$X11_LAST_PID"
    window_gone xlogo
    check "red box back after uncovering" "255,0,0 255,0,0" \
        "$(eventually "255,0,0 255,0,0" eval 'echo "$(client_pixel 62 180) $(client_pixel 90 180)"')"
    check "green box back after uncovering" "0,255,0 0,255,0" \
        "$(client_pixel 142 180) $(client_pixel 170 180)"
    check "background back after uncovering" "255,153,0" "$(client_pixel 110 200)"
else
    check "a covering window appeared" "a window" "none"
fi

# --- Closing ----------------------------------------------------------------------

tintora_close
check "main window closed" "" "$(window_ids "Tintora... Made by Varnholt")"
check "program ended with status 0" 0 "$EXIT_STATUS"
finish
