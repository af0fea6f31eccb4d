// Ship pictures. Every frame a ship is drawn, its picture is painted anew on the CPU from the
// working images, in this order: the cape column by column so that it waves, the captain, the hull
// (or the wreck once the crew is gone) over both, and the oars over the hull. Everything is lowered
// by the ship's sinking progress and cut at the picture's edges, so a sinking ship goes down into
// the ground line from the bottom up. The result is uploaded into the ship's own texture.
//
// One canvas serves every ship and every frame: it is made on first use and cleared to transparent
// for each ship, and its pixels go straight into the texture. Making and freeing a canvas and a
// pixel copy per ship would cost two heap allocations per ship per frame for the same picture.
#include "render/ship_sprite.h"

#include <cmath>

#include "core/assets.h"
#include "core/clocks.h"
#include "render/sprite_draw.h"
#include "world/entity.h"

Image shipCanvas{};

namespace {

constexpr int CANVAS_WIDTH = 256;
constexpr int CANVAS_HEIGHT = 128;

constexpr int CAPE_COLUMNS = 16;
constexpr int CAPE_HEIGHT = 16;
constexpr int CAPE_WAVE_PHASE_STEP = 16;  // degrees between neighbouring columns
constexpr double CAPE_WAVE_AMPLITUDE = 4.0;

constexpr int CAPTAIN_FRAME_SIZE = 16;
constexpr int OAR_FRAME_SIZE = 32;
constexpr int OAR_LINKS_PAINTED = 4;

bool shipSizeWarned = false;  // for the process, as the pictures are loaded once

void clearCanvas()
{
    if (shipCanvas.data == nullptr) {
        shipCanvas = GenImageColor(CANVAS_WIDTH, CANVAS_HEIGHT, BLANK);
        ImageFormat(&shipCanvas, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
        return;
    }
    Color* pixels = static_cast<Color*>(shipCanvas.data);
    for (int i = 0; i < CANVAS_WIDTH * CANVAS_HEIGHT; ++i) pixels[i] = BLANK;
}

int capeWave(int column)
{
    const float degrees = static_cast<float>(CAPE_WAVE_PHASE_STEP * column) + clockCape;
    const double radians = static_cast<double>(degrees) * static_cast<double>(DEGREES_TO_RADIANS);
    return static_cast<int>(CAPE_WAVE_AMPLITUDE * std::sin(radians));
}

void paintCape(const Entity& cape, float sink)
{
    for (int c = 0; c < CAPE_COLUMNS; ++c) {
        const float column = static_cast<float>(c);
        const float wave = static_cast<float>(capeWave(c));
        blitImageRect(capeImage, shipCanvas, c, 0, static_cast<int>(column + cape.partOffsetX),
                      static_cast<int>(wave + cape.partOffsetY + sink), 1, CAPE_HEIGHT);
    }
}

// All captains are in step: the frame comes from the shared clock, which runs 0 to under 2.
void paintCaptain(const Entity& captain, float sink)
{
    const int frame = static_cast<int>(clockCaptain);
    blitImageRect(captainImage, shipCanvas, CAPTAIN_FRAME_SIZE * frame, 0, static_cast<int>(captain.partOffsetX),
                  static_cast<int>(sink + captain.partOffsetY), CAPTAIN_FRAME_SIZE, CAPTAIN_FRAME_SIZE);
}

void paintHull(const Entity& ship, float sink)
{
    const Image& picture = ship.crew > 0 ? hullImage : wreckImage;
    blitImageRect(picture, shipCanvas, 0, 0, 0, static_cast<int>(sink), CANVAS_WIDTH, CANVAS_HEIGHT);
}

void paintOars(const Entity& ship, float sink)
{
    for (int s = 0; s < OAR_LINKS_PAINTED; ++s) {
        const int slot = ship.oarIndex[s];
        if (!isPoolSlot(slot)) continue;
        const Entity& oar = entities[slot];
        blitImageRect(oarImage, shipCanvas, OAR_FRAME_SIZE * ship.oarStroke, 0, static_cast<int>(oar.partOffsetX),
                      static_cast<int>(sink + oar.partOffsetY), OAR_FRAME_SIZE, OAR_FRAME_SIZE);
    }
}

// The texture takes width x height pixels from the canvas: one of another size (a broken ship
// picture on disk) would read past the canvas, so it is left as it is, and said once. An empty
// texture (a missing file) has had its own warning.
void uploadCanvas(Texture2D texture)
{
    if (texture.width == CANVAS_WIDTH && texture.height == CANVAS_HEIGHT) {
        UpdateTexture(texture, shipCanvas.data);
        return;
    }
    if (texture.id == 0 || shipSizeWarned) return;
    shipSizeWarned = true;
    TraceLog(LOG_WARNING, "%s: the ship picture is %d x %d, not %d x %d; ships show it unchanged, without crew or oars",
             SHIP_FILE, texture.width, texture.height, CANVAS_WIDTH, CANVAS_HEIGHT);
}

}  // namespace

void blitImageRect(const Image& source, Image& target, int sourceX, int sourceY, int targetX, int targetY, int width,
                   int height)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    ImageDraw(&target, source, Rectangle{static_cast<float>(sourceX), static_cast<float>(sourceY), w, h},
              Rectangle{static_cast<float>(targetX), static_cast<float>(targetY), w, h}, WHITE);
}

void composeShipSprite(int index)
{
    Entity& ship = entities[index];
    if (!isShipPicture(ship.shipSprite)) return;
    clearCanvas();
    const float sink = ship.sinkProgress;
    // Only a ship that still has its captain wears the cape; sinking takes both away.
    if (ship.captainIndex != -1) {
        if (isPoolSlot(ship.capeIndex)) paintCape(entities[ship.capeIndex], sink);
        if (isPoolSlot(ship.captainIndex)) paintCaptain(entities[ship.captainIndex], sink);
    }
    paintHull(ship, sink);
    paintOars(ship, sink);
    const Texture2D texture = shipTextures[ship.shipSprite];
    uploadCanvas(texture);
    ship.frameWidth = CANVAS_WIDTH;
    ship.frameHeight = CANVAS_HEIGHT;
    ship.texture = texture;
    if (ship.inUse != 0) drawEntitySprite(index);
}
