// The keys as the game reads them. A key pressed while the game was paused is kept up for the game
// until it is released, so nothing done during a pause reaches the game as a press when it goes
// on. Lifetime: the process.
#pragma once

// IsKeyDown, except for a key held back since a pause.
bool gameKeyDown(int key);

// After every frame the game ran: remembers which keys it saw down.
void rememberKeysSeen();

// As the game goes on after a pause: holds back every key down now that the game did not see down
// before the pause.
void holdBackKeysPressedSince();

// Every frame, paused or not: a held-back key that is up again is free.
void freeReleasedKeys();

// Nothing seen, nothing held back.
void resetKeyMemory();
