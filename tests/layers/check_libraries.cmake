# Fails when a CMakeLists.txt of the programs' code defines more than one
# library: each library has a folder of its own.
#   cmake -DROOT=<source folder> -P check_libraries.cmake

set(faults "")
foreach(top engine common platform launcher setup)
  file(GLOB_RECURSE lists "${ROOT}/${top}/CMakeLists.txt")
  foreach(list ${lists})
    file(STRINGS "${list}" definitions REGEX "^[ \t]*(add_library|korvel_library)[ \t]*\\(")
    list(LENGTH definitions count)
    if(count GREATER 1)
      file(RELATIVE_PATH relative "${ROOT}" "${list}")
      string(APPEND faults "  ${relative}: ${count} libraries\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "More than one library in a folder:\n${faults}")
endif()
