# Cross build of the 32-bit Windows plug-ins with mingw-w64 (i686).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(GAUGES_MINGW_PREFIX i686-w64-mingw32)

# The win32 thread model: the plug-ins must load on Windows 95 OSR2, 98, ME
# and NT 4.0, and the posix model's thread library (winpthreads, linked in
# statically) imports kernel32 calls those systems lack. The modules start no
# threads and take no locks, so they need no thread runtime.
find_program(GAUGES_MINGW_CXX ${GAUGES_MINGW_PREFIX}-g++-win32)
find_program(GAUGES_MINGW_CC ${GAUGES_MINGW_PREFIX}-gcc-win32)
find_program(GAUGES_MINGW_WINDRES ${GAUGES_MINGW_PREFIX}-windres)
if(NOT GAUGES_MINGW_CXX OR NOT GAUGES_MINGW_CC OR NOT GAUGES_MINGW_WINDRES)
  message(FATAL_ERROR
    "The mingw-w64 i686 cross compiler was not found (${GAUGES_MINGW_PREFIX}-g++-win32, -gcc-win32, -windres).\n"
    "Install it with: apt-get install g++-mingw-w64-i686 binutils-mingw-w64-i686\n"
    "or run scripts/install-deps.sh.")
endif()

set(CMAKE_C_COMPILER ${GAUGES_MINGW_CC})
set(CMAKE_CXX_COMPILER ${GAUGES_MINGW_CXX})
set(CMAKE_RC_COMPILER ${GAUGES_MINGW_WINDRES})
# The API level of the oldest systems the simulator runs on (NT 4.0; Windows
# 95 and 98 share it for what we call): where the headers know a call's
# version, a newer call does not compile. The committed import list
# (platform/win32/ModuleImports.txt, checked on every test run) catches the rest.
set(CMAKE_C_FLAGS_INIT "-DWINVER=0x0400 -D_WIN32_WINNT=0x0400")
set(CMAKE_CXX_FLAGS_INIT "-DWINVER=0x0400 -D_WIN32_WINNT=0x0400")
# The simulator asks for a Pentium. The cross compiler's default processor is
# the Pentium Pro, whose conditional moves and flag-setting float compares
# (cmov, fcmov, fcomi) fault on the Pentium, the Pentium MMX and the AMD K6.
# cmake/Warnings.cmake compiles every object of the build for this one.
set(GAUGES_TARGET_CPU i586)
set(CMAKE_FIND_ROOT_PATH /usr/${GAUGES_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Windows programs built here run under Wine.
find_program(GAUGES_WINE wine)
if(GAUGES_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/wine/wine-run.sh)
endif()
