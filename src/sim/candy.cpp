#include "sim/candy.h"

int pendingScore = 0;
int shownScore = 0;

void collectCandy() {}
void updateScoreCounter() {}
