# Helpers shared by every folder of the project.

# Our own code builds with all warnings; CI (scripts/test.sh) makes them
# errors. A default build leaves them warnings: g++ 12 at -O3 reports false
# array-bounds and restrict findings inside the standard library.
function(korvel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # g++ 12 sees overlapping copies inside std::string's operator+ with a
  # literal on the left when it optimises (GCC bug 105329); the finding is
  # never real there, so it is switched off for that compiler.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(KORVEL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# korvel_test_code_warnings(target): korvel_warnings for test programs and
# the fuzz seeds. They join literals and std::strings, and insert into
# small vectors, in ways that g++ 12, optimising at -O2 and above, takes for
# copies out of bounds inside the standard library (GCC bugs 105329 and
# 105651), and with the sanitizers it finds std::regex's std::function
# members maybe uninitialised: those findings are switched off there, and
# only there, so that Release builds of the tests pass with warnings as
# errors.
function(korvel_test_code_warnings target)
  korvel_warnings(${target})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    set(findings -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds -Wno-maybe-uninitialized)
    target_compile_options(${target} PRIVATE "$<$<NOT:$<CONFIG:Debug>>:${findings}>")
  endif()
endfunction()

# korvel_optimised(target): -O1 for a library or program of korvel's own in
# a Debug build of the test configuration (KORVEL_OPTIMISED_LIBRARIES).
function(korvel_optimised target)
  if(KORVEL_OPTIMISED_LIBRARIES AND CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${target} PRIVATE -O1)
  endif()
endfunction()

# korvel_library(name SOURCES ... LIBS ...): one static library of our own code.
function(korvel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  korvel_warnings(${name})
  korvel_optimised(${name})
  if(KORVEL_UNITY_LIBRARIES)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
endfunction()

# korvel_avx2_sources(file ...): files of the current folder whose code
# between KORVEL_AVX2_BEGIN and KORVEL_AVX2_END (common/cpu_features.h) is
# compiled for AVX2. Each stays a translation unit of its own in unity
# builds, where the headers it shares would already have been seen without
# the target. The fuzz build compiles them with clang++, the normal one
# usually with g++: KORVEL_AVX2_SOURCES lists them for a test that compiles
# them with the other compiler too.
function(korvel_avx2_sources)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  foreach(file ${ARGN})
    set_property(GLOBAL APPEND PROPERTY KORVEL_AVX2_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
endfunction()

# korvel_compiler_specific_sources(file ...): files of the current folder
# that tell g++ and clang++ one thing each in its own words (an attribute
# of one, a pragma of the other). KORVEL_COMPILER_SPECIFIC_SOURCES lists
# them for a test that compiles them with clang++ too.
function(korvel_compiler_specific_sources)
  foreach(file ${ARGN})
    set_property(GLOBAL APPEND PROPERTY KORVEL_COMPILER_SPECIFIC_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
endfunction()

# korvel_embedded_data(name ENTRIES {type name language file}...): an object
# library that links the entries into a program as its embedded data
# (platform/embedded_data.h); a program links at most one. The bundle is
# packed anew whenever a file changes.
function(korvel_embedded_data name)
  cmake_parse_arguments(ARG "" "" "ENTRIES" ${ARGN})
  set(bundle ${CMAKE_CURRENT_BINARY_DIR}/${name}.bundle)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}_bundle.cpp)
  set(files "")
  set(at 3)
  list(LENGTH ARG_ENTRIES length)
  while(at LESS length)
    list(GET ARG_ENTRIES ${at} file)
    list(APPEND files ${file})
    math(EXPR at "${at} + 4")
  endwhile()
  add_custom_command(OUTPUT ${bundle} ${source}
    COMMAND korvel-pack-data ${bundle} ${source} ${ARG_ENTRIES}
    DEPENDS korvel-pack-data ${files}
    COMMENT "Packing the embedded data ${name}"
    VERBATIM)
  add_library(${name} OBJECT ${source})
endfunction()
