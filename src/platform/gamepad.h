// Inside the layer only: how a game controller plays the game. Every backend reads its pads in its
// own terms (SDL's game controllers, the browser's Gamepad API), fills a PadState in the standard
// layout, and holds the keys padKeys gives, so the game sees a pad as the keyboard it stands for.
#pragma once

enum PadButton {
    PAD_SOUTH,  // A / cross: the heavy shot, Z
    PAD_EAST,   // B / circle: the light shot, X
    PAD_WEST,   // X / square: the light shot, X
    PAD_NORTH,  // Y / triangle: nothing
    PAD_BACK,   // Back / Select / View: end the game, G
    PAD_START,  // Start / Menu / Options: Enter (confirms a panel, pauses play)
    PAD_UP,     // the d-pad
    PAD_DOWN,
    PAD_LEFT,
    PAD_RIGHT,
    PAD_BUTTON_COUNT
};

struct PadState {
    bool connected;
    bool buttons[PAD_BUTTON_COUNT];
    float stickX;  // the left stick, -1 (left) to 1 (right)
    float stickY;  // -1 (up) to 1 (down)
};

// A stick nearer its centre than this steers nothing, so a worn stick does not drift the ship.
constexpr float PAD_DEAD_ZONE = 0.35f;

constexpr int MAX_PADS = 4;

// Sets held[key] for every key the pad holds (held has MAX_KEYBOARD_KEYS entries; nothing is
// cleared). A pad that is not connected holds nothing.
void padKeys(const PadState& pad, bool* held);
