// What must hold of the pool after every frame, whatever the keys: a ship's part links name live
// parts, playerIndex names a live ship during play, no ship picture is held by two ships, and a free
// slot holds nothing but its reset values (so nothing wrote to it after it was freed).
#pragma once

// Call once before the first check, after the assets are loaded (the reset record reads them).
void learnResetRecord();

// Returns nullptr when every invariant holds, otherwise one line naming the first that does not,
// with the slot it found it at. The line lives until the next call.
const char* brokenPoolInvariant();
