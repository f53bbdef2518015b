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
exec "$TINTORA_PYTHON" "$TINTORA_ROOT/tools/xsession.py" screenshot "$TINTORA_BUILD/tintora.png" -- \
    "$TINTORA_BUILD/app/tintora" "$@"
