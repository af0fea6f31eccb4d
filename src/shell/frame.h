// The frame driver.
#pragma once

// One frame: close check, clocks, scroll counters, entity update, the play steps, drawing.
void runFrame();
