# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# Sourced by the end-to-end tests, after tools/x11session.sh: Tintora on the
# session and the gestures a person makes on its main window.
# shellcheck shell=bash

# Starts Tintora, in the desktop's environment that x11_desktop_env has set
# if any, and waits until its main window is mapped; sets TINTORA_PID and
# MAIN_WINDOW. A main window that does not come ends the test as failed:
# nothing after it could be checked.
tintora_start() {
    env "${X11_DESKTOP_ENV[@]}" QT_QPA_PLATFORM=xcb "$TINTORA_BIN" "$@" &
    TINTORA_PID=$!
    MAIN_WINDOW=$(window_wait "Tintora... Made by Varnholt")
    if [ -z "$MAIN_WINDOW" ]; then
        echo "FAIL the main window did not appear"
        exit 1
    fi
}

# Closes the main window as a person does, with Alt+F4, and waits for the
# program to end; EXIT_STATUS then holds its status.
tintora_close() {
    activate "$MAIN_WINDOW"
    keys alt+F4
    window_gone "Tintora... Made by Varnholt"
    wait_exit "$TINTORA_PID"
    TINTORA_PID=
}

# Off every window, where no tooltip follows the pointer.
pointer_off() {
    pointer_to_screen 5 5
    eventually no eval 'tooltip_window >/dev/null && echo yes || echo no' >/dev/null
}

# The client x of the Help window's "About" entry, found by the text of the
# menu bar's entries, left to right: "Select a Topic", then "About". Words
# within an entry lie closer than 10 px. Prints nothing when there are not
# two entries.
help_about_entry_x() {
    local width entries
    read -r width _ < <(client_size "$1")
    mapfile -t entries < <(dark_column_runs "$1" 0 2 "$width" 15 10)
    [ "${#entries[@]}" -eq 2 ] && echo $(((${entries[1]%-*} + ${entries[1]#*-}) / 2))
}

# Opens About from the Help window's menu bar with the mouse; prints the
# About window's id.
open_about_from_help() {
    local x
    x=$(help_about_entry_x "$1")
    [ -n "$x" ] || return 1
    activate "$1"
    click_at "$1" "$x" 9
    pointer_off
    window_wait "About Varnholt"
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

# Boxes 2 px wide just around each slide (30 twips out), in the channel's
# own colour; the slides stand at x 64, 144 and 224, 25 px wide, y 120..248.
check_boxes() {
    local when=$1 bg=$2 name colour left
    for name in Red Grn Blu; do
        case $name in
        Red) colour="255,0,0" left=62 ;;
        Grn) colour="0,255,0" left=142 ;;
        Blu) colour="0,0,255" left=222 ;;
        esac
        check "$when: $name box's left edge, both pixels" "$colour $colour" \
            "$(client_pixel "$left" 180) $(client_pixel $((left + 1)) 180)"
        check "$when: $name box's right edge, both pixels" "$colour $colour" \
            "$(client_pixel $((left + 27)) 180) $(client_pixel $((left + 28)) 180)"
        check "$when: $name box's top and bottom edges, both pixels" \
            "$colour $colour $colour $colour" \
            "$(client_pixel $((left + 14)) 118) $(client_pixel $((left + 14)) 119) $(
                client_pixel $((left + 14)) 249) $(client_pixel $((left + 14)) 250)"
        check "$when: background just outside the $name box" "$bg $bg" \
            "$(client_pixel $((left - 1)) 180) $(client_pixel $((left + 29)) 180)"
    done
}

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

# What a copy puts on the clipboard, exactly: the clipboard holds a
# sentinel until the command given copies.
copied_by() {
    local sentinel="(nothing copied)"
    clipboard_set "$sentinel"
    eventually "$sentinel" clipboard_text >/dev/null
    "$@"
    eventually_not "$sentinel" clipboard_text
}

# What "Copy Code Value" puts on the clipboard.
copied_code() {
    copied_by press_cmd 2
}

# The code the value box shows, by Ctrl+C: once it is on the clipboard,
# every key typed before it has been handled.
code_by_ctrl_c() {
    copied_by keys ctrl+c
}

# Puts a text on the clipboard and pastes it with Ctrl+V.
paste_text() {
    clipboard_set "$1"
    eventually "$1" clipboard_text >/dev/null
    keys ctrl+v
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

