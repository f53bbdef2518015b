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
TINTORA_BIN="$TINTORA_BUILD/app/tintora"
source "$TINTORA_ROOT/tests/e2e/x11session.sh"
x11_start
tintora_start "$@"
sleep 0.5
import -window "$(xdotool search --name '^Tintora\.\.\. Made by Varnholt$' | head -1)" -frame \
    "$TINTORA_BUILD/tintora.png" 2>/dev/null ||
    import -window root "$TINTORA_BUILD/tintora.png"
echo "Screenshot of Tintora's window: $TINTORA_BUILD/tintora.png"
