// Hand-built pool records: a test empties the pool with the game's own resetPool and writes just the
// records it needs, so the numbers it checks are exact and do not depend on ship assembly. Every
// record starts as placeRecord leaves it: the slot reset, live, in the given state.
#pragma once

#include <vector>

#include "core/assets.h"
#include "game_fixture.h"
#include "shell/flow.h"
#include "world/entity.h"

// A live record in the given slot, otherwise as the slot reset leaves it.
inline Entity& placeRecord(int slot, int state)
{
    resetEntity(slot);
    Entity& e = entities[slot];
    e.inUse = 1;
    e.state = state;
    return e;
}

// A ship root with no parts: enough for steering, fire, hits and reload.
inline Entity& placeShip(int slot, float x, float z, int crew = 50, float depthScale = 1.0f)
{
    Entity& e = placeRecord(slot, STATE_FLYING);
    e.shipSprite = slot % 8;
    e.posX = x;
    e.posZ = z;
    e.crew = crew;
    e.ammo = 4;
    e.depthScale = depthScale;
    return e;
}

// A shot hanging still in the air (no velocity, no gravity), so a frame's behaviour step leaves it put.
inline Entity& placeShot(int slot, int owner, float x, float y, float z, bool heavy)
{
    Entity& e = placeRecord(slot, STATE_FLYING);
    e.ownerIndex = owner;
    e.posX = x;
    e.posY = y;
    e.posZ = z;
    e.glowKind = heavy ? GLOW_AURA : 0;
    return e;
}

inline Entity& placeLoot(int slot, float x, float y, float z, int state)
{
    Entity& e = placeRecord(slot, state);
    e.posX = x;
    e.posY = y;
    e.posZ = z;
    return e;
}

// Live slots whose texture is the given one and that are not ship parts.
inline std::vector<int> looseSlotsWithTexture(const Texture2D& texture)
{
    std::vector<int> found;
    for (int slot = 0; slot < MAX_ENTITIES; ++slot) {
        const Entity& e = entities[slot];
        if (e.inUse != 0 && e.isShipPart == 0 && e.texture.id == texture.id) found.push_back(slot);
    }
    return found;
}

struct DrawRange {
    int min;
    int max;
};

// The bounds of every random draw since the log was cleared, in order.
inline std::vector<DrawRange> drawnRanges()
{
    std::vector<DrawRange> ranges;
    for (int i = 0; i < randomControl::drawCount(); ++i) {
        ranges.push_back(DrawRange{randomControl::draw(i).min, randomControl::draw(i).max});
    }
    return ranges;
}

inline void expectRanges(const std::vector<DrawRange>& actual, const std::vector<DrawRange>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].min, expected[i].min) << "draw " << i;
        EXPECT_EQ(actual[i].max, expected[i].max) << "draw " << i;
    }
}
