// The best scores the game keeps between runs: the table in memory, where it is kept, and the
// record of a finished game. Keeping is off until openBestScores: the replays, the unit tests and
// the other test programs never read or write the player's file, and with keeping off the
// game-over panel draws exactly as it always has. Scores never feed back into play.
#pragma once

#include "core/score_table.h"
#include "platform/platform.h"

// Lifetime: the process. bestScores holds every game of this run even when the file could not be
// written, merged with what the file held when it was last read.
extern bool bestScoreKeeping;
extern ScoreTable bestScores;
extern KeptPlace bestScorePlace;
// Lifetime: one game. Set when the game just recorded beat every score kept before it.
extern bool newBestScore;

constexpr const char* BEST_SCORE_FILE = "scores";
constexpr const char* DAMAGED_SUFFIX = ".damaged";

// Starts keeping at the player's place for the scores (or place, for a test): reads the table, and
// starts a fresh one with one warning when what is there cannot be read.
void openBestScores();
void openBestScoresAt(const KeptPlace& place);
// Stops keeping; the table in memory is emptied.
void closeBestScores();

// A finished game: into the table, then the table to its place (merged under the lock with what
// another game running at once may have written meanwhile). Does nothing while keeping is off.
void recordGameScore(int score, int lightRateTenths, int heavyRateTenths, const char* when);
// The local date and time now, as the table writes it.
void scoreTimeNow(char* when);

// The new game's flag.
void resetNewBestScore();
