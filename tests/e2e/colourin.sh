#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# Colour in with the real X clipboard and keyboard: a code put on the
# clipboard by xclip and pasted with Ctrl+V, in each format and with bad
# texts; and the context menu by the Menu key, Shift+F10 and a right click,
# its entries in order, each running its command. Picking from the screen
# is pick.sh's.
set -u
E2E=$(dirname "$0")
source "$E2E/../../tools/x11session.sh"
source "$E2E/checks.sh"
source "$E2E/gestures.sh"

x11_start || exit 1
tintora_start || { echo "FAIL the main window did not appear"; exit 1; }
M=$MAIN_WINDOW
activate "$M"

# The code the value box shows, by Ctrl+C: once it is on the clipboard,
# every key typed before it has been handled.
code_by_ctrl_c() {
    local sentinel="(nothing copied)"
    clipboard_set "$sentinel"
    eventually "$sentinel" clipboard_text >/dev/null
    keys ctrl+c
    eventually_not "$sentinel" clipboard_text
}

paste_text() {
    clipboard_set "$1"
    eventually "$1" clipboard_text >/dev/null
    keys ctrl+v
}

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

finish
