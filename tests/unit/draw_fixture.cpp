#include "draw_fixture.h"

#include "core/assets.h"
#include "world/entity.h"

Texture2D makeTexture(int width, int height, Color colour)
{
    const Image image = GenImageColor(width, height, colour);
    const Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture;
}

std::vector<DrawCall> textureDraws()
{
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
    for (int slot = 0; slot < MAX_ENTITIES; ++slot) resetEntity(slot);
    savedDesert = desertTexture;
    savedDesert2 = desert2Texture;
    savedAura = auraTexture;
    desertTexture = makeTexture(256, 64, Color{200, 160, 90, 255});
    desert2Texture = makeTexture(256, 64, Color{180, 140, 70, 255});
    auraTexture = makeTexture(64, 64, Color{255, 255, 0, 128});
    for (int i = 0; i < 2; ++i) {
        savedShips[i] = shipTextures[i];
        shipTextures[i] = makeTexture(256, 128, BLANK);
    }
    spriteTexture = makeTexture(128, 64, WHITE);
    headless::clearDrawLog();
}

void DrawFixture::TearDown()
{
    UnloadTexture(desertTexture);
    UnloadTexture(desert2Texture);
    UnloadTexture(auraTexture);
    UnloadTexture(spriteTexture);
    desertTexture = savedDesert;
    desert2Texture = savedDesert2;
    auraTexture = savedAura;
    for (int i = 0; i < 2; ++i) {
        UnloadTexture(shipTextures[i]);
        shipTextures[i] = savedShips[i];
    }
    // Entities may still hold the made-up textures; the next test starts from a fresh game.
    for (int slot = 0; slot < MAX_ENTITIES; ++slot) resetEntity(slot);
}

int DrawFixture::placeEntity(int slot, float x, float y, float z)
{
    resetEntity(slot);
    Entity& e = entities[slot];
    e.inUse = 1;
    e.state = STATE_INERT;
    e.texture = spriteTexture;
    e.posX = x;
    e.posY = y;
    e.posZ = z;
    e.frameCol = 0;
    e.frameRow = 0;
    return slot;
}
