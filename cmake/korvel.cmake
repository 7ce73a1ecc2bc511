# Helpers shared by every folder of the project.

# Our own code builds with all warnings as errors.
function(korvel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# korvel_library(name SOURCES ... LIBS ...): one static library of our own code.
function(korvel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  korvel_warnings(${name})
endfunction()
