# The Windows edition's tests, run from the native build tree on the Windows build tree (make
# windows-tests makes it; set DRIFTFANG_WINDOWS_BUILD when it lives elsewhere): the zip played
# under wine in Xvfb, and the game's unit tests built for Windows, run under wine by that tree's
# CTest (wine is its cross-compiling emulator).
set(DRIFTFANG_WINDOWS_BUILD ${CMAKE_SOURCE_DIR}/build-windows CACHE PATH
    "The Windows build tree the wine tests use (make windows-tests makes it)")
include(${CMAKE_SOURCE_DIR}/cmake/version.cmake)
add_test(NAME windows_game COMMAND bash ${CMAKE_SOURCE_DIR}/tests/windows/game_test.sh
    ${DRIFTFANG_WINDOWS_BUILD}/driftfang-${DRIFTFANG_VERSION}-windows-x64.zip ${CMAKE_BINARY_DIR}/e2e-output)
add_test(NAME windows_unit_tests COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${DRIFTFANG_WINDOWS_BUILD} --output-on-failure
    --no-tests=error)
set_tests_properties(windows_game windows_unit_tests PROPERTIES LABELS windows RUN_SERIAL TRUE TIMEOUT 300)
