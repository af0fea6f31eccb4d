// A fixture for the simulation tests: an empty pool on which a test places exactly the records it
// needs (pool_records.h) and then calls the simulation routines directly, so results do not depend
// on the ship assembly or on the rest of the frame. The textures the simulation hands out are
// replaced, for the length of one test, by small distinct ones, so a test can tell which one an
// entity got.
#pragma once

#include <gtest/gtest.h>

#include "core/assets.h"
#include "game_fixture.h"
#include "pool_records.h"
#include "shell/flow.h"
#include "world/entity.h"

class SimFixture : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        resetPool();
        playerIndex = -1;
        textures.replace(dustTexture, makeTexture(8, 8));
        textures.replace(smokeTexture, makeTexture(9, 9));
        textures.replace(pumpkinTexture, makeTexture(10, 10));
        textures.replace(pumpkinAltTexture, makeTexture(11, 11));
        randomControl::clearLog();
    }

    void TearDown() override
    {
        textures.restoreAll();
        headless::releaseAllKeys();
        randomControl::clearQueue();
    }

    static int liveCount()
    {
        int count = 0;
        for (const Entity& e : entities) count += e.inUse != 0 ? 1 : 0;
        return count;
    }

private:
    TextureSwaps textures;
};
