# The browser build's tests. The frame clock is plain arithmetic, tested here on the host; the
# pages are tested in headless Chromium from the web build tree (make web makes it; set
# DRIFTFANG_WEB_BUILD when it lives elsewhere).
add_executable(web_frame_clock_test tests/web/frame_clock_test.cpp src/platform/web/frame_clock.cpp)
target_include_directories(web_frame_clock_test PRIVATE src)
target_link_libraries(web_frame_clock_test PRIVATE GTest::gtest GTest::gtest_main)
gtest_discover_tests(web_frame_clock_test DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "web;unit" TIMEOUT 60)

set(DRIFTFANG_WEB_BUILD ${CMAKE_SOURCE_DIR}/build-web CACHE PATH "The web build tree the browser tests open (make web makes it)")
set(WEB_TEST_OUTPUT ${CMAKE_BINARY_DIR}/web-output)
set(WEB_RUN ${CMAKE_SOURCE_DIR}/tests/web/run.sh)
add_test(NAME web_journey COMMAND bash ${WEB_RUN} journey_test.py ${DRIFTFANG_WEB_BUILD}/web ${CMAKE_BINARY_DIR}/gfx
    ${WEB_TEST_OUTPUT}/journey)
add_test(NAME web_pattern COMMAND bash ${CMAKE_SOURCE_DIR}/tests/web/pattern_test.sh $<TARGET_FILE:window_pattern>
    ${DRIFTFANG_WEB_BUILD} ${WEB_TEST_OUTPUT})
add_test(NAME web_bad_assets COMMAND bash ${WEB_RUN} bad_assets_test.py ${DRIFTFANG_WEB_BUILD}/web-test/bad-assets
    ${CMAKE_BINARY_DIR}/gfx ${WEB_TEST_OUTPUT}/bad-assets)
add_test(NAME web_scores COMMAND bash ${WEB_RUN} scores_test.py ${DRIFTFANG_WEB_BUILD}/web ${CMAKE_BINARY_DIR}/gfx
    ${WEB_TEST_OUTPUT}/scores)
add_test(NAME web_fit COMMAND bash ${WEB_RUN} fit_test.py ${DRIFTFANG_WEB_BUILD}/web ${WEB_TEST_OUTPUT}/fit)
add_test(NAME web_touch COMMAND bash ${WEB_RUN} touch_test.py ${DRIFTFANG_WEB_BUILD}/web ${CMAKE_BINARY_DIR}/gfx
    ${WEB_TEST_OUTPUT}/touch)
add_test(NAME web_pad COMMAND bash ${WEB_RUN} pad_test.py ${DRIFTFANG_WEB_BUILD}/web ${CMAKE_BINARY_DIR}/gfx
    ${WEB_TEST_OUTPUT}/pad)
add_test(NAME web_load_faults COMMAND bash ${WEB_RUN} load_faults_test.py ${DRIFTFANG_WEB_BUILD}/web
    ${DRIFTFANG_WEB_BUILD}/driftfang-web.zip ${CMAKE_BINARY_DIR}/icons/64x64/apps/driftfang.png ${WEB_TEST_OUTPUT}/load-faults)
add_test(NAME web_context_loss COMMAND bash ${WEB_RUN} context_loss_test.py ${DRIFTFANG_WEB_BUILD}/web
    ${CMAKE_BINARY_DIR}/gfx ${WEB_TEST_OUTPUT}/context-loss)
# Chromium draws in software on the CPU: one browser test at a time. On two cores a journey that
# waits for the player's ship to come out from behind the enemies has taken over 200 s.
set_tests_properties(web_journey web_pattern web_bad_assets web_scores web_fit web_touch web_pad web_load_faults
    web_context_loss
    PROPERTIES LABELS web RUN_SERIAL TRUE TIMEOUT 600)
add_test(NAME web_sound COMMAND bash ${WEB_RUN} sound_test.py ${DRIFTFANG_WEB_BUILD}/web-test/sound ${WEB_TEST_OUTPUT}/sound)
set_tests_properties(web_sound PROPERTIES LABELS web RUN_SERIAL TRUE TIMEOUT 120)
