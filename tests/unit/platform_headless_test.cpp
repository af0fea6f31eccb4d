/*
 * Checks the windowless platform layer that other tests rely on: draw calls end up in a log that
 * can be read back, textures keep readable pixels, and keys and close requests are set by the
 * test. HeadlessDrawTest opens a frame in SetUp, its tests draw, and then they inspect log entries
 * in call order. Log, live texture count, frame count and input are shared by the whole process,
 * so tests compare with an earlier value or reset what they touched.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "layer_types.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

class HeadlessDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const Image image = GenImageColor(40, 20, WHITE);
        texture = LoadTextureFromImage(image);
        UnloadImage(image);
        // Starting a frame empties the log, so each test can count its own entries from 0.
        BeginDrawing();
    }
    void TearDown() override { UnloadTexture(texture); }
    Texture2D texture{};
};

TEST_F(HeadlessDrawTest, TextureDrawsAreLoggedWithTheirGeometry)
{
    // The negative source width, which mirrors the picture, has to reach the log unchanged, not
    // normalised.
    DrawTexturePro(texture, Rectangle{32, 0, -32, 16}, Rectangle{100, 50, 64, 32}, Vector2{32, 16}, 90.0f,
                   Color{1, 2, 3, 4});
    DrawTextureEx(texture, Vector2{7, 8}, 45.0f, 1.5f, Color{9, 9, 9, 9});
    ASSERT_EQ(2, headless::drawCallCount());

    const DrawCall& pro = headless::drawCall(0);
    EXPECT_EQ(DRAW_TEXTURE, pro.kind);
    EXPECT_EQ(texture.id, pro.textureId);
    EXPECT_EQ(pro.source, (Rectangle{32, 0, -32, 16}));
    EXPECT_EQ(pro.dest, (Rectangle{100, 50, 64, 32}));
    EXPECT_FLOAT_EQ(32.0f, pro.origin.x);
    EXPECT_FLOAT_EQ(16.0f, pro.origin.y);
    EXPECT_FLOAT_EQ(90.0f, pro.rotation);
    EXPECT_EQ(4, pro.tint.a);

    // DrawTextureEx shows up as the DrawTexturePro it stands for: whole texture, scaled, turned about its corner.
    const DrawCall& ex = headless::drawCall(1);
    EXPECT_EQ(DRAW_TEXTURE, ex.kind);
    EXPECT_EQ(ex.source, (Rectangle{0, 0, 40, 20}));
    // 40 x 20 scaled by 1.5 gives 60 x 30, placed at the given position.
    EXPECT_EQ(ex.dest, (Rectangle{7, 8, 60, 30}));
    EXPECT_FLOAT_EQ(0.0f, ex.origin.x);
    EXPECT_FLOAT_EQ(0.0f, ex.origin.y);
    EXPECT_FLOAT_EQ(45.0f, ex.rotation);
}

TEST_F(HeadlessDrawTest, UnloadedTexturesDrawNothing)
{
    DrawTexturePro(Texture2D{}, Rectangle{0, 0, 8, 8}, Rectangle{0, 0, 8, 8}, Vector2{0, 0}, 0.0f, WHITE);
    // Has a size but id 0, so it is the id and not the dimensions that marks a texture as not
    // loaded.
    DrawTextureEx(Texture2D{0, 8, 8, 1, 7}, Vector2{0, 0}, 0.0f, 1.0f, WHITE);
    EXPECT_EQ(0, headless::drawCallCount());
}

TEST_F(HeadlessDrawTest, ShapesClearsAndCameraAreLogged)
{
    ClearBackground(Color{5, 5, 5, 255});
    // The fields are offset, target, rotation and zoom, in that order.
    const Camera2D camera{{600, 300}, {10, 20}, 3.0f, 2.0f};
    BeginMode2D(camera);
    DrawRectangleRec(Rectangle{1, 2, 3, 4}, Color{0, 0, 0, 100});
    DrawRectangleGradientV(10, 20, 30, 40, Color{1, 1, 1, 1}, Color{2, 2, 2, 2});
    EndMode2D();
    const DrawKind expected[] = {DRAW_CLEAR, DRAW_BEGIN_MODE_2D, DRAW_RECTANGLE, DRAW_GRADIENT_V, DRAW_END_MODE_2D};
    ASSERT_EQ(5, headless::drawCallCount());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(expected[i], headless::drawCall(i).kind) << i;
    EXPECT_EQ(5, headless::drawCall(0).tint.r);
    EXPECT_FLOAT_EQ(600.0f, headless::drawCall(1).camera.offset.x);
    EXPECT_FLOAT_EQ(20.0f, headless::drawCall(1).camera.target.y);
    EXPECT_FLOAT_EQ(2.0f, headless::drawCall(1).camera.zoom);
    EXPECT_EQ(headless::drawCall(2).dest, (Rectangle{1, 2, 3, 4}));
    EXPECT_EQ(100, headless::drawCall(2).tint.a);
    // The gradient's four integers arrive as one rectangle in dest, with the top colour in tint
    // and the bottom one in tint2.
    EXPECT_EQ(headless::drawCall(3).dest, (Rectangle{10, 20, 30, 40}));
    EXPECT_EQ(1, headless::drawCall(3).tint.r);
    EXPECT_EQ(2, headless::drawCall(3).tint2.r);
}

TEST_F(HeadlessDrawTest, TextIsOneEntryEvenWithAnEmptyFont)
{
    // The text is logged whole, not glyph by glyph, so wording can be checked even when the font
    // has no glyphs and no texture.
    DrawTextEx(Font{}, "SCORE 120", Vector2{12.5f, 30}, 32.0f, 1.0f, Color{255, 0, 0, 127});
    const std::string longText(300, 'x');
    DrawTextEx(Font{}, longText.c_str(), Vector2{0, 0}, 16.0f, 1.0f, WHITE);
    ASSERT_EQ(2, headless::drawCallCount());
    const DrawCall& text = headless::drawCall(0);
    EXPECT_EQ(DRAW_TEXT, text.kind);
    EXPECT_STREQ("SCORE 120", text.text);
    EXPECT_EQ(0u, text.textureId);
    EXPECT_FLOAT_EQ(12.5f, text.dest.x);
    EXPECT_FLOAT_EQ(30.0f, text.dest.y);
    EXPECT_FLOAT_EQ(32.0f, text.fontSize);
    EXPECT_FLOAT_EQ(1.0f, text.spacing);
    EXPECT_EQ(127, text.tint.a);
    // A log entry stores text in a fixed array, so long text is cut to leave room for the
    // terminator. The 300 characters above show this only while that array holds at most 300
    // bytes.
    EXPECT_EQ(sizeof text.text - 1, std::strlen(headless::drawCall(1).text));
}

TEST_F(HeadlessDrawTest, LogHoldsOneFrameAndStopsWhenFull)
{
    // Each rectangle carries its index as x, so the last entry tells which calls were kept: the
    // first MAX_DRAW_CALLS stay and the 50 after them are dropped.
    for (int i = 0; i < headless::MAX_DRAW_CALLS + 50; ++i) DrawRectangleRec(Rectangle{float(i), 0, 1, 1}, WHITE);
    EXPECT_EQ(headless::MAX_DRAW_CALLS, headless::drawCallCount());
    EXPECT_FLOAT_EQ(float(headless::MAX_DRAW_CALLS - 1), headless::drawCall(headless::MAX_DRAW_CALLS - 1).dest.x);
    EXPECT_EQ(DrawKind{}, headless::drawCall(headless::MAX_DRAW_CALLS).kind);  // out of range reads as empty

    // The counter runs on across tests, so only the difference is checked.
    const int framesBefore = headless::framesEnded();
    EndDrawing();
    EXPECT_EQ(framesBefore + 1, headless::framesEnded());
    BeginDrawing();
    EXPECT_EQ(0, headless::drawCallCount());
}

TEST(HeadlessTextures, KeepTheirOwnPixelsUntilUpdatedOrUnloaded)
{
    // Other tests may have left textures alive, so the count is compared with this starting value.
    const int liveBefore = headless::liveTextureCount();
    Image image = GenImageColor(2, 2, Color{1, 2, 3, 4});
    const Texture2D texture = LoadTextureFromImage(image);
    ASSERT_NE(0u, texture.id);
    EXPECT_EQ(2, texture.width);
    EXPECT_EQ(2, texture.height);
    EXPECT_EQ(PIXELFORMAT_UNCOMPRESSED_R8G8B8A8, texture.format);
    EXPECT_EQ(liveBefore + 1, headless::liveTextureCount());

    ImageDrawPixel(&image, 0, 0, WHITE);  // the texture holds a copy, not the image
    EXPECT_EQ(1, headless::texturePixels(texture.id)[0].r);

    const Color update[4] = {{9, 0, 0, 255}, {8, 0, 0, 255}, {7, 0, 0, 255}, {6, 0, 0, 255}};
    UpdateTexture(texture, update);
    EXPECT_EQ(6, headless::texturePixels(texture.id)[3].r);
    // Neither an empty texture nor null pixels may change anything: pixel 0 still reads 9
    // afterwards.
    UpdateTexture(Texture2D{}, update);
    UpdateTexture(texture, nullptr);
    EXPECT_EQ(9, headless::texturePixels(texture.id)[0].r);

    const Texture2D second = LoadTextureFromImage(image);
    // The ids grow, so the second texture cannot be mistaken for the first, whose id is unloaded
    // twice below.
    EXPECT_GT(second.id, texture.id);
    UnloadTexture(texture);
    UnloadTexture(texture);  // a second unload finds nothing to free
    UnloadTexture(Texture2D{});
    EXPECT_EQ(nullptr, headless::texturePixels(texture.id));
    // Only the second texture is left, so the repeated unload and the one with id 0 did not lower
    // the count again.
    EXPECT_EQ(liveBefore + 1, headless::liveTextureCount());
    EXPECT_EQ(WHITE.r, headless::texturePixels(second.id)[0].r);
    UnloadTexture(second);
    EXPECT_EQ(liveBefore, headless::liveTextureCount());
    UnloadImage(image);

    EXPECT_EQ(0u, LoadTextureFromImage(Image{}).id);
}

TEST(HeadlessInput, KeysAndCloseRequestComeFromTheTest)
{
    // Keys stay down from one test to the next until released, so the test clears them both before
    // and after.
    headless::releaseAllKeys();
    headless::setKeyDown(KEY_Z, true);
    headless::setKeyDown(KEY_UP, true);
    // Keys outside 0 to MAX_KEYBOARD_KEYS - 1 are ignored when set and read as not held.
    headless::setKeyDown(-1, true);
    headless::setKeyDown(MAX_KEYBOARD_KEYS, true);
    EXPECT_TRUE(IsKeyDown(KEY_Z));
    EXPECT_TRUE(IsKeyDown(KEY_UP));
    EXPECT_FALSE(IsKeyDown(KEY_X));
    EXPECT_FALSE(IsKeyDown(-1));
    EXPECT_FALSE(IsKeyDown(MAX_KEYBOARD_KEYS));
    headless::setKeyDown(KEY_Z, false);
    EXPECT_FALSE(IsKeyDown(KEY_Z));
    headless::releaseAllKeys();
    EXPECT_FALSE(IsKeyDown(KEY_UP));

    headless::requestClose(true);
    EXPECT_TRUE(WindowShouldClose());
    EXPECT_TRUE(WindowShouldClose());  // stays raised until the test lowers it
    headless::requestClose(false);
    EXPECT_FALSE(WindowShouldClose());
}

}  // namespace
