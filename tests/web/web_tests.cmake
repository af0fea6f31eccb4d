# The browser build's tests. The frame clock is plain arithmetic, tested here on the host; the
# pages are tested in headless Chromium from the web build tree (make web makes it; set
# DRIFTFANG_WEB_BUILD when it lives elsewhere).
add_executable(web_frame_clock_test tests/web/frame_clock_test.cpp src/platform/web/frame_clock.cpp)
target_include_directories(web_frame_clock_test PRIVATE src)
target_link_libraries(web_frame_clock_test PRIVATE GTest::gtest GTest::gtest_main)
gtest_discover_tests(web_frame_clock_test DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "web;unit")
