// The frame driver.
#pragma once

// One frame: close check, clocks, scroll counters, entity update, the play steps, drawing.
void runFrame();

// A frame of a paused game: the close check and the picture as it stands, with the pause line.
void runPausedFrame();
