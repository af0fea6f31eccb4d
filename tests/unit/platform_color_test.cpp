/*
 * Checks the colour arithmetic of the platform layer, Fade and ColorAlphaBlend, against tables of
 * exact 8-bit results. Both functions are called directly with no window or fixture, and the
 * results go through one helper that compares all four channels. The expected values pin
 * truncation and clamping, so a blend that is only nearly equal fails.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "layer_types.h"
#include "platform/platform.h"

namespace {

// The extra parentheses keep the preprocessor from splitting the braced colour at its commas into
// more macro arguments.
void expectColor(Color expected, Color actual) { EXPECT_EQ(expected, (Color{actual.r, actual.g, actual.b, actual.a})); }

TEST(Fade, TruncatesAndClampsAlpha)
{
    struct Case {
        float alpha;
        unsigned char a;
    };
    // The alpha is cut, not rounded: 0.3 * 255 is 76.5 and gives 76. Out-of-range input is held at
    // 0 or 255, and NAN must give 0.
    constexpr Case CASES[] = {{0.0f, 0},   {0.1f, 25},  {0.25f, 63}, {0.3f, 76},  {0.5f, 127}, {0.75f, 191},
                              {0.9f, 229}, {1.0f, 255}, {-0.5f, 0},  {7.0f, 255}, {NAN, 0}};
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.alpha);
        const Color faded = Fade(Color{10, 20, 30, 40}, c.alpha);
        expectColor(Color{10, 20, 30, c.a}, faded);  // alpha replaced, never multiplied
    }
}

TEST(ColorAlphaBlend, MatchesTheRoundedBlendWithWhiteTint)
{
    struct Case {
        const char* name;
        Color dst;
        Color src;
        Color expected;
    };
    // For source alphas between 0 and 255 the numbers fit a weight of alpha + 1 out of 256. Half
    // red over opaque blue: red is 255 * 129 * 256 / 255 = 33024, over 256 is 129; blue is 255 *
    // 255 * 127 / 255 = 32385, over 256 is 126.
    constexpr Case CASES[] = {
        {"opaque over opaque", {10, 20, 30, 255}, {200, 100, 50, 255}, {200, 100, 50, 255}},
        {"opaque white over transparent", {0, 0, 0, 0}, {255, 255, 255, 255}, {255, 255, 255, 255}},
        {"half red over transparent", {0, 0, 0, 0}, {255, 0, 0, 128}, {255, 0, 0, 129}},
        {"half red over opaque blue", {0, 0, 255, 255}, {255, 0, 0, 128}, {129, 0, 126, 255}},
        {"alpha 1 over blue", {0, 0, 255, 255}, {255, 0, 0, 1}, {2, 0, 253, 255}},
        {"alpha 0 over blue", {0, 0, 255, 255}, {255, 0, 0, 0}, {0, 0, 255, 255}},
        {"alpha 254 over blue", {0, 0, 255, 255}, {255, 0, 0, 254}, {255, 0, 0, 255}},
        {"half over half", {0, 0, 255, 128}, {255, 0, 0, 128}, {171, 0, 84, 192}},
        {"alpha 64 over transparent", {0, 0, 0, 0}, {100, 150, 200, 64}, {100, 150, 200, 65}},
        {"dark 200 over white", {255, 255, 255, 255}, {0, 0, 0, 200}, {54, 54, 54, 255}},
        // The truncated result alpha would push red to 374; it is held at 255 rather than wrapping to 118.
        {"faint over faint saturates", {250, 0, 0, 1}, {250, 0, 0, 1}, {255, 0, 0, 2}},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        expectColor(c.expected, ColorAlphaBlend(c.dst, c.src, WHITE));
    }
}

TEST(ColorAlphaBlend, TintScalesSourceBeforeBlending)
{
    // A half-alpha tint turns an opaque source into a half-transparent one; a black tint removes its colour.
    expectColor(Color{255, 0, 0, 128}, ColorAlphaBlend(BLANK, Color{255, 0, 0, 255}, Color{255, 255, 255, 127}));
    // The tint's own alpha is 255 here, so the source stays opaque and covers the 9s with black.
    expectColor(Color{0, 0, 0, 255}, ColorAlphaBlend(Color{9, 9, 9, 255}, Color{200, 100, 50, 255}, BLACK));
    // A fully transparent tint leaves the destination alone.
    expectColor(Color{9, 8, 7, 6}, ColorAlphaBlend(Color{9, 8, 7, 6}, Color{200, 100, 50, 255}, BLANK));
}

}  // namespace
