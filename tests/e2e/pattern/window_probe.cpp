// A bare window of the desktop backend that says what the game would see: a line "keys: ..." with
// every game key held whenever that changes ("keys: -" for none), and "fullscreen: yes" or "no"
// likewise. Options are set before the window opens, as the game sets them. Escape or closing the
// window ends it with status 0.
//   window_probe [--fullscreen] [--size WxH]
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"

namespace {

constexpr const char* TITLE = "Driftfang window probe";

struct NamedKey {
    int key;
    const char* name;
};

constexpr NamedKey OTHER_KEYS[] = {
    {KEY_SPACE, "SPACE"}, {KEY_ENTER, "ENTER"}, {KEY_ESCAPE, "ESCAPE"}, {KEY_F11, "F11"},
    {KEY_LEFT, "LEFT"},   {KEY_RIGHT, "RIGHT"}, {KEY_UP, "UP"},         {KEY_DOWN, "DOWN"},
};

std::string heldKeys()
{
    std::string held;
    for (int key = KEY_A; key <= KEY_Z; ++key) {
        if (IsKeyDown(key)) held += std::string(held.empty() ? "" : " ") + char(key);
    }
    for (const NamedKey& named : OTHER_KEYS) {
        if (IsKeyDown(named.key)) held += std::string(held.empty() ? "" : " ") + named.name;
    }
    return held.empty() ? "-" : held;
}

bool readOptions(int argc, char** argv)
{
    unsigned int flags = 0;
    for (int i = 1; i < argc; ++i) {
        int width = 0;
        int height = 0;
        if (std::strcmp(argv[i], "--fullscreen") == 0) {
            flags |= FLAG_FULLSCREEN_MODE;
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc &&
                   std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) {
            SetWindowSize(width, height);
            ++i;
        } else {
            std::fprintf(stderr, "usage: window_probe [--fullscreen] [--size WxH]\n");
            return false;
        }
    }
    SetConfigFlags(flags);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!readOptions(argc, argv)) return 2;
    InitWindow(1200, 600, TITLE);
    SetTargetFPS(60);
    std::string shownKeys;
    int shownFullscreen = -1;
    while (!WindowShouldClose()) {
        BeginDrawing();
        ClearBackground(Color{40, 40, 40, 255});
        EndDrawing();
        const std::string keys = heldKeys();
        if (keys != shownKeys) std::printf("keys: %s\n", keys.c_str());
        shownKeys = keys;
        const int fullscreen = IsWindowFullscreen() ? 1 : 0;
        if (fullscreen != shownFullscreen) std::printf("fullscreen: %s\n", fullscreen != 0 ? "yes" : "no");
        shownFullscreen = fullscreen;
        std::fflush(stdout);
    }
    CloseWindow();
    return 0;
}
