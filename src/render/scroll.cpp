// Each counter steps on every second frame; the phase flags pace them. The panel counters wrap
// through the low bits, so panelScrollX runs 63, 62, ... 0, 63 without a branch.
#include "render/scroll.h"

int backdropScroll = 0;
int backdropScrollPhase = 0;
int panelScrollX = 0;
int panelScrollY = 0;
int panelScrollPhase = 0;

namespace {

constexpr int PANEL_X_MASK = 63;
constexpr int PANEL_Y_MASK = 31;
constexpr int BACKDROP_MASK = 255;

}  // namespace

void stepScrollCounters()
{
    if (panelScrollPhase == 1) {
        panelScrollPhase = 0;
    } else {
        panelScrollPhase = 1;
        panelScrollX = (panelScrollX - 1) & PANEL_X_MASK;
        panelScrollY = (panelScrollY + 1) & PANEL_Y_MASK;
    }
    if (backdropScrollPhase == 1) {
        backdropScrollPhase = 0;
    } else {
        backdropScrollPhase = 1;
        backdropScroll = (backdropScroll + 1) & BACKDROP_MASK;
    }
}

void resetPanelScroll()
{
    panelScrollX = 0;
    panelScrollY = 0;
    panelScrollPhase = 0;
}
