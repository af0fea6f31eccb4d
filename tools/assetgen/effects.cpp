// Puffs, glow and the title starburst, from distance fields. Tones and alpha come in a few
// steps rather than smooth ramps, so the puffs stay crisp pixel art when scaled up.
#include "effects.h"

#include <cmath>

#include "palette.h"

namespace {

struct Blob {
    float x;
    float y;
    float radius;
};

// 1 at a blob's centre falling to 0 at its rim; the largest over all blobs, roughened by noise.
float cloudField(const Blob* blobs, int count, float x, float y, unsigned seed)
{
    float best = -1.0f;  // far from every blob the noise must not lift the field above 0
    for (int i = 0; i < count; ++i) {
        const float d = std::hypot(x - blobs[i].x, y - blobs[i].y) / blobs[i].radius;
        best = std::fmax(best, 1.0f - d);
    }
    return best + (periodicNoise(x * 0.35f, y * 0.35f, 64, 64, seed) - 0.5f) * 0.22f;
}

float step(float v, int steps) { return std::floor(v * steps) / steps; }

// A low, wide mound of thrown sand; the spray above it is single grains.
constexpr Blob DUST_BLOBS[] = {
    {16.0f, 57.0f, 12.0f}, {7.5f, 59.0f, 7.0f},  {24.5f, 59.0f, 7.0f}, {11.5f, 48.0f, 7.0f},
    {21.5f, 47.0f, 6.5f},  {16.5f, 40.0f, 5.0f}, {9.0f, 38.0f, 3.0f},  {24.0f, 36.0f, 2.5f},
};

constexpr Blob SMOKE_BLOBS[] = {
    {16.0f, 19.0f, 10.0f}, {9.5f, 17.0f, 7.0f},  {22.5f, 16.0f, 7.0f},
    {16.0f, 10.0f, 7.5f},  {11.0f, 23.5f, 6.0f}, {21.5f, 23.0f, 6.0f},
};

// Lit from the upper left: the tone rises with the field and with the distance from the lower right.
Color cloudTone(float field, float x, float y, float width, float height, const Color* tones)
{
    const float light = field * 0.8f + (1.0f - (x / width + y / height) * 0.5f) * 0.45f;
    if (light > 0.72f) return tones[0];
    if (light > 0.5f) return tones[1];
    if (light > 0.3f) return tones[2];
    return tones[3];
}

void drawCloud(Image& picture, const Blob* blobs, int count, const Color* tones, unsigned seed)
{
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const float f = cloudField(blobs, count, x + 0.5f, y + 0.5f, seed);
            if (f <= 0.0f) continue;
            // Never touch the frame's border, so no edge shows when the puff is scaled.
            if (x == 0 || y == 0 || x == picture.width - 1 || y == picture.height - 1) continue;
            const float alpha = f < 0.08f ? 0.45f : (f < 0.16f ? 0.75f : 1.0f);
            setPixel(
                picture, x, y,
                withAlpha(cloudTone(f, float(x), float(y), float(picture.width), float(picture.height), tones), alpha));
        }
    }
}

// Single grains thrown above the plume.
void sprinkleGrains(Image& picture, unsigned seed)
{
    for (int i = 0; i < 44; ++i) {
        const int x = 3 + int(randomUnit(seed) * 26.0f);
        const int y = 8 + int((1.0f - randomUnit(seed) * randomUnit(seed)) * 28.0f);
        if (pixelAt(picture, x, y).a == 0) setPixel(picture, x, y, randomUnit(seed) < 0.5f ? SAND_LIGHT : SAND_MID);
    }
}

Color auraColor(float level)
{
    if (level > 0.8f) return CANDLE_HOT;
    if (level > 0.55f) return CANDLE;
    if (level > 0.3f) return PUMPKIN_LIGHT;
    return PUMPKIN;
}

// How much of a tapering ray of the starburst covers a pixel at radius r, dAngle off the ray.
float rayCover(float r, float dAngle, float length, float halfWidth)
{
    if (r >= length) return 0.0f;
    const float taper = 1.0f - r / length;
    const float width = halfWidth * taper + 0.6f;
    const float offAxis = r * std::fabs(std::sin(dAngle));
    const float edge = std::fmin(1.0f, std::fmax(0.0f, width - offAxis + 0.5f));
    return edge * std::sqrt(taper);
}

float angleToNearestRay(float angle, int rays, float phase)
{
    const float spacing = 2.0f * PI / rays;
    float d = std::fmod(angle - phase, spacing);
    if (d < 0.0f) d += spacing;
    return std::fmin(d, spacing - d);
}

}  // namespace

Image makeDust()
{
    constexpr Color TONES[] = {SAND_LIGHT, SAND, SAND_MID, SAND_SHADE};
    Image picture = newPicture(32, 64);
    drawCloud(picture, DUST_BLOBS, int(sizeof DUST_BLOBS / sizeof DUST_BLOBS[0]), TONES, 11u);
    sprinkleGrains(picture, 0xd05717u);
    return picture;
}

Image makeSmoke()
{
    constexpr Color TONES[] = {SMOKE_LIGHT, SMOKE, SMOKE_DARK, SMOKE_DARK};
    Image picture = newPicture(32, 32);
    drawCloud(picture, SMOKE_BLOBS, int(sizeof SMOKE_BLOBS / sizeof SMOKE_BLOBS[0]), TONES, 23u);
    return picture;
}

// Rings of warm light, densest at the centre, nothing at the rim.
Image makeAura()
{
    Image picture = newPicture(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float r = std::hypot(x + 0.5f - 32.0f, y + 0.5f - 32.0f);
            const float level = 1.0f - r / 31.0f;
            if (level <= 0.0f) continue;
            const float alpha = step(std::pow(level, 1.5f), 6) * 0.85f + 0.06f;
            setPixel(picture, x, y, withAlpha(auraColor(level), alpha));
        }
    }
    return picture;
}

// Eight long and eight short tapering rays round a soft core, white so the game can tint it.
Image makeSparkle()
{
    Image picture = newPicture(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const float dx = x + 0.5f - 128.0f, dy = y + 0.5f - 128.0f;
            const float r = std::hypot(dx, dy);
            const float angle = std::atan2(dy, dx);
            const float longRay = rayCover(r, angleToNearestRay(angle, 8, 0.0f), 127.0f, 9.0f);
            const float shortRay = 0.8f * rayCover(r, angleToNearestRay(angle, 8, PI / 8.0f), 84.0f, 6.0f);
            const float core = std::exp(-(r / 22.0f) * (r / 22.0f));
            const float cover = std::fmax(std::fmax(longRay, shortRay), core);
            if (cover <= 0.02f) continue;
            const Color tone = mixColor(rgb(200, 200, 206), rgb(255, 255, 255), std::fmin(1.0f, cover * 1.3f));
            setPixel(picture, x, y, withAlpha(tone, step(cover, 10) + 0.1f));
        }
    }
    return picture;
}
