// The untinted RGBA path of ImageDraw (runs of clear pixels skipped, runs of opaque ones copied,
// partial alpha blended) against the per-pixel rule it stands for: every pixel comes out as
// ColorAlphaBlend(destination, source, WHITE) would make it.
#include <gtest/gtest.h>

#include <random>

#include "layer_types.h"
#include "platform/platform.h"

namespace {

Color* pixelsOf(const Image& image) { return static_cast<Color*>(image.data); }

// Draws source onto a copy of canvas at (x, y) and checks every canvas pixel against the rule,
// those outside the drawn rectangle included (they must stay as they were). Returns mismatches.
int mismatchesAfterDraw(const Image& canvas, const Image& source, int x, int y)
{
    Image drawn = GenImageColor(canvas.width, canvas.height, BLANK);
    for (int i = 0; i < canvas.width * canvas.height; ++i) pixelsOf(drawn)[i] = pixelsOf(canvas)[i];
    const float w = float(source.width);
    const float h = float(source.height);
    ImageDraw(&drawn, source, Rectangle{0, 0, w, h}, Rectangle{float(x), float(y), w, h}, WHITE);
    int mismatches = 0;
    for (int cy = 0; cy < canvas.height; ++cy) {
        for (int cx = 0; cx < canvas.width; ++cx) {
            const Color before = pixelsOf(canvas)[cy * canvas.width + cx];
            const int sx = cx - x;
            const int sy = cy - y;
            const bool inside = sx >= 0 && sy >= 0 && sx < source.width && sy < source.height;
            const Color expected = inside ? ColorAlphaBlend(before, pixelsOf(source)[sy * source.width + sx], WHITE)
                                          : before;
            const Color actual = pixelsOf(drawn)[cy * canvas.width + cx];
            if (expected != actual) {
                if (mismatches < 5) {
                    ADD_FAILURE() << "pixel " << cx << "," << cy << ": got " << int(actual.r) << "," << int(actual.g)
                                  << "," << int(actual.b) << "," << int(actual.a) << " expected " << int(expected.r)
                                  << "," << int(expected.g) << "," << int(expected.b) << "," << int(expected.a);
                }
                ++mismatches;
            }
        }
    }
    UnloadImage(drawn);
    return mismatches;
}

Color randomColor(std::mt19937& random)
{
    return Color{(unsigned char)random(), (unsigned char)random(), (unsigned char)random(), (unsigned char)random()};
}

// Every source alpha 0..255, once per column, over destinations of every kind of alpha.
TEST(UntintedBlend, EverySourceAlphaOverEveryKindOfDestination)
{
    constexpr unsigned char DESTINATION_ALPHAS[] = {0, 1, 2, 64, 127, 128, 200, 254, 255};
    constexpr int ROWS = sizeof DESTINATION_ALPHAS;
    Image source = GenImageColor(256, ROWS, BLANK);
    Image canvas = GenImageColor(256, ROWS, BLANK);
    std::mt19937 random(415);
    for (int row = 0; row < ROWS; ++row) {
        for (int alpha = 0; alpha < 256; ++alpha) {
            Color s = randomColor(random);
            s.a = (unsigned char)alpha;
            Color d = randomColor(random);
            d.a = DESTINATION_ALPHAS[row];
            pixelsOf(source)[row * 256 + alpha] = s;
            pixelsOf(canvas)[row * 256 + alpha] = d;
        }
    }
    EXPECT_EQ(0, mismatchesAfterDraw(canvas, source, 0, 0));
    UnloadImage(source);
    UnloadImage(canvas);
}

// A random picture made of runs (clear, opaque and partial, of random lengths, as a hull's rows
// are), at odd sizes, drawn at several places including over every edge.
TEST(UntintedBlend, RandomPictureOfRunsAtEveryPlacement)
{
    std::mt19937 random(7);
    Image source = GenImageColor(97, 61, BLANK);
    for (int i = 0; i < 97 * 61;) {
        const int kind = int(random() % 3);
        const int length = 1 + int(random() % 9);
        for (int k = 0; k < length && i < 97 * 61; ++k, ++i) {
            Color c = randomColor(random);
            c.a = kind == 0 ? 0 : (kind == 1 ? 255 : c.a);
            pixelsOf(source)[i] = c;
        }
    }
    Image canvas = GenImageColor(128, 80, BLANK);
    for (int i = 0; i < 128 * 80; ++i) pixelsOf(canvas)[i] = randomColor(random);
    const int PLACES[][2] = {{0, 0}, {13, 7}, {31, 19}, {-5, -3}, {100, 50}, {-40, 60}};
    for (const auto& place : PLACES) {
        SCOPED_TRACE(testing::Message() << "drawn at " << place[0] << "," << place[1]);
        EXPECT_EQ(0, mismatchesAfterDraw(canvas, source, place[0], place[1]));
    }
    UnloadImage(source);
    UnloadImage(canvas);
}

}  // namespace
