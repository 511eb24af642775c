# cmake -DGAUGES=<build>/gauges -DSOURCE=<repository> -DOUT=<dir> -DZIP=<file>
#       -P packaging/PackageWin32.cmake
#
# Lays out the plug-in package as it is copied into the simulator's folder:
#   Gauges/                the radio stack (tan) and both ADI skins, where the
#                          simulator loads gauges from
#   Sound/                 the sound files, which the gauges open as
#                          .\Sound\<name>.wav from the simulator's folder
#   Skins/<skin>/Gauges/   each radio skin, to copy over Gauges/ (the skins
#                          share one file name)
#   INSTALL.txt, panel.cfg with Windows line ends
# and packs it into ZIP, beside it.
foreach(var GAUGES SOURCE OUT ZIP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "PackageWin32.cmake: -D${var}=... is missing")
  endif()
endforeach()

set(modules
  tan/qv737_Radio.gau Gauges
  Vrex_Blue_ADI.gau Gauges
  Vrex_Grey_ADI.gau Gauges
  tan/qv737_Radio.gau Skins/tan/Gauges
  grey/qv737_Radio.gau Skins/grey/Gauges)

file(REMOVE_RECURSE ${OUT})
while(modules)
  list(POP_FRONT modules module folder)
  if(NOT EXISTS ${GAUGES}/${module})
    message(FATAL_ERROR "PackageWin32.cmake: ${GAUGES}/${module} is not built")
  endif()
  file(COPY ${GAUGES}/${module} DESTINATION ${OUT}/${folder})
endwhile()

file(GLOB sounds ${SOURCE}/sounds/*.wav)
file(COPY ${sounds} DESTINATION ${OUT}/Sound)

# Notepad and the simulator's own readers expect CR LF.
foreach(text INSTALL.txt panel.cfg)
  file(READ ${SOURCE}/packaging/${text} content)
  string(REPLACE "\r\n" "\n" content "${content}")
  string(REPLACE "\n" "\r\n" content "${content}")
  file(WRITE ${OUT}/${text} "${content}")
endforeach()

# Entries in a fixed order with a fixed time, so the same package gives the
# same archive.
file(GLOB_RECURSE entries RELATIVE ${OUT} ${OUT}/*)
list(SORT entries)
get_filename_component(zip ${ZIP} ABSOLUTE)
file(REMOVE ${zip})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip "--mtime=2026-01-01 00:00:00 UTC" -- ${entries}
  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "PackageWin32.cmake: could not write ${zip}")
endif()
