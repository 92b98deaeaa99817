# Fails unless the newest entry of CHANGELOG (a Debian changelog) is VERSION, the project's.
# cmake -DVERSION=1.2.3 -DCHANGELOG=debian/changelog -P debian_version.cmake
file(STRINGS ${CHANGELOG} first_line LIMIT_COUNT 1)
if(NOT first_line MATCHES "^[a-z0-9.+-]+ \\(([^)]+)\\)")
  message(FATAL_ERROR "${CHANGELOG}: no version in its first line: ${first_line}")
endif()
set(debian_version ${CMAKE_MATCH_1})
if(NOT debian_version STREQUAL VERSION)
  message(FATAL_ERROR "${CHANGELOG} says ${debian_version}, the project (CMakeLists.txt) "
                      "${VERSION}: add a changelog entry for ${VERSION} (dch -v ${VERSION})")
endif()
message(STATUS "${CHANGELOG}: ${debian_version}, as the project")
