/*
 * Checks how a bitmap font is cut out of a sheet image and then measured and drawn. Sheets are
 * painted in code as ink boxes on the key colour, LoadFontFromImage scans them and numbers the
 * glyphs it finds from 32 upwards, and the tests read back rectangles, texture pixels, text sizes
 * and logged draw calls. FontTest hands its tests one small three-glyph font, while the
 * FontParsing tests build their own sheets to reach limits and edges. The draw log is shared
 * state, so it is cleared before a test draws and counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "layer_types.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

// Must differ from MAGENTA, the key colour passed to the loader, or the boxes would merge into the
// background.
constexpr Color INK{250, 250, 250, 255};

struct Box {
    int x;
    int y;
    int width;
    int height;
};

// A sheet of the key colour with ink boxes where the glyphs are.
Image drawSheet(int width, int height, std::initializer_list<Box> boxes)
{
    Image sheet = GenImageColor(width, height, MAGENTA);
    for (const Box& b : boxes) ImageDrawRectangle(&sheet, b.x, b.y, b.width, b.height, INK);
    return sheet;
}

// Glyphs 32 (1,1,3,3), 33 (5,1,2,3) and 34 (1,5,4,3) on a 9-row sheet.
Image smallSheet() { return drawSheet(8, 9, {{1, 1, 3, 3}, {5, 1, 2, 3}, {1, 5, 4, 3}}); }

class FontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const Image sheet = smallSheet();
        font = LoadFontFromImage(sheet, MAGENTA, 32);
        // The sheet goes before the test body runs, so the font has to own everything the tests
        // read from it.
        UnloadImage(sheet);
    }
    void TearDown() override { UnloadFont(font); }
    Font font{};
};

TEST_F(FontTest, ParsesGlyphRectanglesAndBaseSize)
{
    // Fatal on a mismatch, because the loop below indexes three entries of recs and chars.
    ASSERT_EQ(3, font.charsCount);
    EXPECT_EQ(3, font.baseSize);
    EXPECT_EQ(0, font.charsPadding);
    const Rectangle expected[] = {{1, 1, 3, 3}, {5, 1, 2, 3}, {1, 5, 4, 3}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(font.recs[i], expected[i]);
        EXPECT_EQ(32 + i, font.chars[i].value);
        // With no advance stored, the pen has to step by the rectangle's width, which is what the
        // expected numbers in the measuring and drawing tests are built on.
        EXPECT_EQ(0, font.chars[i].advanceX);
        EXPECT_EQ(int(expected[i].width), font.chars[i].image.width);
        EXPECT_EQ(3, font.chars[i].image.height);
    }
}

TEST_F(FontTest, TextureTurnsTheKeyTransparentAndKeepsTheInk)
{
    ASSERT_NE(0u, font.texture.id);
    EXPECT_EQ(8, font.texture.width);
    EXPECT_EQ(9, font.texture.height);
    const Color* pixels = headless::texturePixels(font.texture.id);
    ASSERT_NE(nullptr, pixels);
    const Color key = pixels[0];
    // Row 1, column 5 is the top left ink pixel of glyph 33, while pixel 0 lies in the margin.
    const Color ink = pixels[1 * 8 + 5];
    EXPECT_EQ(0, key.r + key.g + key.b + key.a);
    EXPECT_EQ(INK.r, ink.r);
    EXPECT_EQ(INK.a, ink.a);
}

TEST_F(FontTest, MeasuresWidthAndHeight)
{
    struct Case {
        const char* text;
        float width;
        float height;
    };
    // At size 6 the base size of 3 gives a scale of 2. Width is the widest line times 2 plus one
    // spacing for each gap in the longest line: "!!!" is 3 x 2 x 2 + 2 = 14. Height is 6 for the
    // first line and 3 x 1.5 x 2 = 9 for a further one, so two lines give 15.
    const Case CASES[] = {
        {"!\"", 13.0f, 6.0f},       {"!\n\"", 8.0f, 15.0f},  // widest line 4 x 2, one character on each line
        {"\"\n!!!", 14.0f, 15.0f},                           // widest line 8 wide, longest line 3 characters
        {"", 0.0f, 0.0f},           {"A", 6.0f, 6.0f},       // no such glyph and no '?': glyph 0 stands in
        {"\xC3\xA9!", 11.0f, 6.0f},                          // a two-byte character counts once
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.text);
        const Vector2 size = MeasureTextEx(font, c.text, 6.0f, 1.0f);
        EXPECT_FLOAT_EQ(c.width, size.x);
        EXPECT_FLOAT_EQ(c.height, size.y);
    }
}

TEST_F(FontTest, GlyphsAreDrawnAtThePenWithSpacesSkipped)
{
    headless::clearDrawLog();
    // The space has a glyph of its own, 3 wide, yet it only moves the pen. The line break puts the
    // pen back to x = 10.
    backend::drawTextGlyphs(font, " !\n\"", Vector2{10.0f, 20.0f}, 6.0f, 1.0f, Color{1, 2, 3, 4});
    ASSERT_EQ(2, headless::drawCallCount());
    const DrawCall& bang = headless::drawCall(0);
    EXPECT_EQ(DRAW_TEXTURE, bang.kind);
    EXPECT_EQ(font.texture.id, bang.textureId);
    EXPECT_EQ(bang.source, (Rectangle{5, 1, 2, 3}));
    EXPECT_EQ(bang.dest, (Rectangle{17, 20, 4, 6}));  // after the space: 3 x 2 + 1
    EXPECT_EQ(4, bang.tint.a);
    const DrawCall& quote = headless::drawCall(1);
    EXPECT_EQ(quote.source, (Rectangle{1, 5, 4, 3}));
    EXPECT_EQ(quote.dest, (Rectangle{10, 28, 8, 6}));  // a line break moves down (3 + 3 / 2) x 2
}

TEST_F(FontTest, UnknownCharacterUsesTheQuestionMarkGlyph)
{
    // 32 glyphs of width 1 and a 32nd of width 3: glyph 31 is '?' (63).
    Image sheet = GenImageColor(1 + 31 * 2 + 4, 3, MAGENTA);
    for (int i = 0; i < 31; ++i) ImageDrawRectangle(&sheet, 1 + 2 * i, 1, 1, 1, INK);
    ImageDrawRectangle(&sheet, 63, 1, 3, 1, INK);
    const Font wide = LoadFontFromImage(sheet, MAGENTA, 32);
    UnloadImage(sheet);
    ASSERT_EQ(32, wide.charsCount);
    ASSERT_EQ('?', wide.chars[31].value);
    // '~' is 126, past the last glyph at 63, so it takes the width of '?' and not the width 1 of
    // glyph 0.
    EXPECT_FLOAT_EQ(3.0f, MeasureTextEx(wide, "~", 1.0f, 0.0f).x);
    EXPECT_FLOAT_EQ(1.0f, MeasureTextEx(wide, "!", 1.0f, 0.0f).x);
    UnloadFont(wide);
}

TEST(FontParsing, StopsAtTheGlyphLimit)
{
    constexpr int GLYPHS = 300;
    Image sheet = GenImageColor(1 + GLYPHS * 2, 3, MAGENTA);
    for (int i = 0; i < GLYPHS; ++i) ImageDrawRectangle(&sheet, 1 + 2 * i, 1, 1, 1, INK);
    Font font = LoadFontFromImage(sheet, MAGENTA, 32);
    UnloadImage(sheet);
    ASSERT_EQ(256, font.charsCount);
    // The glyphs kept are the first 256 in sheet order; the last one is at x = 511 and the 44
    // after it are dropped.
    EXPECT_FLOAT_EQ(1.0f + 255 * 2, font.recs[255].x);
    EXPECT_EQ(32 + 255, font.chars[255].value);
    UnloadFont(font);
}

TEST(FontParsing, GlyphsAtTheSheetEdgesStayInside)
{
    // The second row's glyph runs off the right edge, and its row would reach below the sheet.
    const Image sheet = drawSheet(5, 6, {{1, 1, 2, 3}, {2, 5, 3, 1}});
    Font font = LoadFontFromImage(sheet, MAGENTA, 32);
    UnloadImage(sheet);
    // Row two starts at y = 5 with a key pixel at x = 1, so it holds no glyph.
    ASSERT_EQ(1, font.charsCount);
    EXPECT_EQ(font.recs[0], (Rectangle{1, 1, 2, 3}));
    UnloadFont(font);

    // Now the second row has ink at x = 1. Its rectangle keeps the full row height of 3, down to y
    // = 8, although the sheet ends at 6.
    const Image ragged = drawSheet(5, 6, {{1, 1, 2, 3}, {1, 5, 4, 1}});
    font = LoadFontFromImage(ragged, MAGENTA, 32);
    UnloadImage(ragged);
    ASSERT_EQ(2, font.charsCount);
    EXPECT_EQ(font.recs[1], (Rectangle{1, 5, 4, 3}));
    EXPECT_EQ(4, font.chars[1].image.width);
    UnloadFont(font);
}

TEST(FontParsing, SheetsWithoutGlyphsGiveAnEmptyFont)
{
    struct Case {
        const char* name;
        Image sheet;
    };
    const Case CASES[] = {
        {"no key colour at all", GenImageColor(6, 6, INK)},
        {"nothing but the key colour", GenImageColor(6, 6, MAGENTA)},
        {"no top margin", drawSheet(6, 6, {{1, 0, 2, 2}})},
        {"no pixels", Image{}},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        const Font font = LoadFontFromImage(c.sheet, MAGENTA, 32);
        const std::string warning = testing::internal::GetCapturedStderr();
        // Position 0 means that the warning starts with the prefix, not merely that it contains
        // it.
        EXPECT_EQ(0, warning.find("driftfang: "));
        EXPECT_EQ(0, font.baseSize);
        EXPECT_EQ(0, font.charsCount);
        EXPECT_EQ(0u, font.texture.id);
        EXPECT_EQ(nullptr, font.recs);
        // Everything done with an empty font is harmless and shows nothing.
        const Vector2 size = MeasureTextEx(font, "abc", 16.0f, 1.0f);
        EXPECT_EQ(0.0f, size.x);
        EXPECT_EQ(0.0f, size.y);
        headless::clearDrawLog();
        backend::drawTextGlyphs(font, "abc", Vector2{0, 0}, 16.0f, 1.0f, WHITE);
        EXPECT_EQ(0, headless::drawCallCount());
        UnloadFont(font);
        UnloadImage(c.sheet);
    }
}

}  // namespace
