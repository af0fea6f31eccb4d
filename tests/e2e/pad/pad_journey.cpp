// The whole game played with a game controller: SDL's virtual joystick, described as a standard
// game controller, plugged in before the window opens, drives the real frame loop of the game in a
// real window (title, instructions, sailing with the d-pad and the stick, both shots, Back, Start
// confirming the screens and pausing play).
// It is pulled out with buttons held, which must let go of them, and plugged in again while the
// game runs; then four more come, one more than the game reads. Each step is judged from the game's own state; one "ok" or "FAIL" line per check, and
// the exit status is the number of failures (at most 100).
//   pad_journey            run from the build folder, which holds gfx/ and sfx/
#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "core/assets.h"
#include "core/clocks.h"
#include "core/flow_state.h"
#include "core/window.h"
#include "platform/gamepad.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/flow.h"
#include "shell/pause.h"
#include "sim/cannon.h"
#include "world/entity.h"
#include "world/ships.h"

namespace {

constexpr unsigned int SEED = 415;
constexpr Sint16 FULL = 32767;

SDL_Joystick* pad = nullptr;  // our end of the virtual joystick; the game opens its own
int failures = 0;

void check(const char* what, bool good)
{
    std::printf("%s  %s\n", good ? "ok  " : "FAIL", what);
    std::fflush(stdout);
    if (!good) ++failures;
}

SDL_Joystick* attach()
{
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Driftfang test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    SDL_Joystick* joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
    if (joystick == nullptr) std::printf("FAIL  a virtual pad cannot be attached: %s\n", SDL_GetError());
    return joystick;
}

void detach(SDL_Joystick* joystick)
{
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == SDL_JoystickInstanceID(joystick)) SDL_JoystickDetachVirtual(i);
    }
    SDL_JoystickClose(joystick);
}

void plugIn() { pad = attach(); }

void pullOut()
{
    detach(pad);
    pad = nullptr;
}

void hold(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(pad, button, down ? 1 : 0); }

void stick(float x, float y)
{
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, Sint16(x * FULL));
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, Sint16(y * FULL));
}

void frames(int count)
{
    for (int i = 0; i < count; ++i) stepFlow();
}

// Runs frames until the screen shows, up to limit frames.
bool reach(ScreenState screen, int limit)
{
    for (int i = 0; i < limit && screenState != screen; ++i) stepFlow();
    return screenState == screen;
}

// A press the game sees: held for a few frames, then let go for a few.
void tap(SDL_GameControllerButton button)
{
    hold(button, true);
    frames(4);
    hold(button, false);
    frames(4);
}

struct Place {
    float x;
    float z;
};

Place shipPlace() { return Place{entities[playerIndex].posX, entities[playerIndex].posZ}; }

void sail(const char* what, SDL_GameControllerButton dpad, float stickX, float stickY, float dx, float dz)
{
    const Place before = shipPlace();
    if (dpad != SDL_CONTROLLER_BUTTON_INVALID) hold(dpad, true);
    stick(stickX, stickY);
    frames(60);
    if (dpad != SDL_CONTROLLER_BUTTON_INVALID) hold(dpad, false);
    stick(0.0f, 0.0f);
    frames(2);
    const Place after = shipPlace();
    const bool moved = dx * (after.x - before.x) > 5.0f || dz * (after.z - before.z) > 5.0f;
    char line[200];
    std::snprintf(line, sizeof line, "%s (x %.1f z %.1f -> x %.1f z %.1f)", what, double(before.x), double(before.z),
                  double(after.x), double(after.z));
    check(line, moved && (dx == 0.0f || std::fabs(after.z - before.z) < 1.0f) &&
                    (dz == 0.0f || std::fabs(after.x - before.x) < 1.0f));
}

// SDL reads pads only while one of the game's windows has the keyboard focus, as the keyboard.
void takeFocus()
{
    SDL_SetWindowInputFocus(sdl::window);
    for (int i = 0; i < 120 && SDL_GetKeyboardFocus() != sdl::window; ++i) stepFlow();
    check("the window has the keyboard focus", SDL_GetKeyboardFocus() == sdl::window);
}

void firstGame()
{
    frames(30);
    tap(SDL_CONTROLLER_BUTTON_A);
    check("south confirms the title: the instructions show", reach(SCREEN_INSTRUCTIONS, 120));
    tap(SDL_CONTROLLER_BUTTON_A);
    check("south confirms the instructions: play starts", reach(SCREEN_PLAYING, 120));

    const Place before = shipPlace();
    stick(0.3f, -0.3f);
    frames(30);
    stick(0.0f, 0.0f);
    const Place after = shipPlace();
    check("a stick inside the dead zone steers nothing", after.x == before.x && after.z == before.z);
    sail("the d-pad's left sails left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0.0f, 0.0f, -1.0f, 0.0f);
    sail("the stick to the right sails right", SDL_CONTROLLER_BUTTON_INVALID, 1.0f, 0.0f, 1.0f, 0.0f);
    sail("the stick down sails nearer", SDL_CONTROLLER_BUTTON_INVALID, 0.0f, 1.0f, 0.0f, -1.0f);
    sail("the d-pad's up sails farther", SDL_CONTROLLER_BUTTON_DPAD_UP, 0.0f, 0.0f, 0.0f, 1.0f);

    tap(SDL_CONTROLLER_BUTTON_X);
    check("west fires the light shot", lightShotsFired == 1 && heavyShotsFired == 0);
    tap(SDL_CONTROLLER_BUTTON_B);
    check("east fires the light shot", lightShotsFired == 2 && heavyShotsFired == 0);
    tap(SDL_CONTROLLER_BUTTON_A);
    check("south fires the heavy shot", lightShotsFired == 2 && heavyShotsFired == 1);

    tap(SDL_CONTROLLER_BUTTON_BACK);
    check("back ends the game: the game-over screen", reach(SCREEN_GAME_OVER, 10));
    tap(SDL_CONTROLLER_BUTTON_A);
    check("south on the game-over screen: the title again", reach(SCREEN_TITLE, 30));
}

void pulledOutWhileHeld()
{
    tap(SDL_CONTROLLER_BUTTON_A);
    check("south on the title: the second game plays", reach(SCREEN_PLAYING, 120));
    hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    hold(SDL_CONTROLLER_BUTTON_A, true);
    frames(10);
    check("held: left and the heavy shot", IsKeyDown(KEY_LEFT) && IsKeyDown(KEY_Z));
    pullOut();
    frames(1);
    check("pulled out: left and the heavy shot are let go", !IsKeyDown(KEY_LEFT) && !IsKeyDown(KEY_Z));
    const Place before = shipPlace();
    frames(30);
    const Place after = shipPlace();
    check("pulled out: the ship stops", after.x == before.x && after.z == before.z);
}

void pluggedInAgain()
{
    plugIn();
    frames(5);
    tap(SDL_CONTROLLER_BUTTON_BACK);
    check("plugged in while the game runs: back ends the game", reach(SCREEN_GAME_OVER, 10));
    hold(SDL_CONTROLLER_BUTTON_START, true);
    frames(3);
    check("start holds Enter", IsKeyDown(KEY_ENTER));
    hold(SDL_CONTROLLER_BUTTON_START, false);
    frames(3);
    check("start let go: Enter is up", !IsKeyDown(KEY_ENTER));
    check("start on the game-over screen: the title again", reach(SCREEN_TITLE, 30));
}

// Start confirms the screens as south does, and pauses play.
void startPauses()
{
    tap(SDL_CONTROLLER_BUTTON_START);
    check("start on the title: the next game plays", reach(SCREEN_PLAYING, 120));
    tap(SDL_CONTROLLER_BUTTON_START);
    const float pulse = clockPulse;
    frames(30);
    check("start in play: paused, the clocks stand", gamePaused && clockPulse == pulse);
    tap(SDL_CONTROLLER_BUTTON_START);
    check("start again: the game goes on", !gamePaused && clockPulse != pulse);
}

// Four pads are read; a fifth gets one warning line (the test script counts it) and the game goes
// on, and it is read once one of the four is pulled out.
void fivePads()
{
    const ScreenState screen = screenState;
    SDL_Joystick* more[MAX_PADS];
    for (SDL_Joystick*& joystick : more) joystick = attach();
    frames(5);
    SDL_JoystickSetVirtualButton(more[MAX_PADS - 2], SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualButton(more[MAX_PADS - 1], SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    frames(3);
    check("the fourth pad is read, the fifth is not", IsKeyDown(KEY_LEFT) && !IsKeyDown(KEY_RIGHT));
    detach(more[0]);
    frames(3);
    check("one of the four pulled out: the fifth is read", IsKeyDown(KEY_LEFT) && IsKeyDown(KEY_RIGHT));
    for (int i = 1; i < MAX_PADS; ++i) detach(more[i]);
    frames(3);
    check("the others pulled out, the game goes on", screenState == screen && !IsKeyDown(KEY_LEFT));
}

}  // namespace

int main()
{
    SetRandomSeed(SEED);
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        std::printf("FAIL  no joystick support: %s\n", SDL_GetError());
        return 1;
    }
    plugIn();
    if (pad == nullptr) return 1;
    InitWindow(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_TITLE);
    InitAudioDevice();
    SetTargetFPS(60);
    loadAssets();
    restartFlow();
    takeFocus();
    firstGame();
    pulledOutWhileHeld();
    pluggedInAgain();
    startPauses();
    fivePads();
    if (pad != nullptr) pullOut();
    unloadAssets();
    CloseWindow();
    std::printf("%d check(s) failed\n", failures);
    return failures > 100 ? 100 : failures;
}
