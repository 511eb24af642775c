# pecheck (tools/pecheck) reads each built Windows module and checks its
# exports, imports, resources and headers. It runs on the build machine: in
# the cross build it is a project of its own, made with the host's compiler
# (no toolchain file), so its tests need neither Windows nor Wine.
set(GAUGES_MODULE_IMPORTS ${PROJECT_SOURCE_DIR}/platform/win32/ModuleImports.txt)

if(CMAKE_CROSSCOMPILING)
  include(ExternalProject)
  set(pecheck_dir ${CMAKE_BINARY_DIR}/pecheck-host)
  set(GAUGES_PECHECK ${pecheck_dir}/pecheck)
  ExternalProject_Add(pecheck_host
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/pecheck
    BINARY_DIR ${pecheck_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DGAUGES_WERROR=${GAUGES_WERROR}
    INSTALL_COMMAND ""
    # Its sources are ours and change: let its own build decide what to redo.
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${GAUGES_PECHECK})
endif()

# gauges_add_pe_check(<test> <module file> <kind> [<bitmap id> <bmp file>...])
# A test that runs pecheck on a module of the given kind (its line of
# platform/win32/ModuleImports.txt) with the bitmaps it must carry. Its code
# is also disassembled (the module keeps its symbol table, so each finding
# names its function) and must hold nothing the Pentium lacks.
function(gauges_add_pe_check test module kind)
  set(bitmap_args ${ARGN})
  set(command ${GAUGES_PECHECK} ${module} --kind ${kind} --imports ${GAUGES_MODULE_IMPORTS}
    --objdump ${CMAKE_OBJDUMP})
  while(bitmap_args)
    list(POP_FRONT bitmap_args bitmap_id bitmap_file)
    get_filename_component(bitmap_file ${bitmap_file} ABSOLUTE)
    list(APPEND command --bitmap ${bitmap_id}=${bitmap_file})
  endwhile()
  add_test(NAME ${test} COMMAND ${command})
  set_tests_properties(${test} PROPERTIES LABELS pecheck TIMEOUT 60)
endfunction()
