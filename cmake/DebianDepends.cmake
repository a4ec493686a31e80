# Adds the libraries the program and its module link to the Debian package's Depends.
# SPDX-License-Identifier: MIT
# Run by CPack after the staged install and DebianStrip.cmake, before the .deb is made; the
# ELF files come in staged_elf_files and their libraries are named as dpkg-shlibdeps names
# them. CPack's own SHLIBDEPS would do the same but also call ldconfig from the maintainer
# scripts for every library under /usr/lib, the game's private module too.
set(elf_files ${staged_elf_files})

find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT DPKG_SHLIBDEPS)
  message(FATAL_ERROR "Making the Debian package needs dpkg-shlibdeps: apt-get install dpkg-dev")
endif()
# dpkg-shlibdeps reads the package's name from a debian/control of its own.
set(work "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(MAKE_DIRECTORY "${work}/debian")
file(WRITE "${work}/debian/control" "Source: pellandor\n\nPackage: pellandor\nArchitecture: any\n")
execute_process(COMMAND "${DPKG_SHLIBDEPS}" -O ${elf_files}
  WORKING_DIRECTORY "${work}"
  OUTPUT_VARIABLE substvars
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT substvars MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps failed on ${elf_files}:\n${errors}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
