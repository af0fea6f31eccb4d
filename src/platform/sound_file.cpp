// WAV files, read through the asset reader and converted to interleaved signed 16-bit samples at
// the file's own rate and channel count. The conversions from 8, 24 and 32-bit and from float go
// through float exactly as SDL's converter did, so every sound keeps the samples it always had.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/asset_file.h"
#include "platform/wav.h"

namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
// Both minimums cover the furthest byte readFormat reads: the plain fields end at offset 16, and
// in the extensible form the two format bytes at 24 and the 14-byte GUID tail end at 40.
constexpr std::uint64_t FORMAT_CHUNK_MIN = 16;
constexpr std::uint64_t EXTENSIBLE_CHUNK_MIN = 40;
// The sub-format GUID of the extensible chunk after its first two bytes, which hold the format.
constexpr unsigned char GUID_TAIL[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr std::uint32_t MAX_SAMPLE_RATE = 0x7FFFFFFF;

// Filled by readFormat and not to be relied on until checkFormat accepts it. blockAlign is the
// size in bytes of one frame, which is one sample for each channel.
struct Format {
    std::uint16_t encoding;
    std::uint16_t channels;
    std::uint32_t sampleRate;
    std::uint16_t blockAlign;
    std::uint16_t bits;
};

std::uint16_t little16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// Each byte is widened before its shift, because a top byte of 128 or more shifted by 24 would not
// fit a signed int. Building the value bytewise also works at any alignment and on any host byte
// order.
std::uint32_t little32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

// The text lives in one static buffer: nobody frees it, and the next call overwrites it, so a
// caller must use the reason before asking for another.
const char* reasonf(const char* format, unsigned value)
{
    static char reason[128];
    std::snprintf(reason, sizeof reason, format, value);
    return reason;
}

// Returns nullptr on success, otherwise the reason, as the other steps here do. The caller must
// have checked that length bytes really follow chunk.
const char* readFormat(const unsigned char* chunk, std::uint64_t length, Format* format)
{
    if (length < FORMAT_CHUNK_MIN) return "the WAV format chunk is too short";
    *format = Format{little16(chunk), little16(chunk + 2), little32(chunk + 4), little16(chunk + 12),
                     little16(chunk + 14)};
    if (format->encoding == FORMAT_EXTENSIBLE) {
        if (length < EXTENSIBLE_CHUNK_MIN) return "the WAV extensible format chunk is too short";
        if (std::memcmp(chunk + 26, GUID_TAIL, sizeof GUID_TAIL) != 0) return "the WAV sub-format is unknown";
        // The real encoding replaces the extensible marker, so checkFormat and convertSample only
        // deal with PCM or float.
        format->encoding = little16(chunk + 24);
    }
    return nullptr;
}

// What decode and convertSample rest on: one or two channels, whole-byte samples of known widths,
// and therefore a blockAlign that is never zero when decode divides by it.
const char* checkFormat(const Format& format)
{
    if (format.encoding != FORMAT_PCM && format.encoding != FORMAT_FLOAT) {
        return reasonf("WAV encoding %u is not played (only PCM and float are)", format.encoding);
    }
    const bool pcmBits = format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32;
    if (format.encoding == FORMAT_PCM && !pcmBits) return reasonf("%u-bit PCM is not played", format.bits);
    if (format.encoding == FORMAT_FLOAT && format.bits != 32) return reasonf("%u-bit float is not played", format.bits);
    if (format.channels != 1 && format.channels != 2) {
        return reasonf("%u channels are not played (only mono and stereo are)", format.channels);
    }
    if (format.sampleRate == 0 || format.sampleRate > MAX_SAMPLE_RATE) return "the WAV sample rate is not usable";
    // For 16-bit stereo, a blockAlign of 4 gives 4 * 8 = 32 = 2 * 16.
    if (unsigned(format.blockAlign) * 8u != unsigned(format.channels) * format.bits) {
        return "the WAV block size does not match its channels and bits";
    }
    return nullptr;
}

// data points into the file's bytes and owns nothing, so those bytes must outlive it.
struct Chunks {
    bool haveFormat;
    Format format;
    const unsigned char* data;
    wav::Truncation extent;
};

// Walks the RIFF chunks for the first format and data chunks; a chunk's declared length is only
// ever compared with what is left of the file.
const char* findChunks(const unsigned char* bytes, std::size_t size, Chunks* found)
{
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        return "not a WAV file";
    }
    *found = Chunks{};
    std::uint64_t at = 12;
    // at never passes size, so the unsigned subtraction cannot wrap. The walk ends once both
    // chunks are found or fewer than the 8 bytes of a chunk header remain.
    while (size - at >= 8 && !(found->haveFormat && found->data != nullptr)) {
        const unsigned char* id = bytes + at;
        const std::uint64_t length = little32(id + 4);
        const std::uint64_t left = size - at - 8;
        if (std::memcmp(id, "fmt ", 4) == 0 && !found->haveFormat) {
            if (length > left) return "the WAV format chunk is cut short";
            if (const char* failure = readFormat(id + 8, length, &found->format)) return failure;
            found->haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0 && found->data == nullptr) {
            found->data = id + 8;
            // A cut data chunk is kept, unlike a cut format chunk: with 1000 bytes declared and
            // 600 left, present becomes 600.
            found->extent = wav::Truncation{length, length < left ? length : left};
        }
        // Chunks are padded to an even length: one of 5 bytes at 12 puts the next at 12 + 8 + 5 +
        // 1 = 26. The sum is 64-bit, so a huge declared length cannot wrap back into the file.
        const std::uint64_t next = at + 8 + length + (length & 1);
        if (next > size) break;
        at = next;
    }
    if (!found->haveFormat) return "the WAV has no format chunk";
    if (found->data == nullptr) return "the WAV has no data chunk";
    return nullptr;
}

// Clamped to [-1, 1], scaled by 32767 and rounded to nearest, ties to even: what SDL's converter
// (SSE2's cvtps2dq) gave.
short floatToS16(float sample)
{
    // NaN fails both comparisons of the clamp and would reach lrintf, which has no defined result
    // for it.
    if (std::isnan(sample)) return 0;
    const float clamped = sample < -1.0f ? -1.0f : (sample > 1.0f ? 1.0f : sample);
    // 0.5 becomes 16383.5, a tie, and rounds to the even 16384. lrintf follows the current
    // rounding mode, which is to nearest even by default.
    return short(std::lrintf(clamped * 32767.0f));
}

// 24 and 32-bit samples keep their top 24 bits, as SDL's S32 to float conversion did.
float wideToFloat(std::int32_t sample) { return float(sample >> 8) * (1.0f / 8388608.0f); }

short convertSample(const unsigned char* p, const Format& format)
{
    switch (format.bits) {
    // 8-bit samples are unsigned with silence at 128: 128 gives 0, 0 gives -32767 and 255 gives
    // 32511.
    case 8: return floatToS16(float(p[0]) * (1.0f / 128.0f) - 1.0f);
    // Copied without the float path, so -32768 survives here although floatToS16 never goes below
    // -32767.
    case 16: return short(little16(p));
    case 24:
        // The three bytes go into the top of the word so that their sign bit becomes the word's;
        // wideToFloat then shifts them back down with the sign kept. Bytes 00 00 80 give -8388608,
        // hence -1.0.
        return floatToS16(wideToFloat(
            std::int32_t(std::uint32_t(p[0]) << 8 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 24)));
    default: break;
    }
    const std::uint32_t word = little32(p);
    if (format.encoding == FORMAT_FLOAT) {
        float sample;
        std::memcpy(&sample, &word, sizeof sample);
        return floatToS16(sample);
    }
    return floatToS16(wideToFloat(std::int32_t(word)));
}

}  // namespace

namespace wav {

// On success the samples are a malloc block that the caller hands to freePcm; on failure out stays
// empty.
const char* decode(const unsigned char* bytes, std::size_t size, backend::PcmSound* out, Truncation* cut)
{
    *out = backend::PcmSound{};
    *cut = Truncation{};
    if (size == 0) return "the file is empty";
    Chunks found;
    if (const char* failure = findChunks(bytes, size, &found)) return failure;
    if (const char* failure = checkFormat(found.format)) return failure;
    *cut = found.extent;
    const Format& format = found.format;
    // Only whole frames count: 10 bytes at a blockAlign of 4 make 2 frames, and the last 2 bytes
    // are dropped.
    const std::uint64_t frames = found.extent.present / format.blockAlign;
    if (frames == 0) return "the WAV holds no samples";
    // Keeps frames times channels within 32 bits, so stereo may have at most 2147483647 frames.
    if (frames > 0xFFFFFFFFu / format.channels) return "the WAV holds too many samples";
    const std::size_t count = std::size_t(frames) * format.channels;
    auto* samples = static_cast<short*>(std::malloc(count * sizeof(short)));
    if (samples == nullptr) return "not enough memory for the sound";
    const unsigned bytesPerSample = format.bits / 8u;
    for (std::size_t i = 0; i < count; ++i) samples[i] = convertSample(found.data + i * bytesPerSample, format);
    *out = backend::PcmSound{samples, unsigned(frames), format.channels, format.sampleRate};
    return nullptr;
}

}  // namespace wav

namespace backend {

bool decodeWav(const char* fileName, PcmSound* out)
{
    if (out == nullptr) return false;
    *out = PcmSound{};
    if (fileName == nullptr) return false;
    assetfile::Bytes file;
    const char* failure = assetfile::read(fileName, assetfile::SOUND_FILE_CAP, &file);
    wav::Truncation cut{};
    if (failure == nullptr) failure = wav::decode(file.data, file.size, out, &cut);
    // Released on failure as well; the decoded samples are a separate block and do not need the
    // file's bytes.
    assetfile::release(&file);
    if (failure != nullptr) {
        warn("%s: %s; the game plays silence for it", fileName, failure);
        return false;
    }
    // A shortened sound is still a success: it warns, and the part that is there plays.
    if (cut.present < cut.declared) {
        warn("%s: the sound data is cut short (%llu bytes declared, %llu in the file); the %llu bytes there play",
             fileName, (unsigned long long)cut.declared, (unsigned long long)cut.present,
             (unsigned long long)cut.present);
    }
    return true;
}

// Clearing the struct makes a second call on it harmless, since free ignores null. Other copies of
// the struct would still hold the freed pointer.
void freePcm(PcmSound* pcm)
{
    if (pcm == nullptr) return;
    std::free(pcm->samples);
    *pcm = PcmSound{};
}

}  // namespace backend
