/*
 * Checks how padKeys turns a gamepad's state into held keyboard keys. A table pairs buttons and
 * stick positions with the exact set of keys expected, and one loop runs padKeys on each row and
 * compares the whole key array, so a missing key and a surplus one both fail. A second test covers
 * a pad that is not connected.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/gamepad.h"
#include "platform/platform.h"

namespace {

struct Case {
    const char* what;
    // Only refers to its elements, so copying a Case does not copy them; they live as long as
    // CASES.
    std::initializer_list<PadButton> pressed;
    float stickX;
    float stickY;
    std::initializer_list<int> keys;  // exactly the keys held
};

// Each stick axis is judged alone: 0.34 is ignored, 0.35 already counts, and positive y means
// down. Opposite directions from stick and d-pad are both held.
const Case CASES[] = {
    {"nothing", {}, 0.0f, 0.0f, {}},
    {"south is the heavy shot", {PAD_SOUTH}, 0.0f, 0.0f, {KEY_Z}},
    {"east and west are the light shot", {PAD_EAST, PAD_WEST}, 0.0f, 0.0f, {KEY_X}},
    {"north does nothing", {PAD_NORTH}, 0.0f, 0.0f, {}},
    {"back ends the game", {PAD_BACK}, 0.0f, 0.0f, {KEY_G}},
    {"start is enter", {PAD_START}, 0.0f, 0.0f, {KEY_ENTER}},
    {"the d-pad steers", {PAD_UP, PAD_LEFT}, 0.0f, 0.0f, {KEY_UP, KEY_LEFT}},
    {"the d-pad's other two", {PAD_DOWN, PAD_RIGHT}, 0.0f, 0.0f, {KEY_DOWN, KEY_RIGHT}},
    {"a stick inside the dead zone", {}, 0.34f, -0.34f, {}},
    {"a stick on the dead zone's edge", {}, -0.35f, 0.35f, {KEY_LEFT, KEY_DOWN}},
    {"a stick between two arrows", {}, 0.8f, -0.7f, {KEY_RIGHT, KEY_UP}},
    {"a stick far along one axis only", {}, 0.2f, 1.0f, {KEY_DOWN}},
    {"stick and d-pad at once", {PAD_LEFT}, 1.0f, 0.0f, {KEY_LEFT, KEY_RIGHT}},
};

TEST(PadKeys, HoldsTheKeysEachButtonAndStickStandFor)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        PadState pad{};
        pad.connected = true;
        for (PadButton button : c.pressed) pad.buttons[button] = true;
        pad.stickX = c.stickX;
        pad.stickY = c.stickY;
        bool held[MAX_KEYBOARD_KEYS] = {};
        padKeys(pad, held);
        bool expected[MAX_KEYBOARD_KEYS] = {};
        for (int key : c.keys) expected[key] = true;
        for (int key = 0; key < MAX_KEYBOARD_KEYS; ++key) EXPECT_EQ(expected[key], held[key]) << "key " << key;
    }
}

TEST(PadKeys, AnUnpluggedPadHoldsNothingAndClearsNothing)
{
    PadState pad{};
    // Would hold KEY_Z, as the stick would hold KEY_RIGHT, if connected were true.
    pad.buttons[PAD_SOUTH] = true;
    pad.stickX = 1.0f;
    bool held[MAX_KEYBOARD_KEYS] = {};
    held[KEY_G] = true;  // held by another source, say the keyboard
    padKeys(pad, held);
    for (int key = 0; key < MAX_KEYBOARD_KEYS; ++key) EXPECT_EQ(key == KEY_G, held[key]) << "key " << key;
}

}  // namespace
