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
