#!/usr/bin/env bash
# Installs what is missing, builds Tintora and runs every test: unit,
# widget (Qt's offscreen platform) and end-to-end (Xvfb with openbox).
set -euo pipefail
source "$(dirname "$0")/tools/bootstrap.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}"
build_tintora
ctest --test-dir "$TINTORA_BUILD" --output-on-failure --timeout 300 "$@"
