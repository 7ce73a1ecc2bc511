# Fails when a library of the engine includes a header of a library above it.
# Each row names a folder of engine/ and the engine folders it may include;
# links run one way, so a folder may include only those it builds on.
#   cmake -DROOT=<source folder> -P check_includes.cmake

set(allowed_core    core)
set(allowed_formats core formats)
set(allowed_script  core formats script)
set(allowed_gamedata core formats script render gamedata)
set(allowed_film    core formats script render audio film)
set(allowed_render  core formats render)
set(allowed_window  core formats render window)
set(allowed_world   core formats script render gamedata world)
set(allowed_audio   core formats script world audio)
set(allowed_rules   core formats script render gamedata world rules)
set(allowed_ui      core formats script render window gamedata world rules audio ui)
# The game takes the combat bot and the run reports from tools (the library
# korvel_session_tools, which builds on nothing of the game's).
set(allowed_game    core formats script render window gamedata world rules audio film ui tools game)

# Every folder with a row above is checked.
get_cmake_property(variables VARIABLES)
set(checked "")
foreach(variable ${variables})
  if(variable MATCHES "^allowed_(.+)$")
    list(APPEND checked "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(faults "")
foreach(folder ${checked})
  file(GLOB_RECURSE sources "${ROOT}/engine/${folder}/*.h" "${ROOT}/engine/${folder}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"engine/")
    foreach(line ${lines})
      string(REGEX MATCH "\"engine/([a-z_]+)/" match "${line}")
      set(target "${CMAKE_MATCH_1}")
      list(FIND allowed_${folder} "${target}" position)
      if(position EQUAL -1)
        file(RELATIVE_PATH relative "${ROOT}" "${source}")
        string(STRIP "${line}" line)
        string(APPEND faults "  ${relative}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes against the direction of the links:\n${faults}")
endif()
