#include <cstdlib>
#include <cstring>

#include "core/assets.h"
#include "core/best_scores.h"
#include "core/window.h"
#include "platform/platform.h"
#include "shell/flow.h"
#include "shell/launch.h"
#include "shell/score_listing.h"

// The flow never returns: the process ends through exit(0) in the frame driver when the window is
// asked to close, and unloadAssets then releases everything.
int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--scores") == 0) return printBestScores();
    seedFromEnvironment();
    SetConfigFlags(FLAG_WINDOW_RESIZABLE | FLAG_WINDOW_HIGHDPI);
    InitWindow(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_TITLE);
    InitAudioDevice();
    SetTargetFPS(60);
    HideCursor();
    warnIfAssetFoldersMissing();
    showWindowIcon();
    loadAssets();
    std::atexit(unloadAssets);
    openBestScores();
    restartFlow();
    for (;;) stepFlow();
}
