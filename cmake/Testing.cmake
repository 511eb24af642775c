# Test support: GoogleTest on both targets (built from Debian's sources for
# the cross build), and one helper that registers a test program.
enable_testing()

if(CMAKE_CROSSCOMPILING)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  set(GAUGES_GTEST_MAIN gtest_main)
  set(GAUGES_GMOCK gmock)
  set(GAUGES_TEST_LABEL wine)
  # Wine sets up its prefix on first use; do that once before any test.
  add_test(NAME wine-prefix COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init)
  set_tests_properties(wine-prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 1800 LABELS wine SKIP_RETURN_CODE 77)
else()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  set(GAUGES_GTEST_MAIN GTest::gtest_main)
  set(GAUGES_GMOCK GTest::gmock)
  set(GAUGES_TEST_LABEL native)
endif()

# gauges_add_test(<name> SOURCES ... [LIBRARIES ...] [LABELS ...] [TIMEOUT s]
#                 [WORKING_DIRECTORY dir] [RESOURCE_LOCK ...])
# Natively each test case becomes its own CTest test; under Wine one CTest
# test runs the whole program, since every start of Wine costs a second.
function(gauges_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT;WORKING_DIRECTORY" "SOURCES;LIBRARIES;LABELS;RESOURCE_LOCK" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  if(NOT ARG_WORKING_DIRECTORY)
    set(ARG_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${GAUGES_GTEST_MAIN} ${GAUGES_GMOCK} gauges_warnings ${ARG_LIBRARIES})
  set(labels ${GAUGES_TEST_LABEL} ${ARG_LABELS})
  if(CMAKE_CROSSCOMPILING)
    target_link_options(${name} PRIVATE -static -static-libgcc -static-libstdc++)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY})
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT 1800 FIXTURES_REQUIRED wine
      SKIP_RETURN_CODE 77)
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
