# ---- install: the game as a desktop program ----------------------------------------------------------
# The binary goes to libexec, because the name on the PATH belongs to the launcher, which starts it
# with the data folder as its working directory (the game reads gfx/ and sfx/ from there). The
# launcher finds both relative to itself, so any prefix and DESTDIR work.
include(GNUInstallDirs)

# `cmake --install` and CPack install what is built; they do not build every test program first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(DRIFTFANG_DATA_DIR ${CMAKE_INSTALL_DATADIR}/driftfang)
set(DRIFTFANG_BINARY_DIR ${CMAKE_INSTALL_LIBEXECDIR}/driftfang)
set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)

file(RELATIVE_PATH LAUNCHER_TO_DATA ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${DRIFTFANG_DATA_DIR})
file(RELATIVE_PATH LAUNCHER_TO_BINARY ${CMAKE_INSTALL_FULL_BINDIR}
    ${CMAKE_INSTALL_PREFIX}/${DRIFTFANG_BINARY_DIR}/driftfang)
configure_file(${PACKAGING_DIR}/driftfang.sh.in ${CMAKE_BINARY_DIR}/launcher/driftfang @ONLY)
configure_file(${PACKAGING_DIR}/driftfang.desktop ${CMAKE_BINARY_DIR}/driftfang.desktop COPYONLY)

# The desktop icons, drawn by assetgen from the game's own art; the manual page and the changelog
# compressed as Debian keeps them.
set(ICON_FOLDER ${CMAKE_BINARY_DIR}/icons)
set(MANUAL_PAGE ${CMAKE_BINARY_DIR}/driftfang.6.gz)
set(CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(
    OUTPUT ${ICON_FOLDER}/64x64/apps/driftfang.png
    COMMAND assetgen --icons ${ICON_FOLDER}
    DEPENDS assetgen
    COMMENT "Drawing the desktop icons")
add_custom_command(
    OUTPUT ${MANUAL_PAGE}
    COMMAND gzip -9n -c ${PACKAGING_DIR}/driftfang.6 > ${MANUAL_PAGE}
    DEPENDS ${PACKAGING_DIR}/driftfang.6)
add_custom_command(
    OUTPUT ${CHANGELOG}
    COMMAND gzip -9n -c ${PACKAGING_DIR}/changelog > ${CHANGELOG}
    DEPENDS ${PACKAGING_DIR}/changelog)
add_custom_target(desktop_files ALL DEPENDS ${ICON_FOLDER}/64x64/apps/driftfang.png ${MANUAL_PAGE} ${CHANGELOG})

install(TARGETS driftfang RUNTIME DESTINATION ${DRIFTFANG_BINARY_DIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/driftfang DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/gfx ${CMAKE_BINARY_DIR}/sfx DESTINATION ${DRIFTFANG_DATA_DIR})
install(FILES ${CMAKE_BINARY_DIR}/driftfang.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${ICON_FOLDER}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${MANUAL_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PACKAGING_DIR}/copyright ${CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_test(NAME desktop_entry_valid COMMAND desktop-file-validate ${CMAKE_BINARY_DIR}/driftfang.desktop)
set_tests_properties(desktop_entry_valid PROPERTIES LABELS install TIMEOUT 30)
set_tests_properties(e2e_install_test PROPERTIES LABELS "e2e;install")
