// Game pads through the browser's Gamepad API, read once a frame. Only pads in the standard
// layout are read: a pad the browser cannot lay out has buttons in an order nobody knows, and one
// warning line says so.
#include <emscripten/html5.h>

#include <cstring>

#include "platform/backend.h"
#include "platform/gamepad.h"
#include "platform/web/web_backend.h"

namespace {

// The standard layout's button numbers for each of the pad's buttons.
constexpr int STANDARD_BUTTONS[PAD_BUTTON_COUNT] = {
    0,   // PAD_SOUTH
    1,   // PAD_EAST
    2,   // PAD_WEST
    3,   // PAD_NORTH
    8,   // PAD_BACK
    9,   // PAD_START
    12,  // PAD_UP
    13,  // PAD_DOWN
    14,  // PAD_LEFT
    15,  // PAD_RIGHT
};

bool warnedUnmapped[MAX_PADS];

// A browser tells the page of a pad only once a button of it is pressed (gamepadconnected); until
// then navigator.getGamepads() finds nothing, and asking it every frame is not free (about a
// twentieth of a frame of play in Chromium), so the pads are read from the first such event on.
bool padSeen = false;

EM_BOOL notePad(int, const EmscriptenGamepadEvent*, void*)
{
    padSeen = true;
    return EM_FALSE;
}

PadState padFrom(const EmscriptenGamepadEvent& state)
{
    PadState pad{};
    pad.connected = true;
    for (int button = 0; button < PAD_BUTTON_COUNT; ++button) {
        const int index = STANDARD_BUTTONS[button];
        pad.buttons[button] = index < state.numButtons && state.digitalButton[index] != 0;
    }
    if (state.numAxes >= 2) {
        pad.stickX = static_cast<float>(state.axis[0]);
        pad.stickY = static_cast<float>(state.axis[1]);
    }
    return pad;
}

}  // namespace

namespace web {

void listenForPads(bool on) { emscripten_set_gamepadconnected_callback(nullptr, EM_TRUE, on ? notePad : nullptr); }

// A pad pulled out is no longer connected and so holds nothing: its buttons are released with it.
void readPads(bool* held)
{
    if (!padSeen || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = emscripten_get_num_gamepads();
    for (int index = 0; index < count && index < MAX_PADS; ++index) {
        EmscriptenGamepadEvent state;
        if (emscripten_get_gamepad_status(index, &state) != EMSCRIPTEN_RESULT_SUCCESS || !state.connected) continue;
        if (std::strcmp(state.mapping, "standard") != 0) {
            if (!warnedUnmapped[index]) {
                backend::warn("game pad \"%s\" has no standard layout in this browser; it is not read", state.id);
                warnedUnmapped[index] = true;
            }
            continue;
        }
        padKeys(padFrom(state), held);
    }
}

}  // namespace web
