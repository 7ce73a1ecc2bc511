# Shows that the layer checks catch what they are for: on a small tree
# written here they pass, and each fails once a fault is planted in it (the
# game including a header of the tools; a folder with two libraries),
# naming the file.
#   cmake -DWORK=<empty folder> -DLAYERS=<this folder> -P planted_faults.cmake

function(run_check check root expect_fault)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${LAYERS}/${check}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expect_fault STREQUAL "")
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${check} refuses the sound tree:\n${output}")
    endif()
  elseif(result EQUAL 0 OR NOT output MATCHES "${expect_fault}")
    message(FATAL_ERROR "${check} lets the planted fault in ${expect_fault} pass:\n${output}")
  endif()
endfunction()

set(tree "${WORK}/planted")
file(REMOVE_RECURSE "${tree}")
file(WRITE "${tree}/engine/core/log.h" "#pragma once\n")
file(WRITE "${tree}/engine/game/game_session.h" "#pragma once\n#include \"engine/core/log.h\"\n")
file(WRITE "${tree}/engine/game/CMakeLists.txt" "korvel_library(korvel_game SOURCES game_session.cpp)\n")
file(WRITE "${tree}/engine/tools/session/combat_bot.h" "#pragma once\n#include \"engine/game/game_session.h\"\n")
run_check(check_includes.cmake "${tree}" "")
run_check(check_libraries.cmake "${tree}" "")

file(WRITE "${tree}/engine/game/wrong_way.cpp" "#include \"engine/tools/session/combat_bot.h\"\n")
run_check(check_includes.cmake "${tree}" "engine/game/wrong_way.cpp")

file(APPEND "${tree}/engine/game/CMakeLists.txt" "add_library(korvel_second STATIC second.cpp)\n")
run_check(check_libraries.cmake "${tree}" "engine/game/CMakeLists.txt")
