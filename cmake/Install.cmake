# What `cmake --install` puts where, as a desktop expects it (paths below the prefix):
#   bin/vortema, bin/vortema-render
#   share/applications/<id>.desktop, share/metainfo/<id>.metainfo.xml
#   share/icons/hicolor/{scalable,48x48,128x128,256x256}/apps/<id>.{svg,png}
#   share/man/man1/vortema.1.gz, share/man/man1/vortema-render.1.gz
#   share/doc/vortema/examples/Vatrone.INI
# tests/install/install_check.sh holds the same list and checks an install against it.
include(GNUInstallDirs)

set(vortema_generated ${PROJECT_BINARY_DIR}/generated)
set(vortema_docdir ${CMAKE_INSTALL_DATADIR}/doc/vortema)

# The manual pages carry the version and the release date; they are installed compressed, as
# Debian's man pages are.
find_program(VORTEMA_GZIP gzip REQUIRED)
set(vortema_man_pages vortema-render)
if(VORTEMA_BUILD_UI)
  list(APPEND vortema_man_pages vortema)
endif()
set(vortema_man_files)
foreach(page IN LISTS vortema_man_pages)
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page}.1.in ${vortema_generated}/man/${page}.1
                 @ONLY)
  add_custom_command(
    OUTPUT ${vortema_generated}/man/${page}.1.gz
    COMMAND ${VORTEMA_GZIP} -9 -n -k -f ${page}.1
    DEPENDS ${vortema_generated}/man/${page}.1
    WORKING_DIRECTORY ${vortema_generated}/man
    VERBATIM)
  list(APPEND vortema_man_files ${vortema_generated}/man/${page}.1.gz)
endforeach()
add_custom_target(vortema_man_pages ALL DEPENDS ${vortema_man_files})
install(FILES ${vortema_man_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(TARGETS vortema-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/examples/Vatrone.INI DESTINATION ${vortema_docdir}/examples)

if(VORTEMA_BUILD_UI)
  install(TARGETS vortema RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/resources/${VORTEMA_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # The icon, drawn by resources/make_icon.py: scalable, and the sizes menus and docks ask for.
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/icons/hicolor
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

  # The software centre's entry, with the version and the homepage of the project.
  set(VORTEMA_SCREENSHOT_URL "${PROJECT_HOMEPAGE_URL}/screenshot.png")
  configure_file(${PROJECT_SOURCE_DIR}/resources/${VORTEMA_APP_ID}.metainfo.xml.in
                 ${vortema_generated}/${VORTEMA_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${vortema_generated}/${VORTEMA_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
