# ---- capture: a moving picture of a scripted game, shown at the top of the README ---------------------
set(CAPTURE_FILE ${CMAKE_SOURCE_DIR}/docs/capture.png CACHE FILEPATH "The animated PNG that `make capture` writes")
add_custom_target(capture
    COMMAND bash ${CMAKE_SOURCE_DIR}/tools/capture/capture.sh $<TARGET_FILE:driftfang> ${CAPTURE_FILE}
    DEPENDS driftfang
    USES_TERMINAL
    COMMENT "Recording ten seconds of a scripted game under Xvfb")
set_tests_properties(e2e_capture_test PROPERTIES LABELS "e2e;capture")
