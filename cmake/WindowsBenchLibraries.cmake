# The libraries gaugebench.exe links, cross-built from Debian's source
# packages by scripts/build-windows-libs.sh into one prefix. The win32 build
# builds the Windows bench when the prefix holds them, and leaves it out
# (saying so) when it does not.
set(GAUGES_WIN32_LIBS "" CACHE PATH "Prefix of the Windows bench's libraries (scripts/build-windows-libs.sh)")
set(GAUGES_WINDOWS_BENCH OFF)
if(GAUGES_WIN32_LIBS AND EXISTS "${GAUGES_WIN32_LIBS}/versions.txt")
  set(GAUGES_WINDOWS_BENCH ON)
  list(APPEND CMAKE_FIND_ROOT_PATH ${GAUGES_WIN32_LIBS})
  set(ENV{PKG_CONFIG_LIBDIR} ${GAUGES_WIN32_LIBS}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
  # zlib's static archive, not the import library of its DLL beside it.
  set(ZLIB_LIBRARY /usr/${GAUGES_MINGW_PREFIX}/lib/libz.a CACHE FILEPATH "zlib for the Windows bench")
  # One SDL2 target for every folder of the bench.
  find_package(SDL2 CONFIG REQUIRED GLOBAL PATHS ${GAUGES_WIN32_LIBS} NO_DEFAULT_PATH)
  if(NOT TARGET SDL2::SDL2)
    add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
  endif()
elseif(CMAKE_CROSSCOMPILING)
  message(STATUS "No Windows bench libraries in '${GAUGES_WIN32_LIBS}': gaugebench.exe is left out "
                 "(scripts/build-windows-libs.sh builds them)")
endif()
