# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Varnholt Software
# The Debian package. Included from the top-level list so that CPack sees
# every install rule of the project.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TINTORA_COMMAND})
set(CPACK_PACKAGE_VENDOR Varnholt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Wrapped by hand: dpkg shows the lines as they are.
set(CPACK_PACKAGE_DESCRIPTION
"Tintora mixes a color with three slides, red, green and blue, and the
whole window takes that color. Each channel is shown in decimal and in
hexadecimal, and the color's code, as an HTML code, an integer or a hex
literal, is copied to the clipboard with one click.")
set(CPACK_PACKAGE_CONTACT "Varnholt <tintora@varnholt.example.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://varnholt.example.com/tintora")
# A package installs under /usr whatever prefix the build was configured with.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt 6 libraries come from the linked binary itself, so the list can
# never fall behind what the program really loads.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# tintora --pick keeps its code on the clipboard with wl-copy where a Wayland
# desktop (KWin) does not take it from an X11 program.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS wl-clipboard)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
