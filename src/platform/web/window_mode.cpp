// The page decides how large the canvas is shown; the game's picture stays the size InitWindow gave.
#include <emscripten/html5.h>

#include "platform/platform.h"

namespace {

unsigned int configFlags = 0;

}  // namespace

void SetConfigFlags(unsigned int flags) { configFlags = flags; }

// The page fits the canvas to the browser's window, so a size asked for has nothing to change.
void SetWindowSize(int, int) {}

bool IsWindowFullscreen()
{
    EmscriptenFullscreenChangeEvent state{};
    return emscripten_get_fullscreen_status(&state) == EMSCRIPTEN_RESULT_SUCCESS && state.isFullscreen;
}

// Browsers grant fullscreen only during a key press or a click, which is when the game asks for it.
void ToggleFullscreen()
{
    if (IsWindowFullscreen()) {
        emscripten_exit_fullscreen();
        return;
    }
    emscripten_request_fullscreen("#canvas", EM_FALSE);
}
