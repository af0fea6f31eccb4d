// The desert layers and the panel pattern. Every shape that runs across an edge is built from
// functions whose period divides the picture's size, so the pictures tile without a seam.
#include "backdrop.h"

#include <cmath>

#include "palette.h"

namespace {

constexpr int DESERT_WIDTH = 256;
constexpr int DESERT_HEIGHT = 64;

struct DuneWave {
    int count;  // dunes across the picture, a whole number so the ridge wraps
    float height;
    float phase;
    float crest;  // where along a dune its crest sits: a gentle rise, then the steep lee face
};

struct DesertStyle {
    const DuneWave* waves;
    int waveCount;
    float baseRow;   // the ridge's lowest row
    Color tones[5];  // crest light .. deep shade
    int rippleSpacing;
};

constexpr DuneWave BROAD_DUNES[] = {{2, 9.0f, 0.1f, 0.72f}, {5, 3.0f, 0.4f, 0.68f}};
constexpr DuneWave CHOPPY_DUNES[] = {{3, 7.0f, 0.55f, 0.64f}, {7, 2.5f, 0.2f, 0.7f}, {1, 3.0f, 0.0f, 0.5f}};

constexpr DesertStyle AMBER_DESERT{BROAD_DUNES, 2, 24.0f, {SAND_LIGHT, SAND, SAND_MID, SAND_SHADE, SAND_DEEP}, 7};
constexpr DesertStyle DUSK_DESERT{
    CHOPPY_DUNES,
    3,
    21.0f,
    {rgb(240, 192, 158), rgb(216, 152, 128), rgb(186, 118, 114), rgb(148, 88, 104), rgb(108, 64, 92)},
    6};

float duneProfile(float t, float crest)
{
    t -= std::floor(t);
    const float u = t < crest ? t / crest : 1.0f - (t - crest) / (1.0f - crest);
    return u * u * (3.0f - 2.0f * u);
}

float ridgeRow(const DesertStyle& style, float x)
{
    float lift = 0.0f;
    for (int i = 0; i < style.waveCount; ++i) {
        const DuneWave& w = style.waves[i];
        lift += w.height * duneProfile(x * w.count / DESERT_WIDTH + w.phase, w.crest);
    }
    return style.baseRow - lift;
}

// 0 on a face turned to the low sun on the left, up to 1 on a steep lee face.
float leeShade(const DesertStyle& style, int x)
{
    const float slope = ridgeRow(style, x + 1.0f) - ridgeRow(style, float(x));
    return std::fmin(1.0f, std::fmax(0.0f, slope * 1.4f));
}

// Bands by depth below the crest, a shadow wedge under each lee face, wind ripples that follow
// the crest, and a sprinkle of single grains. Tone 0 is the lightest.
Color duneTone(const DesertStyle& style, int x, int y, float ridge)
{
    const float depth = y + 0.5f - ridge;
    const float lee = leeShade(style, x);
    int tone = depth < 1.5f ? 0 : (depth < 7.0f ? 1 : (depth < 22.0f ? 2 : 3));
    if (lee > 0.25f && depth < 3.0f + 16.0f * lee) tone = depth < 1.5f ? 1 : (lee > 0.6f ? 3 : tone + 1);
    const float ripple = y - ridge * 0.5f + 1.5f * std::sin(2.0f * PI * 6.0f * x / DESERT_WIDTH);
    const int rippleIndex = int(std::floor(ripple / style.rippleSpacing));
    const bool onRipple = ripple - rippleIndex * style.rippleSpacing < 1.0f;
    if (depth > 5.0f && onRipple && hashUnit(x / 4, rippleIndex, 3u) > 0.35f) ++tone;
    const float grain = hashUnit(x, y, 9u);
    if (grain < 0.03f) --tone;
    if (grain > 0.975f) ++tone;
    return style.tones[tone < 0 ? 0 : (tone > 4 ? 4 : tone)];
}

Image makeDesertLayer(const DesertStyle& style)
{
    Image picture = newPicture(DESERT_WIDTH, DESERT_HEIGHT);
    for (int x = 0; x < DESERT_WIDTH; ++x) {
        const float ridge = ridgeRow(style, x + 0.5f);
        for (int y = 0; y < DESERT_HEIGHT; ++y) {
            if (y + 0.5f >= ridge) setPixel(picture, x, y, duneTone(style, x, y, ridge));
        }
    }
    return picture;
}

// ---- panel pattern ----

constexpr int PANEL_WIDTH = 64;
constexpr int PANEL_HEIGHT = 32;

constexpr PaletteEntry PANEL_COLOURS[] = {{'x', NIGHT}, {'e', NIGHT_LIGHT}};

// clang-format off
constexpr const char* BAT[] = {
    "x.....x.x.....x",
    "xx....xxx....xx",
    "xxxx..xex..xxxx",
    "xxxxxxxxxxxxxxx",
    ".xxxxxxxxxxxxx.",
    "..xx..xxx..xx..",
    "..x....x....x..",
};
// clang-format on

// clang-format off
constexpr const char* LANTERN[] = {
    "...x...",
    ".xxxxx.",
    "xexxxex",
    "xxxxxxx",
    "xxeeexx",
    ".xxxxx.",
};
// clang-format on

constexpr const char* STAR[] = {".e.", "eee", ".e."};

struct Motif {
    CharMap map;
    int x;
    int y;
    bool mirror;
};

// Two staggered rows of motifs, the second row shifted by half a tile.
constexpr Motif PANEL_MOTIFS[] = {
    {{BAT, 7}, 3, 3, false},    {{LANTERN, 6}, 40, 4, false}, {{LANTERN, 6}, 8, 20, false}, {{BAT, 7}, 35, 19, true},
    {{STAR, 3}, 24, 10, false}, {{STAR, 3}, 62, 14, false},   {{STAR, 3}, 23, 30, false},   {{STAR, 3}, 54, 27, false},
};

// Draws a motif with wrap-around, so one that crosses an edge continues on the far side.
void drawWrapped(Image& picture, const Motif& motif)
{
    const int width = mapWidth(motif.map);
    for (int row = 0; row < motif.map.rowCount; ++row) {
        for (int col = 0; col < width; ++col) {
            const char key = motif.map.rows[row][motif.mirror ? width - 1 - col : col];
            if (key == '.') continue;
            const Color color = paletteColor(paletteOf(PANEL_COLOURS), key);
            setPixel(picture, (motif.x + col) % PANEL_WIDTH, (motif.y + row) % PANEL_HEIGHT, color);
        }
    }
}

}  // namespace

Image makeDesert() { return makeDesertLayer(AMBER_DESERT); }
Image makeDesert2() { return makeDesertLayer(DUSK_DESERT); }

Image makePanelPattern()
{
    Image picture = GenImageColor(PANEL_WIDTH, PANEL_HEIGHT, NIGHT_DEEP);
    for (const Motif& motif : PANEL_MOTIFS) drawWrapped(picture, motif);
    return picture;
}
