# Sourced by the end-to-end tests and run.sh: a virtual X server with a
# window manager, Tintora on it, and the X tools a person's actions go
# through.
# shellcheck shell=bash

X11_SCREEN=${X11_SCREEN:-1024x768x24}
X11_PIDS=()

x11_start() {
    local n
    for n in $(seq 90 190); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 "$X11_SCREEN" -nolisten tcp >/dev/null 2>&1 &
        X11_PIDS+=($!)
        export DISPLAY=":$n"
        local i
        for i in $(seq 50); do
            xdpyinfo >/dev/null 2>&1 && break
            sleep 0.1
        done
        if xdpyinfo >/dev/null 2>&1; then
            openbox >/dev/null 2>&1 &
            X11_PIDS+=($!)
            for i in $(seq 50); do
                xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
                sleep 0.1
            done
            trap x11_stop EXIT
            return 0
        fi
    done
    echo "no free display for Xvfb" >&2
    return 1
}

x11_stop() {
    local pid
    for pid in "${TINTORA_PID:-}" "${X11_PIDS[@]}"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    return 0
}

# Starts Tintora and waits until its main window is mapped; sets TINTORA_PID
# and MAIN_WINDOW.
tintora_start() {
    "$TINTORA_BIN" "$@" &
    TINTORA_PID=$!
    MAIN_WINDOW=$(window_wait "Tintora... Made by Varnholt")
    [ -n "$MAIN_WINDOW" ]
}

# Prints the id of the first mapped window with exactly this title.
window_wait() {
    local title=$1 i id
    for i in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^${title//./\\.}\$" 2>/dev/null | head -1)
        if [ -n "$id" ]; then
            sleep 0.3  # let the window manager finish framing it
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

window_gone() {
    local title=$1 i
    for i in $(seq 50); do
        xdotool search --onlyvisible --name "^${title//./\\.}\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# Client-area origin of a window on the screen: "x y".
client_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'
}

# Outer (framed) geometry of a window: "x y width height".
frame_geometry() {
    local id=$1 ox oy w h l r t b
    read -r ox oy < <(client_origin "$id")
    read -r w h < <(xwininfo -id "$id" | awk '/^  Width/{w=$2} /^  Height/{h=$2} END{print w, h}')
    read -r l r t b < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "$((ox - l)) $((oy - t)) $((w + l + r)) $((h + t + b))"
}

# The colour of one screen pixel as "r,g,b" (0..255).
pixel_at() {
    import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
        sed -n '2p' | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}

# A pixel of the main window's client area, by client pixel coordinates.
client_pixel() {
    local ox oy
    read -r ox oy < <(client_origin "$MAIN_WINDOW")
    pixel_at $((ox + $1)) $((oy + $2))
}

# Moves the pointer to client pixel coordinates of a window.
pointer_to() {
    local ox oy
    read -r ox oy < <(client_origin "$1")
    xdotool mousemove $((ox + $2)) $((oy + $3))
}

# Clicks the left button at client pixel coordinates of a window.
click_at() {
    pointer_to "$@"
    sleep 0.1
    xdotool click 1
}

FAILURES=0
check() {
    local what=$1 expected=$2 actual=$3
    if [ "$expected" = "$actual" ]; then
        echo "ok   $what"
    else
        echo "FAIL $what: expected '$expected', got '$actual'"
        FAILURES=$((FAILURES + 1))
    fi
}

finish() {
    if [ "$FAILURES" -ne 0 ]; then
        echo "$FAILURES check(s) failed"
        exit 1
    fi
    exit 0
}
