// Small pictures are uploaded repeated; the repeated picture must show, at every texel, the texel a
// repeat-addressed texture would, and stay small enough to be cheap in memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/backend.h"

namespace {

// Pixel (x, y) of a w x h picture is (x, y, w, 255): every repeated texel tells where it came from.
std::vector<Color> coordinatePicture(int width, int height)
{
    std::vector<Color> pixels(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[std::size_t(y * width + x)] = Color{(unsigned char)x, (unsigned char)y, (unsigned char)width, 255};
        }
    }
    return pixels;
}

struct RepeatCase {
    int width, height;
    int repeatedWidth, repeatedHeight;
};

constexpr RepeatCase REPEAT_CASES[] = {
    {1, 1, 64, 64},      // a 1 x 1 stand-in for a tiled layer
    {3, 100, 66, 100},   // narrow only: the height stays
    {256, 1, 256, 64},   // a one-texel strip of the desert's width
    {63, 64, 126, 64},   // one short of the minimum: two copies
    {64, 64, 64, 64},    // at the minimum: not repeated
    {256, 64, 256, 64},  // the desert layers as drawn
};

TEST(TextureRepeat, SmallPicturesRepeatToWholeCopiesOfAtLeastTheMinimumSide)
{
    for (const RepeatCase& c : REPEAT_CASES) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(backend::repeatedSide(c.width), c.repeatedWidth);
        EXPECT_EQ(backend::repeatedSide(c.height), c.repeatedHeight);
    }
}

TEST(TextureRepeat, EveryTexelOfTheRepeatedPictureIsTheTexelItRepeats)
{
    for (const RepeatCase& c : REPEAT_CASES) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const std::vector<Color> picture = coordinatePicture(c.width, c.height);
        Color* repeated = backend::repeatPicture(picture.data(), c.width, c.height);
        ASSERT_NE(repeated, nullptr);
        int wrong = 0;
        for (int y = 0; y < c.repeatedHeight; ++y) {
            for (int x = 0; x < c.repeatedWidth; ++x) {
                const Color got = repeated[std::size_t(y) * std::size_t(c.repeatedWidth) + std::size_t(x)];
                const Color want = picture[std::size_t((y % c.height) * c.width + x % c.width)];
                if (got.r != want.r || got.g != want.g || got.b != want.b || got.a != want.a) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
        std::free(repeated);
    }
}

// The cost bound: a 256-texel window crosses at most 5 repeats a side, and a repeated side stays
// under twice the minimum, so no picture grows by more than the minimum strip.
TEST(TextureRepeat, EverySideIsBoundedInRepeatsAndInSize)
{
    for (int side = 1; side <= 4096; ++side) {
        const int repeated = backend::repeatedSide(side);
        ASSERT_EQ(repeated % side, 0) << side;
        ASSERT_GE(repeated, backend::REPEAT_MIN_SIDE) << side;
        ASSERT_LT(repeated, side < backend::REPEAT_MIN_SIDE ? 2 * backend::REPEAT_MIN_SIDE : side + 1) << side;
        ASSERT_LE(256 / repeated + 1, 5) << side;
    }
}

TEST(TextureRepeat, NothingToRepeatGivesNoPicture)
{
    const Color pixel{1, 2, 3, 4};
    EXPECT_EQ(backend::repeatedSide(0), 0);
    EXPECT_EQ(backend::repeatedSide(-3), -3);
    EXPECT_EQ(backend::repeatPicture(&pixel, 0, 1), nullptr);
    EXPECT_EQ(backend::repeatPicture(&pixel, 1, -1), nullptr);
    EXPECT_EQ(backend::repeatPicture(nullptr, 1, 1), nullptr);
}

}  // namespace
