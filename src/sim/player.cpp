// The player's steering and firing, and cannon fire for every ship. Speed falls with crew, so each
// hit the player takes slows the ship down. A fire key fires once per press: its latch goes 0 -> 1
// when the key goes down, 1 -> 2 when the press is handled, and back to 0 when the key comes up.
#include "sim/player.h"

#include "core/assets.h"
#include "core/flow_state.h"
#include "platform/platform.h"
#include "sim/emitters.h"
#include "sim/random_span.h"
#include "sim/sound_at_depth.h"
#include "world/entity.h"
#include "world/ships.h"

int heavyShotsFired = 0;
int lightShotsFired = 0;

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

constexpr int SMOKE_PER_SHOT = 25;
constexpr int SHOT_OFFSET_Y = 20;
constexpr int SHOT_FRAME_SIZE = 32;
constexpr float LIGHT_SHOT_VEL_Y = 2.0f;
constexpr float HEAVY_SHOT_VEL_Y = 5.0f;
constexpr float SHOT_VEL_Z = 1.5f;
constexpr RandomSpan SHOT_SPIN{-50, 50, 10.0f, 0.0f};  // degrees per frame
constexpr float SHOT_VOLUME = 0.75f;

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

void launchShot(int shooter, bool light, bool towardViewer)
{
    const Entity& s = entities[shooter];
    const int x = truncated(s.posX + static_cast<float>(s.nextCannon * CANNON_SPACING_X + FIRST_CANNON_X));
    const int y = truncated(s.posY + static_cast<float>(SHOT_OFFSET_Y));
    const int z = truncated(s.posZ);
    const float velY = light ? LIGHT_SHOT_VEL_Y : HEAVY_SHOT_VEL_Y;
    const float velZ = towardViewer ? -SHOT_VEL_Z : SHOT_VEL_Z;
    const int slot = allocEntity(x, y, z, 0, 0.0f, velY, velZ);
    Entity& shot = entities[slot];
    if (light) {
        shot.texture = pumpkinTexture;
    } else {
        shot.texture = pumpkinAltTexture;
        shot.glowKind = GLOW_AURA;
    }
    shot.ownerIndex = shooter;
    shot.frameWidth = SHOT_FRAME_SIZE;
    shot.frameHeight = SHOT_FRAME_SIZE;
    shot.state = STATE_FLYING;
    shot.hasGravity = 1;
    shot.tint = WHITE;
    shot.spin = drawSpan(SHOT_SPIN);
}

}  // namespace

void resetShotCounts()
{
    heavyShotsFired = 0;
    lightShotsFired = 0;
}

void updatePlayerControl()
{
    if (!hasPlayerShip()) return;
    Entity& p = entities[playerIndex];
    p.heldUp = IsKeyDown(KEY_UP) ? 1 : 0;
    p.heldDown = IsKeyDown(KEY_DOWN) ? 1 : 0;
    p.heldLeft = IsKeyDown(KEY_LEFT) ? 1 : 0;
    p.heldRight = IsKeyDown(KEY_RIGHT) ? 1 : 0;
    updateLatch(p.heavyLatch, IsKeyDown(KEY_Z));
    updateLatch(p.lightLatch, IsKeyDown(KEY_X));
    steer(p);
    handleFireKey(p.heavyLatch, false);
    handleFireKey(p.lightLatch, true);
}

// Does not look at ammo: the callers decide whether a shot is loaded.
void fireCannon(int shooter, bool light, bool towardViewer)
{
    const int cannon = entities[shooter].nextCannon;
    const float shooterZ = entities[shooter].posZ;
    for (int puff = 0; puff < SMOKE_PER_SHOT; ++puff) emitSmoke(shooter, cannon, true);
    launchShot(shooter, light, towardViewer);
    playSoundAtDepth(light ? SOUND_004_LIGHT_SHOT : SOUND_005_HEAVY_SHOT, SHOT_VOLUME, shooterZ);

    Entity& s = entities[shooter];
    s.nextCannon += 1;
    if (s.nextCannon >= CANNON_COUNT) s.nextCannon = 0;
    s.ammo -= 1;
    if (shooter != playerIndex) return;
    if (light) {
        lightShotsFired += 1;
    } else {
        heavyShotsFired += 1;
    }
}
