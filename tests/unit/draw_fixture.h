// Set-up for the world drawing tests: an empty pool and small made-up textures standing in for the
// desert, the glow and the first ship pictures, so the draw log shows every call whatever the
// gfx/ folder holds. Everything replaced is put back afterwards.
#pragma once

#include <vector>

#include "game_fixture.h"

class DrawFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A live, plain entity (not a ship, not a part) at the given position: 16 x 16 frame, scale 1.
    int placeEntity(int slot, float x, float y, float z);

    Texture2D spriteTexture{};  // given to entities placed by placeEntity

private:
    TextureSwaps textures;
};

// The texture draws of the current draw log, in order.
std::vector<DrawCall> textureDraws();

// Index of the first call of the given kind in the draw log, or -1.
int firstCallOfKind(DrawKind kind);
