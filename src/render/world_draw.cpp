// The frame, in its fixed order: the world inside the camera (sky, desert layers, the entities back
// to front), then outside it the screen's panel and, during play, the HUD. The window is never
// cleared: the white sky rectangle covers all of it first.
#include "render/world_draw.h"

#include "core/assets.h"
#include "core/flow_state.h"
#include "core/slot.h"
#include "core/window.h"
#include "render/draw_list.h"
#include "render/hud.h"
#include "render/panels.h"
#include "render/pause_line.h"
#include "render/scroll.h"
#include "render/tiling.h"

Camera2D worldCamera{};
bool drawingStill = false;

namespace {

constexpr float SCREEN_WIDTH = static_cast<float>(WINDOW_WIDTH);
constexpr float SCREEN_HEIGHT = static_cast<float>(WINDOW_HEIGHT);

void drawSky()
{
    DrawRectangleRec(Rectangle{0.0f, 0.0f, SCREEN_WIDTH, SCREEN_HEIGHT}, WHITE);
    for (int i = 0; i < SKY_BANDS; ++i) {
        const Color band = Fade(SKY_BLUE, 1.0f - SKY_BAND_FADE_STEP * static_cast<float>(i));
        DrawRectangleGradientV(0, SKY_BAND_HEIGHT * i, static_cast<int>(SCREEN_WIDTH), SKY_BAND_HEIGHT, band, band);
    }
}

// The textures repeat across, so a window that starts past the right edge shows the same texels as
// one started that many widths earlier. Reducing keeps the numbers small; for the 256-wide desert
// pictures the step of the scroll counter from 255 to 0 then moves every layer on by exactly its
// usual i + 1 texels.
float wrappedSourceX(int sourceX, int textureWidth)
{
    if (textureWidth <= 0) return static_cast<float>(sourceX);
    return static_cast<float>(sourceX % textureWidth);
}

void drawScreenPanel()
{
    switch (screenState) {
    case SCREEN_INSTRUCTIONS: drawInstructionsPanel(); break;
    case SCREEN_GAME_OVER: drawGameOverPanel(); break;
    case SCREEN_TITLE:
        drawTitleBanner();
        drawTitleArt();
        break;
    case SCREEN_PLAYING: break;
    }
}

// Everything between BeginDrawing and EndDrawing.
void drawScene()
{
    worldCamera.offset = Vector2{0.0f, 0.0f};
    worldCamera.target = Vector2{0.0f, 0.0f};
    BeginMode2D(worldCamera);
    drawSky();
    buildDrawList();
    sortDrawList(0, MAX_ENTITIES - 1);
    drawBackdrop();
    drawWorldEntities();
    EndMode2D();
    drawScreenPanel();
    if (gameOverFlag == 0 && screenState > SCREEN_INSTRUCTIONS) drawHud();
}

}  // namespace

void drawBackdrop()
{
    float scale = BACKDROP_FIRST_SCALE;
    float top = BACKDROP_FIRST_TOP;
    for (int i = 0; i < BACKDROP_LAYERS; ++i) {
        top = top + BACKDROP_OVERLAP * 32.0f * scale - BACKDROP_RISE;
        const Texture2D texture = i % 2 == 0 ? desert2Texture : desertTexture;
        const int sourceX = backdropScroll * (i + 1) + BACKDROP_OFFSETS[i];
        const Rectangle source{wrappedSourceX(sourceX, texture.width), 0.0f, BACKDROP_WINDOW_WIDTH,
                               BACKDROP_WINDOW_HEIGHT};
        const Rectangle dest{0.0f, top, SCREEN_WIDTH, BACKDROP_WINDOW_HEIGHT * scale};
        drawTiled(texture, source, dest, static_cast<int>(BACKDROP_WINDOW_WIDTH * scale),
                  static_cast<int>(BACKDROP_WINDOW_HEIGHT * scale), WHITE);
        scale += BACKDROP_SCALE_STEP;
    }
}

void resetCamera()
{
    worldCamera.rotation = 0.0f;
    worldCamera.zoom = 1.0f;
}

void drawFrame()
{
    BeginDrawing();
    drawScene();
    EndDrawing();
}

void drawPausedFrame()
{
    drawingStill = true;
    BeginDrawing();
    drawScene();
    drawPauseLine();
    EndDrawing();
    drawingStill = false;
}
