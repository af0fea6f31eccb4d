// Cannon fire for every ship, the player's and the enemies' alike: the smoke, the shot, its sound,
// the turn to the next cannon and the player's shot counts.
#include "sim/cannon.h"

#include "core/assets.h"
#include "core/flow_state.h"
#include "sim/emitters.h"
#include "sim/random_span.h"
#include "sim/sound_at_depth.h"
#include "world/entity.h"
#include "world/ships.h"

int heavyShotsFired = 0;
int lightShotsFired = 0;

namespace {

constexpr int SMOKE_PER_SHOT = 25;
constexpr int SHOT_OFFSET_Y = 20;
constexpr int SHOT_FRAME_SIZE = 32;
constexpr float LIGHT_SHOT_VEL_Y = 2.0f;
constexpr float HEAVY_SHOT_VEL_Y = 5.0f;
constexpr float SHOT_VEL_Z = 1.5f;
constexpr RandomSpan SHOT_SPIN{-50, 50, 10.0f, 0.0f};  // degrees per frame
constexpr float SHOT_VOLUME = 0.75f;

void launchShot(int shooter, bool light, bool towardViewer)
{
    const Entity& s = entities[shooter];
    const int x = truncated(s.posX + cannonOffsetX(s.nextCannon));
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
