/*
 * Paints pictures pixel by pixel on the CPU and supplies the repeatable random values and tiling
 * noise to texture them. Character maps and the filled shapes end in setPixel, which clips to the
 * picture and overwrites, while drawPicture goes through blendPixel, which composites over what is
 * there. A malformed map or an unknown key ends the process instead of leaving a half-drawn
 * picture. Nothing is kept between calls: a random sequence lives in the caller's state variable,
 * and the noise depends on its arguments alone.
 */
#include "art.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

Color* pixelData(Image& picture) { return static_cast<Color*>(picture.data); }

bool inside(const Image& picture, int x, int y) { return x >= 0 && y >= 0 && x < picture.width && y < picture.height; }

// Never returns, which is why lookUp can end on this call without a return value.
[[noreturn]] void stopWithMapError(const char* what, const char* row)
{
    std::fprintf(stderr, "assetgen: %s in map row \"%s\"\n", what, row);
    std::exit(1);
}

Color lookUp(Palette palette, char key, const char* row)
{
    for (int i = 0; i < palette.count; ++i) {
        if (palette.entries[i].key == key) return palette.entries[i].color;
    }
    char what[48];
    std::snprintf(what, sizeof what, "character '%c' has no colour", key);
    stopWithMapError(what, row);
}

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// The % operator keeps the sign of its left side, so the period is added and taken again: with
// period 8, -1 gives -1, then 7. The period must be positive.
int wrapIndex(int v, int period) { return ((v % period) + period) % period; }

}  // namespace

Image newPicture(int width, int height) { return GenImageColor(width, height, BLANK); }

Color paletteColor(Palette palette, char key)
{
    // A lone key has no map row, so a one-character string stands in for it in the error message.
    const char row[2] = {key, '\0'};
    return lookUp(palette, key, row);
}

Color pixelAt(const Image& picture, int x, int y)
{
    if (!inside(picture, x, y)) return BLANK;
    return static_cast<const Color*>(picture.data)[y * picture.width + x];
}

void setPixel(Image& picture, int x, int y, Color color)
{
    if (inside(picture, x, y)) pixelData(picture)[y * picture.width + x] = color;
}

void blendPixel(Image& picture, int x, int y, Color color)
{
    // Leaving on zero alpha also keeps oa above zero, which the division below relies on.
    if (!inside(picture, x, y) || color.a == 0) return;
    Color& d = pixelData(picture)[y * picture.width + x];
    const float sa = color.a / 255.0f;
    const float da = d.a / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    // Colours are stored unmultiplied, so each is weighted by its alpha and divided by the
    // combined one. White at alpha 128 over opaque black gives oa 1 and channels of 128.
    auto channel = [&](unsigned char s, unsigned char t) {
        return (unsigned char)std::lround((s * sa + t * da * (1.0f - sa)) / oa);
    };
    d = Color{channel(color.r, d.r), channel(color.g, d.g), channel(color.b, d.b),
              (unsigned char)std::lround(oa * 255.0f)};
}

bool isOpaque(Color color) { return color.a >= 128; }

// Scales the alpha the colour already has rather than replacing it: 200 at 0.5 becomes 100.
Color withAlpha(Color color, float alpha)
{
    if (alpha < 0.0f) alpha = 0.0f;
    if (alpha > 1.0f) alpha = 1.0f;
    color.a = (unsigned char)std::lround(color.a * alpha);
    return color;
}

// Keep t within 0 to 1: it is not clamped here, and beyond that range a channel can leave 0 to
// 255.
Color mixColor(Color a, Color b, float t)
{
    auto lerp = [t](unsigned char p, unsigned char q) { return (unsigned char)std::lround(p + (q - p) * t); };
    return Color{lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

// Needs at least one row, since the first sets the width that the others must match.
int mapWidth(CharMap map)
{
    const int width = int(std::strlen(map.rows[0]));
    for (int i = 1; i < map.rowCount; ++i) {
        if (int(std::strlen(map.rows[i])) != width) stopWithMapError("row length differs from the first", map.rows[i]);
    }
    return width;
}

void drawCharMap(Image& picture, int x, int y, CharMap map, Palette palette, int scale, bool mirror)
{
    const int width = mapWidth(map);
    for (int row = 0; row < map.rowCount; ++row) {
        for (int col = 0; col < width; ++col) {
            const char key = map.rows[row][mirror ? width - 1 - col : col];
            // A dot leaves the picture as it was, so a palette entry for it would never be used
            // here.
            if (key == '.') continue;
            const Color color = lookUp(palette, key, map.rows[row]);
            fillRect(picture, x + col * scale, y + row * scale, scale, scale, color);
        }
    }
}

void fillRect(Image& picture, int x, int y, int width, int height, Color color)
{
    for (int py = y; py < y + height; ++py) {
        for (int px = x; px < x + width; ++px) setPixel(picture, px, py, color);
    }
}

void fillEllipse(Image& picture, float cx, float cy, float rx, float ry, Color color)
{
    for (int py = int(std::floor(cy - ry)); py <= int(std::ceil(cy + ry)); ++py) {
        for (int px = int(std::floor(cx - rx)); px <= int(std::ceil(cx + rx)); ++px) {
            // Pixels are tested at their centres: with cx 8 and rx 3, the middle rows cover 5 to
            // 10, six pixels evenly about the centre.
            const float dx = (px + 0.5f - cx) / rx;
            const float dy = (py + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) setPixel(picture, px, py, color);
        }
    }
}

void fillPolygon(Image& picture, const Vector2* points, int count, Color color)
{
    float top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
        top = std::fmin(top, points[i].y);
        bottom = std::fmax(bottom, points[i].y);
    }
    for (int py = int(std::floor(top)); py <= int(std::ceil(bottom)); ++py) {
        const float sy = py + 0.5f;
        float crossings[32];
        int found = 0;
        for (int i = 0; i < count && found < 32; ++i) {
            const Vector2 a = points[i];
            const Vector2 b = points[(i + 1) % count];
            // Counting an end on the scan line as above it makes a vertex shared by two edges
            // count once where the outline passes through. Level edges are skipped too, so the
            // division below never meets a zero height.
            if ((a.y <= sy) == (b.y <= sy)) continue;
            crossings[found++] = a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x);
        }
        // The spans below pair crossings from left to right, but edges come in outline order, so
        // sort them first.
        for (int i = 1; i < found; ++i) {
            for (int j = i; j > 0 && crossings[j - 1] > crossings[j]; --j) {
                const float t = crossings[j];
                crossings[j] = crossings[j - 1];
                crossings[j - 1] = t;
            }
        }
        for (int i = 0; i + 1 < found; i += 2) {
            // Fills centres from the left crossing up to, but not including, the right one: 2.0 to
            // 5.0 gives pixels 2, 3 and 4. Polygons sharing an edge therefore don't both claim a
            // pixel.
            for (int px = int(std::ceil(crossings[i] - 0.5f)); px + 0.5f < crossings[i + 1]; ++px) {
                setPixel(picture, px, py, color);
            }
        }
    }
}

void fillCapsule(Image& picture, Vector2 from, Vector2 to, float radius, Color color)
{
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float lengthSq = dx * dx + dy * dy;
    const int left = int(std::floor(std::fmin(from.x, to.x) - radius));
    const int right = int(std::ceil(std::fmax(from.x, to.x) + radius));
    const int top = int(std::floor(std::fmin(from.y, to.y) - radius));
    const int bottom = int(std::ceil(std::fmax(from.y, to.y) + radius));
    for (int py = top; py <= bottom; ++py) {
        for (int px = left; px <= right; ++px) {
            const float qx = px + 0.5f - from.x, qy = py + 0.5f - from.y;
            // Finds the nearest point on the segment as a fraction of its length. Clamping it
            // rounds the ends, and a zero length leaves 0, which draws a disc.
            float t = lengthSq > 0.0f ? (qx * dx + qy * dy) / lengthSq : 0.0f;
            t = std::fmax(0.0f, std::fmin(1.0f, t));
            const float ex = qx - t * dx, ey = qy - t * dy;
            if (ex * ex + ey * ey <= radius * radius) setPixel(picture, px, py, color);
        }
    }
}

void addOutline(Image& picture, int x, int y, int width, int height, Color edge, bool diagonals)
{
    // Decide every pixel from the picture as it was, so the outline does not feed on itself.
    const Image before = newPicture(picture.width, picture.height);
    std::memcpy(before.data, picture.data, std::size_t(picture.width) * std::size_t(picture.height) * 4);
    // Pixels outside the rectangle count as empty, so a neighbouring sprite on the same sheet
    // casts no outline into this one.
    auto solid = [&](int px, int py) {
        return px >= x && py >= y && px < x + width && py < y + height && isOpaque(pixelAt(before, px, py));
    };
    for (int py = y; py < y + height; ++py) {
        for (int px = x; px < x + width; ++px) {
            if (isOpaque(pixelAt(before, px, py))) continue;
            bool touches = solid(px - 1, py) || solid(px + 1, py) || solid(px, py - 1) || solid(px, py + 1);
            if (diagonals && !touches) {
                touches = solid(px - 1, py - 1) || solid(px + 1, py - 1) || solid(px - 1, py + 1) ||
                          solid(px + 1, py + 1);
            }
            if (touches) setPixel(picture, px, py, edge);
        }
    }
    UnloadImage(before);
}

void drawPicture(Image& dst, const Image& src, int x, int y, int scale)
{
    for (int sy = 0; sy < src.height; ++sy) {
        for (int sx = 0; sx < src.width; ++sx) {
            const Color c = pixelAt(src, sx, sy);
            if (c.a == 0) continue;
            for (int by = 0; by < scale; ++by) {
                for (int bx = 0; bx < scale; ++bx) blendPixel(dst, x + sx * scale + bx, y + sy * scale + by, c);
            }
        }
    }
}

// A xorshift step: the state must start nonzero, because zero would stay zero for ever. From 1 it
// goes to 270369.
unsigned nextRandom(unsigned& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Keeps the upper 24 bits, which a float holds exactly, so the result can't round up to 1.
float randomUnit(unsigned& state) { return (nextRandom(state) >> 8) / 16777216.0f; }

float hashUnit(int x, int y, unsigned seed)
{
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h >> 8) / 16777216.0f;
}

float periodicNoise(float x, float y, int periodX, int periodY, unsigned seed)
{
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    // Because floor rounds down, the fraction stays in 0 to 1 for negative input too: -0.25 lies
    // 0.75 past corner -1. Smoothing flattens the slope at the corners, hiding the grid lines.
    const float tx = smooth(x - x0), ty = smooth(y - y0);
    // Wrapping the corners makes the noise tile: with periodX 8, x = 7.5 blends corner 7 with
    // corner 0, the one the next tile starts from.
    auto corner = [&](int cx, int cy) { return hashUnit(wrapIndex(cx, periodX), wrapIndex(cy, periodY), seed); };
    const float top = corner(x0, y0) + (corner(x0 + 1, y0) - corner(x0, y0)) * tx;
    const float bottom = corner(x0, y0 + 1) + (corner(x0 + 1, y0 + 1) - corner(x0, y0 + 1)) * tx;
    return top + (bottom - top) * ty;
}
