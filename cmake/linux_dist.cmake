# ---- the portable Linux build: a tarball that plays on a Linux desktop without SDL2 or OpenAL Soft --------
# A second link of the game whose library path is its own folder's lib/ ($ORIGIN), where the tarball
# carries the SDL2 and OpenAL Soft it was linked with; everything else comes from the system.
add_executable(driftfang_portable src/shell/main.cpp)
target_link_libraries(driftfang_portable PRIVATE game platform_sdl)
set_target_properties(driftfang_portable PROPERTIES
    OUTPUT_NAME driftfang
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/portable
    BUILD_RPATH "$ORIGIN/../lib")

set(LINUX_DIST_NAME driftfang-${DRIFTFANG_VERSION}-linux-x86_64)
add_custom_target(linux-dist
    COMMAND bash ${CMAKE_SOURCE_DIR}/tools/dist/linux_dist.sh $<TARGET_FILE:driftfang_portable> ${CMAKE_BINARY_DIR}
        ${LINUX_DIST_NAME} ${CMAKE_SOURCE_DIR}
    DEPENDS driftfang_portable assets desktop_files
    COMMENT "Packing ${LINUX_DIST_NAME}.tar.gz")

add_test(NAME linux_dist
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/dist/linux_dist_test.sh ${CMAKE_BINARY_DIR} ${LINUX_DIST_NAME}
        ${CMAKE_BINARY_DIR}/e2e-output/linux_dist)
set_tests_properties(linux_dist PROPERTIES LABELS "dist;e2e" RUN_SERIAL TRUE TIMEOUT 300)
