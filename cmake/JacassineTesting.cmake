# GoogleTest: the Debian package natively; compiled from Debian's source package when cross-building,
# since no Windows build of it is packaged.
if(CMAKE_CROSSCOMPILING)
  set(JACASSINE_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the cross build")
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${JACASSINE_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Its CMake file defines the GTest:: aliases itself.
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)
# Under the cross build every test program runs through the tests' Wine runner: on their own
# display only, and started again once when Wine loses a start. (The toolchain file names no
# emulator: only the tests run what the cross build makes.)
if(CMAKE_CROSSCOMPILING)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-test-run.sh)
endif()

# jacassine_add_test(NAME SOURCES ... LIBS ... [OWN_MAIN] [PROPERTIES ...]): one GoogleTest
# executable, its tests listed for ctest one by one; every test program of the project is made so.
# Under the cross build ctest runs it through the emulator (Wine). OWN_MAIN: its sources hold their
# main() (a front end's, which sets up its toolkit first). PROPERTIES: more properties of its tests
# (TIMEOUT is 300 s unless given).
function(jacassine_add_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_OWN_MAIN)
    set(gtest GTest::gtest)
  else()
    set(gtest GTest::gtest GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${gtest} jacassine_warnings)
  target_compile_definitions(${name} PRIVATE JACASSINE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Listed when ctest runs, not at build time: the cross build then needs no emulator to build.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT 300 ${ARG_PROPERTIES})
endfunction()

# jacassine_add_script_test(NAME SCRIPT TIMEOUT [ARGS...]): an end-to-end script, run by bash with
# ARGS, killed after TIMEOUT seconds; a script that exits with 77 says it was skipped (a host it
# needs is missing, or it needs root).
function(jacassine_add_script_test name script timeout)
  add_test(NAME ${name} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout} SKIP_RETURN_CODE 77)
endfunction()
