#include <cstdlib>

#include "core/assets.h"
#include "core/best_scores.h"
#include "core/window.h"
#include "platform/platform.h"
#include "shell/command_line.h"
#include "shell/flow.h"
#include "shell/launch.h"
#include "shell/pause.h"

// The flow never returns: the process ends through exit(0) in the frame driver when the window is
// asked to close, and unloadAssets then releases everything.
int main(int argc, char** argv)
{
    const CommandLine options = parseCommandLine(argc, argv);
    if (options.action != COMMAND_PLAY) return answerCommandLine(options);
    seedFromEnvironment();
    applyWindowOptions(options);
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
    setMuted(options.mute);
    for (;;) stepFlow();
}
