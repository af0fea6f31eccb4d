// The panels over the world on every screen that is not play. They only draw: the waits, the
// confirmation sound and the fade timing belong to the screen flow.
#include "render/panels.h"

#include <cmath>

#include "core/assets.h"
#include "core/best_scores.h"
#include "core/clocks.h"
#include "core/flow_state.h"
#include "core/window.h"
#include "render/scroll.h"
#include "render/text_buffer.h"
#include "render/tiling.h"
#include "render/world_draw.h"
#include "sim/candy.h"
#include "sim/cannon.h"
#include "sim/damage.h"

float sparkleSpin[4] = {0, 0, 0, 0};

namespace {

constexpr float TEXT_SPACING = 1.0f;

// The sparkles wobble against each other: each one's phase is added to the drift clock as it stands.
constexpr float SPARKLE_PHASES[4] = {0.0f, 90.0f, 180.0f, 270.0f};

struct PanelLine {
    const char* text;
    float y;
    int sizeInBase;  // multiples of the bubble font's base size
    Color colour;
};

constexpr PanelLine INSTRUCTION_LINES[] = {
    {"INSTRUCTIONS", 44.0f, 4, WHITE},
    {"MOVE YOUR SHIP WITH THE ARROW KEYS.", 150.0f, 1, WHITE},
    {"PRESS [Z] FOR A LONG RANGE - DEVASTATING CANNON SHOT.", 210.0f, 1, WHITE},
    {"PRESS [X] FOR A SHORT RANGE -  LIGHTER CANNON SHOT.", 240.0f, 1, WHITE},
    {"TAKING HITS COSTS YOU CREW AND SPEED.", 270.0f, 1, WHITE},
    {"COLLECT CANDY FROM SUNKEN SHIPS TO INCREASE YOUR SCORE.", 330.0f, 1, WHITE},
    {"THE GAME ENDS WHEN YOUR SHIP IS SUNK.", 360.0f, 1, WHITE},
    {"CANDY MEANS EVERYTHING TO YOUR CREW!", 470.0f, 1, YELLOW},
};

constexpr const char* CONTINUE_PROMPT = "[ PRESS 'Z' TO CONTINUE ]";
constexpr float CONTINUE_Y = 535.0f;
constexpr float BEST_SCORE_Y = 455.0f;

float fontSize(int multiple) { return static_cast<float>(multiple * bubbleFont.baseSize); }

void drawText(const char* text, Vector2 position, int sizeInBase, Color colour)
{
    DrawTextEx(bubbleFont, text, position, fontSize(sizeInBase), TEXT_SPACING, colour);
}

// Breathes between invisible and opaque once every 90 frames. The angle is worked in single
// precision and the sine in double: a float sine would round to exactly 1 near the peak.
Color pulseColour()
{
    const double alpha = 0.5 + 0.5 * std::sin(static_cast<double>(clockPulse * DEGREES_TO_RADIANS));
    return Fade(WHITE, static_cast<float>(alpha));
}

void drawContinuePrompt() { drawCentredText(CONTINUE_PROMPT, CONTINUE_Y, fontSize(2), pulseColour()); }

// Under the hit rates, in their column and size. Drawn only while the best scores are kept, so a
// game without them (the replays, the tests) draws the panel as it always was.
void drawBestScoreLine()
{
    if (!bestScoreKeeping || bestScores.count == 0) return;
    const int best = bestScores.records[0].score;
    if (newBestScore) {
        drawText(formatText("NEW BEST CANDY      %05d", best), Vector2{150.0f, BEST_SCORE_Y}, 2, SCORE_GREEN);
    } else {
        drawText(formatText("BEST CANDY          %05d", best), Vector2{150.0f, BEST_SCORE_Y}, 2, WHITE);
    }
}

void spinSparkle(int i)
{
    float v = sparkleSpin[i] + 2.0f + 60.0f * DEGREES_TO_RADIANS * sinf(clockDrift + SPARKLE_PHASES[i]);
    if (v >= 360.0f) v = v - 360.0f;
    sparkleSpin[i] = v;
}

void drawSparkleAndFace(int i)
{
    const float x = static_cast<float>(224 + 250 * i);
    DrawTexturePro(sparkleTexture, Rectangle{0.0f, 0.0f, 256.0f, 256.0f}, Rectangle{x, 244.0f, 512.0f, 512.0f},
                   Vector2{256.0f, 256.0f}, sparkleSpin[i], Fade(ORANGE, 0.65f * titleFade));
    DrawTexturePro(emojiTexture, Rectangle{64.0f * i, 0.0f, 64.0f, 64.0f}, Rectangle{x - 64.0f, 180.0f, 128.0f, 128.0f},
                   Vector2{0.0f, 0.0f}, 0.0f, Fade(WHITE, titleFade));
}

}  // namespace

// The banner stays fully visible while the title art fades out.
void drawTitleBanner()
{
    DrawRectangleGradientV(0, 0, 1280, 40, Fade(ORANGE, 1.0f), Fade(ORANGE, 0.1f));
    drawText(formatText("%s", "ZEK HEXAD 2021 HALLOWEEN CHALLENGE"), Vector2{300.0f, 8.0f}, 1, WHITE);
    DrawRectangleGradientV(0, 560, 1280, 40, Fade(ORANGE, 0.1f), Fade(ORANGE, 1.0f));
    drawText(formatText("%s", "PRESS [Z] TO START"), Vector2{440.0f, 576.0f}, 1, WHITE);
}

void drawTitleArt()
{
    for (int i = 0; i < 4; ++i) {
        if (!drawingStill) spinSparkle(i);
        drawSparkleAndFace(i);
    }
    DrawTextureEx(subtitleTexture, Vector2{130.0f, 340.0f}, 0.0f, 1.0f, Fade(WHITE, 0.65f * titleFade));
}

// The pattern is sampled as if repeat-addressed; the counters make it drift right and up.
void drawPanelBackground()
{
    const Rectangle source{static_cast<float>(panelScrollX), static_cast<float>(panelScrollY), 64.0f, 32.0f};
    drawTiled(panelTexture, source,
              Rectangle{0.0f, 0.0f, static_cast<float>(WINDOW_WIDTH), static_cast<float>(WINDOW_HEIGHT)}, 192, 96,
              Fade(WHITE, 0.9f));
}

void drawInstructionsPanel()
{
    drawPanelBackground();
    for (const PanelLine& line : INSTRUCTION_LINES) {
        drawCentredText(line.text, line.y, fontSize(line.sizeInBase), line.colour);
    }
    drawContinuePrompt();
}

void drawGameOverPanel()
{
    drawPanelBackground();
    drawCentredText("G A M E   O V E R", 35.0f, fontSize(4), WHITE);
    drawText(formatText("CANDY LOOTED        %05d", shownScore), Vector2{150.0f, 200.0f}, 2, SCORE_GREEN);
    drawText(formatText("LIGHT SHOT HIT RATE %05.1f %%", hitRate(lightHits, lightShotsFired)), Vector2{150.0f, 300.0f},
             2, YELLOW);
    drawText(formatText("HEAVY SHOT HIT RATE %05.1f %%", hitRate(heavyHits, heavyShotsFired)), Vector2{150.0f, 380.0f},
             2, YELLOW);
    drawBestScoreLine();
    drawContinuePrompt();
}

// A rate of 0 when nothing of the kind was fired, so there is no division by zero.
double hitRate(int hits, int fired)
{
    if (fired <= 0) return 0.0;
    return static_cast<double>(hits) / static_cast<double>(fired) * 100.0;
}

void drawCentredText(const char* text, float y, float size, Color colour)
{
    const Vector2 measured = MeasureTextEx(bubbleFont, text, size, TEXT_SPACING);
    const int x = static_cast<int>(CENTRE_LINE_X - measured.x / 2.0f);
    DrawTextEx(bubbleFont, text, Vector2{static_cast<float>(x), y}, size, TEXT_SPACING, colour);
}
