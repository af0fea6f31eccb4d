/*
 * Prepares the pool, textures and draw log for drawing tests, and picks calls out of that log. The
 * base set-up must come first, and the log is cleared last so that a test starts with an empty
 * one. Tests then place entities, draw, and query the log.
 */
#include "draw_fixture.h"

#include "core/assets.h"
#include "pool_records.h"
#include "world/entity.h"

std::vector<DrawCall> textureDraws()
{
    // Holds copies, so the result stays usable after the log is cleared.
    std::vector<DrawCall> draws;
    for (int i = 0; i < headless::drawCallCount(); ++i) {
        if (headless::drawCall(i).kind == DRAW_TEXTURE) draws.push_back(headless::drawCall(i));
    }
    return draws;
}

int firstCallOfKind(DrawKind kind)
{
    for (int i = 0; i < headless::drawCallCount(); ++i) {
        if (headless::drawCall(i).kind == kind) return i;
    }
    return -1;
}

void DrawFixture::SetUp()
{
    GameFixture::SetUp();
    resetPool();
    textures.replace(desertTexture, makeTexture(256, 64, Color{200, 160, 90, 255}));
    textures.replace(desert2Texture, makeTexture(256, 64, Color{180, 140, 70, 255}));
    textures.replace(auraTexture, makeTexture(64, 64, Color{255, 255, 0, 128}));
    for (int i = 0; i < 2; ++i) textures.replace(shipTextures[i], makeTexture(256, 128, BLANK));
    textures.replace(spriteTexture, makeTexture(128, 64, WHITE));
    headless::clearDrawLog();
}

void DrawFixture::TearDown()
{
    textures.restoreAll();
    // Entities may still hold the made-up textures; the next test starts from a fresh game.
    resetPool();
}

int DrawFixture::placeEntity(int slot, float x, float y, float z)
{
    Entity& e = placeRecord(slot, STATE_INERT);
    e.texture = spriteTexture;
    e.posX = x;
    e.posY = y;
    e.posZ = z;
    // Tests that tell entities apart by column overwrite this afterwards.
    e.frameCol = 0;
    e.frameRow = 0;
    return slot;
}
