#include "render/pause_line.h"

#include "core/assets.h"
#include "core/palette.h"
#include "core/window.h"
#include "platform/platform.h"
#include "render/panels.h"

namespace {

constexpr float BAND_HEIGHT = 96.0f;
constexpr float BAND_TOP = (static_cast<float>(WINDOW_HEIGHT) - BAND_HEIGHT) / 2.0f;
constexpr float BAND_OPACITY = 0.6f;
constexpr int TEXT_SIZE_IN_BASE = 3;

}  // namespace

void drawPauseLine()
{
    DrawRectangleRec(Rectangle{0.0f, BAND_TOP, static_cast<float>(WINDOW_WIDTH), BAND_HEIGHT},
                     Fade(BLACK, BAND_OPACITY));
    const float size = static_cast<float>(TEXT_SIZE_IN_BASE * bubbleFont.baseSize);
    const float textHeight = MeasureTextEx(bubbleFont, PAUSE_TEXT, size, 1.0f).y;
    drawCentredText(PAUSE_TEXT, BAND_TOP + (BAND_HEIGHT - textHeight) / 2.0f, size, ORANGE);
}
