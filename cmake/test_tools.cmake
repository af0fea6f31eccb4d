# ---- the tools the tests need beyond the game ------------------------------------------------------
# The game configures and builds with none of them. Each one missing leaves its part out with one
# status line and is named in missing-test-tools.txt, which `make test` reads before it builds: one
# line naming every missing tool and the command that installs them, instead of a failure half-way.
# DRIFTFANG_FIND_TEST_TOOLS=OFF configures as if none were installed.
option(DRIFTFANG_FIND_TEST_TOOLS "Look for the test tools; OFF configures as if none were installed" ON)
set(DRIFTFANG_MISSING_TOOLS "")

macro(driftfang_tool_missing tool left_out)
    message(STATUS "${tool} not found: ${left_out}")
    list(APPEND DRIFTFANG_MISSING_TOOLS "${tool}")
endmacro()

# Sets VAR to the program found under one of the NAMES, or records TOOL as missing.
macro(driftfang_find_tool var tool left_out)
    if(DRIFTFANG_FIND_TEST_TOOLS)
        find_program(${var} NAMES ${ARGN})
    else()
        set(${var} ${var}-NOTFOUND)
    endif()
    if(NOT ${var})
        driftfang_tool_missing("${tool}" "${left_out}")
    endif()
endmacro()

if(DRIFTFANG_FIND_TEST_TOOLS)
    find_package(GTest QUIET)
    find_package(benchmark QUIET)
    find_package(Python3 QUIET COMPONENTS Interpreter)
endif()
set(HAVE_GTEST ${GTest_FOUND})
set(HAVE_BENCHMARK ${benchmark_FOUND})
set(HAVE_PYTHON ${Python3_Interpreter_FOUND})
if(NOT HAVE_GTEST)
    driftfang_tool_missing(GoogleTest "the unit tests are left out")
endif()
if(NOT HAVE_BENCHMARK)
    driftfang_tool_missing("Google Benchmark" "the benchmarks are left out")
endif()
if(NOT HAVE_PYTHON)
    driftfang_tool_missing(python3 "the layering check is left out")
endif()
driftfang_find_tool(SHELLCHECK shellcheck "the shell scripts go unchecked" shellcheck)
driftfang_find_tool(CLANG_FORMAT clang-format "the format check is left out" clang-format-14 clang-format)
driftfang_find_tool(FUZZ_CLANGXX clang "the fuzz targets are left out" clang++ clang++-14)
driftfang_find_tool(EMCMAKE emscripten "the web build's tests are left out" emcmake)
driftfang_find_tool(CHROMIUM chromium "the web build's tests are left out" chromium chromium-browser)
# Run by the end-to-end and packaging tests, which stay in the build and cannot pass without them.
driftfang_find_tool(XVFB Xvfb "the end-to-end tests cannot run" Xvfb)
driftfang_find_tool(XDOTOOL xdotool "the end-to-end tests cannot run" xdotool)
driftfang_find_tool(XWININFO xwininfo "the end-to-end tests cannot run" xwininfo)
driftfang_find_tool(IMAGEMAGICK ImageMagick "the end-to-end tests cannot run" import)
driftfang_find_tool(APNGASM apngasm "the capture test cannot run" apngasm)
driftfang_find_tool(LINTIAN lintian "the package test cannot run" lintian)
driftfang_find_tool(DPKG_SHLIBDEPS dpkg-shlibdeps "the package test cannot run" dpkg-shlibdeps)
driftfang_find_tool(DESKTOP_FILE_VALIDATE desktop-file-validate "the desktop entry test cannot run"
    desktop-file-validate)

# Written at the end of the configuration, once every part has added what it misses.
function(driftfang_write_missing_tools)
    set(file ${CMAKE_BINARY_DIR}/missing-test-tools.txt)
    if(DRIFTFANG_MISSING_TOOLS)
        list(REMOVE_DUPLICATES DRIFTFANG_MISSING_TOOLS)
        list(JOIN DRIFTFANG_MISSING_TOOLS ", " names)
        file(WRITE ${file} "make test: missing ${names}; `scripts/deps --test` installs them\n")
    else()
        file(WRITE ${file} "")
    endif()
endfunction()
