# Writes the table of the resources built into the program from their text sources:
#   cmake -DSOURCE_DIR=<this folder> -DOUTPUT=<generated .cpp> -P embed.cmake
# labels.txt    'CSTR' labels: `ID "text"`, the text between the first and the last double
#               quote, or `ID @file` for the whole of a file less its final line feed.
# units.txt     'CSTR' unit labels: `table ID`, then one unit a line, `"name" "abbrev"
#               "factor"`, taking three IDs from ID upward.
# body-names.txt 'CSTR' body names from ID 0 upward, one a line.
# In every file, blank lines and lines starting with # are skipped.
# BINARY_RESOURCES (optional) lists files made by the build whose bytes become resources
# as they are, separated by commas, each as type:ID:path, e.g. ovrf:0:/build/template.ovrf.

cmake_policy(VERSION 3.25)

set(definitions "")
set(entries "")
set(seen "")
set(count 0)

# CMake lists give semicolons, backslashes and square brackets a meaning of their own, so
# they travel as markers while a file is split into lines, and only the texts get them back.
set(character_1 "\\")
set(character_2 ";")
set(character_3 "[")
set(character_4 "]")
foreach(i RANGE 1 4)
  set(marker_${i} "<orvane-marker-${i}>")
endforeach()

# Swaps each of the four characters for its marker (from character to marker) or back.
function(swap text from to out)
  foreach(i RANGE 1 4)
    string(REPLACE "${${from}_${i}}" "${${to}_${i}}" text "${text}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The text of a file without carriage returns, less its final line feed.
function(read_text path out)
  file(READ "${path}" text)
  string(REPLACE "\r" "" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  swap("${text}" character marker text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(read_lines path out)
  read_text("${path}" text)
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

function(add_string where id marked)
  swap("${marked}" marker character text)
  if("CSTR:${id}" IN_LIST seen)
    message(FATAL_ERROR "${where}: a second 'CSTR' resource with ID ${id}")
  endif()
  string(FIND "${text}" ")orvane\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${where}: the text may not hold )orvane\"")
  endif()
  set(name "s${count}")
  string(APPEND definitions "constexpr char ${name}[] = R\"orvane(${text})orvane\";\n")
  string(APPEND entries "    {'CSTR', ${id}, ${name}, sizeof ${name}},\n")
  math(EXPR count "${count} + 1")
  list(APPEND seen "CSTR:${id}")
  foreach(variable definitions entries count seen)
    set(${variable} "${${variable}}" PARENT_SCOPE)
  endforeach()
endfunction()

function(skipped line out)
  if(line MATCHES "^[ \t]*(#.*)?$")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# labels.txt
read_lines("${SOURCE_DIR}/labels.txt" lines)
set(number 0)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  skipped("${line}" skip)
  if(skip)
    continue()
  endif()
  set(where "resources/labels.txt:${number}")
  if(line MATCHES "^([0-9]+)[ \t]+\"(.*)\"[ \t]*$")
    add_string("${where}" ${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  elseif(line MATCHES "^([0-9]+)[ \t]+@([^ \t]+)[ \t]*$")
    set(id ${CMAKE_MATCH_1})
    swap("${CMAKE_MATCH_2}" marker character file_name)
    read_text("${SOURCE_DIR}/${file_name}" text)
    add_string("${where}" ${id} "${text}")
  else()
    message(FATAL_ERROR "${where}: expected ID \"text\" or ID @file")
  endif()
endforeach()

# units.txt
read_lines("${SOURCE_DIR}/units.txt" lines)
set(number 0)
set(id "")
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  skipped("${line}" skip)
  if(skip)
    continue()
  endif()
  set(where "resources/units.txt:${number}")
  if(line MATCHES "^table[ \t]+([0-9]+)")
    set(id ${CMAKE_MATCH_1})
  elseif(line MATCHES "^\"([^\"]*)\"[ \t]+\"([^\"]*)\"[ \t]+\"([^\"]*)\"[ \t]*$" AND NOT id STREQUAL "")
    set(texts "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" "${CMAKE_MATCH_3}")
    foreach(text IN LISTS texts)
      add_string("${where}" ${id} "${text}")
      math(EXPR id "${id} + 1")
    endforeach()
  else()
    message(FATAL_ERROR "${where}: expected table ID, or a unit after one")
  endif()
endforeach()

# body-names.txt
read_lines("${SOURCE_DIR}/body-names.txt" lines)
set(id 0)
foreach(line IN LISTS lines)
  skipped("${line}" skip)
  if(NOT skip)
    string(STRIP "${line}" name)
    add_string("resources/body-names.txt" ${id} "${name}")
    math(EXPR id "${id} + 1")
  endif()
endforeach()

# Files whose bytes are resources.
string(REPLACE "," ";" binaries "${BINARY_RESOURCES}")
foreach(binary IN LISTS binaries)
  if(NOT binary MATCHES "^([^:][^:][^:][^:]):([0-9]+):(.+)$")
    message(FATAL_ERROR "BINARY_RESOURCES: expected type:ID:path, not ${binary}")
  endif()
  set(type ${CMAKE_MATCH_1})
  set(id ${CMAKE_MATCH_2})
  set(path ${CMAKE_MATCH_3})
  if("${type}:${id}" IN_LIST seen)
    message(FATAL_ERROR "${path}: a second '${type}' resource with ID ${id}")
  endif()
  file(READ "${path}" bytes HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  # Thirty-two bytes a line (CMake's expressions count no repeats).
  string(REPEAT "0x..," 32 line)
  string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
  set(name "b${count}")
  string(APPEND definitions "constexpr unsigned char ${name}[] = {\n    ${bytes}\n};\n")
  string(APPEND entries "    {'${type}', ${id}, ${name}, sizeof ${name}},\n")
  math(EXPR count "${count} + 1")
  list(APPEND seen "${type}:${id}")
endforeach()

file(WRITE "${OUTPUT}.new"
  "// Generated by resources/embed.cmake from the text sources beside it: edit those.\n"
  "#include \"platform/storage/Resources.h\"\n\n"
  "namespace {\n\n${definitions}\n"
  "constexpr resource_entry entries[] = {\n${entries}};\n\n"
  "} // namespace\n\n"
  "std::span<const resource_entry> embedded_resources()\n{\n    return entries;\n}\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
