// A recorded game: the seed of the random stream, then the keys held on each frame, then the state
// hash after each frame, then each frame's section tags (pool, flow, draws, sounds, random draws,
// pictures: four hex digits each, joined by dots). Text, so a diff shows what changed:
//
//   seed 415
//   keys
//   40 -          40 frames with no key held
//   4 Z,UP        4 frames holding Z and Up
//   hashes
//   0 1f2e3d4c 5b6a7988 ...   the hashes of frames 0, 1, ... (up to ten a line)
//   tags
//   0 1a2b.3c4d.5e6f.7a8b.9c0d.1e2f ...   the section tags of frames 0, 1, ... (up to ten a line)
//
// '#' starts a comment line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state_hash.h"

using SectionTags = std::array<std::uint16_t, STATE_SECTION_COUNT>;

// Bits of the keys a recording can hold. Escape is never recorded: it ends the process.
enum RecordedKey : unsigned {
    REC_Z = 1u << 0,
    REC_X = 1u << 1,
    REC_G = 1u << 2,
    REC_UP = 1u << 3,
    REC_DOWN = 1u << 4,
    REC_LEFT = 1u << 5,
    REC_RIGHT = 1u << 6,
    REC_P = 1u << 7,  // pause
    REC_M = 1u << 8,  // mute
    REC_ENTER = 1u << 9,
};

struct Recording {
    unsigned seed = 0;
    std::vector<std::uint16_t> keys;    // one key mask per frame
    std::vector<std::uint32_t> hashes;  // one per frame, or empty when not yet hashed
    std::vector<SectionTags> tags;      // one per frame, or empty when not yet hashed
    std::string comment;                // leading '#' lines, kept when the file is rewritten
};

// Reads a recording; on any fault returns false with one line in *error (the line number and what
// was wrong).
bool readRecording(const char* path, Recording* recording, std::string* error);
bool writeRecording(const char* path, const Recording& recording, std::string* error);

// Sets the headless keyboard to the keys of one frame.
void holdRecordedKeys(unsigned mask);
