/*
 * Draws the player's figures and the key reminder directly in window pixels. The numbers are read
 * from the player's entity on every call and nothing is kept between calls, so the display follows
 * the entity without any update step.
 */
#include "render/hud.h"

#include "core/assets.h"
#include "core/flow_state.h"
#include "platform/platform.h"
#include "render/text_buffer.h"
#include "world/entity.h"

namespace {

constexpr Vector2 SKULL_POS{10.0f, 10.0f};
constexpr Vector2 CREW_POS{90.0f, 28.0f};
constexpr Vector2 CANDY_ICON_POS{220.0f, 10.0f};
constexpr Vector2 CANDY_POS{300.0f, 28.0f};
// Loaded shots fill from the right edge leftwards.
constexpr float SHOT_ICON_RIGHT_X = 1126.0f;
constexpr float SHOT_ICON_STEP = 32.0f;
constexpr float SHOT_ICON_Y = 10.0f;
constexpr float TEXT_SPACING = 1.0f;

struct ControlLine {
    const char* text;
    Vector2 position;
};

constexpr ControlLine CONTROL_LINES[] = {
    {"Z - HEAVY SHOT", {10.0f, 555.0f}},
    {"X - LIGHT SHOT", {10.0f, 570.0f}},
    {"ARROWS - MOVE", {10.0f, 585.0f}},
};

void drawIcon(Texture2D texture, Vector2 position) { DrawTextureEx(texture, position, 0.0f, 1.0f, WHITE); }

// Zero padding sets a minimum width, not a limit: with "%03d" a value of 7 shows as 007, while
// 1000 prints in full and reaches further right.
void drawNumber(const char* format, int value, Vector2 position)
{
    DrawTextEx(bubbleFont, formatText(format, value), position, 2.0f * bubbleFont.baseSize, TEXT_SPACING, WHITE);
}

void drawPlayerFigures(const Entity& player)
{
    drawIcon(skullTexture, SKULL_POS);
    drawNumber("%03d", player.crew, CREW_POS);
    drawIcon(candyIconTexture, CANDY_ICON_POS);
    drawNumber("%05d", player.candy, CANDY_POS);
    // With ammo 3 the icons land at x 1126, 1094 and 1062; zero or less draws none.
    for (int i = 0; i < player.ammo; ++i) {
        drawIcon(pumpkinIconTexture, Vector2{SHOT_ICON_RIGHT_X - SHOT_ICON_STEP * i, SHOT_ICON_Y});
    }
}

void drawControls()
{
    const Color tint = Fade(WHITE, 0.5f);
    for (const ControlLine& line : CONTROL_LINES) {
        DrawTextEx(squareFont, line.text, line.position, 2.0f * squareFont.baseSize, TEXT_SPACING, tint);
    }
}

}  // namespace

// The ship check has to come before playerIndex is used as a subscript.
void drawHud()
{
    // Without a player's ship there are no figures to show, only the reminder of the keys.
    if (hasPlayerShip()) drawPlayerFigures(entities[playerIndex]);
    drawControls();
}
