#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# Colour in with the real X clipboard and keyboard: a code put on the
# clipboard by xclip and pasted with Ctrl+V, in each format and with bad
# texts; and the context menu by the Menu key, Shift+F10 and a right click,
# its entries in order, each running its command; and the value box of one
# Tintora dragged onto another (XDND, as between any two programs). Picking
# from the screen is pick.sh's.
set -u
E2E=$(dirname "$0")
source "$E2E/../../tools/x11session.sh"
source "$E2E/checks.sh"
source "$E2E/gestures.sh"

x11_start || exit 1
tintora_start
M=$MAIN_WINDOW
activate "$M"

# --- Paste ---------------------------------------------------------------------------

# The focus is on the red slide at start.
paste_text '&H80FF&'
check "Ctrl+V of &H80FF&: the background is orange" "255,128,0" \
    "$(eventually "255,128,0" background)"
check "the value box shows it as an HTML code" "#FF8000" "$(code_by_ctrl_c)"
# The slides themselves were set: one step of 51 down on red, then on green.
keys Down
check "red's slide stood at 255: Down gives 204" "#CC8000" "$(code_by_ctrl_c)"
keys Tab Down
check "green's slide stood at 128: Down gives 77" "#CC4D00" "$(code_by_ctrl_c)"

combo_pick_by_mouse cmbColorCode 1
activate "$M"
paste_text "  #336699"$'\r\n'
check "Ctrl+V of #336699 and a line break, integer format: the colour" "51,102,153" \
    "$(eventually "51,102,153" background)"
check "the value box shows it as an integer" "10053171" "$(code_by_ctrl_c)"

for bad in "16777216" "#12345" "&HGG&" "orange"; do
    paste_text "$bad"
    # The copy after it shows the paste was handled before.
    check "Ctrl+V of '$bad' leaves the code" "10053171" "$(code_by_ctrl_c)"
    check "and the colour" "51,102,153" "$(background)"
done
check "no dialog came up" "" "$(window_ids Tintora)"

combo_pick_by_mouse cmbColorCode 0
activate "$M"
paste_text "rgb(12, 34, 56)"
check "Ctrl+V of rgb(12, 34, 56): the colour" "12,34,56" "$(eventually "12,34,56" background)"

# --- The context menu ---------------------------------------------------------------------

open_menu() {
    keys "$@"
    popup_window
}

# How many pop-up menus show now: Tintora's windows that bypass the window
# manager, tooltips left out.
popups_shown() {
    local id info n=0
    for id in $(xwininfo -root -children | awk '/^ +0x/{print $1}'); do
        info=$(xwininfo -id "$id" 2>/dev/null) || continue
        echo "$info" | grep 'Override Redirect State: yes' >/dev/null || continue
        echo "$info" | grep 'Map State: IsViewable' >/dev/null || continue
        xprop -id "$id" WM_CLASS 2>/dev/null | grep '"tintora"' >/dev/null || continue
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep TOOLTIP >/dev/null && continue
        n=$((n + 1))
    done
    echo "$n"
}

# The focus is in the format selector's edit part, which has a menu of its
# own that X11 asks for on the Menu key; the form's comes instead. The keys
# open it at the control with the focus, over the hidden buttons' places:
# their state is read once it has closed.
for way in Menu shift+F10; do
    pointer_to_bare
    popup=$(open_menu "$way") || popup=""
    check "$way opens the context menu" yes "$([ -n "$popup" ] && echo yes)"
    check "$way opens one menu only" 1 "$(settled popups_shown)"
    keys Escape
    if [ -n "$popup" ]; then popup_gone "$popup"; fi
    check "opening and closing it showed none of the hidden buttons" \
        "hidden hidden hidden hidden" "$(cmd_states)"
done

pointer_to_bare
xdotool click 3
popup=$(popup_window) || popup=""
check "a right click on bare background opens it" yes "$([ -n "$popup" ] && echo yes)"
if [ -n "$popup" ]; then
    read -r px py < <(client_origin "$popup")
    read -r ox oy < <(client_origin "$M")
    check_near "at the pointer" "$((ox + BARE_X)) $((oy + BARE_Y))" "$px $py" 1
    check "and shows none of the hidden buttons" "hidden hidden hidden hidden" "$(cmd_states)"
    keys Escape
    popup_gone "$popup"
fi

# The entries in order, chosen with the keys: Copy Code Value, Paste
# Colour, Pick Colour from Screen, Web Safe?, Top Position, Help.
choose_entry() {
    local row=$1 downs=() popup
    for ((i = 0; i <= row; i++)); do downs+=(Down); done
    popup=$(open_menu Menu) || { echo "the menu did not open" >&2; return 1; }
    keys "${downs[@]}" Return
    popup_gone "$popup"
}

clipboard_set "(before)"
choose_entry 0
check "entry 1, Copy Code Value, copies the code" "#0C2238" \
    "$(eventually "#0C2238" clipboard_text)"
clipboard_set "#A0B0C0"
eventually "#A0B0C0" clipboard_text >/dev/null
choose_entry 1
check "entry 2, Paste Colour, pastes" "160,176,192" "$(eventually "160,176,192" background)"
choose_entry 3
msg=$(window_wait Tintora) || msg=""
check "entry 4, Web Safe?, shows the message" "Tintora" \
    "$([ -n "$msg" ] && xdotool getwindowname "$msg")"
keys Return
window_gone Tintora
activate "$M"
choose_entry 4
check "entry 5, Top Position, keeps the window on top" yes \
    "$(eventually yes has_wm_state "$M" _NET_WM_STATE_ABOVE)"
choose_entry 4
check "chosen again, Normal Position, makes it ordinary" no \
    "$(eventually no has_wm_state "$M" _NET_WM_STATE_ABOVE)"
choose_entry 5
H=$(window_wait Help) || H=""
check "entry 6, Help, opens Help" "Help" "$([ -n "$H" ] && xdotool getwindowname "$H")"
if [ -n "$H" ]; then
    activate "$H"
    keys alt+F4
    window_gone Help
fi
activate "$M"

# --- Drag and drop between two programs ---------------------------------------------

# A second Tintora takes what the first one's value box carries. The two
# stand side by side.
paste_text "#FF8000"
check "the first one is orange" "255,128,0" "$(eventually "255,128,0" background)"
xdotool windowmove --sync "$M" 20 20
x11_spawn env QT_QPA_PLATFORM=xcb "$TINTORA_BIN"
OTHER=""
for _ in $(seq "$X11_POLL_STEPS"); do
    for id in $(window_ids "Tintora... Made by Varnholt"); do
        [ "$id" != "$M" ] && OTHER=$id
    done
    [ -n "$OTHER" ] && break
    sleep 0.1
done
check "a second Tintora came" yes "$([ -n "$OTHER" ] && echo yes)"
eventually yes eval 'xprop -id "$OTHER" _NET_FRAME_EXTENTS | grep -q = && echo yes' >/dev/null
xdotool windowmove --sync "$OTHER" 500 300
MAIN_WINDOW=$OTHER
eventually "500 300" eval 'frame_geometry "$OTHER" | cut -d" " -f1,2' >/dev/null
activate "$OTHER"
combo_pick_by_mouse cmbColorCode 1

# "yes" when the dragged colour's swatch (24 x 24 pixels) stands at x y.
swatch_at() {
    local id
    for id in $(xwininfo -root -children | awk '/^ +0x/{print $1}'); do
        xwininfo -id "$id" 2>/dev/null | awk -v x="$1" -v y="$2" '
            /Absolute upper-left X/{ox = $4} /Absolute upper-left Y/{oy = $4}
            /^  Width/{w = $2} /^  Height/{h = $2} /Map State: IsViewable/{v = 1}
            END { exit !(v && ox == x && oy == y && w == 24 && h == 24) }' && echo yes && return
    done
    echo no
}

# Presses on the first one's value box, moves in steps onto a point of the
# second one, lets go: window x y, target window x y.
drag_between() {
    local sx sy tx ty i
    read -r sx sy < <(client_origin "$1")
    read -r tx ty < <(client_origin "$4")
    sx=$((sx + $2)) sy=$((sy + $3)) tx=$((tx + $5)) ty=$((ty + $6))
    pointer_to_screen "$sx" "$sy"
    xdotool mousedown 1
    for i in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove --sync $((sx + (tx - sx) * i / 10)) $((sy + (ty - sy) * i / 10))
    done
    # The colour swatch under the pointer has followed it to the target:
    # the drag has taken in the last move.
    eventually yes swatch_at $((tx + 8)) $((ty + 8)) >/dev/null
    xdotool mouseup 1
}

drag_between "$M" 200 32 "$OTHER" "$BARE_X" "$BARE_Y"
check "the value box dropped on the other's bare background: its colour" "255,128,0" \
    "$(eventually "255,128,0" background)"
activate "$OTHER"
check "shown there in its own format" "33023" "$(code_by_ctrl_c)"

MAIN_WINDOW=$M
activate "$M"
paste_text "#336699"
check "the first one changes" "51,102,153" "$(eventually "51,102,153" background)"
drag_between "$M" 200 32 "$OTHER" 200 32
MAIN_WINDOW=$OTHER
check "dropped on the other's value box, a control: taken all the same" "51,102,153" \
    "$(eventually "51,102,153" background)"
activate "$OTHER"
check "its code" "10053171" "$(code_by_ctrl_c)"

finish
