# Cross build of the 32-bit Windows plug-ins with mingw-w64 (i686).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(GAUGES_MINGW_PREFIX i686-w64-mingw32)

# The posix thread model gives the C++ standard library its threads and
# mutexes (GoogleTest needs them); everything is linked statically, so no
# runtime DLL ships beside the plug-ins either way.
find_program(GAUGES_MINGW_CXX ${GAUGES_MINGW_PREFIX}-g++-posix)
find_program(GAUGES_MINGW_CC ${GAUGES_MINGW_PREFIX}-gcc-posix)
find_program(GAUGES_MINGW_WINDRES ${GAUGES_MINGW_PREFIX}-windres)
if(NOT GAUGES_MINGW_CXX OR NOT GAUGES_MINGW_CC OR NOT GAUGES_MINGW_WINDRES)
  message(FATAL_ERROR
    "The mingw-w64 i686 cross compiler was not found (${GAUGES_MINGW_PREFIX}-g++-posix, -gcc-posix, -windres).\n"
    "Install it with: apt-get install g++-mingw-w64-i686 binutils-mingw-w64-i686\n"
    "or run scripts/install-deps.sh.")
endif()

set(CMAKE_C_COMPILER ${GAUGES_MINGW_CC})
set(CMAKE_CXX_COMPILER ${GAUGES_MINGW_CXX})
set(CMAKE_RC_COMPILER ${GAUGES_MINGW_WINDRES})
set(CMAKE_FIND_ROOT_PATH /usr/${GAUGES_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Windows programs built here run under Wine.
find_program(GAUGES_WINE wine)
if(GAUGES_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
endif()
