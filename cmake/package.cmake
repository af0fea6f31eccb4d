# ---- package: a Debian package of the install rules above (CPack) --------------------------------------
# The version is read from packaging/changelog's first line (CMakeLists.txt), so the two cannot
# disagree. The runtime dependencies are read from the binary's linked libraries by dpkg-shlibdeps
# rather than listed here, so they follow whatever the game links.
set(DRIFTFANG_MAINTAINER "QX-415 Driftfang developers <driftfang@example.org>"
    CACHE STRING "The package's maintainer, as \"Name <address>\"")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME driftfang)
set(CPACK_PACKAGE_VERSION ${DRIFTFANG_VERSION})
set(CPACK_PACKAGE_CONTACT ${DRIFTFANG_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Halloween arcade game of pumpkin-firing ships on a desert sea")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Your caped captain sails a ship across a desert sea shown in perspective,\n"
    "fires heavy and light pumpkin cannon shots, sinks up to three wandering\n"
    "enemy ships at a time and collects the candy they drop. Crew are both the\n"
    "ship's hit points and its speed; the game ends when your ship has none left.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Debian keeps the commands of games in /usr/games, which is on every user's PATH; a plain install
# puts the launcher in bin/. The launcher's way to the data is the same from either folder.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/debian_games_layout.cmake)
include(CPack)

add_test(NAME package_contents
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/package_test.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/package-test)
set_tests_properties(package_contents PROPERTIES LABELS package TIMEOUT 300 RUN_SERIAL TRUE)
