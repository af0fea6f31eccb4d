// Puffs: short-lived dust and smoke that the behaviour pass grows, drifts, shrinks and frees. The
// order of each emitter's random draws (position jitter, then the allocation's own lifetime draw,
// then the puff's size) is fixed, so a seeded game always puffs the same way. The emitters only
// read their source entity; its fields are copied before allocating, since a full pool hands out
// slot 0 in place.
#include "sim/emitters.h"

#include "core/assets.h"
#include "core/flow_state.h"
#include "core/keys.h"
#include "platform/platform.h"
#include "sim/random_span.h"
#include "world/entity.h"
#include "world/ships.h"

namespace {

struct PuffStyle {
    const Texture2D* texture;
    int frameWidth;
    int frameHeight;
    RandomSpan scaleMax;
    float scaleGrow;
    float scaleShrink;
    float alpha;  // below 1 the puff also fades while it shrinks
};

enum PuffKind { PUFF_WAKE, PUFF_SPLASH, PUFF_SINK_DUST, PUFF_SMOKE, PUFF_KIND_COUNT };

constexpr PuffStyle PUFF_STYLES[PUFF_KIND_COUNT] = {
    {&dustTexture, 32, 64, {0, 40000, 100000.0f, 0.35f}, 0.05f, 0.02f, 1.0f},     // wake
    {&dustTexture, 32, 64, {0, 60000, 100000.0f, 0.45f}, 0.07f, 0.04f, 1.0f},     // splash
    {&dustTexture, 32, 64, {0, 60000, 100000.0f, 0.45f}, 0.07f, 0.04f, 1.0f},     // sinking dust
    {&smokeTexture, 32, 32, {0, 40000, 100000.0f, 0.35f}, 0.08f, 0.01f, 0.995f},  // cannon smoke
};
constexpr float BIRTH_SCALE = 0.25f;

// z drift: puffs trail behind a ship that is moving in depth.
constexpr float DRIFT_PLAYER_DOWN = -1.2f;
constexpr float DRIFT_PLAYER_UP = 0.0f;
constexpr float DRIFT_HEADING_DOWN = -0.6f;
constexpr float DRIFT_HEADING_UP = -0.2f;
constexpr float DRIFT_STILL = -0.4f;

constexpr float WAKE_OFFSET_X = 20.0f;
constexpr float WAKE_VEL_X = -1.95f;

constexpr int SPLASH_PUFFS = 5;
constexpr int SPLASH_HEIGHT = 2;
constexpr RandomSpan SPLASH_SPREAD_X{0, 10000, 1000.0f, 0.0f};  // up to 10 toward larger x
constexpr float DUST_VEL_X = -1.0f;

constexpr int SINK_DUST_HEIGHT = 1;
constexpr RandomSpan SINK_DUST_SPREAD_X{0, 55, 1.0f, 0.0f};  // whole units
constexpr float SINK_DUST_OFFSET_X = -20.0f;
constexpr float SINK_DUST_OFFSET_Z = -15.0f;
constexpr RandomSpan SINK_DUST_SPREAD_Z{0, 10000, 1000.0f, 0.0f};
constexpr RandomSpan SINK_DUST_SCALE{0, 40000, 400000.0f, 0.65f};

// Each offset is added after its spread, in that order: the sums round in single precision.
constexpr RandomSpan SMOKE_SPREAD_X{0, 80000, 10000.0f, 0.0f};  // then centred by -4
constexpr float SMOKE_CENTRE_X = -4.0f;
constexpr float SMOKE_OFFSET_Y = 15.0f;
constexpr RandomSpan SMOKE_SPREAD_Y{0, 10000, 1000.0f, 0.0f};
constexpr float SMOKE_VEL_X = -0.5f;
constexpr RandomSpan SMOKE_SPREAD_VEL_X{0, 40000, 100000.0f, 0.0f};
constexpr float SMOKE_VEL_Y = 1.0f;

float zDrift(int index, bool followHeading)
{
    if (!followHeading) return 0.0f;
    // The player's puffs follow the keys held right now, even once the ship no longer steers.
    if (index == playerIndex) {
        if (gameKeyDown(KEY_DOWN)) return DRIFT_PLAYER_DOWN;
        if (gameKeyDown(KEY_UP)) return DRIFT_PLAYER_UP;
        return DRIFT_STILL;
    }
    const Entity& source = entities[index];
    if (source.headingDown != 0) return DRIFT_HEADING_DOWN;
    if (source.headingUp != 0) return DRIFT_HEADING_UP;
    return DRIFT_STILL;
}

void finishPuff(int slot, PuffKind kind, float birthScale)
{
    const PuffStyle& style = PUFF_STYLES[kind];
    Entity& puff = entities[slot];
    puff.texture = *style.texture;
    puff.frameWidth = style.frameWidth;
    puff.frameHeight = style.frameHeight;
    puff.state = STATE_PUFF_GROW;
    puff.hasGravity = 0;
    puff.tint = WHITE;
    puff.scaleMax = drawSpan(style.scaleMax);
    puff.scale = birthScale;
    puff.scaleGrow = style.scaleGrow;
    puff.scaleShrink = style.scaleShrink;
    puff.alpha = style.alpha;
}

}  // namespace

void emitWake(int index, bool followHeading)
{
    const Entity& source = entities[index];
    const int x = truncated(source.posX + WAKE_OFFSET_X);
    const int y = truncated(source.posY);
    const int z = truncated(source.posZ);
    const float velZ = zDrift(index, followHeading);
    finishPuff(allocEntity(x, y, z, 0, WAKE_VEL_X, 0.0f, velZ), PUFF_WAKE, BIRTH_SCALE);
}

void emitSplash(int index)
{
    const float sourceX = entities[index].posX;
    const int z = truncated(entities[index].posZ);
    for (int puff = 0; puff < SPLASH_PUFFS; ++puff) {
        const int x = truncated(sourceX + drawSpan(SPLASH_SPREAD_X));
        finishPuff(allocEntity(x, SPLASH_HEIGHT, z, 0, DUST_VEL_X, 0.0f, 0.0f), PUFF_SPLASH, BIRTH_SCALE);
    }
}

void emitSinkDust(int index)
{
    const Entity& source = entities[index];
    const float spreadX = drawSpan(SINK_DUST_SPREAD_X);
    const int x = truncated(source.posX + spreadX + SINK_DUST_OFFSET_X);
    const float spreadZ = drawSpan(SINK_DUST_SPREAD_Z);
    const int z = truncated(source.posZ + SINK_DUST_OFFSET_Z - spreadZ);
    const float scale = drawSpan(SINK_DUST_SCALE);
    finishPuff(allocEntity(x, SINK_DUST_HEIGHT, z, 0, DUST_VEL_X, 0.0f, 0.0f), PUFF_SINK_DUST, scale);
}

void emitSmoke(int index, int cannon, bool followHeading)
{
    const Entity& source = entities[index];
    const float cannonX = source.posX + cannonOffsetX(cannon);
    const int x = truncated(cannonX + drawSpan(SMOKE_SPREAD_X) + SMOKE_CENTRE_X);
    const int y = truncated(source.posY + SMOKE_OFFSET_Y + drawSpan(SMOKE_SPREAD_Y));
    const int z = truncated(source.posZ);
    const float velX = SMOKE_VEL_X - drawSpan(SMOKE_SPREAD_VEL_X);
    const float velZ = zDrift(index, followHeading);
    finishPuff(allocEntity(x, y, z, 0, velX, SMOKE_VEL_Y, velZ), PUFF_SMOKE, BIRTH_SCALE);
}
