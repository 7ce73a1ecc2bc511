# Fails when a library includes a header of a library it does not build on.
# What a library builds on is its link list, the LIBS of its korvel_library
# call in its folder's CMakeLists.txt (a program's folder without a library:
# the libraries its program links); nothing else says it. The links are
# public, so a library may include its own headers, those of the libraries
# it links and, through them, those of every library below. A library's
# headers lie in its folder, without the folders below it that hold
# libraries of their own (platform/dialog is not platform).
#   cmake -DROOT=<source folder> -P check_includes.cmake

set(tops engine common platform launcher setup)

# Drops the comments of a CMakeLists.txt, so that a word in one is no link.
function(read_without_comments file result)
  file(READ "${file}" text)
  string(REGEX REPLACE "(^|[ \t\n])#[^\n]*" "\\1" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

# The words of a call's arguments as a list.
function(call_words arguments result)
  string(STRIP "${arguments}" arguments)
  string(REGEX REPLACE "[ \t\r\n]+" ";" words "${arguments}")
  set(${result} "${words}" PARENT_SCOPE)
endfunction()

# The libraries: for each its folder (relative to ROOT) and its links.
set(libraries "")
foreach(top ${tops})
  file(GLOB_RECURSE lists "${ROOT}/${top}/CMakeLists.txt")
  foreach(list ${lists})
    get_filename_component(folder "${list}" DIRECTORY)
    file(RELATIVE_PATH folder "${ROOT}" "${folder}")
    read_without_comments("${list}" text)
    string(REGEX MATCHALL "korvel_library[ \t]*\\([^)]*\\)" calls "${text}")
    if(NOT calls)
      # A program's folder: its program takes the place of a library.
      string(REGEX MATCHALL "add_executable[ \t]*\\([^)]*\\)" programs "${text}")
      foreach(program ${programs})
        string(REGEX REPLACE "^add_executable[ \t]*\\(" "" program "${program}")
        call_words("${program}" words)
        list(GET words 0 name)
        string(REGEX MATCHALL "target_link_libraries[ \t]*\\([ \t\r\n]*${name}[ \t\r\n][^)]*\\)" links "${text}")
        string(REGEX REPLACE "target_link_libraries[ \t]*\\(" "" links "${links}")
        string(REGEX REPLACE "\\)" "" links "${links}")
        call_words("${links}" words)
        list(REMOVE_ITEM words ${name} PRIVATE PUBLIC INTERFACE)
        list(APPEND calls "korvel_library(${name} LIBS ${words})")
      endforeach()
    endif()
    foreach(call ${calls})
      string(REGEX REPLACE "^korvel_library[ \t]*\\(|\\)$" "" call "${call}")
      call_words("${call}" words)
      list(GET words 0 name)
      list(FIND words LIBS at)
      set(links "")
      if(NOT at EQUAL -1)
        math(EXPR at "${at} + 1")
        list(SUBLIST words ${at} -1 links)
      endif()
      list(APPEND libraries ${name})
      set(folder_${name} "${folder}")
      set(links_${name} ${links})
    endforeach()
  endforeach()
endforeach()

# The folders a library may include: its own and those of every library it
# reaches through its links. Links to what is not one of our libraries
# (Threads::Threads, SDL2) name no folder.
set(library_folders "")
foreach(library ${libraries})
  list(APPEND library_folders "${folder_${library}}")
  set(reached "")
  set(pending ${links_${library}})
  while(pending)
    list(POP_FRONT pending next)
    if(DEFINED folder_${next})
      list(FIND reached ${next} seen)
      if(seen EQUAL -1)
        list(APPEND reached ${next})
        list(APPEND pending ${links_${next}})
      endif()
    endif()
  endwhile()
  set(allowed_${library} "${folder_${library}}")
  foreach(next ${reached})
    list(APPEND allowed_${library} "${folder_${next}}")
  endforeach()
endforeach()

set(faults "")
foreach(library ${libraries})
  set(folder "${folder_${library}}")
  file(GLOB sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.def")
  foreach(source ${sources})
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/[^\"]*\"")
    foreach(line ${lines})
      string(REGEX MATCH "\"([^\"]*)/[^/\"]*\"" match "${line}")
      list(FIND allowed_${library} "${CMAKE_MATCH_1}" position)
      if(position EQUAL -1)
        file(RELATIVE_PATH relative "${ROOT}" "${source}")
        string(STRIP "${line}" line)
        string(APPEND faults "  ${relative}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

# A folder that holds sources but no library (nor a program) is not checked
# either: it must get one.
foreach(top ${tops})
  file(GLOB_RECURSE all_sources "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.cpp")
  foreach(source ${all_sources})
    get_filename_component(folder "${source}" DIRECTORY)
    file(RELATIVE_PATH folder "${ROOT}" "${folder}")
    list(FIND library_folders "${folder}" position)
    if(position EQUAL -1)
      file(RELATIVE_PATH relative "${ROOT}" "${source}")
      string(APPEND faults "  ${relative}: its folder has no library\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes of libraries not linked:\n${faults}")
endif()
