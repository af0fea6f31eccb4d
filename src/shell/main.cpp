#include <cstdlib>

#include "core/assets.h"
#include "core/window.h"
#include "platform/platform.h"
#include "shell/flow.h"
#include "shell/launch.h"

// The flow never returns: the process ends through exit(0) in the frame driver when the window is
// asked to close, and unloadAssets then releases everything.
int main()
{
    seedFromEnvironment();
    InitWindow(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_TITLE);
    InitAudioDevice();
    SetTargetFPS(60);
    HideCursor();
    warnIfAssetFoldersMissing();
    showWindowIcon();
    loadAssets();
    std::atexit(unloadAssets);
    restartFlow();
    for (;;) stepFlow();
}
