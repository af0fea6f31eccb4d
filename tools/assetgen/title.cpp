// The title screen's four faces and the DRIFTFANG logo. The faces are built from shapes, each in
// its own 64 x 64 frame and outlined there; the logo reuses the bubble font's letter shapes,
// blown up, banded from bone to plum, with a dark extruded edge and dripping blood.
#include "title.h"

#include <cmath>

#include "fonts.h"
#include "palette.h"

namespace {

// Builds both pictures from layers of flat shapes, where later calls cover earlier ones, so the
// drawing order matters. makeEmoji gives each face function a blank frame, outlines it and draws
// it into a strip. makeSubtitle makes a mask of the letters, extends it with drips, and has
// paintLogo read it repeatedly for the extruded edge and the front. Both return an Image that the
// caller must unload.
constexpr int FACE = 64;

void triangle(Image& p, float ax, float ay, float bx, float by, float cx, float cy, Color color)
{
    const Vector2 points[] = {{ax, ay}, {bx, by}, {cx, cy}};
    fillPolygon(p, points, 3, color);
}

void jackOLanternFace(Image& p)
{
    // The dark ellipse lies under three lighter lobes and shows in the gaps between them as ribs.
    fillEllipse(p, 32.0f, 37.0f, 28.0f, 23.0f, PUMPKIN_DARK);
    fillEllipse(p, 18.0f, 37.0f, 13.0f, 21.0f, PUMPKIN);
    fillEllipse(p, 46.0f, 37.0f, 13.0f, 21.0f, PUMPKIN);
    fillEllipse(p, 32.0f, 37.0f, 11.0f, 22.5f, PUMPKIN);
    fillEllipse(p, 14.0f, 29.0f, 4.0f, 7.0f, PUMPKIN_LIGHT);
    fillEllipse(p, 29.0f, 25.0f, 3.0f, 6.0f, PUMPKIN_LIGHT);
    const Vector2 stem[] = {{29.0f, 16.0f}, {35.0f, 16.0f}, {39.0f, 6.0f}, {34.0f, 5.0f}};
    fillPolygon(p, stem, 4, STEM);
    fillRect(p, 33, 7, 2, 9, STEM_DARK);
    triangle(p, 13.0f, 37.0f, 20.0f, 24.0f, 27.0f, 37.0f, CANDLE);
    triangle(p, 37.0f, 37.0f, 44.0f, 24.0f, 51.0f, 37.0f, CANDLE);
    triangle(p, 16.5f, 36.0f, 20.0f, 30.0f, 23.5f, 36.0f, CANDLE_HOT);
    triangle(p, 40.5f, 36.0f, 44.0f, 30.0f, 47.5f, 36.0f, CANDLE_HOT);
    triangle(p, 29.0f, 44.0f, 32.0f, 39.0f, 35.0f, 44.0f, CANDLE);
    // One closed shape: nine points zigzag rightwards along the upper edge, then five return along
    // the lower one. The count passed below must match.
    const Vector2 grin[] = {{10.0f, 44.0f}, {16.0f, 49.0f}, {21.0f, 46.0f}, {26.0f, 50.0f}, {32.0f, 47.0f},
                            {38.0f, 50.0f}, {43.0f, 46.0f}, {48.0f, 49.0f}, {54.0f, 44.0f}, {48.0f, 56.0f},
                            {38.0f, 53.0f}, {32.0f, 57.0f}, {26.0f, 53.0f}, {16.0f, 56.0f}};
    fillPolygon(p, grin, 14, CANDLE);
    fillEllipse(p, 32.0f, 51.0f, 9.0f, 2.0f, CANDLE_HOT);
}

void ghostFace(Image& p)
{
    fillEllipse(p, 32.0f, 27.0f, 21.0f, 21.0f, BONE_LIGHT);
    fillRect(p, 11, 27, 42, 24, BONE_LIGHT);
    // The hem is four bumps 10.5 pixels apart, then three notches in raylib's fully transparent
    // BLANK near the midpoints, such as 21 between 16 and 26.5. The notches must follow the bumps
    // they cut into.
    for (int i = 0; i < 4; ++i) fillEllipse(p, 16.0f + 10.5f * i, 51.0f, 5.5f, 6.0f, BONE_LIGHT);
    for (int i = 0; i < 3; ++i) fillEllipse(p, 21.0f + 10.5f * i, 57.0f, 4.5f, 5.0f, BLANK);
    fillEllipse(p, 46.0f, 34.0f, 5.0f, 17.0f, SMOKE_LIGHT);  // shade down the right side
    fillEllipse(p, 8.0f, 36.0f, 4.0f, 3.0f, BONE_LIGHT);     // little arms
    fillEllipse(p, 56.0f, 36.0f, 4.0f, 3.0f, SMOKE_LIGHT);
    fillEllipse(p, 24.0f, 27.0f, 4.0f, 6.0f, INK);
    fillEllipse(p, 40.0f, 27.0f, 4.0f, 6.0f, INK);
    fillEllipse(p, 23.0f, 25.0f, 1.5f, 1.5f, WHITE);
    fillEllipse(p, 39.0f, 25.0f, 1.5f, 1.5f, WHITE);
    fillEllipse(p, 32.0f, 42.0f, 4.5f, 5.5f, INK);
    fillEllipse(p, 32.0f, 44.0f, 2.5f, 2.5f, BLOOD);
    fillEllipse(p, 17.0f, 36.0f, 3.5f, 2.0f, CANDY_PINK_LIGHT);
    fillEllipse(p, 47.0f, 36.0f, 3.5f, 2.0f, CANDY_PINK_LIGHT);
}

void skullFace(Image& p)
{
    fillEllipse(p, 32.0f, 28.0f, 24.0f, 22.0f, BONE_LIGHT);
    fillEllipse(p, 32.0f, 45.0f, 16.0f, 12.0f, BONE_LIGHT);
    fillEllipse(p, 47.0f, 30.0f, 7.0f, 16.0f, BONE);
    fillEllipse(p, 21.0f, 31.0f, 7.5f, 8.0f, INK);
    fillEllipse(p, 43.0f, 31.0f, 7.5f, 8.0f, INK);
    fillEllipse(p, 21.0f, 32.0f, 2.5f, 2.5f, EMBER);
    fillEllipse(p, 43.0f, 32.0f, 2.5f, 2.5f, EMBER);
    setPixel(p, 20, 31, CANDLE);
    setPixel(p, 42, 31, CANDLE);
    triangle(p, 28.0f, 44.0f, 32.0f, 37.0f, 36.0f, 44.0f, INK);
    fillRect(p, 19, 48, 26, 8, BONE);
    fillRect(p, 19, 51, 26, 1, INK);
    for (int x = 22; x < 44; x += 4) fillRect(p, x, 48, 1, 8, INK);
    const Vector2 crack[] = {{30.0f, 6.0f},  {33.0f, 6.0f},  {31.0f, 12.0f},
                             {35.0f, 17.0f}, {32.0f, 17.5f}, {29.0f, 12.0f}};
    fillPolygon(p, crack, 6, BONE_DARK);
}

void vampireFace(Image& p)
{
    // The collar and ears come before the head so that it overlaps their inner parts.
    const Vector2 collarLeft[] = {{4.0f, 62.0f}, {10.0f, 30.0f}, {22.0f, 56.0f}, {18.0f, 63.0f}};
    const Vector2 collarRight[] = {{60.0f, 62.0f}, {54.0f, 30.0f}, {42.0f, 56.0f}, {46.0f, 63.0f}};
    fillPolygon(p, collarLeft, 4, BLOOD);
    fillPolygon(p, collarRight, 4, BLOOD_DARK);
    triangle(p, 9.0f, 28.0f, 16.0f, 34.0f, 14.0f, 42.0f, VAMPIRE_SKIN);  // pointed ears
    triangle(p, 55.0f, 28.0f, 48.0f, 34.0f, 50.0f, 42.0f, VAMPIRE_SHADE);
    fillEllipse(p, 32.0f, 36.0f, 18.0f, 23.0f, VAMPIRE_SKIN);
    fillEllipse(p, 44.0f, 38.0f, 5.0f, 17.0f, VAMPIRE_SHADE);
    const Vector2 hair[] = {{12.0f, 30.0f}, {14.0f, 14.0f}, {24.0f, 7.0f},  {40.0f, 7.0f}, {50.0f, 14.0f},
                            {52.0f, 30.0f}, {46.0f, 20.0f}, {32.0f, 26.0f}, {18.0f, 20.0f}};
    fillPolygon(p, hair, 9, NIGHT);
    fillRect(p, 20, 13, 12, 2, NIGHT_LIGHT);
    fillRect(p, 18, 28, 10, 2, NIGHT);  // brows, drawn down to the nose
    fillRect(p, 36, 28, 10, 2, NIGHT);
    fillEllipse(p, 24.0f, 34.0f, 4.0f, 2.5f, BLOOD_LIGHT);
    fillEllipse(p, 40.0f, 34.0f, 4.0f, 2.5f, BLOOD_LIGHT);
    fillRect(p, 24, 33, 1, 2, CANDLE);
    fillRect(p, 40, 33, 1, 2, CANDLE);
    triangle(p, 30.0f, 43.0f, 32.0f, 37.0f, 34.0f, 43.0f, VAMPIRE_SHADE);
    const Vector2 smile[] = {{22.0f, 47.0f}, {42.0f, 47.0f}, {38.0f, 52.0f}, {26.0f, 52.0f}};
    fillPolygon(p, smile, 4, BLOOD_DARK);
    triangle(p, 26.0f, 47.0f, 30.0f, 47.0f, 28.0f, 53.0f, BONE_LIGHT);  // fangs
    triangle(p, 34.0f, 47.0f, 38.0f, 47.0f, 36.0f, 53.0f, BONE_LIGHT);
}

using FaceDraw = void (*)(Image&);
// This order is the left-to-right order in the strip: the pumpkin at x = 0, the vampire at x =
// 192.
constexpr FaceDraw FACES[] = {jackOLanternFace, ghostFace, skullFace, vampireFace};

// ---- logo ----

constexpr int LOGO_WIDTH = 940;
constexpr int LOGO_HEIGHT = 200;
constexpr int LOGO_SCALE = 12;
constexpr int LOGO_LETTER_GAP = 2;  // in letter pixels
constexpr int LOGO_TOP = 28;
constexpr int EXTRUDE = 10;
constexpr int OUTLINE_WIDTH = 6;
constexpr const char* LOGO_TEXT = "DRIFTFANG";

// Width of the whole word in letter pixels. Gaps count only between letters, eight for nine
// letters, so that logoMask centres the visible word.
int logoLetterColumns()
{
    int columns = 0;
    for (const char* c = LOGO_TEXT; *c != '\0'; ++c) {
        columns += mapWidth(bubbleLetterBody(*c)) + (c[1] != '\0' ? LOGO_LETTER_GAP : 0);
    }
    return columns;
}

// The letters as a mask, opaque where a letter is.
Image logoMask()
{
    Image mask = newPicture(LOGO_WIDTH, LOGO_HEIGHT);
    constexpr PaletteEntry SOLID[] = {{'#', WHITE}};
    int x = (LOGO_WIDTH - logoLetterColumns() * LOGO_SCALE) / 2;
    for (const char* c = LOGO_TEXT; *c != '\0'; ++c) {
        const CharMap body = bubbleLetterBody(*c);
        drawCharMap(mask, x, LOGO_TOP, body, paletteOf(SOLID), LOGO_SCALE);
        x += (mapWidth(body) + LOGO_LETTER_GAP) * LOGO_SCALE;
    }
    return mask;
}

// paintLogo also asks about points left of and above the picture, such as y - d in row 0, and
// depends on those reading as transparent.
bool inMask(const Image& mask, int x, int y) { return pixelAt(mask, x, y).a != 0; }

// Blood runs down from a few places where a stroke ends at its bottom.
void addDrips(Image& mask)
{
    unsigned seed = 0xd21b5u;
    const int y = LOGO_TOP + 10 * LOGO_SCALE - 1;  // the letters' bottom row
    for (int x = 4; x < LOGO_WIDTH - 4; x += 6) {
        // Letter strokes and gaps are multiples of 12 pixels wide, so two hits 8 apart belong to
        // one stroke and the drip hangs within it. Random numbers are drawn only for such columns,
        // so changing a letter also changes later drips.
        if (!inMask(mask, x - 4, y) || !inMask(mask, x + 4, y)) continue;
        if (randomUnit(seed) > 0.3f) continue;
        const float length = 10.0f + randomUnit(seed) * 28.0f;
        const float radius = 2.5f + randomUnit(seed) * 2.0f;
        fillCapsule(mask, Vector2{x + 0.5f, float(y)}, Vector2{x + 0.5f, y + length}, radius, WHITE);
        fillEllipse(mask, x + 0.5f, y + length, radius + 1.5f, radius + 2.0f, WHITE);
    }
}

// Bands from bone white at the top of the letters down to plum: it has to stand out, at the
// title's 65 % opacity, against orange sand and orange sparkles.
Color logoFill(int y)
{
    constexpr Color BANDS[] = {BONE_LIGHT, VAMPIRE_SKIN, LILAC, rgb(150, 92, 190), PLUM, NIGHT_LIGHT};
    // Each band covers two letter pixels, or 24 rows: y = 100 gives 72 / 24 = 3, the fourth
    // colour. The letters end in band 4; the clamp keeps rows outside them within the array.
    const int band = (y - LOGO_TOP) / (LOGO_SCALE * 2);
    return BANDS[band < 0 ? 0 : (band > 5 ? 5 : band)];
}

// Row 148 is the first below the letters, so a mask pixel there can only come from addDrips.
bool isDrip(int y) { return y >= LOGO_TOP + 10 * LOGO_SCALE; }

void paintLogo(Image& logo, const Image& mask)
{
    // The edge is the mask stamped ten times, farthest first, so nearer copies cover farther ones.
    // Each is shifted d down and d / 2 right: d = 10 moves it 10 and 5 pixels. The front follows,
    // or the stamps would cover it.
    for (int d = EXTRUDE; d >= 1; --d) {
        for (int y = 0; y < LOGO_HEIGHT; ++y) {
            for (int x = 0; x < LOGO_WIDTH; ++x) {
                if (inMask(mask, x - d / 2, y - d)) setPixel(logo, x, y, d > EXTRUDE / 2 ? NIGHT : NIGHT_LIGHT);
            }
        }
    }
    for (int y = 0; y < LOGO_HEIGHT; ++y) {
        for (int x = 0; x < LOGO_WIDTH; ++x) {
            if (!inMask(mask, x, y)) continue;
            // A pixel is near an edge when the mask is empty 4 rows above or 3 columns to the
            // left. The top rim wins over the left one, and the drip test comes last to override
            // both.
            const bool nearTop = !inMask(mask, x, y - 4);
            const bool nearLeft = !inMask(mask, x - 3, y);
            Color fill = nearTop ? WHITE : (nearLeft ? mixColor(logoFill(y), WHITE, 0.4f) : logoFill(y));
            if (isDrip(y)) fill = nearLeft ? BLOOD_LIGHT : BLOOD;
            setPixel(logo, x, y, fill);
        }
    }
    // Comes last so that the outline encloses front, edge and drips together; each pass works on
    // the result of the one before.
    for (int i = 0; i < OUTLINE_WIDTH; ++i) addOutline(logo, 0, 0, LOGO_WIDTH, LOGO_HEIGHT, INK, i % 2 == 1);
}

}  // namespace

Image makeEmoji()
{
    constexpr int COUNT = int(sizeof FACES / sizeof FACES[0]);
    Image picture = newPicture(FACE * COUNT, FACE);
    for (int i = 0; i < COUNT; ++i) {
        // A separate frame keeps the outline from meeting a neighbour's pixels. It is unloaded
        // each round, once it has been drawn into the strip.
        Image frame = newPicture(FACE, FACE);
        FACES[i](frame);
        addOutline(frame, 0, 0, FACE, FACE, INK, false);
        addOutline(frame, 0, 0, FACE, FACE, INK, true);
        drawPicture(picture, frame, i * FACE, 0);
        UnloadImage(frame);
    }
    return picture;
}

Image makeSubtitle()
{
    Image mask = logoMask();
    // Must precede paintLogo, so that the drips get the same extruded edge and outline as the
    // letters.
    addDrips(mask);
    Image logo = newPicture(LOGO_WIDTH, LOGO_HEIGHT);
    paintLogo(logo, mask);
    UnloadImage(mask);
    return logo;
}
