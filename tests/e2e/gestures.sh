# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# Sourced by the end-to-end tests, after tools/x11session.sh: Tintora on the
# session and the gestures a person makes on its main window.
# shellcheck shell=bash

# Starts Tintora and waits until its main window is mapped; sets TINTORA_PID
# and MAIN_WINDOW.
tintora_start() {
    QT_QPA_PLATFORM=xcb "$TINTORA_BIN" "$@" &
    # shellcheck disable=SC2034  # x11_stop stops it, the tests wait for it
    TINTORA_PID=$!
    MAIN_WINDOW=$(window_wait "Tintora... Made by Varnholt")
    [ -n "$MAIN_WINDOW" ]
}

# --- The main window ---------------------------------------------------------
# Places in client pixels (the design's twips / 15).

# A pixel of the main window's client area, by client pixel coordinates.
client_pixel() {
    local ox oy
    read -r ox oy < <(client_origin "$MAIN_WINDOW")
    pixel_at $((ox + $1)) $((oy + $2))
}

# A spot of bare background, left of the red slide and clear of every
# hidden button's place.
BARE_X=20
BARE_Y=200

# The hidden buttons cmd(0)..cmd(3): "Web Safe?", "Help", "Copy Code Value",
# "Top Position".
CMD_X=(2 248 156 68)
CMD_Y=(24 24 44 44)
CMD_W=(65 65 93 89)
CMD_H=(17 17 17 17)

background() {
    client_pixel "$BARE_X" "$BARE_Y"
}

# The states of all four hidden buttons, "hidden shown hidden hidden": a
# button is shown when anything is drawn at its place, hidden when its place
# is all background. The places' outermost pixels are left out: cmd(2) and
# cmd(3) overlap by one. One picture of the window's top serves all four,
# its bare background taken from the left edge, level with the first row.
cmd_states() {
    window_pixels "$MAIN_WINDOW" 0 24 318 38 |
        awk -v xs="${CMD_X[*]}" -v ys="${CMD_Y[*]}" -v ws="${CMD_W[*]}" -v hs="${CMD_H[*]}" '
            { p[NR - 1] = $0 }
            END {
                split(xs, X, " "); split(ys, Y, " "); split(ws, W, " "); split(hs, H, " ")
                bg = p[(30 - 24) * 318 + 0]
                for (i = 1; i <= 4; i++) {
                    state = "hidden"
                    for (y = Y[i] + 1; y < Y[i] + H[i] - 1; y++)
                        for (x = X[i] + 1; x < X[i] + W[i] - 1; x++)
                            if (p[(y - 24) * 318 + x] != bg) state = "shown"
                    printf "%s%s", (i > 1 ? " " : ""), state
                }
                print ""
            }'
}

# "shown" or "hidden", as cmd_states has it, for hidden button i.
cmd_state() {
    local states
    read -r -a states < <(cmd_states)
    echo "${states[$1]}"
}

# Moves the pointer onto bare background, where every hidden button hides.
pointer_to_bare() {
    pointer_to "$MAIN_WINDOW" "$BARE_X" "$BARE_Y"
    eventually "hidden hidden hidden hidden" cmd_states >/dev/null
}

# Moves the pointer from bare background onto hidden button i's place and
# waits for it to show.
hover_cmd() {
    local i=$1
    pointer_to_bare
    pointer_to "$MAIN_WINDOW" $((CMD_X[i] + CMD_W[i] / 2)) $((CMD_Y[i] + CMD_H[i] / 2))
    eventually shown cmd_state "$i" >/dev/null
}

# Clicks hidden button i the way a person does: point at its place, wait for
# it to appear, click.
press_cmd() {
    hover_cmd "$1"
    xdotool click 1
}

# What "Copy Code Value" puts on the clipboard, exactly.
copied_code() {
    local sentinel="(nothing copied)"
    clipboard_set "$sentinel"
    eventually "$sentinel" clipboard_text >/dev/null
    press_cmd 2
    eventually_not "$sentinel" clipboard_text
}

# The selectors: the client x of the arrow of each, and how many entries
# their lists hold.
combo_arrow_x() {
    case "$1" in
    cmbColorCode) echo 148 ;;
    cmbInc) echo 305 ;;
    esac
}

combo_entries() {
    case "$1" in
    cmbColorCode) echo 3 ;;
    cmbInc) echo 4 ;;
    esac
}

# Opens a selector's list by clicking its arrow; prints the list's window.
combo_open() {
    click_at "$MAIN_WINDOW" "$(combo_arrow_x "$1")" 10
    popup_window
}

# Picks entry (row from 0) of a selector's list with the mouse.
combo_pick_by_mouse() {
    local name=$1 row=$2 popup x y w h n
    popup=$(combo_open "$name") || { echo "the list of $name did not open" >&2; return 1; }
    read -r x y < <(client_origin "$popup")
    read -r w h < <(client_size "$popup")
    n=$(combo_entries "$name")
    pointer_to_screen $((x + w / 3)) $((y + h * (2 * row + 1) / (2 * n)))
    xdotool click 1
    popup_gone "$popup"
    pointer_to_bare
}

# Opens a selector's list with the mouse and picks entry (row from 0) with
# the keyboard.
combo_pick_by_keys() {
    local name=$1 row=$2 popup downs=()
    popup=$(combo_open "$name") || { echo "the list of $name did not open" >&2; return 1; }
    for ((; row > 0; row--)); do downs+=(Down); done
    keys Home "${downs[@]}" Return
    popup_gone "$popup"
    pointer_to_bare
}

