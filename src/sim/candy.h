// Candy pickup and the rolling score.
#pragma once

constexpr int SCORE_MAX = 99999999;

extern int pendingScore;  // collected, not yet shown
extern int shownScore;    // as displayed, 0..SCORE_MAX

void collectCandy();
void updateScoreCounter();
