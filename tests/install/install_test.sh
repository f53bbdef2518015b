#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# Installs a built tree into a scratch root and packs it as a .deb, then
# checks every file that would land on a user's machine: a menu entry that
# points nowhere or an icon of the wrong size only shows on a real desktop,
# never in the widget tests. Where lintian is installed, the package must
# pass it without an error or a warning.
#
#   install_test.sh BUILD_DIR PROJECT_VERSION
set -uo pipefail

BUILD=${1:?usage: install_test.sh BUILD_DIR PROJECT_VERSION}
VERSION=${2:?usage: install_test.sh BUILD_DIR PROJECT_VERSION}
SOURCE=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=$(cd "$BUILD" && pwd)

SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT

FAILURES=0
CHECKS=0
fail() {
    echo "FAIL: $*" >&2
    FAILURES=$((FAILURES + 1))
}
check() {  # check DESCRIPTION COMMAND...
    local what=$1
    shift
    CHECKS=$((CHECKS + 1))
    "$@" || fail "$what"
}

ICON_SIZES=(16 22 32 48 64 128 256)
EXPECTED=(
    usr/bin/tintora
    usr/share/applications/tintora.desktop
    usr/share/metainfo/com.example.varnholt.tintora.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/tintora.svg
    usr/share/man/man1/tintora.1.gz
    usr/share/doc/tintora/copyright
    usr/share/doc/tintora/changelog.gz
)
for size in "${ICON_SIZES[@]}"; do
    EXPECTED+=("usr/share/icons/hicolor/${size}x${size}/apps/tintora.png")
done
EXPECTED_LIST=$(printf '%s\n' "${EXPECTED[@]}" | LC_ALL=C sort)

same_list() {  # same_list WHAT ACTUAL_LIST
    if [ "$2" != "$EXPECTED_LIST" ]; then
        fail "$1 holds other files than expected:"
        diff <(echo "$EXPECTED_LIST") <(echo "$2") | sed -n 's/^[<>]/  &/p' >&2
        return 1
    fi
}

# --- The program itself --------------------------------------------------------
# The tests' stand-ins and their ways into the toolkit live in a target only
# tests link: the program carries none of them.
no_test_code() {
    local found
    found=$(nm -C --defined-only "$BUILD/app/tintora" | grep -E 'testsupport|StandIn|testseam')
    [ -z "$found" ] || { echo "$found" | head -5 >&2; return 1; }
}
check "the program carries no test code" no_test_code

# The manual page is written at build time; its writer stays out of the
# program.
no_manual_page_writer() {
    local found
    found=$(nm -C --defined-only "$BUILD/app/tintora" | grep -E 'manualpage::|ManualPage|Roff')
    [ -z "$found" ] || { echo "$found" | head -5 >&2; return 1; }
}
check "the program carries no manual-page writer" no_manual_page_writer

# --- cmake --install ---------------------------------------------------------
ROOT=$SCRATCH/root
if ! DESTDIR=$ROOT cmake --install "$BUILD" --prefix /usr >"$SCRATCH/install.log" 2>&1; then
    cat "$SCRATCH/install.log" >&2
    fail "cmake --install failed"
    exit 1
fi
# Anything that is not a folder counts, so a stray symlink shows up too.
INSTALLED=$(cd "$ROOT" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
CHECKS=$((CHECKS + 1))
same_list "the installed tree" "$INSTALLED"

# --- the binary --------------------------------------------------------------
BIN=$ROOT/usr/bin/tintora
check "usr/bin/tintora is not executable" test -x "$BIN"
KIND=$(file -b "$BIN")
check "usr/bin/tintora is no ELF executable: $KIND" \
    grep -Eq '^ELF [^,]*executable' <<<"$KIND"

# --- the desktop entry -------------------------------------------------------
DESKTOP=$ROOT/usr/share/applications/tintora.desktop
if ! out=$(desktop-file-validate "$DESKTOP" 2>&1); then
    fail "desktop-file-validate rejects the desktop file: $out"
elif grep -Eq '(error|warning):' <<<"$out"; then
    fail "desktop-file-validate warns about the desktop file: $out"
fi
CHECKS=$((CHECKS + 1))

desktop_key() {  # the value of KEY in GROUP ([Desktop Entry] unless named)
    awk -v key="$1" -v wanted="${2:-[Desktop Entry]}" '
        /^\[/ { group = $0; next }
        group == wanted && index($0, key "=") == 1 {
            print substr($0, length(key) + 2); exit
        }' "$DESKTOP"
}
expect_key() {
    local got
    got=$(desktop_key "$1")
    [ "$got" = "$2" ] || fail "desktop file: $1 is '$got', expected '$2'"
    CHECKS=$((CHECKS + 1))
}
expect_key Type Application
expect_key Name Tintora
expect_key Exec tintora
expect_key Icon tintora
expect_key Terminal false
expect_key Categories 'Graphics;Utility;'
# The window manager matches the window to this entry by WM_CLASS.
expect_key StartupWMClass tintora
check "desktop file has no Comment" test -n "$(desktop_key Comment)"
# The launcher's menu offers the pick that a key runs.
expect_key Actions 'pick;'
check "the action Pick a Color is not named so" \
    test "$(desktop_key Name '[Desktop Action pick]')" = "Pick a Color"
check "the action Pick a Color does not run tintora --pick" \
    test "$(desktop_key Exec '[Desktop Action pick]')" = "tintora --pick"
check "desktop file has no Keywords" test -n "$(desktop_key Keywords)"
# Exec and Icon are looked up by name: they must name what was installed.
check "Exec names no installed binary" test -x "$ROOT/usr/bin/$(desktop_key Exec)"
for size in "${ICON_SIZES[@]}"; do
    check "Icon names no ${size}x${size} theme icon" \
        test -f "$ROOT/usr/share/icons/hicolor/${size}x${size}/apps/$(desktop_key Icon).png"
done

# --- the AppStream metainfo --------------------------------------------------
METAINFO=$ROOT/usr/share/metainfo/com.example.varnholt.tintora.metainfo.xml
if ! out=$(appstreamcli validate --no-net "$METAINFO" 2>&1); then
    fail "appstreamcli rejects the metainfo: $out"
fi
CHECKS=$((CHECKS + 1))
meta() { xmllint --xpath "string($1)" "$METAINFO" 2>/dev/null; }
check "metainfo is no desktop-application" \
    test "$(meta '/component/@type')" = desktop-application
check "metainfo's launchable is not the installed desktop file" \
    test "$(meta '/component/launchable[@type="desktop-id"]')" = "$(basename "$DESKTOP")"
check "metainfo provides no installed binary" \
    test -x "$ROOT/usr/bin/$(meta '/component/provides/binary')"
check "metainfo's newest release is not $VERSION" \
    test "$(meta '/component/releases/release[1]/@version')" = "$VERSION"
check "metainfo's project licence is not GPL-3.0-or-later" \
    test "$(meta '/component/project_license')" = GPL-3.0-or-later
DESCRIPTION=$(meta '/component/description')
check "metainfo's description does not name F1" grep -q 'F1' <<<"$DESCRIPTION"
check "metainfo's description does not name Ctrl+C" grep -q 'Ctrl+C' <<<"$DESCRIPTION"
check "metainfo's description does not name Ctrl+V" grep -q 'Ctrl+V' <<<"$DESCRIPTION"
check "metainfo's description does not name Ctrl+Shift+P" grep -q 'Ctrl+Shift+P' <<<"$DESCRIPTION"
for command in "tintora --pick" "tintora --convert" "tintora --color" "--format"; do
    check "metainfo's description does not list $command" \
        test -n "$(meta "/component/description/ul/li/code[. = '${command}' or starts-with(., '${command} ')]")"
done

# --- the icons ---------------------------------------------------------------
bytes() { od -An -v -tu1 -j "$2" -N "$3" "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
be32() {  # big-endian 32-bit number at OFFSET
    local b
    read -ra b <<<"$(bytes "$1" "$2" 4)"
    echo $(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))
}
for size in "${ICON_SIZES[@]}"; do
    rel=share/icons/hicolor/${size}x${size}/apps/tintora.png
    png=$ROOT/usr/$rel
    [ -f "$png" ] || continue
    check "$rel has no PNG signature" test "$(bytes "$png" 0 8)" = "137 80 78 71 13 10 26 10"
    check "$rel does not start with IHDR" test "$(bytes "$png" 12 4)" = "73 72 68 82"
    w=$(be32 "$png" 16)
    h=$(be32 "$png" 20)
    check "$rel is ${w}x${h}, not ${size}x${size}" test "$w" = "$size" -a "$h" = "$size"
    check "$rel is not the committed icon" cmp -s "$png" "$SOURCE/packaging/icons/hicolor/${size}x${size}/apps/tintora.png"
done

square_viewbox() {  # "min-x min-y width height", width == height > 0
    local number='^-?[0-9]+(\.[0-9]+)?$' x y w h extra
    read -r x y w h extra <<<"${1//,/ }"
    [[ -z "$extra" && $x =~ $number && $y =~ $number && $w =~ $number && $h =~ $number ]] &&
        [[ $w != -* && $w == "$h" && ! $w =~ ^0+(\.0+)?$ ]]
}
SVG=$ROOT/usr/share/icons/hicolor/scalable/apps/tintora.svg
if [ -f "$SVG" ]; then
    check "the SVG icon is no well-formed XML" xmllint --noout "$SVG"
    view=$(xmllint --xpath \
        'string(/*[local-name()="svg" and namespace-uri()="http://www.w3.org/2000/svg"]/@viewBox)' \
        "$SVG" 2>/dev/null)
    # A theme scales the scalable icon into square slots; a missing or
    # oblong viewBox leaves it cropped or squeezed.
    check "the SVG's root has no square viewBox ('$view')" square_viewbox "$view"
    check "the SVG icon is not the committed one" cmp -s "$SVG" "$SOURCE/packaging/icons/hicolor/scalable/apps/tintora.svg"
fi

# --- the manual page ---------------------------------------------------------
# gzip's header: no name stored (FLG 0), no time stamp (MTIME 0), the
# highest compression (XFL 2); what Debian asks of compressed documents, so
# that the same sources always give the same bytes.
max_gzip() {
    gzip -t "$1" 2>/dev/null && [ "$(bytes "$1" 3 6)" = "0 0 0 0 0 2" ]
}
MANPAGE=$ROOT/usr/share/man/man1/tintora.1.gz
if [ -f "$MANPAGE" ]; then
    check "the manual page is not gzip -9n" max_gzip "$MANPAGE"
    # What man itself says while formatting the page (lintian asks the same).
    if command -v man >/dev/null; then
        out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
            man --warnings -E UTF-8 -l -Tutf8 -Z "$MANPAGE" 2>&1 >/dev/null)
        check "man warns about the manual page: $out" test -z "$out"
        PAGE=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$MANPAGE" 2>/dev/null | col -b)
        check "the manual page's NAME is not 'tintora - ...'" \
            grep -Eq '^ +tintora - [a-z]' <<<"$PAGE"
        for section in SYNOPSIS DESCRIPTION OPTIONS KEYS ENVIRONMENT "EXIT STATUS"; do
            check "the manual page has no $section section" grep -q "^$section\$" <<<"$PAGE"
        done
        for word in --help --version -display -platform DISPLAY WAYLAND_DISPLAY QT_SCALE_FACTOR; do
            check "the manual page does not name $word" \
                grep -Eq -- "(^|[ ,(])$word([ ,)]|\$)" <<<"$PAGE"
        done
        # Every key that --help lists, also in the page.
        HELP=$("$BIN" --help 2>/dev/null)
        KEYS=$(sed -n '/^Keys in the main window:$/,$ s/^  \([^ ].*[^ ]\)  .*/\1/p' <<<"$HELP")
        check "--help lists no keys" test -n "$KEYS"
        while read -r keys; do
            check "the manual page does not list '$keys'" grep -qF -- "$keys" <<<"$PAGE"
        done <<<"$KEYS"
    fi
fi

# --- Debian's copyright and changelog ------------------------------------------
COPYRIGHT=$ROOT/usr/share/doc/tintora/copyright
if [ -f "$COPYRIGHT" ]; then
    check "the copyright file is not in the machine-readable format" \
        test "$(head -1 "$COPYRIGHT")" = \
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
    # The stanza for all files, and the licence it names, told in full.
    check "the copyright file gives not all files GPL-3+" \
        grep -Pzq '(^|\n)Files: \*\nCopyright: [^\n]+\nLicense: GPL-3\+\n' "$COPYRIGHT"
    check "the copyright file does not refer to the GPL's text on the system" \
        grep -q '/usr/share/common-licenses/GPL-3"' "$COPYRIGHT"
    # The same holder as every source file's SPDX line.
    holder=$(sed -n 's/^Copyright: //p' "$COPYRIGHT" | head -1)
    check "the copyright holder '$holder' is not the sources' one" \
        grep -q "SPDX-FileCopyrightText: $holder\$" "$SOURCE/app/main.cpp"
    check "the licence at the root is not the GPL's text" \
        cmp -s "$SOURCE/LICENSE" /usr/share/common-licenses/GPL-3
fi
CHANGELOG=$ROOT/usr/share/doc/tintora/changelog.gz
if [ -f "$CHANGELOG" ]; then
    check "the changelog is not gzip -9n" max_gzip "$CHANGELOG"
    zcat "$CHANGELOG" >"$SCRATCH/changelog"
    check "dpkg-parsechangelog cannot read the changelog" \
        dpkg-parsechangelog -l "$SCRATCH/changelog" -S Version >/dev/null
    check "the changelog's newest entry is not tintora $VERSION" test \
        "$(dpkg-parsechangelog -l "$SCRATCH/changelog" -S Source 2>/dev/null) $(dpkg-parsechangelog -l "$SCRATCH/changelog" -S Version 2>/dev/null)" \
        = "tintora $VERSION"
fi

# --- the Debian package ------------------------------------------------------
# Packing into the scratch folder leaves the build tree as the other tests
# and the developer's own cpack runs expect it.
PKG=$SCRATCH/pkg
if ! (cd "$SCRATCH" && env -u DESTDIR cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$PKG") \
        >"$SCRATCH/cpack.log" 2>&1; then
    cat "$SCRATCH/cpack.log" >&2
    fail "cpack -G DEB failed"
    exit 1
fi
ARCH=$(dpkg --print-architecture)
DEB=$PKG/tintora_${VERSION}_${ARCH}.deb
if [ ! -f "$DEB" ]; then
    fail "cpack wrote no $(basename "$DEB"): $(ls "$PKG")"
    exit 1
fi

PACKED=$(dpkg-deb -c "$DEB" | awk '$1 !~ /^d/ { print $NF }' | sed 's|^\./||' | LC_ALL=C sort)
CHECKS=$((CHECKS + 1))
same_list "the package" "$PACKED"
check "the package's files are not all root's" \
    test -z "$(dpkg-deb -c "$DEB" | awk '$2 != "root/root"')"
check "the packed binary is not executable" \
    grep -Eq '^-rwxr-xr-x .* \./usr/bin/tintora$' <<<"$(dpkg-deb -c "$DEB")"

# What the package unpacks must be what cmake --install put in place; only
# the binary differs, stripped.
dpkg-deb -x "$DEB" "$SCRATCH/unpacked"
for rel in "${EXPECTED[@]}"; do
    [ "$rel" = usr/bin/tintora ] && continue
    check "the package's $rel differs from the installed one" \
        cmp -s "$SCRATCH/unpacked/$rel" "$ROOT/$rel"
done
check "the packed binary is no ELF executable" \
    grep -q '^ELF ' <<<"$(file -b "$SCRATCH/unpacked/usr/bin/tintora")"

field() { dpkg-deb -f "$DEB" "$1"; }
check "Package is '$(field Package)', not tintora" test "$(field Package)" = tintora
check "Version is '$(field Version)', not $VERSION" test "$(field Version)" = "$VERSION"
check "Architecture is '$(field Architecture)', not $ARCH" test "$(field Architecture)" = "$ARCH"
check "Section is '$(field Section)', not graphics" test "$(field Section)" = graphics
check "Maintainer '$(field Maintainer)' has no address" \
    grep -Eq '^[^<]+ <[^@>]+@[^>]+>$' <<<"$(field Maintainer)"
check "Description has no summary line" test -n "$(field Description | head -1)"
# Without the Qt libraries the package installs and then cannot start.
DEPENDS=$(field Depends)
check "Depends does not name libqt6widgets6: '$DEPENDS'" \
    grep -Eq '(^|, )libqt6widgets6( |,|$)' <<<"$DEPENDS"
# Where KWin does not take the clipboard from X11, tintora --pick keeps the
# code with wl-copy.
check "Recommends does not name wl-clipboard: '$(field Recommends)'" \
    grep -Eq '(^|, )wl-clipboard( |,|$)' <<<"$(field Recommends)"

# --- lintian -----------------------------------------------------------------
# Errors and warnings fail; what it only tells (informational, pedantic) is
# shown in the log.
if command -v lintian >/dev/null; then
    lint=$(lintian --fail-on error,warning --info --pedantic "$DEB" 2>&1)
    status=$?
    lint=$(grep -v '^running with root privileges' <<<"$lint")
    [ -n "$lint" ] && printf 'lintian:\n%s\n' "$lint"
    check "lintian reports errors or warnings" test -z "$(grep -E '^[EW]: ' <<<"$lint")"
    check "lintian ended with status $status" test "$status" -eq 0
else
    echo "lintian is not installed: the package is not linted"
fi

echo "$((CHECKS - FAILURES)) passed, $FAILURES failed"
[ "$FAILURES" -eq 0 ]
