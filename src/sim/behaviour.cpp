// The behaviour pass. One walk over the pool in slot order, and for every live slot: rowing and
// wake, the shake of a hit ship, then one step of its state. A slot freed by its state step is left
// alone for the rest of the pass; puffs allocated during the pass into higher slots get their first
// step in the same pass, those in lower slots on the next frame.
#include "sim/behaviour.h"

#include <cmath>

#include "core/assets.h"
#include "core/clocks.h"
#include "platform/platform.h"
#include "sim/emitters.h"
#include "sim/enemy.h"
#include "sim/pieces.h"
#include "sim/sound_at_depth.h"
#include "world/entity.h"
#include "world/ships.h"

namespace {

constexpr int OAR_CYCLE = 600;

constexpr float SHAKE_DECAY = 0.15f;

constexpr float GRAVITY = 0.1f;
// Height exactly -0.1 still flies: the comparison is strict, in single precision.
constexpr float LANDING_HEIGHT = -0.1f;
constexpr float CREW_LANDING_VOLUME = 0.5f;
constexpr float LANDING_VOLUME = 0.75f;

constexpr float FLOAT_HEIGHT = 3.0f;
constexpr float BOB_STEP = 0.5f;

constexpr float VANISH_RISE = 1.0f;
constexpr float VANISH_SPIN = 2.0f;
constexpr float VANISH_FADE = 0.02f;

constexpr float PUFF_MIN_SCALE = 0.1f;
constexpr float PUFF_FADE = 0.01f;
constexpr float PUFF_MIN_ALPHA = 0.05f;

constexpr float SINK_DRIFT_X = 0.35f;
constexpr float SINK_TILT = 0.05f;
constexpr float SINK_STEP = 0.25f;
constexpr float SINK_DEPTH_LIMIT = 50.0f;  // freed on the 201st frame: 50 exactly is not enough
constexpr int SINK_DUST_PER_FRAME = 3;

void rowAndWake(int i)
{
    Entity& e = entities[i];
    if (e.crew == 0) return;
    emitWake(i, true);
    // A ship driven below zero crew rows backwards and never flips its stroke.
    e.oarPhase += e.crew / 2;
    if (e.oarPhase > OAR_CYCLE) {
        e.oarPhase -= OAR_CYCLE;
        e.oarStroke = e.oarStroke == 0 ? 1 : 0;
    }
}

// Replaces rotation outright; the state step may then add to it.
void shake(Entity& e)
{
    if (e.shake <= 0.0f) return;
    e.rotation = e.shake * sinf(clockShake);
    e.shake -= SHAKE_DECAY;
    if (e.shake <= 0.0f) {
        e.rotation = 0.0f;
        e.shake = 0.0f;
    }
}

// Shared by flying and dropping: across, gravity and spin, then depth.
void moveBallistic(Entity& e)
{
    e.posX += e.velX;
    if (e.hasGravity != 0) {
        e.velY -= GRAVITY;
        e.rotation += e.spin;
    }
    e.posZ += e.velZ * e.depthScale;
}

void land(int i)
{
    const Entity& e = entities[i];
    if (e.lifetime == CREW_PARTICLE_TAG) {
        playSoundAtDepth(SOUND_010_CREW_LANDING, CREW_LANDING_VOLUME, e.posZ);
    } else {
        playSoundAtDepth(SOUND_009_LANDING, LANDING_VOLUME, e.posZ);
    }
    emitSplash(i);
    resetEntity(i);
}

void stepFlying(int i)
{
    Entity& e = entities[i];
    moveBallistic(e);
    e.posY += e.velY;
    if (e.posY < LANDING_HEIGHT) land(i);
}

// The loot countdown starts while the candy is still falling.
void stepDropping(Entity& e)
{
    moveBallistic(e);
    e.lifetime -= 1;
    e.posY += e.velY;
    if (e.posY < FLOAT_HEIGHT) e.state = STATE_FLOATING;
}

// The height is nudged, not set; the rotation frozen at landing gives each piece its own phase.
void stepFloating(Entity& e)
{
    e.posY += BOB_STEP * sinf(e.rotation + clockBob);
    e.lifetime -= 1;
    if (e.lifetime <= 0) e.state = STATE_VANISHING;
}

void stepVanishing(int i)
{
    Entity& e = entities[i];
    e.posY += VANISH_RISE;
    e.rotation += VANISH_SPIN;
    e.alpha -= VANISH_FADE;
    if (e.alpha <= 0.0f) resetEntity(i);
}

void drift(Entity& e)
{
    e.posX += e.velX;
    e.posZ += e.velZ * e.depthScale;
    e.posY += e.velY;
}

void stepPuffGrow(Entity& e)
{
    drift(e);
    e.scale += e.scaleGrow;
    if (e.scale >= e.scaleMax) e.state = STATE_PUFF_FADE;
}

// Dust is born fully opaque and so only ever shrinks away; smoke (just below 1) also fades.
void stepPuffFade(int i)
{
    Entity& e = entities[i];
    drift(e);
    e.scale -= e.scaleShrink;
    if (e.scale <= PUFF_MIN_SCALE) {
        resetEntity(i);
        return;
    }
    if (e.alpha < 1.0f) e.alpha -= PUFF_FADE;
    if (e.alpha <= PUFF_MIN_ALPHA) resetEntity(i);
}

void stepSinking(int i)
{
    Entity& e = entities[i];
    e.posX -= SINK_DRIFT_X;
    e.rotation -= SINK_TILT;
    e.sinkProgress += SINK_STEP;
    for (int puff = 0; puff < SINK_DUST_PER_FRAME; ++puff) emitSinkDust(i);
    const int cannon = GetRandomValue(0, CANNON_COUNT - 1);
    emitSmoke(i, cannon, true);
    if (e.sinkProgress > SINK_DEPTH_LIMIT) resetEntity(i);
}

void stepState(int i)
{
    Entity& e = entities[i];
    switch (e.state) {
    case STATE_FLYING: stepFlying(i); break;
    case STATE_DROPPING: stepDropping(e); break;
    case STATE_FLOATING: stepFloating(e); break;
    case STATE_VANISHING: stepVanishing(i); break;
    case STATE_PUFF_GROW: stepPuffGrow(e); break;
    case STATE_PUFF_FADE: stepPuffFade(i); break;
    case STATE_SINKING: stepSinking(i); break;
    case STATE_SAILING:
    case STATE_LOITERING:
    case STATE_PICK_TARGET: steerEnemy(i); break;
    default: break;  // inert, and the unused values 7, 9 and anything out of range
    }
}

}  // namespace

void updateEntities()
{
    for (int i = 0; i < MAX_ENTITIES; ++i) {
        if (entities[i].inUse == 0) continue;
        rowAndWake(i);
        shake(entities[i]);
        stepState(i);
    }
}
