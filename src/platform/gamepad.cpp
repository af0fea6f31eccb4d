// One table for every backend: which key each button of a standard pad stands for.
#include "platform/gamepad.h"

#include "platform/platform.h"

namespace {

constexpr int BUTTON_KEYS[PAD_BUTTON_COUNT] = {
    KEY_Z,      // PAD_SOUTH
    KEY_X,      // PAD_EAST
    KEY_X,      // PAD_WEST
    KEY_NULL,   // PAD_NORTH
    KEY_G,      // PAD_BACK
    KEY_ENTER,  // PAD_START
    KEY_UP,     // PAD_UP
    KEY_DOWN,   // PAD_DOWN
    KEY_LEFT,   // PAD_LEFT
    KEY_RIGHT,  // PAD_RIGHT
};

}  // namespace

void padKeys(const PadState& pad, bool* held)
{
    if (!pad.connected) return;
    for (int button = 0; button < PAD_BUTTON_COUNT; ++button) {
        if (pad.buttons[button] && BUTTON_KEYS[button] != KEY_NULL) held[BUTTON_KEYS[button]] = true;
    }
    // Each axis on its own, so a stick pushed between two arrows holds both, as the d-pad does.
    if (pad.stickX <= -PAD_DEAD_ZONE) held[KEY_LEFT] = true;
    if (pad.stickX >= PAD_DEAD_ZONE) held[KEY_RIGHT] = true;
    if (pad.stickY <= -PAD_DEAD_ZONE) held[KEY_UP] = true;
    if (pad.stickY >= PAD_DEAD_ZONE) held[KEY_DOWN] = true;
}
