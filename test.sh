#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# Installs what is missing, checks the formatting and the scripts, builds
# Tintora and runs every test: unit, widget (Qt's offscreen platform) and
# end-to-end (Xvfb with openbox, and with metacity, xfwm4 and Qt's GTK
# theme where the desktop matters, and GNOME Shell, KWin and sway headless
# with XWayland); then the unit and widget tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of
# each fuzzer.
set -euo pipefail
source "$(dirname "$0")/tools/bootstrap.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" \
    "${E2E_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}" "${COMPOSITOR_PACKAGES[@]}" \
    "${RELIABILITY_PACKAGES[@]}" \
    "${PACKAGE_CHECK_PACKAGES[@]}" "${STYLE_PACKAGES[@]}"
ensure_locale

echo "== Formatting and scripts"
check_style

echo "== Build and every test"
build_for_tests
ctest --test-dir "$TINTORA_BUILD" --output-on-failure --timeout 300 "$@"

echo "== Unit and widget tests under the sanitizers"
build_sanitized
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS=suppressions="$TINTORA_ROOT/tests/sanitizers/lsan.supp":print_suppressions=0 \
    ctest --test-dir "$TINTORA_ROOT/build-asan" -L 'unit|widget' --output-on-failure --timeout 300 -j2

echo "== Fuzzing the color rules"
build_fuzzers
"$TINTORA_ROOT/tests/fuzz/run.sh" "$TINTORA_ROOT/build-fuzz" "${TINTORA_FUZZ_SECONDS:-20}"
