# Fails when one value is defined in two files: a value that several files
# use is defined once, in a header of the lowest library that uses it, and
# the others include that header. It reads the definitions of names k… in
# the sources of engine, common, platform, launcher and setup: every
# constexpr one, and those that begin a line with const (after static or
# inline, if any): file-local ones, those of headers, static class members
# and a function's own alike, of one line or of several, numbers, strings,
# std::array and built-in arrays (kX = v, kX{v}, kX[] = {…}). It finds in
# two files
#   - the same name with the same value (kAimHeight = 120 twice);
#   - the same value under a name that ends with the other's words
#     (kKeyComma = 0xBC beside vk::kComma = 0xBC);
#   - the same string under any names (a file's path in two places).
# Values are compared as numbers where they are plain literals ('M' is 77,
# 0x4D is 77, 120.0f is 120), else as written, without spaces and line
# breaks, and without the braces around a whole list and a last comma
# ({1, 2,} is 1,2 as kX{1, 2} is).
# A pair that is two different things, for all that, is listed in the
# allow-list with the reason: "name@file name@file: reason". An entry that
# matches no pair fails too, so the list keeps up with the code.
#   cmake -DROOT=<source folder> -DALLOWED=<allow-list> -P check_same_values.cmake

set(tops engine common platform launcher setup)

# The value as compared: a number literal as its plain number, anything
# else as written without spaces and line breaks.
function(normalised_value text result)
  string(REGEX REPLACE "[ \t\r\n]" "" value "${text}")
  if(value MATCHES "^'([^'\\\\])'$")
    string(HEX "${CMAKE_MATCH_1}" hex)
    math(EXPR value "0x${hex}")
  elseif(value MATCHES "^(-?)0[xX]0*([0-9a-fA-F]+)[uUlL]*$")
    set(sign "${CMAKE_MATCH_1}")
    set(digits "${CMAKE_MATCH_2}")
    string(LENGTH "${digits}" length)
    if(length LESS 16)
      math(EXPR value "0x${digits}")
      set(value "${sign}${value}")
    endif()
  elseif(value MATCHES "^-?[0-9][0-9']*[uUlL]*$")
    string(REGEX REPLACE "['uUlL]" "" value "${value}")
    string(REGEX REPLACE "^(-?)0+([0-9])" "\\1\\2" value "${value}")
  elseif(value MATCHES "^(-?)([0-9]*)\\.([0-9]*)([eE][-+]?[0-9]+)?[fFlL]?$")
    set(sign "${CMAKE_MATCH_1}")
    set(whole "${CMAKE_MATCH_2}")
    set(fraction "${CMAKE_MATCH_3}")
    set(exponent "${CMAKE_MATCH_4}")
    string(REGEX REPLACE "0+$" "" fraction "${fraction}")
    if(whole STREQUAL "")
      set(whole 0)
    endif()
    set(value "${sign}${whole}")
    if(NOT fraction STREQUAL "")
      string(APPEND value ".${fraction}")
    endif()
    string(APPEND value "${exponent}")
  endif()
  set(${result} "${value}" PARENT_SCOPE)
endfunction()

# The definitions: for each a name, a value and a file, in three lists.
# Semicolons and brackets would cut CMake's lists: stand-ins take their
# place, the semicolon's a single character, so that a definition is what
# runs from its start to the next semicolon, over as many lines as it
# takes. It starts at constexpr, or at const at the start of a line (after
# static or inline).
string(ASCII 1 sc)
set(definition_start "([^A-Za-z0-9_]constexpr[ \t\r\n]|\n[ \t]*((static|inline)[ \t]+)*const[ \t])")
# Its parts: the type, the name k… (group 2) with the brackets of an array,
# and the value (group 4) after = or in braces.
set(definition_type "const(expr)?[ \t\r\n][^=({${sc}]*[ \t\r\n*&>]")
set(definition_name "(k[A-Z][A-Za-z0-9_]*)[ \t\r\n]*(<lb>[^${sc}]*<rb>)?[ \t\r\n]*")
set(definition_value "(=[^${sc}]*|{[^${sc}]*})${sc}$")
set(names "")
set(values "")
set(files "")
foreach(top ${tops})
  file(GLOB_RECURSE sources "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.cpp")
  foreach(source ${sources})
    file(RELATIVE_PATH relative "${ROOT}" "${source}")
    file(READ "${source}" text)
    string(REPLACE "\\" "<bs>" text "${text}")
    string(REPLACE ";" "${sc}" text "${text}")
    string(REPLACE "[" "<lb>" text "${text}")
    string(REPLACE "]" "<rb>" text "${text}")
    # Comments go (not the // of "http://"), and with them their words.
    string(REGEX REPLACE "(^|[^:])//[^\n]*" "\\1" text "\n${text}")
    string(REGEX MATCHALL "${definition_start}[^${sc}]*${sc}" statements "${text}")
    foreach(statement ${statements})
      if(NOT statement MATCHES "${definition_type}${definition_name}${definition_value}")
        continue()
      endif()
      set(name "${CMAKE_MATCH_2}")
      set(value "${CMAKE_MATCH_4}")
      string(REGEX REPLACE "^=" "" value "${value}")
      normalised_value("${value}" value)
      string(REGEX REPLACE ",}" "}" value "${value}")
      if(value MATCHES "^{(.*)}$")
        set(value "${CMAKE_MATCH_1}")
      endif()
      string(REGEX REPLACE ",$" "" value "${value}")
      list(APPEND names "${name}")
      list(APPEND values "${value}")
      list(APPEND files "${relative}")
    endforeach()
  endforeach()
endforeach()

# An index by value and name, and one by string, each a variable named by
# the key's hash that holds the definitions' positions.
list(LENGTH names count)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  list(GET names ${i} name)
  list(GET values ${i} value)
  string(MD5 key "${value}|${name}")
  list(APPEND named_${key} ${i})
  if(value MATCHES "^\"")
    string(MD5 key "string|${value}")
    list(APPEND strings_${key} ${i})
  endif()
endforeach()

# The pairs, each "name@file name@file" in sorted order.
set(pairs "")
function(add_pair i j)
  list(GET files ${i} file_i)
  list(GET files ${j} file_j)
  if(file_i STREQUAL file_j)
    return()
  endif()
  list(GET names ${i} name_i)
  list(GET names ${j} name_j)
  set(pair "${name_i}@${file_i}" "${name_j}@${file_j}")
  list(SORT pair)
  list(JOIN pair " " pair)
  list(APPEND pairs "${pair}")
  list(GET values ${i} value)
  string(MD5 key "${pair}")
  set(value_${key} "${value}" PARENT_SCOPE)
  set(pairs "${pairs}" PARENT_SCOPE)
endfunction()

foreach(i RANGE ${last})
  list(GET names ${i} name)
  list(GET values ${i} value)
  # The same name, and each name that the words of this one end with.
  string(REGEX MATCHALL "[A-Z][a-z0-9_]*" words "${name}")
  list(LENGTH words word_count)
  math(EXPR last_word "${word_count} - 1")
  foreach(first RANGE ${last_word})
    list(SUBLIST words ${first} -1 tail)
    list(JOIN tail "" tail)
    string(MD5 key "${value}|k${tail}")
    foreach(j ${named_${key}})
      if(first EQUAL 0 AND j LESS_EQUAL i)
        continue()  # a pair of the same name once
      endif()
      add_pair(${i} ${j})
    endforeach()
  endforeach()
  if(value MATCHES "^\"")
    string(MD5 key "string|${value}")
    foreach(j ${strings_${key}})
      if(j GREATER i)
        add_pair(${i} ${j})
      endif()
    endforeach()
  endif()
endforeach()
list(REMOVE_DUPLICATES pairs)

# The allow-list.
set(faults "")
set(allowed "")
if(DEFINED ALLOWED)
  file(STRINGS "${ALLOWED}" entries)
  foreach(entry ${entries})
    if(entry MATCHES "^[ \t]*(#|$)")
      continue()
    endif()
    if(NOT entry MATCHES "^[ \t]*([^ \t]+@[^ \t]+)[ \t]+([^ \t:]+@[^ \t:]+):[ \t]*([^ \t].*)$")
      string(APPEND faults "  not \"name@file name@file: reason\", or without a reason: ${entry}\n")
      continue()
    endif()
    set(pair "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
    list(SORT pair)
    list(JOIN pair " " pair)
    list(FIND pairs "${pair}" position)
    if(position EQUAL -1)
      string(APPEND faults "  ${pair}: allowed, but not the same value in two files (any more)\n")
    endif()
    list(APPEND allowed "${pair}")
  endforeach()
endif()

foreach(pair ${pairs})
  list(FIND allowed "${pair}" position)
  if(position EQUAL -1)
    string(MD5 key "${pair}")
    set(value "${value_${key}}")
    string(REPLACE "${sc}" "\\;" value "${value}")
    string(REPLACE "<lb>" "[" value "${value}")
    string(REPLACE "<rb>" "]" value "${value}")
    string(REPLACE "<bs>" "\\" value "${value}")
    string(APPEND faults "  ${pair}: both ${value}\n")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "One value defined in two files: define it once, in a header of the lowest library "
                      "that uses it, or list the pair with the reason in ${ALLOWED}:\n${faults}")
endif()
