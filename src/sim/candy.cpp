// Candy pickup and the rolling score. Floating candy within reach of the player's ship is taken
// (it then rises and fades by itself) and its points go to a pending score, which rolls into the
// shown score a few points per frame, faster the more is pending.
#include "sim/candy.h"

#include "core/assets.h"
#include "core/flow_state.h"
#include "world/entity.h"

int pendingScore = 0;
int shownScore = 0;

namespace {

constexpr int CANDY_PICKUP_RADIUS = 30;
constexpr int CANDY_SCORE = 5;

struct ScoreStep {
    int minPending;  // this step applies from here up to the next row's minimum
    int step;
};

// Highest first; 251..500 rolls by 12, not 8.
constexpr ScoreStep SCORE_STEPS[] = {
    {7000, 64}, {4000, 48}, {2000, 32}, {1000, 24}, {501, 16}, {251, 12}, {101, 4}, {51, 2}, {1, 1},
};

int scoreStepFor(int pending)
{
    for (const ScoreStep& row : SCORE_STEPS) {
        if (pending >= row.minPending) return row.step < pending ? row.step : pending;
    }
    return pending;
}

bool withinPickupReach(const Entity& candy, const Entity& player)
{
    return truncatedDistance(candy.posX, candy.posZ, player.posX, player.posZ) < CANDY_PICKUP_RADIUS;
}

}  // namespace

void resetScore()
{
    shownScore = 0;
    pendingScore = 0;
}

void collectCandy()
{
    if (!hasPlayerShip()) return;
    const Entity& player = entities[playerIndex];
    for (int i = 0; i < MAX_ENTITIES; ++i) {
        Entity& candy = entities[i];
        if (candy.inUse == 0 || candy.state != STATE_FLOATING || i == playerIndex) continue;
        if (!withinPickupReach(candy, player)) continue;
        candy.state = STATE_VANISHING;
        pendingScore += CANDY_SCORE;
        PlaySound(sounds[SOUND_001_CANDY]);
    }
}

void updateScoreCounter()
{
    if (pendingScore > 0) {
        const int step = scoreStepFor(pendingScore);
        shownScore += step;
        pendingScore -= step;
    }
    if (shownScore < 0) shownScore = 0;
    if (shownScore > SCORE_MAX) shownScore = SCORE_MAX;
    if (hasPlayerShip()) entities[playerIndex].candy = shownScore;
}
