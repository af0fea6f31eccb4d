// The galley, side on, bow to the right. The game paints the cape (160, 55) and the captain
// (170, 58) first and this hull over them, so above the rail at x 160..186 the hull stays clear;
// the four oars (32 x 32 at x 58 + 24 i, y 99) go on top, pivoting in the ports at (74 + 24 i, 100).
// Wood is pale bone, because enemy ships are drawn multiplied by orange and the player's untinted.
#include "ship.h"

#include <cmath>

#include "palette.h"
#include "world/ship_layout.h"

namespace {

// Paints the galley, its wreck and a strip of loose debris from curves, polygons and noise. Both
// ships take the same path through drawShip, where a flag shortens or leaves out parts and adds
// burning, cracks and holes. railTop and keelBottom define the hull's shape, and the body, its
// shading and the shields all follow them. Painting order matters, because later parts cover
// earlier ones and the outline has to come once the silhouette is final. Debris pieces are drawn
// in separate frames and then joined in the order of a table. Random details use fixed seeds.
constexpr int SHIP_WIDTH = SHIP_PICTURE_WIDTH;
constexpr int SHIP_HEIGHT = SHIP_PICTURE_HEIGHT;
constexpr float STERN_X = 20.0f;
constexpr float BOW_X = 236.0f;
// The hull is flat between its curved ends, with the rail at y 72 and the keel at y 117, so the
// side is 45 pixels high amidships.
constexpr float MIDSHIP_RAIL = 72.0f;
constexpr float MIDSHIP_KEEL = 117.0f;
constexpr int PORT_Y = 100;
// Each oar port sits at the middle of its oar's frame.
constexpr int PORT_FIRST_X = int(OAR_OFFSET_X) + OAR_FRAME_SIZE / 2;
// The spacing is cut to a whole number here, while the preview adds it as a float before cutting.
// Only a whole OAR_SPACING_X keeps ports and oars aligned.
constexpr int PORT_STEP = int(OAR_SPACING_X);
// The left edge of a mast five pixels wide, covering x 104 to 108.
constexpr int MAST_X = 104;

struct ShipStyle {
    bool wrecked;
};

float railTop(float x)
{
    // y grows downwards, so subtracting lifts the rail. The squared term is zero where the curve
    // meets the flat part, which avoids a kink. At x 22 it gives 72 - 20 = 52, and at x 236 it
    // gives 72 - 13 = 59.
    if (x < 60.0f) return MIDSHIP_RAIL - 20.0f * std::pow((60.0f - x) / 38.0f, 2.0f);
    if (x > 190.0f) return MIDSHIP_RAIL - 13.0f * std::pow((x - 190.0f) / 46.0f, 2.0f);
    return MIDSHIP_RAIL;
}

float keelBottom(float x)
{
    // The keel sweeps up more steeply than the rail, reaching y 59 at x 20 and y 67 at x 236. This
    // narrows the hull to about nine pixels at the stern and eight at the bow.
    if (x < 75.0f) return MIDSHIP_KEEL - 58.0f * std::pow((75.0f - x) / 55.0f, 2.0f);
    if (x > 185.0f) return MIDSHIP_KEEL - 50.0f * std::pow((x - 185.0f) / 51.0f, 2.0f);
    return MIDSHIP_KEEL;
}

// Rail cap, bulwark boards, a dark wale, then strakes darkening towards the keel.
Color hullTone(int x, int y)
{
    const float top = railTop(x + 0.5f);
    const float bottom = keelBottom(x + 0.5f);
    // Rows are counted down from the rail at this column, so the bands bend with the ship's curve
    // instead of running level.
    const int row = int(std::floor(y + 0.5f - top));
    if (row == 0) return BONE_LIGHT;
    if (row <= 2) return BONE_MID;
    if (row == 3) return BONE_DARK;
    // Board joints fall on each ninth picture column, counted from the picture's left edge.
    if (row <= 13) return (x % 9 == 0) ? BONE_MID : BONE;
    if (row <= 16) return row == 14 ? BONE_DARK : BONE_MID;
    if (y + 0.5f > bottom - 2.0f) return BONE_DEEP;
    // f runs from 0 below the wale to 1 at the keel. The divisor can't be zero: at this point the
    // pixel is at least 17 below the rail and 2 above the keel, so the remaining height is at
    // least 2.
    const float f = (y + 0.5f - (top + 17.0f)) / (bottom - top - 17.0f);
    const float fAbove = (y - 0.5f - (top + 17.0f)) / (bottom - top - 17.0f);
    // A dark seam is drawn where this pixel falls in a different fifth from the one above.
    // Amidships at y 100, f * 5 is 2.05 against 1.88 above, so the pixel becomes a seam; y 101
    // stays in the same fifth and takes BONE.
    if (std::floor(f * 5.0f) != std::floor(fAbove * 5.0f)) return BONE_DARK;
    constexpr Color STRAKES[] = {BONE_LIGHT, BONE, BONE, BONE_MID, BONE_MID, BONE_DARK};
    return STRAKES[int(std::fmin(5.0f, std::fmax(0.0f, f * 5.0f)))];
}

void drawHullBody(Image& picture)
{
    for (int x = int(STERN_X); x <= int(BOW_X); ++x) {
        for (int y = 0; y < SHIP_HEIGHT; ++y) {
            // Pixel centres are tested against both curves, matching the half-pixel shift in
            // hullTone, so a painted pixel gets a row of 0 or more.
            if (y + 0.5f >= railTop(x + 0.5f) && y + 0.5f <= keelBottom(x + 0.5f))
                setPixel(picture, x, y, hullTone(x, y));
        }
    }
}

void drawChain(Image& picture, const Vector2* points, int count, float radius, Color color)
{
    // A chain of count points has count - 1 links, so fewer than two points draw nothing. The
    // capsules' round ends fill the joints.
    for (int i = 0; i + 1 < count; ++i) fillCapsule(picture, points[i], points[i + 1], radius, color);
}

void drawSternPost(Image& picture, bool wrecked)
{
    constexpr Vector2 CURL[] = {{27.0f, 60.0f}, {21.0f, 47.0f}, {19.0f, 37.0f}, {21.0f, 28.0f}, {27.0f, 22.0f},
                                {34.0f, 21.0f}, {39.0f, 25.0f}, {39.0f, 31.0f}, {35.0f, 34.0f}, {31.0f, 32.0f}};
    // The wreck keeps the first three points, so its post stops at 19, 37, and the splintered
    // polygon is set over that break.
    const int count = wrecked ? 3 : 10;
    // A wide dark stroke with a narrow light one on top leaves a shaded rim along both sides.
    drawChain(picture, CURL, count, 3.5f, BONE_MID);
    drawChain(picture, CURL, count, 1.5f, BONE);
    if (wrecked) {
        const Vector2 splinter[] = {{16.0f, 38.0f}, {19.0f, 31.0f}, {21.0f, 36.0f}, {24.0f, 30.0f}, {24.0f, 40.0f}};
        fillPolygon(picture, splinter, 5, BONE_MID);
        return;
    }
    // A lantern hangs from the curl.
    fillRect(picture, 35, 34, 1, 5, INK);
    // The lantern's centre is x 35.5, the middle of the one-pixel cord. The eyes in columns 33 and
    // 37 and the mouth in 34 to 36 are even about it, so they need to move together.
    fillEllipse(picture, 35.5f, 42.5f, 4.5f, 4.0f, PUMPKIN);
    fillRect(picture, 33, 41, 1, 2, CANDLE);
    fillRect(picture, 37, 41, 1, 2, CANDLE);
    fillRect(picture, 34, 44, 3, 1, CANDLE);
}

// A fanged sea serpent rears from the bow.
void drawFigurehead(Image& picture, bool wrecked)
{
    constexpr Vector2 NECK[] = {{229.0f, 66.0f}, {236.0f, 56.0f}, {240.0f, 48.0f}, {243.0f, 42.0f}};
    // The wreck uses only the first link, which ends at 236, 56, where the jagged stump covers the
    // cut.
    drawChain(picture, NECK, wrecked ? 2 : 4, 4.0f, BONE);
    drawChain(picture, NECK, wrecked ? 2 : 4, 1.5f, BONE_LIGHT);
    if (wrecked) {
        const Vector2 stump[] = {{230.0f, 56.0f}, {234.0f, 50.0f}, {236.0f, 55.0f}, {239.0f, 51.0f}, {240.0f, 58.0f}};
        fillPolygon(picture, stump, 5, BONE);
        return;
    }
    fillEllipse(picture, 245.0f, 39.0f, 8.0f, 5.5f, BONE);
    const Vector2 snout[] = {{244.0f, 34.5f}, {255.0f, 38.0f}, {255.0f, 41.0f}, {244.0f, 43.0f}};
    fillPolygon(picture, snout, 4, BONE);
    const Vector2 jaw[] = {{240.0f, 43.0f}, {253.0f, 46.0f}, {241.0f, 49.0f}};
    fillPolygon(picture, jaw, 3, BONE_MID);
    const Vector2 horn[] = {{238.0f, 36.0f}, {231.0f, 29.0f}, {241.0f, 34.0f}};
    fillPolygon(picture, horn, 3, BONE_MID);
    // The mouth is painted over snout and jaw, and the fangs over the mouth, so these steps can't
    // be moved ahead of the polygons.
    fillRect(picture, 244, 42, 11, 1, INK);  // the open mouth
    fillRect(picture, 243, 43, 10, 1, BLOOD_DARK);
    setPixel(picture, 247, 43, BONE_LIGHT);  // fangs
    setPixel(picture, 247, 44, BONE_LIGHT);
    setPixel(picture, 251, 43, BONE_LIGHT);
    setPixel(picture, 251, 44, BONE_LIGHT);
    fillRect(picture, 243, 37, 2, 2, EMBER);
    // One bright pixel lights a corner of the ember eye and must follow it.
    setPixel(picture, 244, 37, CANDLE);
}

void drawMast(Image& picture, bool wrecked)
{
    const int top = wrecked ? 38 : 6;
    // The height is 70 - top, so both masts end at the same foot. The whole one has 64 rows from y
    // 6, the broken one 32 rows from y 38.
    fillRect(picture, MAST_X, top, 5, 70 - top, BONE_MID);
    fillRect(picture, MAST_X + 1, top, 1, 70 - top, BONE_LIGHT);
    fillRect(picture, MAST_X + 4, top, 1, 70 - top, BONE_DARK);
    if (wrecked) {
        const Vector2 splinters[] = {
            {103.0f, 39.0f}, {105.0f, 31.0f}, {106.5f, 37.0f}, {108.0f, 28.0f}, {110.0f, 39.0f}};
        fillPolygon(picture, splinters, 5, BONE_MID);
        return;
    }
    const Vector2 pennant[] = {{109.0f, 3.0f}, {126.0f, 6.5f}, {119.0f, 7.5f}, {124.0f, 10.0f}, {109.0f, 10.0f}};
    fillPolygon(picture, pennant, 5, PLUM);
    // The yard spans x 68 to 144, a little wider than the sail, and the rigging lines start at its
    // two ends.
    fillCapsule(picture, Vector2{68.0f, 13.5f}, Vector2{144.0f, 13.5f}, 2.0f, BONE_MID);
}

bool sailNotch(float x, float y)
{
    constexpr float NOTCHES[] = {80.0f, 99.0f, 125.0f};
    for (float n : NOTCHES) {
        // Each tear is a wedge that opens downwards from y 50, by 0.6 pixels to either side per
        // row. At y 55 it reaches 3 pixels each way. At or above y 50 the right side is not
        // positive, so nothing is cut there.
        if (std::fabs(x - n) < (y - 50.0f) * 0.6f) return true;
    }
    return false;
}

// A square sail, bellied towards the bottom, tattered, with a jack-o'-lantern face painted on.
void drawSail(Image& picture)
{
    for (int y = 16; y < 62; ++y) {
        for (int x = 71; x <= 141; ++x) {
            const float u = (x + 0.5f - 106.0f) / 35.5f;  // -1 .. 1 across
            // The lower edge is a parabola, y 53 at the sides and 59 in the middle. The loop runs
            // to row 61 so that it covers the deepest point.
            const float hem = 53.0f + 6.0f * (1.0f - u * u);
            if (y + 0.5f > hem || sailNotch(x + 0.5f, y + 0.5f)) continue;
            Color tone = std::fabs(u) > 0.7f ? BONE : BONE_LIGHT;
            // Cloth seams come every 12 columns from the left edge: 71, 83, 95 and on to 131. They
            // override the side shading.
            if ((x - 71) % 12 == 0) tone = BONE_MID;
            setPixel(picture, x, y, tone);
        }
    }
    const Vector2 leftEye[] = {{89.0f, 35.0f}, {95.0f, 25.0f}, {100.0f, 35.0f}};
    const Vector2 rightEye[] = {{112.0f, 35.0f}, {117.0f, 25.0f}, {123.0f, 35.0f}};
    const Vector2 nose[] = {{104.0f, 40.0f}, {106.5f, 36.0f}, {109.0f, 40.0f}};
    const Vector2 mouth[] = {{86.0f, 42.0f},  {92.0f, 46.0f},  {96.0f, 43.0f},  {101.0f, 47.0f},
                             {106.0f, 44.0f}, {111.0f, 47.0f}, {116.0f, 43.0f}, {120.0f, 46.0f},
                             {126.0f, 42.0f}, {122.0f, 51.0f}, {106.0f, 54.0f}, {90.0f, 51.0f}};
    // The face is filled after the cloth, or the row loop would paint over it.
    fillPolygon(picture, leftEye, 3, INK);
    fillPolygon(picture, rightEye, 3, INK);
    fillPolygon(picture, nose, 3, INK);
    fillPolygon(picture, mouth, 12, INK);
}

void drawRigging(Image& picture)
{
    // Hairlines run from the masthead to stern and bow, and from the yard's ends down to the rail.
    // Moving the mast or yard means moving these points too.
    auto line = [&](Vector2 a, Vector2 b) { fillCapsule(picture, a, b, 0.5f, INK); };
    line(Vector2{106.0f, 6.0f}, Vector2{26.0f, 52.0f});
    line(Vector2{107.0f, 6.0f}, Vector2{229.0f, 62.0f});
    line(Vector2{68.0f, 14.0f}, Vector2{60.0f, 69.0f});
    line(Vector2{144.0f, 14.0f}, Vector2{152.0f, 69.0f});
}

void drawPorts(Image& picture)
{
    for (int i = 0; i < 4; ++i) {
        // Centres come from the oar layout constants, so the holes move with the oars when the
        // layout changes.
        const float x = PORT_FIRST_X + PORT_STEP * i;
        fillEllipse(picture, x, PORT_Y + 0.5f, 4.5f, 4.0f, BONE_DARK);
        fillEllipse(picture, x, PORT_Y + 0.5f, 3.0f, 2.6f, INK);
    }
}

// Round shields hung on the bulwark, pumpkin and plum by turns.
void drawShields(Image& picture, bool wrecked)
{
    for (int k = 0; k < 9; ++k) {
        // For k from 0 to 8 this drops shields 1, 4, 7 and 8, leaving five on the wreck.
        if (wrecked && (k % 3 == 1 || k == 8)) continue;  // torn off
        const float x = 44.0f + 22.0f * k;
        // Hanging the shields nine pixels below railTop makes the row rise with the rail at both
        // ends.
        const float y = railTop(x) + 9.0f;
        // Four discs are stacked from back to front: a dark rim, the coloured face, a highlight
        // shifted up and left, and the boss.
        fillEllipse(picture, x, y, 6.5f, 6.0f, INK);
        fillEllipse(picture, x, y, 5.0f, 4.5f, k % 2 == 0 ? PUMPKIN : PLUM);
        fillEllipse(picture, x - 1.0f, y - 1.0f, 2.0f, 1.5f, k % 2 == 0 ? PUMPKIN_LIGHT : LILAC);
        fillEllipse(picture, x, y, 1.5f, 1.5f, BONE_LIGHT);
    }
}

// Darkens the wood in blotches and burns clean through in places.
void charWreck(Image& picture)
{
    for (int y = 0; y < SHIP_HEIGHT; ++y) {
        for (int x = 0; x < SHIP_WIDTH; ++x) {
            const Color c = pixelAt(picture, x, y);
            // Empty pixels are skipped so that soot stays on the ship and doesn't fill the space
            // around it.
            if (c.a == 0) continue;
            // Broad noise makes up three quarters of the value and per-pixel grain one quarter, so
            // blotches get rough edges. Soot starts above 0.52 and is complete from about 0.81; a
            // value of 0.66 mixes in 49 percent.
            const float n = periodicNoise(x / 9.0f, y / 7.0f, 64, 64, 77u) * 0.75f + hashUnit(x, y, 5u) * 0.25f;
            if (n > 0.52f) setPixel(picture, x, y, mixColor(c, SOOT, std::fmin(1.0f, (n - 0.52f) * 3.5f)));
        }
    }
}

struct Hole {
    float x;
    float y;
    float radius;
};

// Centres and mean sizes of the burn holes. The loop in drawShip runs to a literal 4, so a longer
// or shorter list needs that number changed too.
constexpr Hole WRECK_HOLES[] = {
    {62.0f, 93.0f, 6.5f}, {140.0f, 107.0f, 5.0f}, {196.0f, 89.0f, 7.5f}, {112.0f, 82.0f, 4.0f}};

void punchHole(Image& picture, const Hole& hole, unsigned seed)
{
    for (int y = int(hole.y - hole.radius * 2.0f); y <= int(hole.y + hole.radius * 2.0f); ++y) {
        for (int x = int(hole.x - hole.radius * 2.0f); x <= int(hole.x + hole.radius * 2.0f); ++x) {
            // Pixels that are already clear are passed over, so no burnt rim appears in open air
            // at the hull's edge.
            if (pixelAt(picture, x, y).a == 0) continue;
            const float dx = x + 0.5f - hole.x, dy = y + 0.5f - hole.y;
            const float angle = std::atan2(dy, dx);
            // The edge distance depends on the direction from the centre, which gives a ragged
            // outline. Noise of 0.5 yields exactly the nominal radius, as 0.7 + 0.6 * 0.5 = 1.
            const float jag = hole.radius * (0.7f + 0.6f * periodicNoise((angle + PI) * 2.0f, 0.0f, 13, 1, seed));
            const float d = std::hypot(dx, dy);
            // Rings run outwards: cleared, then 1.5 pixels of ink and embers, then 3 pixels of
            // soot. With an edge at 6.5, the rim ends at 8 and the soot at 11. The tests must stay
            // in this order, since each relies on the one before having failed.
            if (d < jag)
                setPixel(picture, x, y, BLANK);
            else if (d < jag + 1.5f)
                setPixel(picture, x, y, hashUnit(x, y, seed) < 0.25f ? EMBER : INK);
            else if (d < jag + 4.5f)
                setPixel(picture, x, y, mixColor(pixelAt(picture, x, y), SOOT, 0.6f));
        }
    }
}

// A split from the rail down to the keel, and bites out of the rail.
void breakHull(Image& picture)
{
    // The notch narrows to its tip at 130, 82, and the crack starts at x 130 two rows higher, so
    // that the two join.
    const Vector2 notch[] = {{121.0f, 60.0f}, {137.0f, 60.0f}, {130.0f, 82.0f}};
    fillPolygon(picture, notch, 3, BLANK);
    unsigned seed = 0xc4ac4u;
    float x = 130.0f;
    for (int y = 80; y < 117; ++y) {
        // The crack wanders by a random step per row, and a random value of 0.45 would keep it
        // straight. x stays a float so that steps smaller than a pixel add up.
        x += (randomUnit(seed) - 0.45f) * 2.2f;
        fillRect(picture, int(x), y, 2, 1, INK);
    }
    const Vector2 bites[][3] = {{{48.0f, 60.0f}, {58.0f, 60.0f}, {53.0f, 72.0f}},
                                {{198.0f, 60.0f}, {207.0f, 60.0f}, {203.0f, 70.0f}}};
    for (const auto& bite : bites) fillPolygon(picture, bite, 3, BLANK);
}

Image drawShip(ShipStyle style)
{
    Image picture = newPicture(SHIP_WIDTH, SHIP_HEIGHT);
    drawSternPost(picture, style.wrecked);
    drawFigurehead(picture, style.wrecked);
    drawMast(picture, style.wrecked);
    if (!style.wrecked) drawSail(picture);
    // The hull body comes after posts, mast and sail to cover their lower ends. Ports and shields
    // then go on top of its planking.
    drawHullBody(picture);
    drawPorts(picture);
    drawShields(picture, style.wrecked);
    if (style.wrecked) {
        // Charring comes first so that the crack, hole rims and embers added later are not sooted
        // over.
        charWreck(picture);
        breakHull(picture);
        for (int i = 0; i < 4; ++i) punchHole(picture, WRECK_HOLES[i], 31u + i);
    }
    // Outlining waits until the holes are cut, so it sees the final shape.
    addOutline(picture, 0, 0, SHIP_WIDTH, SHIP_HEIGHT, INK, false);
    // The rigging is added after the outline; otherwise the thin lines would get borders of their
    // own and turn into thick bars.
    if (!style.wrecked) drawRigging(picture);
    return picture;
}

// ---- chunks: eight loose pieces, each centred in its 64 x 64 frame ----

constexpr int CHUNK = 64;

// Local plank coordinates: u along the plank, v across it.
struct PlankFrame {
    // The plank's middle in picture pixels, where u and v are both 0. The two axes are unit
    // vectors at right angles, and drawPlank depends on this to convert back.
    Vector2 centre;
    Vector2 along;
    Vector2 across;
};

PlankFrame plankFrame(Vector2 centre, float angleDegrees)
{
    // With y pointing down, a positive angle turns the plank clockwise on the screen. At 0
    // degrees, along points right and across points down.
    const float a = angleDegrees * PI / 180.0f;
    return PlankFrame{centre, Vector2{std::cos(a), std::sin(a)}, Vector2{-std::sin(a), std::cos(a)}};
}

Vector2 plankPoint(const PlankFrame& f, float u, float v)
{
    return Vector2{f.centre.x + f.along.x * u + f.across.x * v, f.centre.y + f.along.y * u + f.across.y * v};
}

// A plank with splintered ends, grain lines and a nail at each end.
void drawPlank(Image& picture, Vector2 centre, float length, float width, float angle, unsigned seed)
{
    const PlankFrame f = plankFrame(centre, angle);
    const float h = length / 2.0f, w = width / 2.0f;
    // Ten of the twelve places are used: four corners and three splinter points at each end.
    Vector2 outline[12];
    int n = 0;
    outline[n++] = plankPoint(f, -h, -w);
    outline[n++] = plankPoint(f, h, -w);
    // Splinter points sit at one, two and three quarters of the width. Each is pushed out by (r -
    // 0.3) * 6, so a random value of 0.3 stays level, a smaller one cuts in and a larger one
    // sticks out.
    for (int i = 1; i <= 3; ++i)
        outline[n++] = plankPoint(f, h + (randomUnit(seed) - 0.3f) * 6.0f, -w + width * i / 4.0f);
    outline[n++] = plankPoint(f, h, w);
    outline[n++] = plankPoint(f, -h, w);
    // This end counts backwards so that the points continue around the plank in one direction.
    // Counting up would make the outline cross itself.
    for (int i = 3; i >= 1; --i)
        outline[n++] = plankPoint(f, -h - (randomUnit(seed) - 0.3f) * 6.0f, -w + width * i / 4.0f);
    // The polygon is filled into a separate mask, which decides only where the plank is. The tone
    // can then be worked out per pixel, whatever is already in the picture.
    Image mask = newPicture(picture.width, picture.height);
    fillPolygon(mask, outline, n, WHITE);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (pixelAt(mask, x, y).a == 0) continue;
            const float px = x + 0.5f - centre.x, py = y + 0.5f - centre.y;
            // The dot products undo plankPoint. Adding half the width moves v from -w..w to
            // 0..width.
            const float u = px * f.along.x + py * f.along.y;
            const float v = py * f.across.y + px * f.across.x + w;  // 0 .. width
            Color tone = v < 1.5f ? BONE_LIGHT : (v > width - 1.5f ? BONE_DARK : BONE);
            // The remainder repeats every third of the width, giving grain lines about 3 pixels
            // apart on a plank 9 wide. The sine makes them waver by up to 0.6, and the seed shifts
            // the wave from plank to plank.
            const float grain = std::fmod(v + 0.6f * std::sin(u * 0.35f + seed), width / 3.0f);
            if (v > 2.0f && v < width - 2.0f && grain < 0.9f) tone = BONE_MID;
            if (std::fabs(std::fabs(u) - (h - 5.0f)) < 1.0f && std::fabs(v - w) < 1.0f) tone = INK;
            setPixel(picture, x, y, tone);
        }
    }
    UnloadImage(mask);
}

void drawRib(Image& picture, Vector2 centre, float inner, float outer, float from, float to)
{
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
            const float r = std::hypot(dx, dy);
            // Angles run from -180 to 180 with negative values above the centre, as y points down.
            // from must be less than to, so an arc can't cross the 180 degree line on the left.
            const float a = std::atan2(dy, dx) * 180.0f / PI;
            if (r < inner || r > outer || a < from || a > to) continue;
            // t goes from 0 at the inner edge to 1 at the outer, so outer must exceed inner. For
            // 20 and 27 the dark band ends at 21.75 and the light one starts at 25.6.
            const float t = (r - inner) / (outer - inner);
            setPixel(picture, x, y, t < 0.25f ? BONE_DARK : (t > 0.8f ? BONE_LIGHT : BONE));
        }
    }
}

void chunkLongPlank(Image& p) { drawPlank(p, Vector2{32.0f, 32.0f}, 52.0f, 9.0f, -28.0f, 101u); }

void chunkCrossedPlanks(Image& p)
{
    drawPlank(p, Vector2{30.0f, 30.0f}, 40.0f, 8.0f, 20.0f, 202u);
    // This plank is drawn second and so lies across the first.
    drawPlank(p, Vector2{34.0f, 34.0f}, 34.0f, 8.0f, -60.0f, 203u);
}

// The arc's centre is low, at y 50, and the span of -165 to -15 degrees keeps the part above it:
// an arch with its top at y 23.
void chunkRib(Image& p) { drawRib(p, Vector2{32.0f, 50.0f}, 20.0f, 27.0f, -165.0f, -15.0f); }

void chunkMast(Image& p)
{
    drawPlank(p, Vector2{32.0f, 32.0f}, 46.0f, 14.0f, 62.0f, 404u);
    // The frame repeats the plank's centre and angle so that the rope follows it; change both
    // together. The lashings reach 7.5 to either side, just past the plank's half width of 7.
    const PlankFrame f = plankFrame(Vector2{32.0f, 32.0f}, 62.0f);
    for (int i = 0; i < 3; ++i) {  // rope lashing
        fillCapsule(p, plankPoint(f, -6.0f + 4.0f * i, -7.5f), plankPoint(f, -3.0f + 4.0f * i, 7.5f), 1.2f, BONE_DARK);
    }
}

void chunkRailAndShield(Image& p)
{
    drawPlank(p, Vector2{32.0f, 30.0f}, 50.0f, 6.0f, 10.0f, 505u);
    // The shield goes on after the rail it hangs from, in the same layers as those on the hull.
    fillEllipse(p, 30.0f, 36.0f, 10.5f, 10.0f, INK);
    fillEllipse(p, 30.0f, 36.0f, 9.0f, 8.5f, PUMPKIN);
    fillEllipse(p, 28.0f, 34.0f, 3.5f, 3.0f, PUMPKIN_LIGHT);
    fillEllipse(p, 30.0f, 36.0f, 2.5f, 2.5f, BONE_LIGHT);
}

void chunkPortPlank(Image& p)
{
    drawPlank(p, Vector2{32.0f, 32.0f}, 44.0f, 16.0f, -8.0f, 606u);
    fillEllipse(p, 32.0f, 32.5f, 5.0f, 4.5f, BONE_DARK);
    fillEllipse(p, 32.0f, 32.5f, 3.5f, 3.0f, BLANK);
}

void chunkSailRag(Image& p)
{
    const Vector2 rag[] = {{12.0f, 16.0f}, {50.0f, 12.0f}, {54.0f, 30.0f}, {46.0f, 36.0f}, {50.0f, 50.0f},
                           {36.0f, 44.0f}, {28.0f, 54.0f}, {22.0f, 40.0f}, {10.0f, 44.0f}, {16.0f, 30.0f}};
    fillPolygon(p, rag, 10, BONE_LIGHT);
    fillRect(p, 24, 14, 1, 38, BONE_MID);
    fillRect(p, 38, 13, 1, 30, BONE_MID);
    const Vector2 eye[] = {{28.0f, 32.0f}, {34.0f, 20.0f}, {40.0f, 32.0f}};
    // The eye is filled over the seam at x 38, and the strip of yard comes last to cover the rag's
    // upper edge.
    fillPolygon(p, eye, 3, INK);
    fillCapsule(p, Vector2{10.0f, 15.0f}, Vector2{52.0f, 11.0f}, 2.0f, BONE_MID);
}

void chunkSplinters(Image& p)
{
    drawPlank(p, Vector2{22.0f, 24.0f}, 26.0f, 6.0f, 35.0f, 808u);
    drawPlank(p, Vector2{40.0f, 28.0f}, 22.0f, 5.0f, -50.0f, 809u);
    drawPlank(p, Vector2{30.0f, 44.0f}, 30.0f, 6.0f, 5.0f, 810u);
}

using ChunkDraw = void (*)(Image&);
// A piece's place in this table is its frame number in the strip. Inserting or reordering entries
// changes which piece a given column shows, so additions belong at the end.
constexpr ChunkDraw CHUNK_DRAWS[] = {chunkLongPlank,     chunkCrossedPlanks, chunkRib,     chunkMast,
                                     chunkRailAndShield, chunkPortPlank,     chunkSailRag, chunkSplinters};

}  // namespace

Image makeHull() { return drawShip(ShipStyle{false}); }
Image makeWreck() { return drawShip(ShipStyle{true}); }

Image makeChunks()
{
    // The count comes from the table, so the strip widens by itself; eight pieces give 512 x 64.
    constexpr int COUNT = int(sizeof CHUNK_DRAWS / sizeof CHUNK_DRAWS[0]);
    Image picture = newPicture(CHUNK * COUNT, CHUNK);
    for (int i = 0; i < COUNT; ++i) {
        // A frame of its own lets each piece be outlined by itself and keeps its pixels out of the
        // neighbouring frames.
        Image frame = newPicture(CHUNK, CHUNK);
        CHUNK_DRAWS[i](frame);
        addOutline(frame, 0, 0, CHUNK, CHUNK, INK, false);
        drawPicture(picture, frame, i * CHUNK, 0);
        UnloadImage(frame);
    }
    return picture;
}
