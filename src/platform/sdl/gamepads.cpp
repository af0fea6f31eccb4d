// Game controllers through SDL's game controller API, which knows the layout of most pads from the
// database SDL carries (and SDL_GAMECONTROLLERCONFIG for the rest). Pads come and go while the game
// runs; each frame, after the window's events, every pad's buttons and left stick are read into a
// PadState and the keys they stand for are held, beside the keyboard's.
#include <SDL.h>

#include "platform/backend.h"
#include "platform/gamepad.h"
#include "platform/sdl/sdl_backend.h"

namespace {

struct ButtonMapping {
    SDL_GameControllerButton sdlButton;
    PadButton button;
};

constexpr ButtonMapping BUTTON_MAP[] = {
    {SDL_CONTROLLER_BUTTON_A, PAD_SOUTH},        {SDL_CONTROLLER_BUTTON_B, PAD_EAST},
    {SDL_CONTROLLER_BUTTON_X, PAD_WEST},         {SDL_CONTROLLER_BUTTON_Y, PAD_NORTH},
    {SDL_CONTROLLER_BUTTON_BACK, PAD_BACK},      {SDL_CONTROLLER_BUTTON_START, PAD_START},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PAD_UP},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PAD_LEFT}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PAD_RIGHT},
};

constexpr float AXIS_FULL = 32767.0f;

bool padsStarted = false;
bool padHeld[MAX_KEYBOARD_KEYS];
SDL_GameController* controllers[MAX_PADS];  // nullptr: a free slot
PadState pads[MAX_PADS];

int slotOf(SDL_JoystickID id)
{
    for (int slot = 0; slot < MAX_PADS; ++slot) {
        if (controllers[slot] != nullptr &&
            SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controllers[slot])) == id) {
            return slot;
        }
    }
    return -1;
}

int freeSlot()
{
    for (int slot = 0; slot < MAX_PADS; ++slot) {
        if (controllers[slot] == nullptr) return slot;
    }
    return -1;
}

void plugIn(int deviceIndex)
{
    if (slotOf(SDL_JoystickGetDeviceInstanceID(deviceIndex)) >= 0) return;  // already open
    const int slot = freeSlot();
    if (slot < 0) {
        const char* name = SDL_GameControllerNameForIndex(deviceIndex);
        backend::warn("game controller %s: already %d in use; this one is not read", name != nullptr ? name : "?",
                      MAX_PADS);
        return;
    }
    controllers[slot] = SDL_GameControllerOpen(deviceIndex);
    if (controllers[slot] == nullptr)
        backend::warn("game controller %d cannot be opened: %s", deviceIndex, SDL_GetError());
}

// A pad pulled out lets go of everything it held, and leaves its slot to one that found none.
void pullOut(SDL_JoystickID id)
{
    const int slot = slotOf(id);
    if (slot < 0) return;
    SDL_GameControllerClose(controllers[slot]);
    controllers[slot] = nullptr;
    pads[slot] = PadState{};
    for (int device = 0; device < SDL_NumJoysticks() && freeSlot() >= 0; ++device) {
        if (SDL_IsGameController(device) == SDL_TRUE) plugIn(device);
    }
}

float axis(SDL_GameController* controller, SDL_GameControllerAxis which)
{
    const float value = float(SDL_GameControllerGetAxis(controller, which)) / AXIS_FULL;
    return value < -1.0f ? -1.0f : value;
}

void readPad(SDL_GameController* controller, PadState& pad)
{
    pad.connected = SDL_GameControllerGetAttached(controller) == SDL_TRUE;
    for (const ButtonMapping& mapping : BUTTON_MAP) {
        pad.buttons[mapping.button] = SDL_GameControllerGetButton(controller, mapping.sdlButton) != 0;
    }
    pad.stickX = axis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    pad.stickY = axis(controller, SDL_CONTROLLER_AXIS_LEFTY);
}

}  // namespace

namespace sdl {

// No controller support is no reason to stop: the keyboard plays on.
void startPads()
{
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        backend::warn("game controllers are not available: %s", SDL_GetError());
        return;
    }
    padsStarted = true;
}

void stopPads()
{
    for (int slot = 0; slot < MAX_PADS; ++slot) {
        if (controllers[slot] != nullptr) SDL_GameControllerClose(controllers[slot]);
        controllers[slot] = nullptr;
        pads[slot] = PadState{};
    }
    for (bool& held : padHeld) held = false;
    if (padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    padsStarted = false;
}

// Pads already plugged in when the game starts arrive as added devices too.
void onPadEvent(const SDL_Event& event)
{
    if (event.type == SDL_CONTROLLERDEVICEADDED) plugIn(event.cdevice.which);
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) pullOut(event.cdevice.which);
}

void readPads()
{
    for (bool& held : padHeld) held = false;
    for (int slot = 0; slot < MAX_PADS; ++slot) {
        if (controllers[slot] == nullptr) continue;
        readPad(controllers[slot], pads[slot]);
        padKeys(pads[slot], padHeld);
    }
}

bool padHolds(int key) { return key > KEY_NULL && key < MAX_KEYBOARD_KEYS && padHeld[key]; }

}  // namespace sdl
