# The Debian package: `cpack -G DEB` in the build folder makes pellandor_VERSION_ARCH.deb.
set(CPACK_PACKAGE_NAME "pellandor")
set(CPACK_PACKAGE_VENDOR "The Pellandor developers")
set(CPACK_PACKAGE_CONTACT "The Pellandor developers <pellandor@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: lay ditch tiles to water a farm against the clock")
set(CPACK_PACKAGE_DESCRIPTION
  "Water springs from the middle of the top row of a square farm. Lay the ditch tiles "
  "in the order they are dealt so that the water reaches as many cells as it can "
  "before the 150 seconds are up.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/pellandor/pellandor")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
# The build keeps its debug information; the package does not need it.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# dpkg-shlibdeps reads the Qt libraries off the program itself; the Kai face for the
# Chinese captions is loaded by name, so no library link would ever ask for it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-ukai")

include(CPack)
