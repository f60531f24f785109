# The game as a desktop installs it: the executable in bin/, the assets in
# share/hockey/ (where it looks for them from its own place), a menu entry,
# icons and the software centre's description. `cpack -G DEB` packages the same.
include(GNUInstallDirs)
set(HOCKEY_APP_ID local.hockey.Hockey)

# A build folder is laid out as an install is: the assets beside the executable.
if(NOT CMAKE_BINARY_DIR STREQUAL CMAKE_SOURCE_DIR)
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/assets" "${CMAKE_BINARY_DIR}/assets" SYMBOLIC)
endif()

install(TARGETS hockey RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/hockey)
install(FILES packaging/${HOCKEY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${HOCKEY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES packaging/icons/${size}.png RENAME ${HOCKEY_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CPACK_PACKAGE_NAME hockey)
set(CPACK_PACKAGE_CONTACT "Hockey Dev <dev@hockey.local>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D ice-hockey arcade game for touch screens")
set(CPACK_PACKAGE_DESCRIPTION "Press, pull back while time slows and let go to shoot; without the puck the same pull\n\
dashes your player across the ice. Level by level against a bot, then tournaments bought\n\
with coins. Made for a touch screen; a mouse plays it too.")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries it links, found by dpkg-shlibdeps; the text's font is read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
include(CPack)
