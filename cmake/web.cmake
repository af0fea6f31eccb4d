# The browser build: the same game and the shared layer core on the web backend, compiled to
# WebAssembly by emscripten. Configure it in a build tree of its own:
#   emcmake cmake -S . -B build-web -DDRIFTFANG_ASSETS=<native build folder>
# (`make web` does that). The native build's assetgen writes gfx/ and sfx/; they are packaged as a
# data file the page downloads beside the program, and its desktop icons are the page's. The
# result is a folder of static files, web/ in the build tree, and the same files in one zip,
# driftfang-web.zip, for game portals; web-test/ holds the pages the browser tests and the
# benchmark open.

set(DRIFTFANG_ASSETS "${CMAKE_SOURCE_DIR}/build" CACHE PATH "Native build folder holding the generated gfx/ and sfx/")
if(NOT EXISTS "${DRIFTFANG_ASSETS}/gfx" OR NOT EXISTS "${DRIFTFANG_ASSETS}/sfx" OR NOT EXISTS "${DRIFTFANG_ASSETS}/icons")
    message(FATAL_ERROR "No gfx/, sfx/ and icons/ in ${DRIFTFANG_ASSETS}: build the native assets and icons first (make web does)")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(WEB_OUT ${CMAKE_BINARY_DIR}/web)
set(WEB_TEST_OUT ${CMAKE_BINARY_DIR}/web-test)
set(WEB_PAGE ${CMAKE_SOURCE_DIR}/src/platform/web/page)

# ---- the layer: the shared core and the web backend, with the shared OpenAL sound ------------------
file(GLOB PLATFORM_CORE_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
file(GLOB PLATFORM_WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp src/platform/gl/*.cpp src/platform/openal/*.cpp)
add_library(platform_web STATIC ${PLATFORM_WEB_SOURCES} ${PLATFORM_CORE_SOURCES})
target_include_directories(platform_web PUBLIC src)
# Debian's stb headers (libstb-dev) sit outside emscripten's system root, so they are looked for
# on the host; their folder holds nothing but stb.
find_path(STB_INCLUDE_DIR stb_image.h PATHS /usr/include PATH_SUFFIXES stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)
target_include_directories(platform_web SYSTEM PRIVATE ${STB_INCLUDE_DIR})

# ---- the game: every game folder, whatever its name, so moving files between them needs no edit here
file(GLOB GAME_SOURCES CONFIGURE_DEPENDS src/*/*.cpp)
list(FILTER GAME_SOURCES EXCLUDE REGEX "/src/platform/")
list(REMOVE_ITEM GAME_SOURCES ${CMAKE_SOURCE_DIR}/src/shell/main.cpp)
add_library(game STATIC ${GAME_SOURCES})
target_include_directories(game PUBLIC src)

# The game's main loop never returns: ASYNCIFY lets EndDrawing sleep until the browser's next
# animation frame. Only the functions on the way from main to that sleep are rewritten for it
# (main and the frame driver): none of them calls through a function pointer, which
# ASYNCIFY_IGNORE_INDIRECT relies on. exit(0) on Escape runs the atexit handlers as on the
# desktop (EXIT_RUNTIME).
set(WEB_LINK_OPTIONS
    -sASYNCIFY -sASYNCIFY_IMPORTS=[waitForAnimationFrame] -sASYNCIFY_IGNORE_INDIRECT=1
    -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
    -sINITIAL_MEMORY=64MB -sALLOW_MEMORY_GROWTH=1
    -lopenal -lGL --js-library ${CMAKE_SOURCE_DIR}/src/platform/web/library.js)

# A program for the page: out_dir/driftfang.js and driftfang.wasm, and the page beside them.
function(web_program target out_dir)
    add_executable(${target} ${ARGN})
    target_link_libraries(${target} PRIVATE platform_web)
    target_link_options(${target} PRIVATE ${WEB_LINK_OPTIONS})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/library.js)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME driftfang SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${out_dir})
    configure_file(${WEB_PAGE}/index.html ${out_dir}/index.html COPYONLY)
    configure_file(${WEB_PAGE}/page.js ${out_dir}/page.js COPYONLY)
    # The tab's icon and the one a phone's home screen shows: the desktop's jack-o'-lantern.
    configure_file(${DRIFTFANG_ASSETS}/icons/64x64/apps/driftfang.png ${out_dir}/favicon.png COPYONLY)
    configure_file(${DRIFTFANG_ASSETS}/icons/256x256/apps/driftfang.png ${out_dir}/icon-256.png COPYONLY)
endfunction()

# A data package holding folder_in/gfx and folder_in/sfx as /gfx and /sfx, and its SHA-256
# (driftfang.data.sha256), which the page checks the downloaded package against.
set(FILE_PACKAGER ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py)
set(DATA_DIGEST_SCRIPT ${CMAKE_SOURCE_DIR}/cmake/data_digest.cmake)
function(web_data target folder_in out_dir)
    file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${folder_in}/gfx/* ${folder_in}/sfx/*)
    file(MAKE_DIRECTORY ${out_dir})
    set(outputs ${out_dir}/driftfang.data ${out_dir}/driftfang-data.js ${out_dir}/driftfang.data.sha256)
    add_custom_command(
        OUTPUT ${outputs}
        COMMAND Python3::Interpreter ${FILE_PACKAGER} driftfang.data --preload ${folder_in}/gfx@/gfx
                ${folder_in}/sfx@/sfx --js-output=driftfang-data.js
        COMMAND ${CMAKE_COMMAND} -DPACKAGE=${out_dir}/driftfang.data -P ${DATA_DIGEST_SCRIPT}
        WORKING_DIRECTORY ${out_dir}
        DEPENDS ${inputs} ${DATA_DIGEST_SCRIPT} ${ARGN}
        COMMENT "Packaging gfx/ and sfx/ into ${out_dir}")
    add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()

# ---- the page players open -------------------------------------------------------------------------
web_program(driftfang_web ${WEB_OUT} src/shell/main.cpp)
target_link_libraries(driftfang_web PRIVATE game)
web_data(driftfang_web_data ${DRIFTFANG_ASSETS} ${WEB_OUT})

# The page folder in one zip, index.html at its top, as game portals take an upload.
set(WEB_FILES index.html page.js favicon.png icon-256.png driftfang.js driftfang.wasm driftfang.data driftfang-data.js
    driftfang.data.sha256)
set(WEB_ZIP ${CMAKE_BINARY_DIR}/driftfang-web.zip)
list(TRANSFORM WEB_FILES PREPEND ${WEB_OUT}/ OUTPUT_VARIABLE WEB_FILE_PATHS)
add_custom_command(
    OUTPUT ${WEB_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${WEB_ZIP}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${WEB_ZIP} --format=zip ${WEB_FILES}
    WORKING_DIRECTORY ${WEB_OUT}
    DEPENDS driftfang_web driftfang_web_data ${WEB_FILE_PATHS}
    COMMENT "Packing the page into driftfang-web.zip")
add_custom_target(web_zip ALL DEPENDS ${WEB_ZIP})

# ---- pages for the browser tests -------------------------------------------------------------------
# The fixed test picture the desktop window test draws, drawn through the web backend.
web_program(window_pattern_web ${WEB_TEST_OUT}/pattern tests/e2e/pattern/window_pattern.cpp)

# A fixed script of sounds, measured at the page's audio output.
web_program(sound_check_web ${WEB_TEST_OUT}/sound tests/web/sound_check.cpp)

# These two load no data, but the page wants a data package, its digest and a data script before
# the program: an empty package, and a script that registers nothing.
foreach(folder pattern sound)
    file(WRITE ${WEB_TEST_OUT}/${folder}/driftfang-data.js "// This test program loads no data.\n")
    file(WRITE ${WEB_TEST_OUT}/${folder}/driftfang.data "")
    execute_process(COMMAND ${CMAKE_COMMAND} -DPACKAGE=${WEB_TEST_OUT}/${folder}/driftfang.data -P ${DATA_DIGEST_SCRIPT})
endforeach()

# The game with one picture missing and one sound replaced by bytes that are no WAV file.
set(BAD_ASSETS ${CMAKE_BINARY_DIR}/bad-assets)
set(BAD_ASSETS_STAMP ${BAD_ASSETS}/made.stamp)
file(GLOB_RECURSE NATIVE_ASSETS CONFIGURE_DEPENDS ${DRIFTFANG_ASSETS}/gfx/* ${DRIFTFANG_ASSETS}/sfx/*)
string(REPEAT "RIFF? no: these bytes only look like a sound file's name. " 40 GARBAGE)
file(WRITE ${CMAKE_BINARY_DIR}/garbage.wav "${GARBAGE}")
add_custom_command(
    OUTPUT ${BAD_ASSETS_STAMP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${BAD_ASSETS}/gfx ${BAD_ASSETS}/sfx
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${DRIFTFANG_ASSETS}/gfx ${BAD_ASSETS}/gfx
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${DRIFTFANG_ASSETS}/sfx ${BAD_ASSETS}/sfx
    COMMAND ${CMAKE_COMMAND} -E rm -f ${BAD_ASSETS}/gfx/tex_candy.png
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/garbage.wav ${BAD_ASSETS}/sfx/004.wav
    COMMAND ${CMAKE_COMMAND} -E touch ${BAD_ASSETS_STAMP}
    DEPENDS ${CMAKE_BINARY_DIR}/garbage.wav ${NATIVE_ASSETS}
    COMMENT "Breaking two assets for the bad-assets page")
web_data(bad_assets_web_data ${BAD_ASSETS} ${WEB_TEST_OUT}/bad-assets ${BAD_ASSETS_STAMP})
foreach(file driftfang.js driftfang.wasm index.html page.js favicon.png icon-256.png)
    add_custom_command(TARGET driftfang_web POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy ${WEB_OUT}/${file} ${WEB_TEST_OUT}/bad-assets/${file})
endforeach()

# The browser benchmark's full-pool scenes, with the game's data package.
web_program(full_pool_web ${WEB_TEST_OUT}/full-pool tests/web/bench/full_pool.cpp bench/scenes.cpp)
target_include_directories(full_pool_web PRIVATE bench)
target_link_libraries(full_pool_web PRIVATE game)
add_dependencies(full_pool_web driftfang_web_data)
foreach(file driftfang.data driftfang-data.js driftfang.data.sha256)
    add_custom_command(TARGET full_pool_web POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy ${WEB_OUT}/${file} ${WEB_TEST_OUT}/full-pool/${file})
endforeach()
