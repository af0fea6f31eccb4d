// A fixture for the HUD and panel tests: the catalogue's pictures and fonts replaced, for the
// length of one test, by small ones of known sizes, so positions and measured widths are exact
// whatever the asset files hold.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/assets.h"
#include "game_fixture.h"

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

inline Texture2D makeTestTexture(int width, int height)
{
    Image image = GenImageColor(width, height, WHITE);
    const Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture;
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
        replace(skullTexture, makeTestTexture(64, 60));
        replace(candyIconTexture, makeTestTexture(62, 58));
        replace(pumpkinIconTexture, makeTestTexture(28, 30));
        replace(sparkleTexture, makeTestTexture(256, 256));
        replace(emojiTexture, makeTestTexture(256, 64));
        replace(subtitleTexture, makeTestTexture(940, 110));
        replace(panelTexture, makeTestTexture(64, 32));
        savedBubble = bubbleFont;
        savedSquare = squareFont;
        bubbleFont = makeTestFont(BUBBLE_GLYPH_WIDTH, BUBBLE_BASE);
        squareFont = makeTestFont(SQUARE_GLYPH_WIDTH, SQUARE_BASE);
        ASSERT_EQ(bubbleFont.baseSize, BUBBLE_BASE);
        ASSERT_EQ(squareFont.baseSize, SQUARE_BASE);
    }

    void TearDown() override
    {
        for (Saved& s : saved) {
            UnloadTexture(*s.slot);
            *s.slot = s.original;
        }
        saved.clear();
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
    struct Saved {
        Texture2D* slot;
        Texture2D original;
    };

    void replace(Texture2D& slot, Texture2D texture)
    {
        saved.push_back(Saved{&slot, slot});
        slot = texture;
    }

    std::vector<Saved> saved;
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

inline bool sameColour(Color a, Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
