# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# Sourced by run.sh and the end-to-end tests: a virtual X server with a
# window manager, and the X tools a person's actions go through: windows,
# pixels, the pointer, the keyboard and the clipboard, and waiting for a
# state to come.
# shellcheck shell=bash

X11_SCREEN=${X11_SCREEN:-1024x768x24}
# The window manager: openbox, metacity (GNOME's classic frame) or xfwm4
# (XFCE's).
X11_WM=${X11_WM:-openbox}
X11_PIDS=()         # the server, the session bus and the window manager, stopped last
X11_CLIENT_PIDS=()  # other programs the tests start, stopped first
# shellcheck disable=SC2034  # read by the scripts that start programs
X11_DESKTOP_ENV=()  # see x11_desktop_env
X11_RUNTIME_DIR=
# Set by wait_exit, read by the tests.
export EXIT_STATUS=

# Polling: a state change the tests wait for comes within this many steps of
# 0.1 s, or it is taken as not coming at all.
X11_POLL_STEPS=${X11_POLL_STEPS:-50}

# Starts the window manager of X11_WM on the session's display; sets
# X11_WM_PID. metacity and xfwm4 are GTK programs of a desktop that has a
# session bus (xfwm4 reads its settings from xfconfd, which the bus starts
# on demand); they get a bus of their own, settings kept in memory and no
# accessibility bus, which nothing here uses and which would only slow
# them down.
x11_start_wm() {
    local dir=$1 wm_env=()
    case "$X11_WM" in
    metacity | xfwm4)
        dbus-daemon --session --nofork --nopidfile --address="unix:path=$dir/bus" \
            >"$dir/dbus.log" 2>&1 &
        X11_PIDS+=($!)
        for _ in $(seq 100); do
            [ -S "$dir/bus" ] && break
            sleep 0.02
        done
        wm_env=(DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/bus" GSETTINGS_BACKEND=memory
                NO_AT_BRIDGE=1 GTK_A11Y=none)
        ;;
    esac
    case "$X11_WM" in
    openbox) openbox >"$dir/wm.log" 2>&1 & ;;
    metacity) env "${wm_env[@]}" metacity --replace >"$dir/wm.log" 2>&1 & ;;
    xfwm4) env "${wm_env[@]}" xfwm4 --replace --compositor=off >"$dir/wm.log" 2>&1 & ;;
    *)
        echo "unknown window manager X11_WM=$X11_WM" >&2
        return 1
        ;;
    esac
    X11_WM_PID=$!
    X11_PIDS+=("$X11_WM_PID")
}

x11_start() {
    local dir n=""
    dir=$(mktemp -d)
    X11_RUNTIME_DIR=$dir
    chmod 700 "$dir"
    trap x11_stop EXIT
    trap 'exit 130' INT TERM
    # The server picks a free display itself and writes its number when it
    # accepts connections: several sessions may start at the same moment,
    # and probing for a free number first would let two of them take the
    # same one, the loser then driving the winner's windows. Without
    # -noreset the server resets whenever its last client leaves, and a
    # program connecting at that moment is refused.
    Xvfb -displayfd 3 -noreset -screen 0 "$X11_SCREEN" -nolisten tcp 3>"$dir/display" \
        >/dev/null 2>&1 &
    X11_PIDS+=($!)
    for _ in $(seq 100); do
        n=$(head -1 "$dir/display" 2>/dev/null)
        [ -n "$n" ] && break
        kill -0 "${X11_PIDS[0]}" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$n" ]; then
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$n"
    export XDG_RUNTIME_DIR="$dir"
    x11_start_wm "$dir" || return 1
    # Before the window manager is up xprop says "no such atom on any
    # window", so only a window id counts.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep "window id #" >/dev/null && break
        kill -0 "$X11_WM_PID" 2>/dev/null || break
        sleep 0.1
    done
    if ! kill -0 "$X11_WM_PID" 2>/dev/null ||
        ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep "window id #" >/dev/null; then
        echo "$X11_WM did not start on $DISPLAY:" >&2
        cat "$dir/wm.log" >&2
        kill -0 "${X11_PIDS[0]}" 2>/dev/null || echo "(Xvfb has ended)" >&2
        return 1
    fi
    return 0
}

# The environment of a program started as on a desktop: "GNOME" (Qt's GTK
# platform theme, with GNOME's font, Cantarell 11, in the GTK settings that
# the theme reads), or none. Sets X11_DESKTOP_ENV, for env.
x11_desktop_env() {
    X11_DESKTOP_ENV=()
    case "$1" in
    GNOME)
        mkdir -p "$X11_RUNTIME_DIR/config/gtk-3.0"
        printf '[Settings]\ngtk-font-name=Cantarell 11\n' \
            >"$X11_RUNTIME_DIR/config/gtk-3.0/settings.ini"
        # shellcheck disable=SC2034  # read by the scripts that start programs
        X11_DESKTOP_ENV=(XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORMTHEME=gtk3
                         XDG_CONFIG_HOME="$X11_RUNTIME_DIR/config")
        ;;
    esac
}

x11_stop() {
    local pid i
    local pids=("${TINTORA_PID:-}" "${X11_CLIENT_PIDS[@]}")
    # The window manager and the bus before the server they use.
    for ((i = ${#X11_PIDS[@]} - 1; i >= 0; i--)); do pids+=("${X11_PIDS[i]}"); done
    for pid in "${pids[@]}"; do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null || continue
        for _ in $(seq 30); do
            kill -0 "$pid" 2>/dev/null || continue 2
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    [ -n "$X11_RUNTIME_DIR" ] && rm -rf "$X11_RUNTIME_DIR"
    return 0
}

# Starts another X program for the session, stopped with it; sets
# X11_LAST_PID.
x11_spawn() {
    "$@" >/dev/null 2>&1 &
    X11_LAST_PID=$!
    X11_CLIENT_PIDS+=("$X11_LAST_PID")
}

# --- Windows -------------------------------------------------------------

x11_title_regex() {
    printf '^%s$' "$(printf '%s' "$1" | sed 's/[][\.*^$?+(){}|]/\\&/g')"
}

# The mapped windows that the window manager manages, with exactly this
# title, now. Pop-ups (a combo box's list, a tooltip) bypass the window
# manager and do not count, even when they carry the application's name.
window_ids() {
    local id
    for id in $(xdotool search --onlyvisible --name "$(x11_title_regex "$1")" 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep 'Override Redirect State: no' >/dev/null && echo "$id"
    done
    return 0
}

# Waits for a window with exactly this title to be mapped, framed by the
# window manager and at rest, and prints its id.
window_wait() {
    local title=$1 id="" last="" now
    for _ in $(seq $((X11_POLL_STEPS * 2))); do
        id=$(window_ids "$title" | head -1)
        [ -n "$id" ] && xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep '=' >/dev/null && break
        id=""
        sleep 0.1
    done
    if [ -z "$id" ]; then
        echo "no window titled '$title' appeared" >&2
        return 1
    fi
    # A program may still move or resize a window once it knows its frame.
    for _ in $(seq 20); do
        sleep 0.15
        now=$(frame_geometry "$id" 2>/dev/null)
        [ -n "$last" ] && [ "$now" = "$last" ] && break
        last=$now
    done
    echo "$id"
}

window_gone() {
    local title=$1
    for _ in $(seq "$X11_POLL_STEPS"); do
        [ -z "$(window_ids "$title")" ] && return 0
        sleep 0.1
    done
    return 1
}

# Client-area origin of a window on the screen: "x y".
client_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'
}

# Client-area size: "width height".
client_size() {
    xwininfo -id "$1" | awk '/^  Width/{w=$2} /^  Height/{h=$2} END{print w, h}'
}

# Outer (framed) geometry of a window: "x y width height".
frame_geometry() {
    local id=$1 ox oy w h l r t b
    read -r ox oy < <(client_origin "$id")
    read -r w h < <(client_size "$id")
    read -r l r t b < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "$((ox - l)) $((oy - t)) $((w + l + r)) $((h + t + b))"
}

# Centre of a window's frame: "x y", halves kept.
frame_centre() {
    frame_geometry "$1" | awk '{print $1 + $3 / 2, $2 + $4 / 2}'
}

screen_size() {
    xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1], d[2]}'
}

# The atoms of a window's _NET_WM_STATE, one line, comma-separated.
wm_state() {
    xprop -id "$1" _NET_WM_STATE 2>/dev/null | sed -n 's/.*= *//p'
}

# "yes" when the window's _NET_WM_STATE holds the atom, else "no".
has_wm_state() {
    case ",$(wm_state "$1" | tr -d ' ')," in
    *",$2,"*) echo yes ;;
    *) echo no ;;
    esac
}

# The first mapped pop-up window (a combo box's list) that bypasses the
# window manager, tooltips left out.
popup_window() {
    local id info
    for _ in $(seq "$X11_POLL_STEPS"); do
        for id in $(xwininfo -root -children | awk '/^ +0x/{print $1}'); do
            info=$(xwininfo -id "$id" 2>/dev/null) || continue
            echo "$info" | grep 'Override Redirect State: yes' >/dev/null || continue
            echo "$info" | grep 'Map State: IsViewable' >/dev/null || continue
            echo "$info" | awk '/^  Width/{w=$2} /^  Height/{h=$2} END{exit !(w > 20 && h > 10)}' ||
                continue
            xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep TOOLTIP >/dev/null && continue
            xprop -id "$id" WM_CLASS 2>/dev/null | grep '=' >/dev/null || continue
            printf '%d\n' "$id"
            return 0
        done
        sleep 0.1
    done
    return 1
}

# The mapped tooltip window, if one shows now.
tooltip_window() {
    local id
    for id in $(xwininfo -root -children | awk '/^ +0x/{print $1}'); do
        xwininfo -id "$id" 2>/dev/null | grep 'Map State: IsViewable' >/dev/null || continue
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep TOOLTIP >/dev/null || continue
        printf '%d\n' "$id"
        return 0
    done
    return 1
}

popup_gone() {
    local id=$1
    for _ in $(seq "$X11_POLL_STEPS"); do
        xwininfo -id "$id" 2>/dev/null | grep 'Map State: IsViewable' >/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# Waits up to STEPS tenths of a second (default X11_POLL_STEPS) for a
# process the session started to end; sets EXIT_STATUS to its exit status,
# or to "still running". Call it directly, not in $(...): only the shell
# that started the process can collect its status.
wait_exit() {
    local pid=$1 steps=${2:-$X11_POLL_STEPS}
    EXIT_STATUS="still running"
    for _ in $(seq "$steps"); do
        case "$(ps -o stat= -p "$pid" 2>/dev/null)" in
        "" | Z*)
            wait "$pid"
            EXIT_STATUS=$?
            return 0
            ;;
        esac
        sleep 0.1
    done
    return 1
}

# --- Pixels ----------------------------------------------------------------

# The colour of one screen pixel as "r,g,b" (0..255).
pixel_at() {
    import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
        sed -n '2p' | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}

# The colours of a client-area rectangle (window x y width height), one
# "r,g,b" per pixel, row by row.
window_pixels() {
    local ox oy
    read -r ox oy < <(client_origin "$1")
    import -window root -crop "$4x$5+$((ox + $2))+$((oy + $3))" +repage -depth 8 txt:- 2>/dev/null |
        sed -n '2,$p' | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}

# A checksum of a client-area rectangle's pixels: window x y width height.
window_crop_sum() {
    local ox oy
    read -r ox oy < <(client_origin "$1")
    import -window root -crop "$4x$5+$((ox + $2))+$((oy + $3))" +repage -depth 8 rgb:- 2>/dev/null |
        md5sum | cut -c1-16
}

# How many pixels of a client-area rectangle have exactly this colour:
# window x y width height colour.
window_count_colour() {
    window_pixels "$1" "$2" "$3" "$4" "$5" | grep -c -x "$6" || true
}

# The column ranges "from-to" of a client-area band that hold dark pixels
# (text), runs closer than gap pixels joined: window x y width height gap.
# Finds where a menu bar's entries are.
dark_column_runs() {
    window_pixels "$1" "$2" "$3" "$4" "$5" |
        awk -F, -v w="$4" -v x0="$2" -v gap="$6" '
            { if ($1 + $2 + $3 < 384) dark[(NR - 1) % w] = 1 }
            END {
                start = -1
                for (x = 0; x < w; x++) {
                    if (!(x in dark)) continue
                    if (start < 0) { start = x }
                    else if (x - last > gap) { print x0 + start "-" x0 + last; start = x }
                    last = x
                }
                if (start >= 0) print x0 + start "-" x0 + last
            }'
}


# --- Input -----------------------------------------------------------------

# Moves the pointer to a place on the screen and returns once it is there.
pointer_to_screen() {
    # xdotool's --sync waits for a move, which never comes when the pointer
    # stands there already.
    [ "$(xdotool getmouselocation | sed -E 's/x:([0-9]+) y:([0-9]+).*/\1 \2/')" = "$1 $2" ] &&
        return 0
    xdotool mousemove --sync "$1" "$2"
}

# Moves the pointer to client pixel coordinates of a window, and returns
# once it is there.
pointer_to() {
    local ox oy
    read -r ox oy < <(client_origin "$1")
    pointer_to_screen $((ox + $2)) $((oy + $3))
}

# Clicks the left button at client pixel coordinates of a window.
click_at() {
    pointer_to "$@"
    xdotool click 1
}

# Makes a window the active one, as a click on its title would, and returns
# once the window manager says it is.
activate() {
    timeout 5 xdotool windowactivate --sync "$1" >/dev/null 2>&1 ||
        xdotool windowfocus --sync "$1" >/dev/null 2>&1
    eventually "$1" xdotool getactivewindow >/dev/null
}

# Types keys (xdotool names) into whatever has the keyboard focus, a
# person's pace apart. What they do is waited for by the caller.
keys() {
    xdotool key --delay 50 "$@"
}

# The clipboard's plain text on one line, exactly, with a backslash, a
# carriage return, a line feed and a tab spelt \\, \r, \n and \t: a command
# substitution would drop a trailing line break.
clipboard_text() {
    local text
    text=$(xclip -o -selection clipboard 2>/dev/null; echo .)
    text=${text%.}
    text=${text//\\/\\\\}
    text=${text//$'\r'/\\r}
    text=${text//$'\n'/\\n}
    text=${text//$'\t'/\\t}
    printf '%s' "$text"
}

# Puts a text on the clipboard, so that a later copy can be told from what
# was there before. xclip serves it until another program takes the
# clipboard or the server goes.
clipboard_set() {
    printf '%s' "$1" | xclip -i -selection clipboard >/dev/null 2>&1
}


# --- Waiting ---------------------------------------------------------------

# Runs a command until it prints the expected text and prints what it printed
# last; for states that follow an action after a moment.
eventually() {
    local expected=$1 actual=""
    shift
    for _ in $(seq "$X11_POLL_STEPS"); do
        actual=$("$@" 2>/dev/null)
        [ "$actual" = "$expected" ] && break
        sleep 0.1
    done
    printf '%s' "$actual"
}

# Runs a command until it prints the same text twice in a row, and prints
# that; for a picture that is still being drawn.
settled() {
    local last now
    last=$("$@" 2>/dev/null)
    for _ in $(seq "$X11_POLL_STEPS"); do
        sleep 0.1
        now=$("$@" 2>/dev/null)
        [ "$now" = "$last" ] && break
        last=$now
    done
    printf '%s' "$last"
}

# Like eventually, for a state that must change away from the one given.
eventually_not() {
    local before=$1 actual=""
    shift
    for _ in $(seq "$X11_POLL_STEPS"); do
        actual=$("$@" 2>/dev/null)
        [ "$actual" != "$before" ] && break
        sleep 0.1
    done
    printf '%s' "$actual"
}

