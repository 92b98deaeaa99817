# The setup program, beside the zip in the release target: sets release_setup to its path.
find_program(JACASSINE_MAKENSIS makensis)
set(release_setup ${CMAKE_BINARY_DIR}/jacassine-${PROJECT_VERSION}-setup.exe)
set(installer_script ${PROJECT_SOURCE_DIR}/packaging/windows/jacassine.nsi)
set(installer_icon ${PROJECT_SOURCE_DIR}/src/frontends/win32/res/jacassine.ico)
if(JACASSINE_MAKENSIS)
  add_custom_command(OUTPUT ${release_setup}
    COMMAND ${JACASSINE_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DSCR=$<TARGET_FILE:jacassine_scr>
            -DGRA=${JACASSINE_SAMPLE_GRAMMAR} -DICON=${installer_icon} -DOUTFILE=${release_setup}
            ${installer_script}
    DEPENDS jacassine_scr ${JACASSINE_SAMPLE_GRAMMAR} ${installer_script} ${installer_icon}
    COMMENT "Building ${release_setup}")
else()
  add_custom_command(OUTPUT ${release_setup}
    COMMAND ${CMAKE_COMMAND} -E echo "makensis not found: install Debian's nsis (scripts/install-deps.sh)"
    COMMAND ${CMAKE_COMMAND} -E false)
endif()
