# The Debian package: `cpack -G DEB` in the build folder makes pellandor_VERSION_ARCH.deb.
# SPDX-License-Identifier: MIT
# It is clean under `lintian --pedantic` at the error and warning levels.
set(CPACK_PACKAGE_NAME "pellandor")
set(CPACK_PACKAGE_VENDOR "The Pellandor developers")
set(CPACK_PACKAGE_CONTACT "The Pellandor developers <pellandor@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: lay ditch tiles to water a farm against the clock")
# Debian wants the long description in lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
  "Water springs from the middle of the top row of a square farm. Lay the ditch\n"
  "tiles in the order they are dealt so that the water reaches as many cells as\n"
  "it can before the 150 seconds are up.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
# The build keeps its debug information; the package does not need it.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# What is loaded by name is named by hand: the Kai face for the Chinese captions and
# DejaVu Sans for the others; Qt's platform plugins for X (qt6-qpa-plugins) and Wayland
# (qt6-wayland), so the game opens natively on either. Qt's Chinese translations
# (qt6-translations-l10n) are only recommended: the web panel's right-click menu speaks
# the window's language with them, and English without them; so is xdg-utils, whose
# xdg-open hands a link the player clicks in the panel to the desktop's browser. The
# libraries the program and its module link are read off them once they are staged
# (DebianDepends.cmake). The module is the game's own, in lib/pellandor/, not a library
# for others: no shlibs file and no ldconfig.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-ukai, fonts-dejavu-core, qt6-qpa-plugins, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_PRE_BUILD_SCRIPTS
  "${CMAKE_CURRENT_LIST_DIR}/DebianStrip.cmake" "${CMAKE_CURRENT_LIST_DIR}/DebianDepends.cmake")
set(CPACK_PELLANDOR_OBJCOPY "${CMAKE_OBJCOPY}")

include(CPack)
