# Where an installed game keeps its files, under CMAKE_INSTALL_PREFIX (the Debian package: /usr).
# The executable finds its content from its own place: <prefix>/games/../share/games/rotorguard.
set(ROTORGUARD_APP_ID io.rotorguard.Rotorguard)
set(ROTORGUARD_ICON_SIZES 32 48 64 128 256)
set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(generated ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS rotorguard RUNTIME DESTINATION games)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION share/games/rotorguard/content
        PATTERN "*.md" EXCLUDE)
install(FILES ${CMAKE_BINARY_DIR}/rotorguard.6.gz DESTINATION share/man/man6)

# The menu entry starts the executable where this install puts it.
install(CODE "
  set(games \"\${CMAKE_INSTALL_PREFIX}/games\")
  configure_file(${packaging}/${ROTORGUARD_APP_ID}.desktop.in
                 ${generated}/${ROTORGUARD_APP_ID}.desktop @ONLY)
")
install(FILES ${generated}/${ROTORGUARD_APP_ID}.desktop DESTINATION share/applications)
configure_file(${packaging}/${ROTORGUARD_APP_ID}.metainfo.xml.in
               ${generated}/${ROTORGUARD_APP_ID}.metainfo.xml @ONLY)
install(FILES ${generated}/${ROTORGUARD_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size ${ROTORGUARD_ICON_SIZES})
  install(FILES ${packaging}/icons/${size}/rotorguard.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

configure_file(${packaging}/changelog.in ${generated}/changelog @ONLY)
add_custom_command(
  OUTPUT ${generated}/changelog.gz
  COMMAND gzip -9nkf ${generated}/changelog
  DEPENDS ${generated}/changelog)
add_custom_target(changelog ALL DEPENDS ${generated}/changelog.gz)
install(FILES ${packaging}/copyright ${generated}/changelog.gz DESTINATION share/doc/rotorguard)

# The Debian package (scripts/package): CPack's generator, with dpkg-shlibdeps working out the
# library dependencies from the binary itself.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
else()
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
endif()
# Packaging installs what the game needs and builds only that, not the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rotorguard)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_PACKAGE_CONTACT "Rotorguard developers <developers@rotorguard.io>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "helicopter game guarding a column of collectors")
# The summary becomes the first line; this is the text under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "In a raid you fly a helicopter over a column of civilian collectors and drag
a finger (or the mouse) to aim its minigun at the enemies that attack them.
Between raids, in the camp, the money and gears a raid brought buy soldiers,
collectors, dump workers and helicopter upgrades. Made for touch screens:
phones running a Debian-based system as well as desktops.")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
