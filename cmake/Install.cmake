# cmake --install: the game in bin/, its data in share/deflect-runner/, a desktop entry and an icon.
# The game looks for its data at <its own folder>/../share/deflect-runner, so these two folder names
# are fixed (not GNUInstallDirs, which may be set to other names) and the prefix can move as a whole.
# cpack -G DEB packs the same tree under /usr.

set(DR_ICON ${CMAKE_BINARY_DIR}/deflect-runner.png)
add_custom_command(OUTPUT ${DR_ICON} COMMAND dr-make-icon ${DR_ICON} 256 DEPENDS dr-make-icon
                   COMMENT "Drawing the game's icon")
add_custom_target(dr_icon ALL DEPENDS ${DR_ICON})

install(TARGETS deflect-runner RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/data/ DESTINATION share/deflect-runner)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/packaging/deflect-runner.desktop DESTINATION share/applications)
install(FILES ${DR_ICON} DESTINATION share/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME deflect-runner)
set(CPACK_PACKAGE_VENDOR "Deflect Runner developers")
set(CPACK_PACKAGE_CONTACT "Deflect Runner developers <deflect-runner@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D runner game: steer, catch shots on a sword and deflect them into gates")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the binary links are found by dpkg-shlibdeps; the font is read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The sound library is loaded at run time (only when a sound device is asked for), so the linker
# cannot see it: name it here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl2-mixer-2.0-0")
include(CPack)
