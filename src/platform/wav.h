// Inside the core only: WAV files parsed chunk by chunk in 64-bit arithmetic, so no size a file
// declares can overflow. Plays PCM of 8, 16, 24 or 32 bits and 32-bit float, mono or stereo
// (plain or in the extensible format chunk); anything else is refused.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/backend.h"

namespace wav {

// A data chunk that declares more bytes than the file holds plays what is there.
struct Truncation {
    std::uint64_t declared;
    std::uint64_t present;  // < declared when the chunk was cut short
};

// nullptr and the samples in *out (release with backend::freePcm), or the reason and *out all zero.
const char* decode(const unsigned char* bytes, std::size_t size, backend::PcmSound* out, Truncation* cut);

}  // namespace wav
