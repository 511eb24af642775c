# gauges_add_fuzzer(<name> SOURCES <harness.cpp...> [LIBRARIES ...] CORPUS <dir> [DICTIONARY <file>])
#
# A harness defines LLVMFuzzerTestOneInput. With GAUGES_FUZZ (clang, the
# `fuzz` preset) it becomes a libFuzzer program and a bounded CTest run
# labelled `fuzz`: 60 seconds by default (GAUGES_FUZZ_SECONDS), with memory
# limits that turn a giant allocation into a failure. In every other native
# build the same harness is linked to a replay driver that runs every seed and
# every input that once failed (CORPUS/regressions) as an ordinary test.
set(GAUGES_FUZZ_SECONDS 60 CACHE STRING "How long each fuzzer runs under CTest")
if(GAUGES_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "GAUGES_FUZZ needs clang (the fuzz preset sets it)")
endif()
if(GAUGES_FUZZ AND NOT TARGET fuzzers)
  add_custom_target(fuzzers)
endif()

function(gauges_add_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS;DICTIONARY" "SOURCES;LIBRARIES" ${ARGN})
  if(CMAKE_CROSSCOMPILING)
    return()
  endif()
  get_filename_component(corpus ${ARG_CORPUS} ABSOLUTE)
  if(GAUGES_FUZZ)
    add_executable(fuzz_${name} ${ARG_SOURCES})
    target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(fuzz_${name} PRIVATE gauges_warnings ${ARG_LIBRARIES})
    add_dependencies(fuzzers fuzz_${name})
    set(work ${CMAKE_CURRENT_BINARY_DIR}/fuzz_${name}_corpus)
    set(dictionary "")
    if(ARG_DICTIONARY)
      get_filename_component(dictionary_file ${ARG_DICTIONARY} ABSOLUTE)
      set(dictionary -dict=${dictionary_file})
    endif()
    # New inputs go to a scratch corpus; the committed seeds are only read.
    add_test(NAME fuzz_${name}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=allocator_may_return_null=0
              $<TARGET_FILE:fuzz_${name}> ${work} ${corpus} ${dictionary}
              -max_total_time=${GAUGES_FUZZ_SECONDS} -rss_limit_mb=1024 -malloc_limit_mb=256
              -timeout=10 -print_final_stats=1)
    set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz TIMEOUT 600)
    file(MAKE_DIRECTORY ${work})
  else()
    add_executable(replay_${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp)
    target_include_directories(replay_${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(replay_${name} PRIVATE gauges_warnings ${ARG_LIBRARIES})
    add_test(NAME replay_${name} COMMAND replay_${name} ${corpus})
    set_tests_properties(replay_${name} PROPERTIES LABELS "native;replay" TIMEOUT 120)
  endif()
endfunction()
