# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# Sourced by run.sh and test.sh: installs what is missing and builds.
# shellcheck shell=bash

TINTORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TINTORA_BUILD="$TINTORA_ROOT/build"
# Debian's own interpreter, which Debian's Python packages belong to; a
# python3 found first on PATH may be another.
TINTORA_PYTHON=${TINTORA_PYTHON:-/usr/bin/python3}

# The lists are read by the scripts that source this one.
# What building Tintora needs; on Wayland it reads the clipboard from the
# compositor on Qt's own connection, which Qt 6.4 hands out through its
# private headers only.
# shellcheck disable=SC2034
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev libxcb1-dev pkgconf qt6-base-private-dev
                libwayland-dev)
# Its tests: GoogleTest, the interpreter of the artwork's script and of the
# end-to-end tests, and the locale whose numbers the codes must not follow.
# shellcheck disable=SC2034
TEST_PACKAGES=(libgtest-dev python3 locales)
# A virtual display with a window manager: where there is no display,
# run.sh shows Tintora there.
# shellcheck disable=SC2034
DISPLAY_PACKAGES=(xvfb openbox python3 python3-xlib)
# The end-to-end tests: pytest, the X clipboard, the session bus and the
# accessibility bus a screen reader reads texts through, Orca itself, and
# the browser whose reading of colour codes paste is held to.
# shellcheck disable=SC2034
E2E_PACKAGES=(python3-pytest xclip x11-xserver-utils dbus-daemon at-spi2-core python3-pyatspi procps
              chromium orca)
# The other desktops the end-to-end tests run Tintora under: GNOME's and
# XFCE's window managers with the settings daemon they use, Qt's GTK
# platform theme with GNOME's font (GTK's Adwaita and HighContrast themes
# come with GTK itself), and qt6ct, which gives Qt a dark palette.
# shellcheck disable=SC2034
DESKTOP_PACKAGES=(metacity xfwm4 xfconf qt6-gtk-platformtheme fonts-cantarell qt6ct)
# The real desktops' compositors, headless with XWayland, that the
# end-to-end tests run Tintora under, with the desktop portal and its
# backends, and what drives and reads them: GNOME Shell, KWin (with its
# frame style) and sway; Qt's Wayland plugin, which Tintora runs on
# natively there; and wl-clipboard, the clipboard as Wayland programs have
# it, which keeps a picked code where KWin does not take it from X11.
# shellcheck disable=SC2034
COMPOSITOR_PACKAGES=(gnome-shell kwin-wayland kwin-style-breeze sway xwayland pipewire
                     xdg-desktop-portal xdg-desktop-portal-gnome xdg-desktop-portal-kde
                     xdg-desktop-portal-wlr qtwayland5 slurp grim python3-gi gir1.2-gtk-3.0
                     qt6-wayland wl-clipboard)
# The sanitizer and fuzzing builds, and memcheck.
# shellcheck disable=SC2034
RELIABILITY_PACKAGES=(clang libclang-rt-14-dev valgrind)
# What the install test makes and checks the Debian package, the desktop
# entry, the metainfo and the manual page with.
# shellcheck disable=SC2034
PACKAGE_CHECK_PACKAGES=(dpkg-dev file desktop-file-utils appstream libxml2-utils lintian man-db
                        groff-base)
# The formatter and the linters that every change passes.
# shellcheck disable=SC2034
STYLE_PACKAGES=(clang-format shellcheck python3-pyflakes)

# As root, or through sudo.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    # Another apt-get at work (a fresh machine's own updates) holds the lock
    # for a while: wait for it rather than fail.
    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
    as_root "${apt[@]}" update -qq
    as_root "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The widget tests run in a locale that groups digits and writes a decimal
# comma; a fresh Debian machine has generated none.
ensure_locale() {
    local name=de_DE.UTF-8
    locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' && return 0
    echo "Generating the locale $name"
    as_root sed -i "s/^# *\($name UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$name UTF-8" /etc/locale.gen || echo "$name UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null
}

# Builds Release into build/. The test command's build also has the tests
# and treats warnings as errors, with the C library's checked functions.
build_tintora() {
    cmake -S "$TINTORA_ROOT" -B "$TINTORA_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_TESTING=OFF -DTINTORA_WERROR=OFF -DTINTORA_FORTIFY=OFF >/dev/null
    cmake --build "$TINTORA_BUILD"
}

build_for_tests() {
    cmake -S "$TINTORA_ROOT" -B "$TINTORA_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_TESTING=ON -DTINTORA_WERROR=ON -DTINTORA_FORTIFY=ON \
        -DTINTORA_PYTHON="$TINTORA_PYTHON" >/dev/null
    cmake --build "$TINTORA_BUILD"
}

# The unit and widget tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer, halting on the first report.
build_sanitized() {
    cmake -S "$TINTORA_ROOT" -B "$TINTORA_ROOT/build-asan" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTORA_SANITIZE=ON -DTINTORA_WERROR=ON >/dev/null
    cmake --build "$TINTORA_ROOT/build-asan"
}

# The colour rules' libFuzzer targets, built with clang.
build_fuzzers() {
    CC=clang CXX=clang++ cmake -S "$TINTORA_ROOT" -B "$TINTORA_ROOT/build-fuzz" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTORA_FUZZ=ON -DBUILD_TESTING=OFF \
        -DTINTORA_WERROR=ON >/dev/null
    cmake --build "$TINTORA_ROOT/build-fuzz"
}

# The tree's own sources, build folders left out.
tintora_sources() {
    find "$TINTORA_ROOT" -path "$TINTORA_ROOT/build*" -prune -o -path "$TINTORA_ROOT/.git" -prune \
        -o -type f "$@" -print
}

# Every script in one language: named with its ending, or starting with its
# #! line. Language: sh or python.
tintora_scripts() {
    local language=$1 ending shebang file
    case "$language" in
    sh) ending=.sh shebang='^#!.*\b(ba)?sh$' ;;
    python) ending=.py shebang='^#!.*\bpython3?$' ;;
    esac
    tintora_sources | while read -r file; do
        case "$file" in
        *"$ending") echo "$file" ;;
        *) head -c 64 "$file" 2>/dev/null | head -1 | grep -qE "$shebang" && echo "$file" ;;
        esac
    done
}

# Fails on any C++ file that differs from what clang-format makes of it, on
# any warning of shellcheck and on anything pyflakes finds.
check_style() {
    local cxx=() shell=() python=()
    mapfile -t cxx < <(tintora_sources \( -name '*.cpp' -o -name '*.h' \) | sort)
    clang-format --dry-run --Werror "${cxx[@]}"
    mapfile -t shell < <(tintora_scripts sh | sort)
    (cd "$TINTORA_ROOT" && shellcheck -S warning -x "${shell[@]}")
    mapfile -t python < <(tintora_scripts python | sort)
    "$TINTORA_PYTHON" -m pyflakes "${python[@]}"
    check_spdx "${cxx[@]}" "${shell[@]}" "${python[@]}"
}

# Fails where a source file does not open with its licence line, or where
# any SPDX line in the tree is malformed: a formatter run over the wrong
# kind of file once turned them into "#SPDX - License - Identifier : ...",
# which claims no licence at all, and nothing said so.
check_spdx() {
    local sources=("$@") cmake=() file failed=0
    mapfile -t cmake < <(tintora_sources \( -name CMakeLists.txt -o -name '*.cmake' \) | sort)
    for file in "${sources[@]}" "${cmake[@]}"; do
        if ! head -n 3 "$file" | grep -qE '^(//|#) SPDX-License-Identifier: GPL-3\.0-or-later$'; then
            echo "$file: the first lines hold no well-formed SPDX-License-Identifier line" >&2
            failed=1
        fi
    done
    local spdx='SPDX-(License-Identifier: [A-Za-z0-9.+-]+( (AND|OR|WITH) [A-Za-z0-9.+-]+)*|FileCopyrightText: [^ ].*)$'
    local malformed
    malformed=$(tintora_sources | tr '\n' '\0' |
        xargs -0 grep -nIE '^[[:space:]]*(//|#|\.\\"|<!--)?[[:space:]]*SPDX[[:space:]]*-[[:space:]]*(License|FileCopyright)' |
        grep -vE "$spdx" || true)
    if [ -n "$malformed" ]; then
        sed 's/$/: a malformed SPDX line/' <<<"$malformed" >&2
        failed=1
    fi
    return "$failed"
}
