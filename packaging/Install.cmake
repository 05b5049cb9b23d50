# `cmake --install` lays the game out where a Linux desktop finds it, under
# any prefix (/usr/local, ~/.local): the program in bin/ (games/ in the
# Debian package), its assets and font in share/boostfield/assets/ (found
# from the program's own place at run time), and a desktop entry, an icon
# and AppStream metadata.
include(GNUInstallDirs)
set(BF_APP_ID org.boostfield.Boostfield)
# Debian keeps the programs of games in /usr/games (on the PATH), beside
# /usr/share, where the game looks for its assets.
if(BF_PACKAGE)
  set(BF_INSTALL_BINDIR games)
else()
  set(BF_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS boostfield RUNTIME DESTINATION ${BF_INSTALL_BINDIR})
if(BF_PACKAGE)
  # The Debian package depends on fonts-dejavu-core, where the game finds
  # the font when its assets hold none.
  install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/boostfield/assets
          PATTERN fonts EXCLUDE)
else()
  install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/boostfield/assets)
  install(FILES /usr/share/doc/fonts-dejavu-core/copyright
          DESTINATION ${CMAKE_INSTALL_DATADIR}/boostfield/assets/fonts RENAME LICENSE OPTIONAL)
endif()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${BF_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${BF_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${BF_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
