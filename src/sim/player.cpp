// The player's steering and fire keys. Speed falls with crew, so each hit the player takes slows
// the ship down. A fire key fires once per press: its latch goes 0 -> 1 when the key goes down,
// 1 -> 2 when the press is handled, and back to 0 when the key comes up.
#include "sim/player.h"

#include "core/assets.h"
#include "core/flow_state.h"
#include "core/keys.h"
#include "platform/platform.h"
#include "sim/cannon.h"
#include "world/entity.h"
#include "world/ships.h"

namespace {

constexpr int LATCH_RELEASED = 0;
constexpr int LATCH_PRESSED = 1;
constexpr int LATCH_HANDLED = 2;

// 0.74 per frame with the full 100 crew, 0.4 with 50, 0.06 with none.
constexpr float SPEED_SCALE = 0.4f;
constexpr float SPEED_FLOOR = 0.15f;
constexpr float SPEED_CREW_SHARE = 0.85f;
constexpr float SPEED_CREW_UNIT = 50.0f;

// The ship stops only once it has passed a bound, so it can end up one step beyond it.
constexpr float NEAR_LIMIT_Z = 0.0f;
constexpr float FAR_LIMIT_Z = 400.0f;

void updateLatch(int& latch, bool keyDown)
{
    if (!keyDown) {
        latch = LATCH_RELEASED;
    } else if (latch == LATCH_RELEASED) {
        latch = LATCH_PRESSED;
    }
}

float playerSpeed(int crew)
{
    return SPEED_SCALE * (SPEED_FLOOR + SPEED_CREW_SHARE * static_cast<float>(crew) / SPEED_CREW_UNIT);
}

// Each axis is tested on its own, so a ship blocked across can still move in depth.
void moveAcross(Entity& p, float step)
{
    const float candidate = p.posX + step;
    if (!isBlockedByShip(playerIndex, candidate, p.posZ)) p.posX = candidate;
}

void moveInDepth(Entity& p, float step)
{
    const float candidate = p.posZ + step * p.depthScale;
    if (!isBlockedByShip(playerIndex, p.posX, candidate)) p.posZ = candidate;
}

void steer(Entity& p)
{
    const float speed = playerSpeed(p.crew);
    if (p.heldLeft != 0) moveAcross(p, -speed);
    if (p.heldRight != 0) moveAcross(p, speed);
    // The heading turns even at a bound, and with it the direction of the next shot.
    if (p.heldUp != 0) {
        if (p.posZ < FAR_LIMIT_Z) moveInDepth(p, speed);
        p.headingUp = 1;
        p.headingDown = 0;
    }
    if (p.heldDown != 0) {
        if (p.posZ > NEAR_LIMIT_Z) moveInDepth(p, -speed);
        p.headingUp = 0;
        p.headingDown = 1;
    }
}

void handleFireKey(int& latch, bool light)
{
    if (latch != LATCH_PRESSED) return;
    latch = LATCH_HANDLED;
    const Entity& p = entities[playerIndex];
    if (p.ammo > 0) {
        fireCannon(playerIndex, light, p.headingDown != 0);
    } else {
        PlaySound(sounds[SOUND_006_EMPTY]);
    }
}

}  // namespace

void updatePlayerControl()
{
    if (!hasPlayerShip()) return;
    Entity& p = entities[playerIndex];
    p.heldUp = gameKeyDown(KEY_UP) ? 1 : 0;
    p.heldDown = gameKeyDown(KEY_DOWN) ? 1 : 0;
    p.heldLeft = gameKeyDown(KEY_LEFT) ? 1 : 0;
    p.heldRight = gameKeyDown(KEY_RIGHT) ? 1 : 0;
    updateLatch(p.heavyLatch, gameKeyDown(KEY_Z));
    updateLatch(p.lightLatch, gameKeyDown(KEY_X));
    steer(p);
    handleFireKey(p.heavyLatch, false);
    handleFireKey(p.lightLatch, true);
}
