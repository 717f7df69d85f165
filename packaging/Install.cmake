# What `cmake --install` puts in a prefix, and the Debian package made of it (cpack -G DEB).
# The game finds its content in <prefix>/share/verdane from <prefix>/bin.
include(GNUInstallDirs)

set(VERDANE_APP_ID com.verdane.bonsai)
set(VERDANE_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS verdane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS verdane-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/verdane)
install(FILES ${VERDANE_PACKAGING_DIR}/${VERDANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VERDANE_PACKAGING_DIR}/${VERDANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icons are pictures of the game's own garden (scripts/render-icons makes them again).
install(DIRECTORY ${VERDANE_PACKAGING_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_PACKAGE_NAME verdane)
set(CPACK_PACKAGE_VERSION 1.4)
set(CPACK_PACKAGE_VENDOR "The Verdane developers")
set(CPACK_PACKAGE_CONTACT "The Verdane developers <maintainers@users.noreply.c-seed-ca0b2e1e.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bonsai game: raise a tree that grows with the real clock")
set(CPACK_PACKAGE_DESCRIPTION "Raise a bonsai tree in a pot; it grows in simulated time tied to the real clock and keeps growing while the game is closed. Steer and cut its branches, water it, pull weeds, decorate, keep several trees, take screenshots and time-lapses. Comes with verdane-cli, which reads, grows, renders and checks saved trees without a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the library scan cannot see them: the GL drivers behind libepoxy, and the
# fonts the interface draws with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgl1-mesa-dri, libegl-mesa0, fonts-quicksand, fonts-dejavu-core, fonts-material-design-icons-iconfont")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libnotify-bin")
set(CPACK_STRIP_FILES ON)
include(CPack)
