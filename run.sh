#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# Installs what is missing, builds Tintora (Release) and starts it.
set -euo pipefail
source "$(dirname "$0")/tools/bootstrap.sh"

ensure_packages "${BUILD_PACKAGES[@]}"
build_tintora

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$TINTORA_BUILD/app/tintora" "$@"
fi

echo "There is no display here, so Tintora runs on a virtual X server and its window is saved as a picture."
ensure_packages "${DISPLAY_PACKAGES[@]}"
source "$TINTORA_ROOT/tools/x11session.sh"
x11_start
QT_QPA_PLATFORM=xcb "$TINTORA_BUILD/app/tintora" "$@" &
TINTORA_PID=$!
window=$(window_wait "Tintora... Made by Varnholt")
if [ -n "$window" ]; then
    # Once the picture has stopped changing, it is the window as a person sees it.
    read -r width height < <(client_size "$window")
    settled window_crop_sum "$window" 0 0 "$width" "$height" >/dev/null
fi
import -window "$window" -frame "$TINTORA_BUILD/tintora.png" 2>/dev/null ||
    import -window root "$TINTORA_BUILD/tintora.png"
echo "Screenshot of Tintora's window: $TINTORA_BUILD/tintora.png"
