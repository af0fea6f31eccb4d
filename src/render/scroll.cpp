#include "render/scroll.h"

int backdropScroll = 0;
int backdropScrollPhase = 0;
int panelScrollX = 0;
int panelScrollY = 0;
int panelScrollPhase = 0;

void stepScrollCounters() {}
