# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# Sourced by run.sh and test.sh: installs what is missing and builds.
# shellcheck shell=bash

TINTORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TINTORA_BUILD="$TINTORA_ROOT/build"

# What building needs, and what the virtual display and the end-to-end
# tests drive Tintora with. The lists are read by the scripts that source
# this one.
# shellcheck disable=SC2034
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev libxcb1-dev pkgconf libgtest-dev
                libbenchmark-dev dpkg-dev file desktop-file-utils appstream libxml2-utils python3)
# shellcheck disable=SC2034
DISPLAY_PACKAGES=(xvfb openbox xdotool xclip x11-utils x11-apps imagemagick procps)
# The other desktops the end-to-end tests run Tintora under: GNOME's and
# XFCE's window managers with the session bus and settings daemon they use,
# Qt's GTK platform theme with GNOME's font, and xrandr for two screens and
# for the root window's colour.
# shellcheck disable=SC2034
DESKTOP_PACKAGES=(metacity xfwm4 xfconf dbus-daemon qt6-gtk-platformtheme fonts-cantarell
                  x11-xserver-utils)
# The sanitizer and fuzzing builds, and memcheck.
# shellcheck disable=SC2034
RELIABILITY_PACKAGES=(clang libclang-rt-14-dev valgrind)
# What the install test checks the Debian package and the manual page with.
# shellcheck disable=SC2034
PACKAGE_CHECK_PACKAGES=(lintian man-db groff-base)
# The formatter and the shell linter that every change passes.
# shellcheck disable=SC2034
STYLE_PACKAGES=(clang-format shellcheck)

ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

build_tintora() {
    cmake -S "$TINTORA_ROOT" -B "$TINTORA_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$TINTORA_BUILD"
}

# The unit and widget tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer, halting on the first report.
build_sanitized() {
    cmake -S "$TINTORA_ROOT" -B "$TINTORA_ROOT/build-asan" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTORA_SANITIZE=ON >/dev/null
    cmake --build "$TINTORA_ROOT/build-asan"
}

# The colour rules' libFuzzer targets, built with clang.
build_fuzzers() {
    CC=clang CXX=clang++ cmake -S "$TINTORA_ROOT" -B "$TINTORA_ROOT/build-fuzz" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTORA_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$TINTORA_ROOT/build-fuzz"
}

# The tree's own sources, build folders left out.
tintora_sources() {
    find "$TINTORA_ROOT" -path "$TINTORA_ROOT/build*" -prune -o -path "$TINTORA_ROOT/.git" -prune \
        -o -type f "$@" -print
}

# Every shell script: named *.sh, or starting with a shell's #! line.
tintora_shell_scripts() {
    local file
    tintora_sources | while read -r file; do
        case "$file" in
        *.sh) echo "$file" ;;
        *) head -c 64 "$file" 2>/dev/null | head -1 | grep -qE '^#!.*\b(ba)?sh$' && echo "$file" ;;
        esac
    done
}

# Fails on any C++ file that differs from what clang-format makes of it, and
# on any warning of shellcheck.
check_style() {
    local cxx=() shell=()
    mapfile -t cxx < <(tintora_sources \( -name '*.cpp' -o -name '*.h' \) | sort)
    clang-format --dry-run --Werror "${cxx[@]}"
    mapfile -t shell < <(tintora_shell_scripts | sort)
    (cd "$TINTORA_ROOT" && shellcheck -S warning -x "${shell[@]}")
}
