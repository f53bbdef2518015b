#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# The three windows inside the frame of the window manager that X11_WM
# names (openbox, metacity, xfwm4): the main window's client area holds the
# whole design, whatever the frame takes, and its outer frame is centred on
# the screen; the "?" button, the slides' bottom arrows and the boxes are
# painted inside it; Help and About show their whole designs. Under metacity
# Tintora runs as on GNOME, with Qt's GTK platform theme and GNOME's font.
set -u
E2E=$(dirname "$0")
source "$E2E/../../tools/x11session.sh"
source "$E2E/checks.sh"
source "$E2E/gestures.sh"

x11_start || exit 1
[ "$X11_WM" = metacity ] && x11_desktop_env GNOME
tintora_start
M=$MAIN_WINDOW

# "bg" where a window's client pixel has the given background colour, else
# "drawn": window x y background.
drawn_or_bg() {
    local ox oy
    read -r ox oy < <(client_origin "$1")
    [ "$(pixel_at $((ox + $2)) $((oy + $3)))" = "$4" ] && echo bg || echo drawn
}

# --- The main window ---------------------------------------------------------

read -r fl fr ft fb < <(xprop -id "$M" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
read -r cw ch < <(client_size "$M")
read -r _ _ fw fh < <(frame_geometry "$M")
echo "# $X11_WM: frame $fl, $fr, $ft, $fb (left, right, top, bottom); client $cw x $ch;" \
    "outer $fw x $fh"

# Load's 320 x 280 less the frame, but never less than the design's 4710 x
# 3825 twips (314 x 255 pixels).
want_w=$((320 - fl - fr)) want_h=$((280 - ft - fb))
[ "$want_w" -lt 314 ] && want_w=314
[ "$want_h" -lt 255 ] && want_h=255
check "client area: 320 x 280 less the frame, at least the design's 314 x 255" \
    "$want_w $want_h" "$cw $ch"
# Openbox's frame, like any up to 6 across and 25 down, leaves it as it was.
if [ "$((fl + fr))" -le 6 ] && [ "$((ft + fb))" -le 25 ]; then
    check "$X11_WM's frame is no larger than the design's: outer size 320 x 280" "320 280" \
        "$fw $fh"
fi
read -r sw sh < <(screen_size)
check_near "outer frame centred on the screen" "$((sw / 2)) $((sh / 2))" "$(frame_centre "$M")" 0.5

# The "?" button at 296..312 x 236..252, on black; the red slide at 64..88
# x 120..248, its bottom arrow at its lower end.
check "\"?\" button's edges painted" "drawn drawn drawn drawn" \
    "$(drawn_or_bg "$M" 304 236 0,0,0) $(drawn_or_bg "$M" 304 252 0,0,0) $(
        drawn_or_bg "$M" 296 244 0,0,0) $(drawn_or_bg "$M" 312 244 0,0,0)"
check "background right of and below the \"?\" button" "bg bg" \
    "$(drawn_or_bg "$M" 313 244 0,0,0) $(drawn_or_bg "$M" 304 254 0,0,0)"
for slide in 64 144 224; do
    check "slide at x $slide: its bottom arrow painted down to its last row" "drawn drawn drawn" \
        "$(drawn_or_bg "$M" $((slide + 2)) 247 0,0,0) $(drawn_or_bg "$M" $((slide + 12)) 240 0,0,0) $(
            drawn_or_bg "$M" $((slide + 22)) 247 0,0,0)"
done
check_boxes "at start" "0,0,0"

# --- Help --------------------------------------------------------------------

activate "$M"
click_at "$M" 304 244
pointer_off
H=$(window_wait Help)
if [ -z "$H" ]; then
    check "\"?\" opens a window titled Help" "a window" "none"
    finish
fi
# The design's 4095 x 2400 twips below the menu bar: the text box ends 7
# pixels above the bottom and 8 left of the right edge, with bare window
# between.
read -r hw hh < <(client_size "$H")
check "Help's client area is the design's 273 pixels wide" 273 "$hw"
hbg=$(pixel_at $(($(client_origin "$H" | cut -d' ' -f1) + 2)) $(($(client_origin "$H" |
    cut -d' ' -f2) + hh - 3)))
check "Help's text box: its bottom edge 8 pixels up, bare window below" "drawn bg bg" \
    "$(drawn_or_bg "$H" 136 $((hh - 8)) "$hbg") $(drawn_or_bg "$H" 136 $((hh - 7)) "$hbg") $(
        drawn_or_bg "$H" 136 $((hh - 1)) "$hbg")"
check "Help's text box: its right edge 9 pixels in, bare window beside" "drawn bg bg" \
    "$(drawn_or_bg "$H" 264 $((hh - 40)) "$hbg") $(drawn_or_bg "$H" 265 $((hh - 40)) "$hbg") $(
        drawn_or_bg "$H" 272 $((hh - 40)) "$hbg")"
check_near "Help centred over the main window" "$(frame_centre "$M")" "$(frame_centre "$H")" 1

# --- About -------------------------------------------------------------------

A=$(open_about_from_help "$H")
if [ -z "$A" ]; then
    check "Help's \"About\" opens a window titled About Varnholt" "a window" "none"
    finish
fi
check "About's client area is the design's 312 x 213" "312 213" "$(client_size "$A")"
check_near "About centred on the screen" "$((sw / 2)) $((sh / 2))" "$(frame_centre "$A")" 1
abg=$(pixel_at $(($(client_origin "$A" | cut -d' ' -f1) + 310)) $(($(client_origin "$A" |
    cut -d' ' -f2) + 2)))
# The button at 192..304 x 192..208, the window's lower right corner.
check "About's button painted to its lower right corner, bare window beyond" \
    "drawn drawn bg bg" \
    "$(drawn_or_bg "$A" 248 208 "$abg") $(drawn_or_bg "$A" 304 200 "$abg") $(
        drawn_or_bg "$A" 248 211 "$abg") $(drawn_or_bg "$A" 308 200 "$abg")"

# --- Closing -----------------------------------------------------------------

tintora_close
check "program ended with status 0" 0 "$EXIT_STATUS"
finish
