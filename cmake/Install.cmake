# Installing the game as a desktop application (GNUInstallDirs layout):
#   bin/kelvadi, bin/kelvadi-solve
#   share/kelvadi/                          the data files (levels, settings, hint data)
#   share/applications/<id>.desktop         the menu entry
#   share/metainfo/<id>.metainfo.xml        AppStream metadata for software centres
#   share/icons/hicolor/<N>x<N>/apps/<id>.png  drawn at build time by kelvadi-icons
#   share/man/man6/kelvadi.6                the manual page
#   share/doc/Kelvadi/LICENSE
# <id> is the application identifier of assets/settings.json, so the store,
# the desktop and the software centre all name the game the same way.
include(GNUInstallDirs)

set(KELVADI_SETTINGS_FILE ${CMAKE_SOURCE_DIR}/assets/settings.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KELVADI_SETTINGS_FILE})
file(READ ${KELVADI_SETTINGS_FILE} KELVADI_SETTINGS_JSON)
string(JSON KELVADI_APP_ID GET ${KELVADI_SETTINGS_JSON} applicationIdentifier)
string(JSON KELVADI_PRODUCT_NAME GET ${KELVADI_SETTINGS_JSON} productName)

# Where the game looks for its data files (app/GameAssetFolder.h): the installed
# data folder, and the source tree for programs run from this build tree.
set_source_files_properties(${CMAKE_SOURCE_DIR}/app/GameAssetFolder.cpp
  TARGET_DIRECTORY kelvadi_game
  PROPERTIES COMPILE_DEFINITIONS
    "KELVADI_INSTALL_DATA_DIR=\"${CMAKE_INSTALL_FULL_DATADIR}/kelvadi\";KELVADI_BUILD_DIR=\"${CMAKE_BINARY_DIR}\";KELVADI_SOURCE_ASSET_DIR=\"${CMAKE_SOURCE_DIR}/assets\"")

# The icons, drawn by the game's own art code whenever it changes.
set(KELVADI_ICON_THEME_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(KELVADI_ICON_FILES)
set(KELVADI_ICON_SIZE_ARGS)
foreach(size 16 32 48 64 128 256 512)
  list(APPEND KELVADI_ICON_FILES ${KELVADI_ICON_THEME_DIR}/${size}x${size}/apps/${KELVADI_APP_ID}.png)
  list(APPEND KELVADI_ICON_SIZE_ARGS --size ${size})
endforeach()
add_custom_command(OUTPUT ${KELVADI_ICON_FILES}
  COMMAND kelvadi-icons ${KELVADI_ICON_THEME_DIR} --name ${KELVADI_APP_ID} ${KELVADI_ICON_SIZE_ARGS}
  DEPENDS kelvadi-icons
  COMMENT "Drawing the game's icons")
add_custom_target(kelvadi_icons ALL DEPENDS ${KELVADI_ICON_FILES})

set(KELVADI_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
configure_file(${CMAKE_SOURCE_DIR}/dist/kelvadi.desktop.in
  ${KELVADI_DIST_DIR}/${KELVADI_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/kelvadi.metainfo.xml.in
  ${KELVADI_DIST_DIR}/${KELVADI_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/kelvadi.6.in ${KELVADI_DIST_DIR}/kelvadi.6 @ONLY)

install(TARGETS kelvadi kelvadi-solve RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kelvadi)
install(FILES ${KELVADI_DIST_DIR}/${KELVADI_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KELVADI_DIST_DIR}/${KELVADI_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${KELVADI_ICON_THEME_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${KELVADI_DIST_DIR}/kelvadi.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
