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
# display only, and started again once when Wine loses a start.
if(CMAKE_CROSSCOMPILING)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-test-run.sh)
endif()

# jacassine_add_test(NAME SOURCES ... LIBS ...): one GoogleTest executable, its tests listed for
# ctest one by one. Under the cross build ctest runs it through the emulator (Wine).
function(jacassine_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main jacassine_warnings)
  target_compile_definitions(${name} PRIVATE JACASSINE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(CMAKE_CROSSCOMPILING)
    target_link_options(${name} PRIVATE -static)
  endif()
  # Listed when ctest runs, not at build time: the cross build then needs no emulator to build.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 300)
endfunction()
