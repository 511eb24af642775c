# add_gauge_module(<target>
#     OUTPUT_NAME <file name without extension>
#     OUTPUT_DIRECTORY <dir>
#     SOURCES <gauge sources...>
#     BITMAPS <id> <bmp file> [<id> <bmp file>...]
#     IMPORTS <kind>
#     [LIBRARIES <libraries...>])
#
# Builds one gauge module: a ".gau" DLL with its bitmaps and version as
# Windows resources on the win32 target, and on Linux a shared object whose
# bitmaps are embedded and reached through the exported `GaugeResources`.
# Either way the module exports only its data records. A gauge's BITMAPS
# come from its manifest (gauge_bitmap_manifest). IMPORTS names the
# module's kind in platform/win32/ModuleImports.txt; on win32 the test
# pe_check_<target> checks the built file (cmake/PeCheck.cmake).
function(add_gauge_module target)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME;OUTPUT_DIRECTORY;IMPORTS" "SOURCES;BITMAPS;LIBRARIES" ${ARGN})
  if(NOT ARG_IMPORTS)
    message(FATAL_ERROR "add_gauge_module(${target}): IMPORTS <kind> names the module's kind in platform/win32/ModuleImports.txt")
  endif()
  add_library(${target} SHARED ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE gauges_frame gauges_warnings ${ARG_LIBRARIES} gauges_platform)
  gauge_runtime_options(${target})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${ARG_OUTPUT_NAME}
    LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY}
    RUNTIME_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY}
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

  set(bitmap_args ${ARG_BITMAPS})
  list(LENGTH bitmap_args bitmap_arg_count)
  math(EXPR bitmap_pairs_odd "${bitmap_arg_count} % 2")
  if(bitmap_pairs_odd)
    message(FATAL_ERROR "add_gauge_module(${target}): BITMAPS takes <id> <file> pairs")
  endif()

  # Every bitmap by its absolute path, which the build depends on: on Windows
  # a line of the resource script (the id in decimal), on Linux an argument
  # pair of embed-resources.
  set(bitmap_files "")
  set(rc_bitmaps "")
  set(embed_args "")
  while(bitmap_args)
    list(POP_FRONT bitmap_args bitmap_id bitmap_file)
    get_filename_component(bitmap_file ${bitmap_file} ABSOLUTE)
    list(APPEND bitmap_files ${bitmap_file})
    if(WIN32)
      math(EXPR bitmap_id_decimal "${bitmap_id}")
      string(APPEND rc_bitmaps "${bitmap_id_decimal} BITMAP \"${bitmap_file}\"\n")
    else()
      list(APPEND embed_args ${bitmap_id} ${bitmap_file})
    endif()
  endwhile()

  if(WIN32)
    # Resource script: the version resource and every bitmap by numeric id,
    # under US English.
    set(GAUGE_MODULE_NAME ${ARG_OUTPUT_NAME})
    set(version_rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/platform/win32/Version.rc.in ${version_rc} @ONLY)
    set(rc_text "#include <winresrc.h>\nLANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US\n#include \"${version_rc}\"\n${rc_bitmaps}")
    set(module_rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.rc)
    file(GENERATE OUTPUT ${module_rc} CONTENT "${rc_text}")
    target_sources(${target} PRIVATE ${module_rc}
      ${PROJECT_SOURCE_DIR}/platform/win32/GaugeModule.def)
    set_source_files_properties(${module_rc} PROPERTIES OBJECT_DEPENDS "${bitmap_files}")
    set_target_properties(${target} PROPERTIES SUFFIX ".gau")
    # Without the C runtime: msvcrt.dll is no part of Windows 95, so the
    # module brings its own entry point, heap and memory functions
    # (platform/win32/runtime) and imports from the system DLLs alone. The
    # subsystem and system versions are those of Windows 95 and NT 4.0,
    # stated so that a newer linker's defaults cannot raise them. No
    # reference to a DLL's data may need patching at load: nothing in the
    # module would apply the patch.
    target_link_libraries(${target} PRIVATE gauges_module_runtime)
    target_link_options(${target} PRIVATE -nostdlib -Wl,--entry,_ModuleEntry@12
      -Wl,--subsystem,windows:4.0 -Wl,--major-os-version,4 -Wl,--minor-os-version,0
      -Wl,--disable-auto-import -Wl,--disable-runtime-pseudo-reloc)
    # The runtime libraries bring debug information; the plug-in ships
    # without it and its symbols stay in the build tree, for a debugger.
    set(symbols ${CMAKE_BINARY_DIR}/symbols/${target}.gau.debug)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/symbols
      COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${symbols}
      COMMAND ${CMAKE_OBJCOPY} --strip-debug $<TARGET_FILE:${target}>
      VERBATIM)
    gauges_add_pe_check(pe_check_${target} $<TARGET_FILE:${target}> ${ARG_IMPORTS} ${ARG_BITMAPS})
  else()
    set(embedded ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
    add_custom_command(OUTPUT ${embedded}
      COMMAND embed-resources ${embedded} ${embed_args}
      DEPENDS embed-resources ${bitmap_files}
      COMMENT "Embedding the bitmaps of ${target}")
    target_sources(${target} PRIVATE ${embedded})
    target_link_options(${target} PRIVATE -Wl,-Bsymbolic -Wl,--no-undefined)
  endif()
endfunction()

# gauge_code(<target>)
# A static library of code that goes into gauge modules: position-independent
# with hidden visibility, like the module itself.
function(gauge_code target)
  set_target_properties(${target} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  gauge_runtime_options(${target})
endfunction()

# gauge_runtime_options(<target>)
# Gauge code throws nothing, asks for no type information and takes no
# locks. Said to the compiler for the plug-ins, the C++ runtime's exception,
# type-information and thread-safe-static machinery stays out of them, and
# with it the system calls it would import; nothing unwinds their stack, so
# they carry no unwind tables either. The modules link without the C
# runtime, so the compiler's helpers that gauge code calls (the stack probe
# of a large frame) come from libgcc, named after each library that calls
# them.
function(gauge_runtime_options target)
  if(WIN32)
    target_compile_options(${target} PRIVATE -fno-exceptions -fno-rtti -fno-threadsafe-statics
      -fno-asynchronous-unwind-tables)
    target_link_libraries(${target} PUBLIC gcc)
  endif()
endfunction()

# gauge_library(<target>)
# Makes a static library the whole of one gauge: gauge code (above) that
# carries the frame, the sound library and the platform seam, since the
# gauge's descriptor and hooks are the frame's counterpart. The skins' modules, the tests and the bitmap generator
# all link it the same way.
function(gauge_library target)
  gauge_code(${target})
  target_link_libraries(${target} PUBLIC gauges_sound INTERFACE gauges_frame PRIVATE gauges_warnings)
  if(WIN32)
    target_link_libraries(${target} INTERFACE gauges_platform)
  else()
    target_link_libraries(${target} PUBLIC gauges_platform)
  endif()
endfunction()
