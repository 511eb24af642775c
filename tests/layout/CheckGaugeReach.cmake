# The host, the flight, the bench and gaugehost meet the gauges only through
# frame/: fails, naming each file and the line, where one of them includes a
# header of adi/ or radio/ or links a gauge's library. The tools that draw
# the gauges' art may; they are not looked at.
#
# cmake -DROOT=<source tree> -P CheckGaugeReach.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P CheckGaugeReach.cmake")
endif()

set(offences "")
set(files_read 0)

# Adds each line of the files matching `pattern` to the offences.
function(find_reach pattern)
  foreach(path IN LISTS ARGN)
    file(STRINGS "${ROOT}/${path}" lines REGEX "${pattern}")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      string(APPEND offences "\n  ${path}: ${line}")
    endforeach()
  endforeach()
  list(LENGTH ARGN count)
  math(EXPR files_read "${files_read} + ${count}")
  set(offences "${offences}" PARENT_SCOPE)
  set(files_read ${files_read} PARENT_SCOPE)
endfunction()

set(folders host flight bench gaugehost)
list(JOIN folders "/, " folder_names)
string(APPEND folder_names "/")
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY "${ROOT}/${folder}")
    message(FATAL_ERROR "${ROOT}/${folder} is no folder: is ROOT the source tree?")
  endif()
  file(GLOB_RECURSE sources RELATIVE "${ROOT}"
    "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.in")
  find_reach("^[ \t]*#[ \t]*include[ \t]*[\"<](adi|radio)/" ${sources})
  file(GLOB_RECURSE build_files RELATIVE "${ROOT}" "${ROOT}/${folder}/CMakeLists.txt" "${ROOT}/${folder}/*.cmake")
  find_reach("^[^#]*gauges_(adi|radio)" ${build_files})
endforeach()

if(files_read EQUAL 0)
  message(FATAL_ERROR "no source files under ${ROOT}: ${folder_names} are empty")
endif()
if(NOT offences STREQUAL "")
  message(FATAL_ERROR "These reach into a gauge; take what they need from frame/ instead:${offences}")
endif()
message(STATUS "${files_read} files of ${folder_names} reach into no gauge")
