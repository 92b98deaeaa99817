# Warnings for our own targets only; third-party code keeps its own flags.
add_library(jacassine_warnings INTERFACE)
if(MSVC)
  target_compile_options(jacassine_warnings INTERFACE /W4)
else()
  target_compile_options(jacassine_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wno-sign-conversion)
endif()
