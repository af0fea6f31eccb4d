// WAV files through SDL's loader, converted to interleaved signed 16-bit samples in machine order
// at the file's own rate and channel count.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/backend.h"

namespace {

// Converts the loaded bytes in place (in a buffer grown as SDL asks) and hands back malloc'd samples.
bool toPcm16(const SDL_AudioSpec& wavFormat, const Uint8* bytes, Uint32 length, backend::PcmSound* out)
{
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, int(wavFormat.freq), AUDIO_S16SYS,
                                        wavFormat.channels, int(wavFormat.freq));
    if (built < 0) return false;
    cvt.len = int(length);
    const std::size_t capacity = std::size_t(length) * std::size_t(cvt.len_mult > 0 ? cvt.len_mult : 1);
    cvt.buf = static_cast<Uint8*>(std::malloc(capacity));
    if (cvt.buf == nullptr) return false;
    std::memcpy(cvt.buf, bytes, length);
    if (built == 1 && SDL_ConvertAudio(&cvt) != 0) {
        std::free(cvt.buf);
        return false;
    }
    const int outBytes = built == 1 ? cvt.len_cvt : int(length);
    const unsigned int frames = unsigned(outBytes) / (2u * wavFormat.channels);
    if (frames == 0) {
        std::free(cvt.buf);
        return false;
    }
    out->samples = reinterpret_cast<short*>(cvt.buf);
    out->frames = frames;
    out->channels = wavFormat.channels;
    out->sampleRate = unsigned(wavFormat.freq);
    return true;
}

}  // namespace

namespace backend {

bool decodeWav(const char* fileName, PcmSound* out)
{
    if (out == nullptr) return false;
    *out = PcmSound{};
    if (fileName == nullptr) return false;
    SDL_AudioSpec wavFormat;
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(fileName, &wavFormat, &bytes, &length) == nullptr) {
        warn("LoadSound: cannot read \"%s\" (%s)", fileName, SDL_GetError());
        return false;
    }
    const bool decoded = wavFormat.channels > 0 && wavFormat.freq > 0 && bytes != nullptr && length > 0 &&
                         toPcm16(wavFormat, bytes, length, out);
    SDL_FreeWAV(bytes);
    if (!decoded) warn("LoadSound: \"%s\" holds no playable samples", fileName);
    return decoded;
}

void freePcm(PcmSound* pcm)
{
    if (pcm == nullptr) return;
    std::free(pcm->samples);
    *pcm = PcmSound{};
}

}  // namespace backend
