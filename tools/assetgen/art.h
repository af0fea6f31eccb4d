// Drawing helpers for the asset generator. Every picture is an RGBA8 Image (format 7) from
// GenImageColor; every helper clips to the picture, so shapes may run past its edges.
#pragma once

#include "platform/platform.h"

Image newPicture(int width, int height);
Color pixelAt(const Image& picture, int x, int y);  // BLANK outside the picture
void setPixel(Image& picture, int x, int y, Color color);
void blendPixel(Image& picture, int x, int y, Color color);  // source over destination
bool isOpaque(Color color);

constexpr Color rgb(int r, int g, int b) { return Color{(unsigned char)r, (unsigned char)g, (unsigned char)b, 255}; }
Color withAlpha(Color color, float alpha);
Color mixColor(Color a, Color b, float t);  // t = 0 gives a, 1 gives b; alpha mixed too

// ---- character maps: one character per pixel, looked up in a palette ----

struct PaletteEntry {
    char key;
    Color color;
};

struct Palette {
    const PaletteEntry* entries;
    int count;
};

template <int N>
constexpr Palette paletteOf(const PaletteEntry (&entries)[N])
{
    return Palette{entries, N};
}

struct CharMap {
    const char* const* rows;
    int rowCount;
};

template <int N>
constexpr CharMap mapOf(const char* const (&rows)[N])
{
    return CharMap{rows, N};
}

Color paletteColor(Palette palette, char key);  // stops the program when key has no colour
int mapWidth(CharMap map);                      // stops the program when the rows differ in length
// '.' is transparent; any character missing from the palette stops the program with its name,
// so a typing slip in a map can never slip into a picture.
void drawCharMap(Image& picture, int x, int y, CharMap map, Palette palette, int scale = 1, bool mirror = false);

// ---- shapes (pixel centres inside the shape are filled) ----

void fillRect(Image& picture, int x, int y, int width, int height, Color color);
void fillEllipse(Image& picture, float cx, float cy, float rx, float ry, Color color);
void fillPolygon(Image& picture, const Vector2* points, int count, Color color);
void fillCapsule(Image& picture, Vector2 from, Vector2 to, float radius, Color color);

// Transparent pixels inside the rectangle that touch an opaque one (4 neighbours, or 8 with
// diagonals) become edge. Working inside a rectangle keeps frames of a strip apart.
void addOutline(Image& picture, int x, int y, int width, int height, Color edge, bool diagonals);

// Copies src over dst at (x, y), each source pixel as a scale x scale block, blended.
void drawPicture(Image& dst, const Image& src, int x, int y, int scale = 1);

// ---- deterministic noise ----

unsigned nextRandom(unsigned& state);         // xorshift32; state must not be 0
float randomUnit(unsigned& state);            // 0 .. 1
float hashUnit(int x, int y, unsigned seed);  // the same 0 .. 1 value for the same arguments
// Smooth value noise that repeats every periodX columns and periodY rows.
float periodicNoise(float x, float y, int periodX, int periodY, unsigned seed);

constexpr float PI = 3.14159265f;
