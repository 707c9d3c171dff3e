# Where `cmake --install` (and scripts/install) puts the game, laid out as a Linux desktop finds it: the program in
# bin/, its content and the index of its addresses in share/brakkon/, its menu entry in share/applications/ and its
# icon in share/icons/. The game looks for its content there, beside its own bin/ folder. The driver, a development
# tool, is installed only when asked for: `cmake --install BUILD --component driver`.
include(GNUInstallDirs)

install(TARGETS brakkon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${PROJECT_SOURCE_DIR}/content/" DESTINATION ${CMAKE_INSTALL_DATADIR}/brakkon/content)
install(FILES "${CMAKE_BINARY_DIR}/bin/content-index.json" DESTINATION ${CMAKE_INSTALL_DATADIR}/brakkon)
# The menu entry starts the program by its installed path, since a desktop session need not have the prefix's bin/
# folder on its search path.
install(CODE "
    file(READ \"${PROJECT_SOURCE_DIR}/desktop/brakkon.desktop\" entry)
    string(REPLACE \"Exec=brakkon\" \"Exec=\\\"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/brakkon\\\"\" entry \"\${entry}\")
    set(path \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/brakkon.desktop\")
    message(STATUS \"Installing: \${path}\")
    file(WRITE \"\${path}\" \"\${entry}\")
")
install(FILES "${PROJECT_SOURCE_DIR}/content/Art/Icon/brakkon.png"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(TARGETS brakkon-drive RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT driver EXCLUDE_FROM_ALL)
# A quick build's programs are linked against the game's shared libraries, which go with them (see Brakkon.cmake).
if(BRAKKON_LIBRARY_KIND STREQUAL "SHARED")
    get_property(libraries GLOBAL PROPERTY BRAKKON_LIBRARIES)
    install(TARGETS ${libraries} LIBRARY DESTINATION lib/brakkon)
endif()
