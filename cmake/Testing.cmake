# Test support: GoogleTest on both targets (built from Debian's sources for
# the cross build), and one helper that registers a test program.
enable_testing()

if(CMAKE_CROSSCOMPILING)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # The win32 thread model has no std::mutex, which GoogleTest's thread
  # start signal needs; it gets a Win32 one instead.
  target_compile_options(gtest PUBLIC -include ${PROJECT_SOURCE_DIR}/tests/wine/GtestNotification.h)
  set(GAUGES_GTEST_MAIN gauges_wine_test_main)  # tests/wine
  set(GAUGES_GMOCK gmock)
  set(GAUGES_TEST_LABEL wine)
  # A backstop only: wine-run.sh keeps its own time budget under emulation.
  set(GAUGES_WINE_TIMEOUT 3000)
else()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  set(GAUGES_GTEST_MAIN GTest::gtest_main)
  set(GAUGES_GMOCK GTest::gmock)
  set(GAUGES_TEST_LABEL native)
endif()

# gauges_runs_under_wine(<test>...): the tests run a Windows program under
# Wine, inside the test run's Wine session (tests/wine); wine-run.sh's exit 77
# means skipped.
function(gauges_runs_under_wine)
  set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine SKIP_RETURN_CODE 77 TIMEOUT ${GAUGES_WINE_TIMEOUT})
endfunction()

# gauges_add_test(<name> SOURCES ... [LIBRARIES ...] [LABELS ...] [TIMEOUT s]
#                 [WORKING_DIRECTORY dir] [RESOURCE_LOCK ...])
# Natively each test case becomes its own CTest test; under Wine one CTest
# test runs the whole program, since every start of Wine costs a second
# (several under emulation).
function(gauges_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT;WORKING_DIRECTORY" "SOURCES;LIBRARIES;LABELS;RESOURCE_LOCK" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  if(NOT ARG_WORKING_DIRECTORY)
    set(ARG_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  # A test's own helpers (tests/...) are found from the repository root.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${GAUGES_GTEST_MAIN} ${GAUGES_GMOCK} gauges_warnings ${ARG_LIBRARIES})
  set(labels ${GAUGES_TEST_LABEL} ${ARG_LABELS})
  if(CMAKE_CROSSCOMPILING)
    target_link_options(${name} PRIVATE -static -static-libgcc -static-libstdc++)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY})
    set_tests_properties(${name} PROPERTIES LABELS "${labels}")
    gauges_runs_under_wine(${name})
    if(ARG_RESOURCE_LOCK)
      set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${ARG_RESOURCE_LOCK}")
    endif()
  else()
    set(extra "")
    if(ARG_RESOURCE_LOCK)
      set(extra RESOURCE_LOCK "${ARG_RESOURCE_LOCK}")
    endif()
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS "${labels}" TIMEOUT ${ARG_TIMEOUT} ${extra})
  endif()
endfunction()
