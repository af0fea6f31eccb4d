# The Windows edition: the game on the SDL backend, cross-compiled by MinGW-w64 against SDL2 and
# OpenAL Soft as scripts/windows-deps builds them from Debian's sources. A build tree of its own:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#       -DDRIFTFANG_WINDOWS_DEPS=<what scripts/windows-deps prints> -DDRIFTFANG_ASSETS=<native build folder>
# (`make windows` does that). Target windows_zip packs driftfang-VERSION-windows-x64.zip; the unit
# tests run under wine, as CTest's cross-compiling emulator.

set(DRIFTFANG_WINDOWS_DEPS "" CACHE PATH "Install prefix of SDL2 and OpenAL Soft for Windows (scripts/windows-deps)")
set(DRIFTFANG_ASSETS "${CMAKE_SOURCE_DIR}/build" CACHE PATH "Native build folder holding the generated gfx/ and sfx/")
if(NOT EXISTS "${DRIFTFANG_WINDOWS_DEPS}/bin/SDL2.dll" OR NOT EXISTS "${DRIFTFANG_WINDOWS_DEPS}/bin/OpenAL32.dll")
    message(FATAL_ERROR "No SDL2.dll and OpenAL32.dll in \"${DRIFTFANG_WINDOWS_DEPS}/bin\": run scripts/windows-deps "
        "and pass the folder it prints as DRIFTFANG_WINDOWS_DEPS (make windows does)")
endif()
if(NOT EXISTS "${DRIFTFANG_ASSETS}/gfx" OR NOT EXISTS "${DRIFTFANG_ASSETS}/sfx")
    message(FATAL_ERROR "No gfx/ and sfx/ in ${DRIFTFANG_ASSETS}: build the native assets first (make windows does)")
endif()
find_path(STB_INCLUDE_DIR stb_image.h PATHS /usr/include PATH_SUFFIXES stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)
include(cmake/version.cmake)

# The Debian versions of the two libraries, and SDL's licence text, for the zip's LICENSE.txt.
include(${DRIFTFANG_WINDOWS_DEPS}/versions.cmake)
string(REGEX REPLACE "^([0-9]+:)?([0-9.]+).*$" "\\2" SDL2_VERSION "${SDL2_DEBIAN_VERSION}")
string(REGEX REPLACE "^([0-9]+:)?([0-9.]+).*$" "\\2" OPENAL_VERSION "${OPENAL_DEBIAN_VERSION}")
file(READ ${DRIFTFANG_WINDOWS_DEPS}/share/licenses/SDL2/LICENSE.txt SDL2_LICENSE)
string(STRIP "${SDL2_LICENSE}" SDL2_LICENSE)
set(OPENAL_LICENSES ${DRIFTFANG_WINDOWS_DEPS}/share/licenses/OpenAL)

# Everything static but SDL2 and OpenAL Soft: no MinGW runtime DLL has to travel with the game.
add_link_options(-static)

foreach(library SDL2 OpenAL32)
    add_library(windows_${library} SHARED IMPORTED)
    set_target_properties(windows_${library} PROPERTIES
        IMPORTED_LOCATION ${DRIFTFANG_WINDOWS_DEPS}/bin/${library}.dll
        IMPORTED_IMPLIB ${DRIFTFANG_WINDOWS_DEPS}/lib/lib${library}.dll.a)
endforeach()
target_include_directories(windows_SDL2 INTERFACE ${DRIFTFANG_WINDOWS_DEPS}/include/SDL2)
target_include_directories(windows_OpenAL32 INTERFACE ${DRIFTFANG_WINDOWS_DEPS}/include)

# ---- the layer: the POSIX files swapped for their Windows counterparts in src/platform/windows/ ----
set(WINDOWS_PLATFORM ${CMAKE_SOURCE_DIR}/src/platform/windows)
file(GLOB PLATFORM_CORE_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
list(REMOVE_ITEM PLATFORM_CORE_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/draw_shapes.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/asset_file.cpp)
list(APPEND PLATFORM_CORE_SOURCES ${WINDOWS_PLATFORM}/asset_file.cpp ${WINDOWS_PLATFORM}/kept_file.cpp)
# The kept text's folder comes from the shell (SHGetKnownFolderPath) when APPDATA does not name it.
set(WINDOWS_CORE_LIBRARIES shell32 ole32 uuid)
add_library(platform_core OBJECT ${PLATFORM_CORE_SOURCES})
target_include_directories(platform_core PUBLIC src)
target_include_directories(platform_core SYSTEM PRIVATE ${STB_INCLUDE_DIR})

file(GLOB PLATFORM_SDL_SOURCES CONFIGURE_DEPENDS src/platform/sdl/*.cpp src/platform/gl/*.cpp src/platform/openal/*.cpp)
list(REMOVE_ITEM PLATFORM_SDL_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/sdl/connections.cpp)
list(APPEND PLATFORM_SDL_SOURCES src/platform/draw_shapes.cpp ${WINDOWS_PLATFORM}/desktop.cpp)
add_library(platform_sdl STATIC ${PLATFORM_SDL_SOURCES} $<TARGET_OBJECTS:platform_core>)
target_include_directories(platform_sdl PUBLIC src)
target_link_libraries(platform_sdl PUBLIC windows_SDL2 windows_OpenAL32 winmm ${WINDOWS_CORE_LIBRARIES})

file(GLOB PLATFORM_HEADLESS_SOURCES CONFIGURE_DEPENDS src/platform/headless/*.cpp)
add_library(platform_headless STATIC ${PLATFORM_HEADLESS_SOURCES} $<TARGET_OBJECTS:platform_core>)
target_include_directories(platform_headless PUBLIC src)
target_link_libraries(platform_headless PUBLIC ${WINDOWS_CORE_LIBRARIES})

# ---- the game -----------------------------------------------------------------------------------
file(GLOB GAME_SOURCES CONFIGURE_DEPENDS src/core/*.cpp src/world/*.cpp src/sim/*.cpp src/render/*.cpp src/shell/*.cpp)
list(REMOVE_ITEM GAME_SOURCES ${CMAKE_SOURCE_DIR}/src/shell/main.cpp)
add_library(game STATIC ${GAME_SOURCES})
target_include_directories(game PUBLIC src)

# A windowed program: double-clicked, it opens no console beside the game.
add_executable(driftfang WIN32 src/shell/main.cpp)
target_link_libraries(driftfang PRIVATE game platform_sdl)

# The data the unit tests read from their working folder, as in the native build.
add_custom_target(assets ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${DRIFTFANG_ASSETS}/gfx ${CMAKE_BINARY_DIR}/gfx
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${DRIFTFANG_ASSETS}/sfx ${CMAKE_BINARY_DIR}/sfx
    COMMENT "Copying gfx/ and sfx/ from ${DRIFTFANG_ASSETS}")

# ---- the zip -------------------------------------------------------------------------------------
set(ZIP_NAME driftfang-${DRIFTFANG_VERSION}-windows-x64)
set(ZIP_STAGE ${CMAKE_BINARY_DIR}/zip/${ZIP_NAME})
set(ZIP_FILE ${CMAKE_BINARY_DIR}/${ZIP_NAME}.zip)
set(WINDOWS_DLLS ${DRIFTFANG_WINDOWS_DEPS}/bin/SDL2.dll ${DRIFTFANG_WINDOWS_DEPS}/bin/OpenAL32.dll)
file(GLOB_RECURSE ZIP_ASSETS CONFIGURE_DEPENDS ${DRIFTFANG_ASSETS}/gfx/* ${DRIFTFANG_ASSETS}/sfx/*)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README.txt ${CMAKE_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/LICENSE.txt ${CMAKE_BINARY_DIR}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
find_program(MINGW_STRIP NAMES ${MINGW_TRIPLE}-strip REQUIRED)
add_custom_command(
    OUTPUT ${ZIP_FILE}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/zip ${ZIP_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZIP_STAGE}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:driftfang> ${WINDOWS_DLLS} ${CMAKE_BINARY_DIR}/README.txt
            ${CMAKE_BINARY_DIR}/LICENSE.txt ${ZIP_STAGE}
    COMMAND ${CMAKE_COMMAND} -E copy ${OPENAL_LICENSES}/COPYING.txt ${ZIP_STAGE}/OpenAL-COPYING.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${OPENAL_LICENSES}/BSD-3Clause.txt ${ZIP_STAGE}/OpenAL-BSD-3Clause.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${OPENAL_LICENSES}/LICENSE-pffft.txt ${ZIP_STAGE}/OpenAL-LICENSE-pffft.txt
    COMMAND ${MINGW_STRIP} --strip-unneeded ${ZIP_STAGE}/driftfang.exe ${ZIP_STAGE}/SDL2.dll ${ZIP_STAGE}/OpenAL32.dll
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${DRIFTFANG_ASSETS}/gfx ${ZIP_STAGE}/gfx
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${DRIFTFANG_ASSETS}/sfx ${ZIP_STAGE}/sfx
    COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/zip ${CMAKE_COMMAND} -E tar cf ${ZIP_FILE} --format=zip ${ZIP_NAME}
    DEPENDS driftfang ${WINDOWS_DLLS} ${ZIP_ASSETS} ${CMAKE_BINARY_DIR}/README.txt ${CMAKE_BINARY_DIR}/LICENSE.txt
    COMMENT "Packing ${ZIP_NAME}.zip")
add_custom_target(windows_zip ALL DEPENDS ${ZIP_FILE})

# ---- the unit tests, run under wine ---------------------------------------------------------------
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Every unit test file, with tests/windows/posix_shims.h and tests/windows/stand_ins/ for the POSIX
# calls of their fixtures, and the tests of the Windows-only files (tests/windows/*_windows_test.cpp).
file(GLOB UNIT_TEST_SOURCES CONFIGURE_DEPENDS tests/unit/*.cpp)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tests/windows/wine_run.sh)
file(GLOB WINDOWS_TEST_SOURCES CONFIGURE_DEPENDS tests/windows/*_windows_test.cpp)
# The renderer's plan and the picture's fit are plain arithmetic, tested without GL.
add_executable(unit_tests ${UNIT_TEST_SOURCES} ${WINDOWS_TEST_SOURCES} tests/replay/state_hash.cpp
    src/platform/gl/draw_plan.cpp src/platform/gl/picture_fit.cpp)
target_include_directories(unit_tests PRIVATE tests/unit tests/replay tests/windows/stand_ins)
target_link_libraries(unit_tests PRIVATE game platform_headless gtest gtest_main)
# MinGW's GCC 12 sees a string concatenation in a test as an overlapping copy (a false positive of
# its -Wrestrict, which the native GCC 12 does not report).
target_compile_options(unit_tests PRIVATE -Wno-restrict -include ${CMAKE_SOURCE_DIR}/tests/windows/posix_shims.h)
add_dependencies(unit_tests assets)

# Left out under wine: the assetgen runs, which start a tool of the build machine through a POSIX
# shell (the zip ships what the native assetgen draws); the odd files that are POSIX's own (a FIFO,
# a link to /dev/zero: the Windows reader has its own table of odd names); and the line pointing to
# the binary's folder through /proc/self/exe, which the Windows edition never prints (it always
# works beside the exe); and the seed table, whose empty DRIFTFANG_SEED the C runtime on Windows
# cannot hold (setting a variable to "" removes it, which the unset case covers). Of the kept text:
# the FIFO and the link, the XDG folders (the Windows place has its own test), and two games
# forked to write at once (the Windows lock has its own test).
set(WINDOWS_LEFT_OUT GeneratedAssets.* OddFilesTest.* AssetFolderLine.PointsBackToTheBinarysFolderWhenItHoldsTheAssets
    SeedFromEnvironment.AWholeNumberSeedsTheStreamAnythingElseIsReported KeptFileOnDisk.RefusesAFifoAndALinkToADevice
    KeptFilePlace.FollowsXdgDataHomeThenHome BestScores.TwoGamesWritingAtOnceLoseNothing)
list(JOIN WINDOWS_LEFT_OUT ":" WINDOWS_LEFT_OUT)
enable_testing()
add_test(NAME unit_tests COMMAND unit_tests --gtest_brief=1 --gtest_filter=-${WINDOWS_LEFT_OUT}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(unit_tests PROPERTIES LABELS "windows;unit" TIMEOUT 600)
