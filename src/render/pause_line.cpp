#include "render/pause_line.h"

#include "core/assets.h"
#include "core/palette.h"
#include "core/window.h"
#include "platform/platform.h"
#include "render/panels.h"

namespace {

// In the one stretch of the window that no text of the instructions or game-over panel crosses
// (below the heavy shot's hit rate, above the instructions' last yellow line).
constexpr float BAND_TOP = 412.0f;
constexpr float BAND_HEIGHT = 56.0f;
constexpr float BAND_OPACITY = 0.7f;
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
