// A fixture for the simulation tests: an empty pool on which a test places exactly the records it
// needs and then calls the simulation routines directly, so results do not depend on the ship
// assembly or on the rest of the frame. The textures the simulation hands out are replaced, for
// the length of one test, by small distinct ones, so a test can tell which one an entity got.
#pragma once

#include <gtest/gtest.h>

#include "core/assets.h"
#include "game_fixture.h"
#include "shell/flow.h"
#include "world/entity.h"

inline Texture2D makeSimTestTexture(int width, int height)
{
    Image image = GenImageColor(width, height, WHITE);
    const Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture;
}

class SimFixture : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        for (int slot = 0; slot < MAX_ENTITIES; ++slot) resetEntity(slot);
        playerIndex = -1;
        swapTexture(dustTexture, 0, 8, 8);
        swapTexture(smokeTexture, 1, 9, 9);
        swapTexture(pumpkinTexture, 2, 10, 10);
        swapTexture(pumpkinAltTexture, 3, 11, 11);
        randomControl::clearLog();
    }

    void TearDown() override
    {
        for (int i = 0; i < SWAPPED_TEXTURES; ++i) {
            UnloadTexture(*swapped[i]);
            *swapped[i] = saved[i];
        }
        headless::releaseAllKeys();
        randomControl::clearQueue();
    }

    // A live record in the given slot, otherwise as the slot reset leaves it.
    static Entity& place(int slot, int state)
    {
        resetEntity(slot);
        entities[slot].inUse = 1;
        entities[slot].state = state;
        return entities[slot];
    }

    static int liveCount()
    {
        int count = 0;
        for (const Entity& e : entities) count += e.inUse != 0 ? 1 : 0;
        return count;
    }

    // How many times the sound was played since the log was last cleared, and the last such play.
    static int playsOf(SoundId sound, SoundCall* last = nullptr)
    {
        int count = 0;
        for (int i = 0; i < headless::soundCallCount(); ++i) {
            if (headless::soundCall(i).soundId != sounds[sound].id) continue;
            ++count;
            if (last != nullptr) *last = headless::soundCall(i);
        }
        return count;
    }

    // The catalogue's sounds must be real, distinct loads for the sound checks to mean anything.
    static void requireSounds()
    {
        for (int i = 0; i < SOUND_COUNT; ++i) {
            ASSERT_NE(sounds[i].id, 0u) << "sound " << i << " did not load";
        }
    }

private:
    static constexpr int SWAPPED_TEXTURES = 4;
    Texture2D* swapped[SWAPPED_TEXTURES] = {};
    Texture2D saved[SWAPPED_TEXTURES] = {};

    void swapTexture(Texture2D& texture, int i, int width, int height)
    {
        swapped[i] = &texture;
        saved[i] = texture;
        texture = makeSimTestTexture(width, height);
    }
};
