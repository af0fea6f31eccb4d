// Enemy ships: a small wander cycle and a fire decision.
//
// Steering is three behaviour states the entity update hands to steerEnemy: pick a random target
// in the playfield trapezoid (12), sail to it (10), loiter there swaying (11), and pick again. Any
// ship in the way of the next step makes the enemy give up its target at once. Enemy speed does
// not depend on crew; only the player's does.
//
// Fire runs only during play: an enemy lined up across with the player fires now and then, light
// when the player is near in depth and heavy otherwise, always along depth toward the player.
#include "sim/enemy.h"

#include <cmath>
#include <cstdlib>

#include "core/clocks.h"
#include "core/flow_state.h"
#include "core/window.h"
#include "sim/cannon.h"
#include "sim/random_span.h"
#include "world/entity.h"
#include "world/ships.h"

namespace {

// Sail targets are drawn from a box in hundredths and kept only inside the trapezoid
// |x - 600| < (z + 80) / 2, 0 <= z <= 400: 80 wide at the near edge, 480 at the horizon.
constexpr RandomSpan TARGET_X{36000, 84000, 100.0f, 0.0f};
constexpr RandomSpan TARGET_Z{0, 40000, 100.0f, 0.0f};
constexpr float PLAYFIELD_NEAR_HALF_WIDTH_BASE = 80.0f;

// Sailing: slow near the target, faster the farther it is.
constexpr int FAST_APPROACH_DISTANCE = 130;
constexpr float FAST_APPROACH_DIVISOR = 800.0f;
constexpr float BASE_STEP = 0.1f;
constexpr int ARRIVAL_DISTANCE = 5;
constexpr float AXIS_DEAD_ZONE = 3.0f;
constexpr int LOITER_MIN_FRAMES = 100;
constexpr int LOITER_MAX_FRAMES = 300;
constexpr double LOITER_SWAY = 0.2;

// Fire.
constexpr int LINE_UP_REACH = 100;
constexpr int FIRE_CHANCE_MAX = 200;  // one chance in 201 per lined-up frame
constexpr int LIGHT_SHOT_DEPTH_REACH = 200;

float sailStep(int distance)
{
    if (distance > FAST_APPROACH_DISTANCE) return static_cast<float>(distance) / FAST_APPROACH_DIVISOR + BASE_STEP;
    return BASE_STEP;
}

void pickTarget(Entity& e)
{
    const Vector2 target = pickSailTarget();
    e.targetX = target.x;
    e.targetZ = target.y;
    e.state = STATE_SAILING;
}

// Returns false when the ship in the way made the enemy give up its target.
bool stepAcross(int index, float step)
{
    Entity& e = entities[index];
    if (std::fabs(e.posX - e.targetX) <= AXIS_DEAD_ZONE) return true;
    const float candidate = e.posX > e.targetX ? e.posX - step : e.posX + step;
    if (isBlockedByShip(index, candidate, e.posZ)) {
        e.state = STATE_PICK_TARGET;
        return false;
    }
    e.posX = candidate;
    return true;
}

void stepInDepth(int index, float step)
{
    Entity& e = entities[index];
    if (std::fabs(e.posZ - e.targetZ) <= AXIS_DEAD_ZONE) return;
    e.headingUp = 0;
    e.headingDown = 0;
    const bool towardViewer = e.posZ > e.targetZ;
    const float move = step * e.depthScale;
    const float candidate = towardViewer ? e.posZ - move : e.posZ + move;
    if (isBlockedByShip(index, e.posX, candidate)) {
        e.state = STATE_PICK_TARGET;
        return;
    }
    e.posZ = candidate;
    if (towardViewer) {
        e.headingDown = 1;
    } else {
        e.headingUp = 1;
    }
}

void sail(int index)
{
    Entity& e = entities[index];
    const int distance = truncatedDistance(e.posX, e.posZ, e.targetX, e.targetZ);
    const float step = sailStep(distance);
    if (distance < ARRIVAL_DISTANCE) {
        e.state = STATE_LOITERING;
        e.idleTimer = GetRandomValue(LOITER_MIN_FRAMES, LOITER_MAX_FRAMES);
        return;
    }
    if (!stepAcross(index, step)) return;
    stepInDepth(index, step);
}

// The sway is worked out in double precision (the runtime's sin) and stored back as a float.
void loiter(int index)
{
    Entity& e = entities[index];
    const float candidate = static_cast<float>(double(e.posX) + double(LOITER_SWAY) * std::sin(double(clockDrift)));
    if (isBlockedByShip(index, candidate, e.posZ)) {
        e.state = STATE_PICK_TARGET;
        return;
    }
    e.posX = candidate;
    e.idleTimer -= 1;
    if (e.idleTimer <= 0) {
        e.idleTimer = 0;
        e.state = STATE_PICK_TARGET;
    }
}

bool mayFire(int index)
{
    const Entity& e = entities[index];
    return e.inUse != 0 && index != playerIndex && e.shipSprite != -1 && e.ammo != 0 && e.crew > 0;
}

}  // namespace

Vector2 pickSailTarget()
{
    for (;;) {
        const float x = drawSpan(TARGET_X);
        const float z = drawSpan(TARGET_Z);
        const float halfWidth = (z + PLAYFIELD_NEAR_HALF_WIDTH_BASE) * 0.5f;
        if (CENTRE_LINE_X - halfWidth < x && x < CENTRE_LINE_X + halfWidth) return Vector2{x, z};
    }
}

void steerEnemy(int index)
{
    switch (entities[index].state) {
    case STATE_PICK_TARGET: pickTarget(entities[index]); break;
    case STATE_SAILING: sail(index); break;
    case STATE_LOITERING: loiter(index); break;
    default: break;
    }
}

void updateEnemyFire()
{
    if (!hasPlayerShip()) return;
    const Entity& player = entities[playerIndex];
    for (int i = 0; i < MAX_ENTITIES; ++i) {
        if (!mayFire(i)) continue;
        const Entity& e = entities[i];
        if (std::abs(truncated(e.posX) - truncated(player.posX)) >= LINE_UP_REACH) continue;
        if (GetRandomValue(0, FIRE_CHANCE_MAX) != 0) continue;
        const bool light = std::abs(truncated(e.posZ) - truncated(player.posZ)) < LIGHT_SHOT_DEPTH_REACH;
        const bool towardViewer = player.posZ < e.posZ;
        fireCannon(i, light, towardViewer);
    }
}
