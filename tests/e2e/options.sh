#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# The command line of the real program, where no display exists at all:
# --help and --version answer without one, and a wrong argument is refused
# in one sentence with status 2, before anything looks for a display.
set -u
source "$(dirname "$0")/checks.sh"

OUT=$(mktemp)
ERR=$(mktemp)
trap 'rm -f "$OUT" "$ERR"' EXIT

# Runs Tintora with the arguments and no display; sets STATUS, STDOUT and
# STDERR (Qt's note on XDG_RUNTIME_DIR left out).
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY "$TINTORA_BIN" "$@" >"$OUT" 2>"$ERR"
    STATUS=$?
    STDOUT=$(cat "$OUT")
    STDERR=$(grep -v '^QStandardPaths' "$ERR")
}

# Even with Qt told to use X11, which cannot start here, the answers come.
for platform in "" xcb; do
    export QT_QPA_PLATFORM=$platform
    where="QT_QPA_PLATFORM='$platform'"

    run --help
    check "--help ($where): status" 0 "$STATUS"
    check "--help ($where): nothing on standard error" "" "$STDERR"
    check "--help ($where): usage first" "Usage: tintora [QT-OPTION]..." "$(head -1 <<<"$STDOUT")"
    check "--help ($where): names --version" 1 "$(grep -c -- '^  -v, --version ' <<<"$STDOUT")"
    check "--help ($where): lists F1" 1 "$(grep -c '^  F1 ' <<<"$STDOUT")"
    check "--help ($where): lists Ctrl+C" 1 "$(grep -c '^  Ctrl+C ' <<<"$STDOUT")"
    check "--help ($where): lists Ctrl+V" 1 "$(grep -c '^  Ctrl+V ' <<<"$STDOUT")"

    help=$STDOUT
    run -h
    check "-h ($where): the same as --help" "$help" "$STDOUT"

    run --version
    check "--version ($where): status" 0 "$STATUS"
    check "--version ($where): nothing on standard error" "" "$STDERR"
    check "--version ($where): name and version first" "Tintora $TINTORA_VERSION" "$(head -1 <<<"$STDOUT")"

    run --frob
    check "unknown option ($where): status" 2 "$STATUS"
    check "unknown option ($where): nothing on standard output" "" "$STDOUT"
    check "unknown option ($where): one sentence naming it" \
        'Tintora does not know the option "--frob"; see "tintora --help".' "$STDERR"
done
unset QT_QPA_PLATFORM

run colours.txt
check "an argument: status" 2 "$STATUS"
check "an argument: one sentence naming it" \
    'Tintora does not take the argument "colours.txt"; see "tintora --help".' "$STDERR"

run -display
check "Qt option without its value: status" 2 "$STATUS"
check "Qt option without its value: one sentence" \
    'The option "-display" needs a value after it; see "tintora --help".' "$STDERR"

# Qt's options and their values are let through, also before --help.
run -platform offscreen --display :0 -style=Fusion --help
check "Qt options then --help: status" 0 "$STATUS"
check "Qt options then --help: usage" "Usage: tintora [QT-OPTION]..." "$(head -1 <<<"$STDOUT")"

# With no option Tintora starts as ever: here it finds no display.
run
check "no option: status" 1 "$STATUS"
check "no option: the sentence on the missing display" 1 \
    "$(grep -c '^Tintora cannot start: no graphical display is available' <<<"$STDERR")"

# -display names an X server by itself, so X11 is tried even without
# DISPLAY; this one does not exist.
run -display :4711
check "-display alone: status" 1 "$STATUS"
check "-display alone: one sentence" 1 "$(grep -c '^Tintora cannot start' <<<"$STDERR")"
check "-display alone: only that" 1 "$(grep -c . <<<"$STDERR")"

finish
