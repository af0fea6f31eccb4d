// libFuzzer: the WAV parser on any bytes.
#include <cstddef>
#include <cstdint>

#include "platform/wav.h"

// Decodes the input as WAV and traps when the failure text and the samples disagree, or when a
// decoded sound has no frames, an unexpected channel count or impossible truncation counts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    backend::PcmSound pcm;
    wav::Truncation cut;
    const char* failure = wav::decode(data, size, &pcm, &cut);
    if ((failure == nullptr) != (pcm.samples != nullptr)) __builtin_trap();
    if (pcm.samples != nullptr) {
        if (pcm.frames == 0 || (pcm.channels != 1 && pcm.channels != 2) || cut.present > cut.declared ||
            cut.present > size) {
            __builtin_trap();
        }
        long sum = 0;
        for (unsigned i = 0; i < pcm.frames * pcm.channels; ++i) sum += pcm.samples[i];
        // The volatile sink keeps the compiler from dropping the sample reads.
        static volatile long sink;
        sink = sum;
    }
    backend::freePcm(&pcm);
    return 0;
}
