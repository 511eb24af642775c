# cmake -DBENCH=<win32 build>/bench -DGAUGES=<win32 build>/gauges -DLIBS=<libraries' prefix>
#       -DSOURCE=<repository> -DOUT=<dir> -DZIP=<file> -P packaging/PackageBenchWin32.cmake
#
# Lays out the Windows bench as a panel designer unzips it, the plug-in
# package's own layout (PackageWin32.cmake) with the bench beside it:
#   gaugebench.exe, libsndfile.dll   the bench and the one DLL it needs
#                                      beyond Windows' own
#   fonts/                             Liberation Sans and its licence
#   Gauges/, Sound/, Skins/, panel.cfg the plug-in package, which the bench
#                                      flies when started with no arguments
#   README-gaugebench.txt              for Windows users (Windows line ends)
#   licenses/                          the libraries' licences
# and packs it into ZIP.
foreach(var BENCH GAUGES LIBS SOURCE OUT ZIP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "PackageBenchWin32.cmake: -D${var}=... is missing")
  endif()
endforeach()
foreach(built ${BENCH}/gaugebench.exe ${BENCH}/libsndfile.dll ${BENCH}/fonts/LiberationSans-Regular.ttf)
  if(NOT EXISTS ${built})
    message(FATAL_ERROR "PackageBenchWin32.cmake: ${built} is not built (the win32 preset builds it once "
                        "scripts/build-windows-libs.sh has built the libraries)")
  endif()
endforeach()

get_filename_component(zip ${ZIP} ABSOLUTE)
get_filename_component(OUT ${OUT} ABSOLUTE)
execute_process(COMMAND ${CMAKE_COMMAND} -DGAUGES=${GAUGES} -DSOURCE=${SOURCE} -DOUT=${OUT} -DZIP=${zip}
                        -P ${CMAKE_CURRENT_LIST_DIR}/PackageWin32.cmake RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "PackageBenchWin32.cmake: the plug-in package could not be laid out")
endif()
file(REMOVE ${zip})

file(COPY ${BENCH}/gaugebench.exe ${BENCH}/libsndfile.dll ${BENCH}/fonts DESTINATION ${OUT})
file(COPY ${LIBS}/licenses/ DESTINATION ${OUT}/licenses)
file(READ ${SOURCE}/packaging/README-gaugebench.txt content)
string(REPLACE "\r\n" "\n" content "${content}")
string(REPLACE "\n" "\r\n" content "${content}")
file(WRITE ${OUT}/README-gaugebench.txt "${content}")

# Entries in a fixed order with a fixed time, so the same files give the
# same archive.
file(GLOB_RECURSE entries RELATIVE ${OUT} ${OUT}/*)
list(SORT entries)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip "--mtime=2026-01-01 00:00:00 UTC" -- ${entries}
  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "PackageBenchWin32.cmake: could not write ${zip}")
endif()
