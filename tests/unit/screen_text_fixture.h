// A fixture for the HUD and panel tests: the catalogue's pictures and fonts replaced, for the
// length of one test, by small ones of known sizes, so positions and measured widths are exact
// whatever the asset files hold.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/assets.h"
#include "game_fixture.h"
#include "layer_types.h"

// Every character of a test font has the same glyph: a one-glyph sheet, so any text measures
// n x glyphWidth x scale + (n - 1) x spacing.
inline Font makeTestFont(int glyphWidth, int glyphHeight)
{
    Image sheet = GenImageColor(glyphWidth + 2, glyphHeight + 2, MAGENTA);
    ImageDrawRectangle(&sheet, 1, 1, glyphWidth, glyphHeight, WHITE);
    const Font font = LoadFontFromImage(sheet, MAGENTA, 32);
    UnloadImage(sheet);
    return font;
}

// Sizes chosen to differ from each other, so a swapped picture or font shows in the log.
constexpr int BUBBLE_GLYPH_WIDTH = 2;
constexpr int BUBBLE_BASE = 5;
constexpr int SQUARE_GLYPH_WIDTH = 3;
constexpr int SQUARE_BASE = 3;

class ScreenTextFixture : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        textures.replace(skullTexture, makeTexture(64, 60));
        textures.replace(candyIconTexture, makeTexture(62, 58));
        textures.replace(pumpkinIconTexture, makeTexture(28, 30));
        textures.replace(sparkleTexture, makeTexture(256, 256));
        textures.replace(emojiTexture, makeTexture(256, 64));
        textures.replace(subtitleTexture, makeTexture(940, 110));
        textures.replace(panelTexture, makeTexture(64, 32));
        savedBubble = bubbleFont;
        savedSquare = squareFont;
        bubbleFont = makeTestFont(BUBBLE_GLYPH_WIDTH, BUBBLE_BASE);
        squareFont = makeTestFont(SQUARE_GLYPH_WIDTH, SQUARE_BASE);
        ASSERT_EQ(bubbleFont.baseSize, BUBBLE_BASE);
        ASSERT_EQ(squareFont.baseSize, SQUARE_BASE);
    }

    void TearDown() override
    {
        textures.restoreAll();
        UnloadFont(bubbleFont);
        UnloadFont(squareFont);
        bubbleFont = savedBubble;
        squareFont = savedSquare;
    }

    // The calls of one frame that draws only what body draws.
    template <typename Body>
    std::vector<DrawCall> drawnBy(Body body)
    {
        BeginDrawing();
        body();
        EndDrawing();
        std::vector<DrawCall> calls;
        for (int i = 0; i < headless::drawCallCount(); ++i) calls.push_back(headless::drawCall(i));
        return calls;
    }

private:
    TextureSwaps textures;
    Font savedBubble{};
    Font savedSquare{};
};

inline std::vector<DrawCall> textsOf(const std::vector<DrawCall>& calls)
{
    std::vector<DrawCall> texts;
    for (const DrawCall& call : calls) {
        if (call.kind == DRAW_TEXT) texts.push_back(call);
    }
    return texts;
}

inline std::vector<DrawCall> texturesOf(const std::vector<DrawCall>& calls, unsigned int textureId)
{
    std::vector<DrawCall> found;
    for (const DrawCall& call : calls) {
        if (call.kind == DRAW_TEXTURE && call.textureId == textureId) found.push_back(call);
    }
    return found;
}
