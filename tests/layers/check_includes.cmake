# Fails when a library of the engine includes a header of a library above it.
# A library is a folder below engine/ (engine/game, engine/ui/hud); each row
# names one and the folders it may include, where a folder stands for the
# folders below it too (ui: ui/widgets, ui/hud, ...). Links run one way, so a
# library may include only those it builds on.
#   cmake -DROOT=<source folder> -P check_includes.cmake

set(base core formats script render gamedata world)
set(allowed_core    core)
set(allowed_formats core formats)
set(allowed_script  core formats script)
set(allowed_gamedata core formats script render gamedata)
set(allowed_film    core formats script render audio film)
set(allowed_render  core formats render)
set(allowed_window  core formats render window)
set(allowed_world   ${base})
set(allowed_audio   core formats script world audio)
set(allowed_rules   ${base} rules)
# The screens build on the widgets, never on one another.
set(allowed_ui/widgets      ${base} ui/widgets)
set(allowed_ui/menus        ${base} ui/widgets ui/menus)
set(allowed_ui/hud          ${base} rules ui/widgets ui/hud)
set(allowed_ui/conversation ${base} rules ui/widgets ui/conversation)
set(allowed_ui/world_map    ${base} ui/widgets ui/world_map)
set(allowed_ui/credits      ${base} ui/credits)
# The game declares what it takes from the developer tools; they build on it.
set(allowed_game    ${base} window rules audio film ui game)
set(game_and_below  ${base} window rules audio film ui game)
set(allowed_tools/session   ${game_and_below} tools/session)
set(allowed_tools/viewers   ${base} window rules audio tools/viewers)
set(allowed_tools/game_data ${base} window rules tools/viewers tools/game_data)
set(allowed_tools/autopilot ${game_and_below} tools/autopilot)
set(allowed_tools/showcase  ${game_and_below} tools/session tools/autopilot tools/showcase)
set(allowed_tools/ui_demo   ${game_and_below} tools/viewers tools/ui_demo)

# Every library with a row above is checked.
get_cmake_property(variables VARIABLES)
set(checked "")
foreach(variable ${variables})
  if(variable MATCHES "^allowed_(.+)$")
    list(APPEND checked "${CMAKE_MATCH_1}")
  endif()
endforeach()

# Whether the folder target is one of the allowed ones or lies below one.
function(is_allowed target allowed result)
  set(found FALSE)
  foreach(entry ${allowed})
    if(target STREQUAL entry OR target MATCHES "^${entry}/")
      set(found TRUE)
    endif()
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

set(faults "")
foreach(library ${checked})
  file(GLOB sources "${ROOT}/engine/${library}/*.h" "${ROOT}/engine/${library}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"engine/")
    foreach(line ${lines})
      string(REGEX MATCH "\"engine/([a-z_]+)/([a-z_]+/)?" match "${line}")
      set(target "${CMAKE_MATCH_1}")
      if(CMAKE_MATCH_2)
        string(REGEX REPLACE "/$" "" below "${CMAKE_MATCH_2}")
        set(target "${target}/${below}")
      endif()
      is_allowed("${target}" "${allowed_${library}}" allowed)
      if(NOT allowed)
        file(RELATIVE_PATH relative "${ROOT}" "${source}")
        string(STRIP "${line}" line)
        string(APPEND faults "  ${relative}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

# A folder of the engine's that holds sources but has no row is not checked
# either: it must get one.
file(GLOB_RECURSE all_sources "${ROOT}/engine/*.h" "${ROOT}/engine/*.cpp")
foreach(source ${all_sources})
  file(RELATIVE_PATH relative "${ROOT}/engine" "${source}")
  get_filename_component(folder "${relative}" DIRECTORY)
  if(NOT folder STREQUAL "app")
    list(FIND checked "${folder}" position)
    if(position EQUAL -1)
      string(APPEND faults "  engine/${relative}: its folder has no row\n")
    endif()
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes against the direction of the links:\n${faults}")
endif()
