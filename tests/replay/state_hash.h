// A hash of everything a frame leaves behind: the whole world, the flow, the clocks, the counters,
// what was drawn and heard, the random draws made and the ship pictures composed. Two runs that
// agree on it frame by frame played the same game. Beside it, a short tag of each section on its
// own, so that a difference can be named.
#pragma once

#include <cstdint>

enum StateSection {
    SECTION_POOL,      // the entity pool, the draw list, the camera
    SECTION_FLOW,      // the screen flow, clocks and counters
    SECTION_DRAWS,     // the frame's draw calls
    SECTION_SOUNDS,    // the sounds played
    SECTION_RANDOM,    // the random draws, in order
    SECTION_PICTURES,  // the composed ship pictures
    STATE_SECTION_COUNT
};

extern const char* const STATE_SECTION_NAMES[STATE_SECTION_COUNT];

struct FrameHash {
    std::uint32_t whole;
    std::uint16_t tags[STATE_SECTION_COUNT];  // each section hashed alone, folded to 16 bits
};

// Call once after each stepFlow; it reads that frame's draw log, and the random and sound logs
// since the previous call, and clears those two logs.
FrameHash hashFrameState();

// The state alone, without the logs (which it leaves as they are): the world, the flow, the
// clocks, the counters and the ship pictures.
std::uint32_t hashGameState();

// The first `count` calls of the draw log as it stands.
std::uint32_t hashDrawCalls(int count);
