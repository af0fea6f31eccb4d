// What the entry point does for the player around start-up, apart from the game itself: a fixed
// random seed for a recorded run, one line explaining an empty window when the game was started
// away from its pictures and sounds, and the window's icon.
#pragma once

// DRIFTFANG_SEED, when set, seeds the random stream (call before InitWindow, which otherwise seeds
// it from the clock). A value that is not a whole number in 0..4294967295 gets one line on stderr.
void seedFromEnvironment();

// One line on stderr when the working directory has neither gfx/ nor sfx/: where the game looked
// and how to start it so that it finds them. True when the line was printed.
bool warnIfAssetFoldersMissing();

// The window shows gfx/icon.png; a missing or broken file leaves it without an icon.
void showWindowIcon();
