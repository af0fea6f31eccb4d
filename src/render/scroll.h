// The counters that make the desert and the panel pattern crawl, one step every second frame.
#pragma once

// Lifetime: the process. The desert keeps scrolling across games.
extern int backdropScroll;       // 0..255
extern int backdropScrollPhase;  // 0 or 1
// Lifetime: one game.
extern int panelScrollX;      // 0..63
extern int panelScrollY;      // 0..31
extern int panelScrollPhase;  // 0 or 1

void stepScrollCounters();

// The new-game reset of the panel counters; the desert scroll carries on.
void resetPanelScroll();
