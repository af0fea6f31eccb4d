// Candy pickup and the rolling score.
#pragma once

constexpr int SCORE_MAX = 99999999;

extern int pendingScore;  // collected, not yet shown
extern int shownScore;    // as displayed, 0..SCORE_MAX

// The new game's score: nothing pending, nothing shown.
void resetScore();

void collectCandy();
void updateScoreCounter();
