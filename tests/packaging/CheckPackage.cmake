# cmake -DGAUGES=<build>/gauges -DSOURCE=<repository> -DWORK=<dir> -DOBJDUMP=<cross objdump> -P CheckPackage.cmake
# Lays out the plug-in package into WORK as scripts/demo.sh does and checks
# what a panel designer relies on: the simulator's folder layout, modules
# that import from no DLL a bare Windows 95 with DirectX lacks, Windows line
# ends, gauge lines that name a packaged module and the gauge inside it, and
# an archive holding the same files.
execute_process(COMMAND ${CMAKE_COMMAND} -DGAUGES=${GAUGES} -DSOURCE=${SOURCE} -DOUT=${WORK}/win32
                        -DZIP=${WORK}/win32.zip -P ${SOURCE}/packaging/PackageWin32.cmake
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "packaging failed")
endif()
set(package ${WORK}/win32)
set(faults "")

file(GLOB sounds RELATIVE ${SOURCE}/sounds ${SOURCE}/sounds/*.wav)
set(expected
  Gauges/qv737_Radio.gau Gauges/Vrex_Blue_ADI.gau Gauges/Vrex_Grey_ADI.gau
  Skins/tan/Gauges/qv737_Radio.gau Skins/grey/Gauges/qv737_Radio.gau
  INSTALL.txt panel.cfg)
foreach(sound IN LISTS sounds)
  list(APPEND expected Sound/${sound})
endforeach()
list(SORT expected)
file(GLOB_RECURSE present RELATIVE ${package} ${package}/*)
list(SORT present)
if(NOT present STREQUAL expected)
  list(APPEND faults "the package holds [${present}], expected [${expected}]")
endif()

# The tan skin is the one installed; the grey one differs from it.
file(SHA256 ${package}/Gauges/qv737_Radio.gau installed)
file(SHA256 ${package}/Skins/tan/Gauges/qv737_Radio.gau tan)
file(SHA256 ${package}/Skins/grey/Gauges/qv737_Radio.gau grey)
if(NOT installed STREQUAL tan OR grey STREQUAL tan)
  list(APPEND faults "Gauges/qv737_Radio.gau must be the tan skin, and the grey skin another file")
endif()

# Each module imports from the system DLLs alone, never from the C runtime
# (platform/win32/ModuleImports.txt lists each function).
set(module_dlls kernel32.dll user32.dll msacm32.dll dsound.dll)
list(JOIN module_dlls ", " module_dll_names)
foreach(entry IN LISTS expected)
  if(NOT entry MATCHES "\\.gau$")
    continue()
  endif()
  execute_process(COMMAND ${OBJDUMP} -p ${package}/${entry} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
  string(REGEX MATCHALL "DLL Name: [^\n]+" dll_lines "${headers}")
  if(NOT status EQUAL 0 OR NOT dll_lines)
    list(APPEND faults "${entry}: ${OBJDUMP} shows no imported DLL")
  endif()
  foreach(dll_line IN LISTS dll_lines)
    string(REGEX REPLACE "^DLL Name: " "" dll "${dll_line}")
    string(TOLOWER "${dll}" dll)
    list(FIND module_dlls "${dll}" known)
    if(known EQUAL -1)
      list(APPEND faults "${entry} imports from ${dll}, none of ${module_dll_names}")
    endif()
  endforeach()
endforeach()

foreach(text INSTALL.txt panel.cfg)
  file(READ ${package}/${text} bytes HEX)
  # Every LF (0a) follows a CR (0d): no line ends in a bare LF.
  string(REGEX MATCHALL "(..)?0a" line_ends "${bytes}")
  foreach(line_end IN LISTS line_ends)
    if(NOT line_end STREQUAL "0d0a")
      list(APPEND faults "${text} has a line that does not end in CR LF")
      break()
    endif()
  endforeach()
  if(NOT line_ends)
    list(APPEND faults "${text} has no lines")
  endif()
endforeach()

# Each gauge line names a module of Gauges/ in the one-name form, the only
# one FS98 reads.
file(STRINGS ${package}/panel.cfg gauge_lines REGEX "^gauge[0-9]+=")
if(NOT gauge_lines)
  list(APPEND faults "panel.cfg places no gauge")
endif()
foreach(line IN LISTS gauge_lines)
  if(NOT line MATCHES "^gauge[0-9][0-9]=([A-Za-z0-9_]+), *[0-9]+, *[0-9]+(, *[0-9]+(, *[0-9]+)?)?\r?$")
    list(APPEND faults "panel.cfg: '${line}' is not 'gaugeNN=module, x, y[, width[, height]]', the form FS98 reads")
    continue()
  endif()
  if(NOT EXISTS ${package}/Gauges/${CMAKE_MATCH_1}.gau)
    list(APPEND faults "panel.cfg: '${line}' names ${CMAKE_MATCH_1}.gau, which Gauges/ does not hold")
  endif()
endforeach()
file(STRINGS ${package}/panel.cfg sections REGEX "^\\[Window[0-9][0-9]\\]")
if(NOT sections)
  list(APPEND faults "panel.cfg has no window section")
endif()

# The archive holds the package, file for file.
file(REMOVE_RECURSE ${WORK}/unpacked)
file(ARCHIVE_EXTRACT INPUT ${WORK}/win32.zip DESTINATION ${WORK}/unpacked)
foreach(entry IN LISTS expected)
  if(NOT EXISTS ${WORK}/unpacked/${entry})
    list(APPEND faults "the archive lacks ${entry}")
    continue()
  endif()
  file(SHA256 ${package}/${entry} packaged)
  file(SHA256 ${WORK}/unpacked/${entry} archived)
  if(NOT packaged STREQUAL archived)
    list(APPEND faults "the archive's ${entry} differs from the package's")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "The plug-in package is not right:\n  ${text}")
endif()
message(STATUS "package ${package} and its archive are right")
