// The enemy spawner. There is no timer: whenever fewer than three enemies are at sea and the drawn
// spot is clear, one is launched that very frame. The side is drawn every frame, spawn or not, so
// the random sequence of a game does not depend on how many enemies happen to be alive.
#include <cstdio>

#include "core/flow_state.h"
#include "world/entity.h"
#include "world/ships.h"
#include "world/spawner.h"

namespace {

constexpr int MAX_ENEMIES = 3;
constexpr float LEFT_SPAWN_X = 450.0f;
constexpr float RIGHT_SPAWN_X = 750.0f;
constexpr int SPAWN_Z_MIN = 100;
constexpr int SPAWN_Z_MAX = 400;
constexpr int EXCLUDE_NO_SHIP = 9999;

// Sinking ships and wrecks count until their slot is freed.
int countEnemyShips()
{
    int count = 0;
    for (int slot = 0; slot < MAX_ENTITIES; ++slot) {
        if (entities[slot].inUse != 0 && entities[slot].shipSprite != -1 && slot != playerIndex) ++count;
    }
    return count;
}

}  // namespace

void spawnEnemies()
{
    const int enemies = countEnemyShips();
    const int side = GetRandomValue(0, 1);
    if (enemies >= MAX_ENEMIES) return;

    const float z = static_cast<float>(GetRandomValue(SPAWN_Z_MIN, SPAWN_Z_MAX));
    const float x = side == 1 ? RIGHT_SPAWN_X : LEFT_SPAWN_X;
    if (isBlockedByShip(EXCLUDE_NO_SHIP, x, z)) return;

    const int root = spawnShip(x, 0.0f, z);
    entities[root].state = STATE_PICK_TARGET;
    // Flushed at once so that a reader at the other end of a pipe sees each spawn as it happens.
    std::printf("Enemy spawn at %f, %f\n", static_cast<double>(x), static_cast<double>(z));
    std::fflush(stdout);
}
