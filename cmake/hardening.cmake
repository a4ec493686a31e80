# Debian's hardening flags on every target.
# SPDX-License-Identifier: MIT
# Debian's hardening, as `DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags` gives it
# for C++ on Debian 12, on every target: checked string and memory functions
# (_FORTIFY_SOURCE, which needs the optimizer, so not in a Debug build), canaries on the
# stack, the relocations made read-only once loaded (full RELRO with bind-now), and
# position-independent programs. Under the sanitizers the fortified functions are left
# out: AddressSanitizer watches the plain ones, and would miss what the checked copies do.
include(CheckPIESupported)
check_pie_supported(OUTPUT_VARIABLE pie_failure LANGUAGES CXX)
if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
  message(FATAL_ERROR "The compiler cannot link position-independent programs: ${pie_failure}")
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
if(NOT PELLANDOR_SANITIZE)
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
