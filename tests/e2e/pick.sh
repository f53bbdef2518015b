#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# Pick Colour from Screen with the real pointer and screen: the colour of
# the desktop (xsetroot) and of another program's window (xlogo), shown
# live and taken by a click, given back by Esc and by a right click; and
# the screen's own pixel where Qt scales the windows by 2.
set -u
E2E=$(dirname "$0")
source "$E2E/../../tools/x11session.sh"
source "$E2E/checks.sh"
source "$E2E/gestures.sh"

x11_start || exit 1
tintora_start
M=$MAIN_WINDOW
activate "$M"

# --- Pick Colour from Screen -------------------------------------------------------------

xsetroot -solid '#3C8D2F'
x11_spawn xlogo -geometry 160x160+820+40 -bg '#A01E64' -fg '#A01E64'
L=$(window_wait xlogo)
read -r lx ly < <(client_origin "$L")
activate "$M"
paste_text "#123456"
check "a colour of its own first" "18,52,86" "$(eventually "18,52,86" background)"

# Entry 3 of the context menu starts the pick as Ctrl+Shift+P does.
pointer_to_screen 60 700
popup=$(keys Menu && popup_window) || popup=""
keys Down Down Down Return
if [ -n "$popup" ]; then popup_gone "$popup"; fi
check "picking: over the desktop the window shows its colour" "60,141,47" \
    "$(eventually "60,141,47" background)"
pointer_to_screen $((lx + 10)) $((ly + 10))
check "over another program's window, that window's colour" "160,30,100" \
    "$(eventually "160,30,100" background)"
xdotool click 1
check "a left click takes it" "#A01E64" "$(code_by_ctrl_c)"
# Ctrl+C works again only once the pick is over, and answers after the
# pointer's move has been handled.
pointer_to_screen 60 700
check "taken: the pointer moves on" "#A01E64" "$(code_by_ctrl_c)"
check "and the colour stays" "160,30,100" "$(background)"

pointer_to_screen 60 700
keys ctrl+shift+p
check "Ctrl+Shift+P: over the desktop" "60,141,47" "$(eventually "60,141,47" background)"
xdotool click 1
check "taken from the desktop: exactly its code" "#3C8D2F" "$(code_by_ctrl_c)"

paste_text "#123456"
eventually "18,52,86" background >/dev/null
keys ctrl+shift+p
check "picking again shows the desktop" "60,141,47" "$(eventually "60,141,47" background)"
keys Escape
check "Esc gives back the colour there was" "18,52,86" "$(eventually "18,52,86" background)"
check "and its code" "#123456" "$(code_by_ctrl_c)"

keys ctrl+shift+p
check "and again" "60,141,47" "$(eventually "60,141,47" background)"
xdotool click 3
check "a right click gives it back too" "18,52,86" "$(eventually "18,52,86" background)"
check "without opening the menu" "" "$(X11_POLL_STEPS=1 popup_window 2>/dev/null)"
check "and its code" "#123456" "$(code_by_ctrl_c)"

# --- The screen's own pixel where Qt scales by 2 ---------------------------------------

tintora_close
check "the first Tintora closed" 0 "$EXIT_STATUS"

# A root of one-pixel squares: red where x + y is even, blue where odd. A
# grab at Qt's scaled positions would read only even device pixels.
tile=$(mktemp -d)
printf '#define t_width 2\n#define t_height 2\nstatic char t_bits[] = {\n   0x01, 0x02};\n' \
    >"$tile/t.xbm"
xsetroot -bitmap "$tile/t.xbm" -fg '#FF0000' -bg '#0000FF'
rm -rf "$tile"
check "the root: red at (500, 700)" "255,0,0" "$(pixel_at 500 700)"
check "the root: blue at (501, 700)" "0,0,255" "$(pixel_at 501 700)"

QT_SCALE_FACTOR=2 tintora_start
M=$MAIN_WINDOW
activate "$M"
read -r cw _ < <(client_size "$M")
check "the window is scaled by 2 (318 pixels wide unscaled)" yes \
    "$([ "$cw" -ge 630 ] && [ "$cw" -le 640 ] && echo yes || echo "$cw pixels wide")"
scaled_background() {
    client_pixel 40 400
}
for at in "501 700 0,0,255 #0000FF" "502 700 255,0,0 #FF0000" "503 701 255,0,0 #FF0000" \
    "504 701 0,0,255 #0000FF"; do
    read -r x y rgb code <<<"$at"
    pointer_to_screen "$x" "$y"
    keys ctrl+shift+p
    check "scaled by 2: picking at device pixel ($x, $y) shows it" "$rgb" \
        "$(eventually "$rgb" scaled_background)"
    xdotool click 1
    check "scaled by 2: taken at ($x, $y)" "$code" "$(code_by_ctrl_c)"
done

finish
