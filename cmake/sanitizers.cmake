# AddressSanitizer (with its leak checker) and UndefinedBehaviorSanitizer on every target.
# SPDX-License-Identifier: MIT
# For the build-asan tree. Undefined behaviour stops the program, so a test that meets it
# fails instead of printing a warning nobody reads.
if(NOT PELLANDOR_SANITIZE)
  return()
endif()

set(PELLANDOR_SANITIZERS -fsanitize=address,undefined)
add_compile_options(${PELLANDOR_SANITIZERS} -fno-omit-frame-pointer -fno-sanitize-recover=all)
add_link_options(${PELLANDOR_SANITIZERS})
