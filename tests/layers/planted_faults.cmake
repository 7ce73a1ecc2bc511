# Shows that the layer checks catch what they are for: on a small tree
# written here they pass, and each fails once a fault is planted in it,
# naming the file: the game including a header of the tools, which build on
# it; the tools including the game's header once their link list no longer
# names the game (a comment that names it is no link); a folder of sources
# without a library; a folder with two libraries; a value defined again in
# a second file, under its name, under a longer name or as the same string,
# and allow-list entries without a reason or without their pair.
#   cmake -DWORK=<empty folder> -DLAYERS=<this folder> -P planted_faults.cmake

# Further arguments go to the check before its script (-DALLOWED=…).
function(run_check check root expect_fault)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} ${ARGN} -P ${LAYERS}/${check}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expect_fault STREQUAL "")
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${check} refuses the sound tree:\n${output}")
    endif()
  elseif(result EQUAL 0 OR NOT output MATCHES "${expect_fault}")
    message(FATAL_ERROR "${check} lets the planted fault in ${expect_fault} pass:\n${output}")
  endif()
endfunction()

# The tools link the game, the game links the core: the tools may include
# the core's header too.
set(tree "${WORK}/planted")
set(session_list "${tree}/engine/tools/session/CMakeLists.txt")
file(REMOVE_RECURSE "${tree}")
file(WRITE "${tree}/engine/core/log.h" "#pragma once\n")
file(WRITE "${tree}/engine/core/CMakeLists.txt" "korvel_library(korvel_core SOURCES log.cpp)\n")
file(WRITE "${tree}/engine/game/game_session.h" "#pragma once\n#include \"engine/core/log.h\"\n")
file(WRITE "${tree}/engine/game/CMakeLists.txt" "korvel_library(korvel_game SOURCES game_session.cpp\n  LIBS korvel_core)\n")
file(WRITE "${tree}/engine/tools/session/combat_bot.h"
     "#pragma once\n#include \"engine/core/log.h\"\n#include \"engine/game/game_session.h\"\n")
file(WRITE "${session_list}" "korvel_library(korvel_session_tools SOURCES combat_bot.cpp LIBS korvel_game)\n")
run_check(check_includes.cmake "${tree}" "")
run_check(check_libraries.cmake "${tree}" "")

file(WRITE "${tree}/engine/game/wrong_way.cpp" "#include \"engine/tools/session/combat_bot.h\"\n")
run_check(check_includes.cmake "${tree}" "engine/game/wrong_way.cpp")
file(REMOVE "${tree}/engine/game/wrong_way.cpp")

file(WRITE "${session_list}" "# Builds on korvel_game.\nkorvel_library(korvel_session_tools SOURCES combat_bot.cpp)\n")
run_check(check_includes.cmake "${tree}" "engine/tools/session/combat_bot.h: #include \"engine/game/game_session.h\"")
file(WRITE "${session_list}" "korvel_library(korvel_session_tools SOURCES combat_bot.cpp LIBS korvel_game)\n")

file(WRITE "${tree}/engine/ui/hud/party_bar.h" "#pragma once\n")
run_check(check_includes.cmake "${tree}" "engine/ui/hud/party_bar.h: its folder has no library")
file(REMOVE_RECURSE "${tree}/engine/ui")
run_check(check_includes.cmake "${tree}" "")

file(APPEND "${tree}/engine/game/CMakeLists.txt" "add_library(korvel_second STATIC second.cpp)\n")
run_check(check_libraries.cmake "${tree}" "engine/game/CMakeLists.txt")

# One value in one file: the frame's width in a common header, a key's code
# in the platform's, a file's path in the catalogue's, a table of colours in
# the render library's. A second file that defines one of them again is
# refused, naming both, however it is written: constexpr or static const,
# on one line or two, an array or a number.
set(tree "${WORK}/values")
set(allowed "${WORK}/values_allowed.txt")
file(REMOVE_RECURSE "${tree}")
file(WRITE "${tree}/common/frame_size.h" "#pragma once\ninline constexpr int kFrameWidth = 640;\n")
file(WRITE "${tree}/platform/virtual_keys.h" "#pragma once\ninline constexpr int kComma = 0xBC;\n")
file(WRITE "${tree}/engine/gamedata/hero_list.h"
     "#pragma once\ninline constexpr const char* kHeroListFile = \"chars/charstat.sct\";\n")
file(WRITE "${tree}/engine/render/text_colour.h"
     "#pragma once\ninline constexpr std::array<int, 3> kGreyShades{2, 9,\n                                             15};\n")
file(WRITE "${tree}/engine/ui/credits/credits.cpp"
     "namespace {\nconstexpr int kFrameHeight = 480;  // another value, another name\n"
     "// constexpr int kFrameWidth = 640; in a comment is no definition\n}\n")
file(WRITE "${allowed}" "# nothing allowed\n")
run_check(check_same_values.cmake "${tree}" "" -DALLOWED=${allowed})

set(copy "${tree}/engine/ui/credits/credits_tables.cpp")
function(plant_copy definition)
  file(WRITE "${copy}" "namespace {\n${definition}\n}\n")
  run_check(check_same_values.cmake "${tree}" "engine/ui/credits/credits_tables.cpp" -DALLOWED=${allowed})
endfunction()
plant_copy("constexpr std::uint32_t kFrameWidth = 640u;")
plant_copy("static constexpr int kKeyComma{188};")
plant_copy("inline constexpr const char* kTricodeFile = \"chars/charstat.sct\";")
plant_copy("static const int kFrameWidth = 640;")
plant_copy("void draw() {\n  const int kFrameWidth = 640;\n}")
plant_copy("constexpr const char* kTricodeFile =\n    \"chars/charstat.sct\";")
plant_copy("constexpr std::array<int, 3> kGreyShades = {2, 9, 15};")
plant_copy("const int kGreyShades[] = {\n    2, 9, 15,\n};")

# Listed with a reason, the pair passes; without a reason, or once the
# pair is gone, the entry is refused.
set(pair "kFrameWidth@common/frame_size.h kFrameWidth@engine/ui/credits/credits_tables.cpp")
file(WRITE "${copy}" "constexpr int kFrameWidth = 640;\n")
file(WRITE "${allowed}" "${pair}: the credits' own page, as wide as the frame by chance\n")
run_check(check_same_values.cmake "${tree}" "" -DALLOWED=${allowed})
file(WRITE "${allowed}" "${pair}:\n")
run_check(check_same_values.cmake "${tree}" "without a reason: kFrameWidth@" -DALLOWED=${allowed})
file(WRITE "${allowed}" "${pair}: the credits' own page\n")
file(REMOVE "${copy}")
run_check(check_same_values.cmake "${tree}" "credits_tables.cpp: allowed, but" -DALLOWED=${allowed})
