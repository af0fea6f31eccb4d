// A hash of everything a frame leaves behind: the whole world, the flow, the clocks, the counters,
// what was drawn and heard, the random draws made and the ship pictures composed. Two runs that
// agree on it frame by frame played the same game.
#pragma once

#include <cstdint>

// Call once after each stepFlow; it reads that frame's draw log, and the random and sound logs
// since the previous call, and clears those two logs.
std::uint32_t hashFrameState();
