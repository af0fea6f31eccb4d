// A simple autopilot that plays the game well enough to sink ships and lose games, for recording
// replays. It reads the game state and answers keys; the recording keeps only the keys, so the
// pilot's own rules are not part of what a replay pins.
#pragma once

#include <string>

struct PilotLog {
    int gamesStarted = 0;
    int enemiesSunk = 0;
    int bestScore = 0;
    std::string gameOvers;  // " 1234 5678"
};

// quitAfter > 0: press G once a game has been played for that many frames.
void resetPilot(long quitAfter);
// The keys to hold on the next frame.
unsigned char pilotKeys();
// Call after each frame with its number.
void notePilotFrame(int frame, PilotLog* log);
