# Compiles each of SOURCES with CLANGXX into OUT, with the fuzz build's
# flags (fuzz/run.sh, CMakeLists.txt) and its warnings, here as errors;
# says "clang++ fehlt" when CLANGXX was not found.
if(NOT CLANGXX)
  message("clang++ fehlt")
  return()
endif()
file(MAKE_DIRECTORY ${OUT})
foreach(source ${SOURCES})
  get_filename_component(name ${source} NAME_WE)
  execute_process(COMMAND ${CLANGXX} -std=c++20 -I${ROOT} -O2 -ffp-contract=off -Wall -Wextra -Werror
                          -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                          -c ${source} -o ${OUT}/${name}.o
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "clang++ übersetzt ${source} nicht (${result})")
  endif()
endforeach()
