# Sourced by run.sh and test.sh: installs what is missing and builds.
# shellcheck shell=bash

TINTORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TINTORA_BUILD="$TINTORA_ROOT/build"

# What building needs, and what the virtual display and the end-to-end
# tests drive Tintora with.
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgtest-dev libbenchmark-dev
                dpkg-dev file desktop-file-utils appstream libxml2-utils)
DISPLAY_PACKAGES=(xvfb openbox xdotool xclip x11-utils x11-apps imagemagick procps)
# The sanitizer and fuzzing builds, and memcheck.
RELIABILITY_PACKAGES=(clang libclang-rt-14-dev valgrind)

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
