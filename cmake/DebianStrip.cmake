# Strips the staged program and module of their .comment and .note sections.
# SPDX-License-Identifier: MIT
# Run by CPack after the staged install (CPACK_STRIP_FILES has stripped it), before the
# .deb is made: takes the compiler's notes (.comment) and the .note section out of the
# staged program and module, as Debian's dh_strip does, and leaves their paths in
# staged_elf_files for DebianDepends.cmake, which runs next.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
set(staged_elf_files)
foreach(file IN LISTS staged)
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    list(APPEND staged_elf_files "${file}")
  endif()
endforeach()

foreach(file IN LISTS staged_elf_files)
  execute_process(COMMAND "${CPACK_PELLANDOR_OBJCOPY}" --remove-section=.comment --remove-section=.note
      "${file}"
    RESULT_VARIABLE status
    ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CPACK_PELLANDOR_OBJCOPY} could not take the notes out of ${file}:\n${errors}")
  endif()
endforeach()
