#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# The four hidden buttons: shown only while the pointer is over their place,
# and their commands — the web-safe message, Help, copying the code to the
# clipboard and keeping the main window on top.
set -u
E2E=$(dirname "$0")
source "$E2E/../../tools/x11session.sh"
source "$E2E/checks.sh"
source "$E2E/gestures.sh"

x11_start || exit 1
tintora_start
M=$MAIN_WINDOW

WEB_SAFE=0 HELP=1 COPY=2 TOP=3
NAMES=("Web Safe?" "Help" "Copy Code Value" "Top Position")

activate "$M"
click_at "$M" "$BARE_X" "$BARE_Y"

# --- Showing and hiding -------------------------------------------------------------

check "all four hidden at start" "hidden hidden hidden hidden" "$(cmd_states)"
for i in 0 1 2 3; do
    expected=(hidden hidden hidden hidden)
    expected[i]=shown
    hover_cmd "$i"
    check "pointer over ${NAMES[i]}'s place shows only it" "${expected[*]}" "$(cmd_states)"
    pointer_to_bare
    check "pointer back on bare background hides ${NAMES[i]}" "hidden hidden hidden hidden" \
        "$(eventually "hidden hidden hidden hidden" cmd_states)"
done

# cmd(0) spans 30..1005 twips across and 360..615 down, both ends inside:
# pixels 2..67 and 24..41, one more than the button itself covers.
pointer_to_bare
pointer_to "$M" 67 33
check "pointer on Web Safe?'s right edge (1005 twips) shows it" shown \
    "$(eventually shown cmd_state 0)"
pointer_to "$M" 68 33
check "one pixel further right hides it" hidden "$(eventually hidden cmd_state 0)"
pointer_to "$M" 30 41
check "pointer on its bottom edge (615 twips) shows it" shown "$(eventually shown cmd_state 0)"
pointer_to "$M" 30 42
check "one pixel lower hides it" hidden "$(eventually hidden cmd_state 0)"

# Only the bare background hides a button: the pointer going straight from
# the button onto the description label leaves it shown.
hover_cmd "$WEB_SAFE"
pointer_to "$M" 100 32
# The label's tooltip coming up shows that Tintora has taken in the pointer
# standing on the label.
eventually yes eval 'tooltip_window >/dev/null && echo yes' >/dev/null
check "Web Safe? stays shown with the pointer moved onto the label" shown "$(cmd_state 0)"
pointer_to_bare

# --- Copy Code Value ----------------------------------------------------------------

check "copy before any change: the value box's start text, line break included" \
    '#000000\r\n' "$(copied_code)"
check "the clicked button hides although the pointer stays" hidden "$(cmd_state "$COPY")"

# --- Web Safe? ----------------------------------------------------------------------

press_cmd "$WEB_SAFE"
msg=$(window_wait Tintora)
if [ -n "$msg" ]; then
    check "Web Safe? opens a message titled Tintora" "Tintora" "$(xdotool getwindowname "$msg")"
    read -r safe_width _ < <(client_size "$msg")
    # Moved off the main window, as a person would drag it, so that it
    # cannot hide what lies behind it.
    xdotool windowmove --sync "$msg" 600 560
    check "Web Safe? stays shown behind the message" shown "$(cmd_state "$WEB_SAFE")"
    check "the rest stay hidden" "hidden hidden hidden" "$(cmd_states | cut -d' ' -f2-)"
    keys Return
    window_gone Tintora
    check "Enter closes the message" "" "$(window_ids Tintora)"
    check "Web Safe? hidden once the message is closed" hidden \
        "$(eventually hidden cmd_state "$WEB_SAFE")"
else
    check "Web Safe? opens a message titled Tintora" "a window" "none"
    safe_width=""
fi

# --- The code on the clipboard ----------------------------------------------------------

# The keyboard focus went with the clicked button; the mouse still reaches
# the red slide's arrow.
activate "$M"
click_at "$M" 76 127
check "red slide's arrow: red 51" "51,0,0" "$(eventually "51,0,0" background)"
check "copy after the change: exactly the HTML code" "#330000" "$(copied_code)"
combo_pick_by_mouse cmbColorCode 1
check "copy in the integer format: exactly the integer" "51" "$(copied_code)"

# --- Top Position ----------------------------------------------------------------------

frame=$(frame_geometry "$M")
check "an ordinary window at start" no "$(has_wm_state "$M" _NET_WM_STATE_ABOVE)"
# The button's face, pointer on it, shows its caption: "Top Position" or
# "Normal Position".
caption_of_top() {
    hover_cmd "$TOP"
    settled window_crop_sum "$M" "${CMD_X[TOP]}" "${CMD_Y[TOP]}" "${CMD_W[TOP]}" "${CMD_H[TOP]}"
}
top_caption=$(caption_of_top)

press_cmd "$TOP"
check "Top Position keeps the window above the others" yes \
    "$(eventually yes has_wm_state "$M" _NET_WM_STATE_ABOVE)"
check "same window, same place and size" "$frame" "$(frame_geometry "$M")"
check_differs "its caption changed" "$top_caption" "$(caption_of_top)"

press_cmd "$TOP"
check "Normal Position makes it ordinary again" no \
    "$(eventually no has_wm_state "$M" _NET_WM_STATE_ABOVE)"
check "caption back to Top Position" "$top_caption" "$(caption_of_top)"
check "still in its place and size" "$frame" "$(frame_geometry "$M")"

# Opening Help takes the window out of the top layer and resets the caption.
press_cmd "$TOP"
check "on top again" yes "$(eventually yes has_wm_state "$M" _NET_WM_STATE_ABOVE)"
press_cmd "$HELP"
H=$(window_wait Help)
check "the Help button opens Help" "Help" "$([ -n "$H" ] && xdotool getwindowname "$H")"
check "Help removed the above state" no \
    "$(eventually no has_wm_state "$M" _NET_WM_STATE_ABOVE)"
activate "$M"  # Help lies over the buttons' places
check "Help reset the caption to Top Position" "$top_caption" "$(caption_of_top)"
press_cmd "$TOP"
check "so the next click puts the window on top" yes \
    "$(eventually yes has_wm_state "$M" _NET_WM_STATE_ABOVE)"
if [ -n "$H" ]; then
    activate "$H"
    keys alt+F4
    window_gone Help
fi

# --- Web Safe? on a colour that is not ----------------------------------------------------

# The two messages differ only in their text, "should be" against "is not",
# so the box for a colour off the web-safe grid is the narrower one.
combo_pick_by_mouse cmbInc 1
click_at "$M" 76 127
check "red 59 after a step of 8" "59,0,0" "$(eventually "59,0,0" background)"
press_cmd "$WEB_SAFE"
msg=$(window_wait Tintora)
if [ -n "$msg" ] && [ -n "$safe_width" ]; then
    read -r unsafe_width _ < <(client_size "$msg")
    check "red 59: the message is the shorter \"is not\" text" narrower \
        "$([ "$unsafe_width" -lt "$safe_width" ] && echo narrower ||
            echo "$unsafe_width px against $safe_width px for black")"
fi
keys Return
window_gone Tintora
check "Enter closes it" "" "$(window_ids Tintora)"

finish
