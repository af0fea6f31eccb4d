// Plays a fixed script of sounds through the real sound backend while OpenAL Soft's wave writer
// records the mix (the caller points ALSOFT_CONF at a config with drivers=wave, sample-type=int16
// and [wave] file=FOLDER/mixed.wav), then reads the recording back and checks what a player would
// hear: level of mono and stereo sounds, volume, pitch, and a sound restarted while playing.
//   sound_check FOLDER              exit status 0 when every check holds
//   sound_check FOLDER --no-device  with no device to open: every call must be a harmless no-op,
//                                   so reaching the end with status 0 is part of the check
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace {

constexpr int RATE = 44100;
constexpr float SOUND_SECONDS = 0.5f;
constexpr float AMPLITUDE = 0.5f;
constexpr float SILENT = 0.02f;
constexpr int SILENT_GAP = 2000;  // quiet frames that end a stretch of sound

int failures = 0;

void check(bool holds, const char* what)
{
    std::printf("%s  %s\n", holds ? "ok   " : "FAIL ", what);
    if (!holds) ++failures;
}

void putU32(std::FILE* f, std::uint32_t v) { std::fwrite(&v, 4, 1, f); }
void putU16(std::FILE* f, std::uint16_t v) { std::fwrite(&v, 2, 1, f); }

// Half a second of a 441 Hz square wave at half of full scale, on every channel.
void writeSquareWav(const std::string& path, int channels)
{
    const std::uint32_t frames = std::uint32_t(float(RATE) * SOUND_SECONDS);
    const std::uint32_t bytes = frames * 2u * std::uint32_t(channels);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite("RIFF", 1, 4, f);
    putU32(f, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    putU32(f, 16);
    putU16(f, 1);
    putU16(f, std::uint16_t(channels));
    putU32(f, RATE);
    putU32(f, std::uint32_t(RATE * 2 * channels));
    putU16(f, std::uint16_t(2 * channels));
    putU16(f, 16);
    std::fwrite("data", 1, 4, f);
    putU32(f, bytes);
    const std::int16_t high = std::int16_t(AMPLITUDE * 32768.0f);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const std::int16_t s = (i / 50) % 2 != 0 ? high : std::int16_t(-high);
        for (int c = 0; c < channels; ++c) std::fwrite(&s, 2, 1, f);
    }
    std::fclose(f);
}

struct Recording {
    int channels = 0;
    std::vector<float> left;
    std::vector<float> right;
};

std::uint32_t readU32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t readU16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

// 16-bit stereo PCM only, as the config asks the wave writer for.
bool readRecording(const std::string& path, Recording& out)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    std::vector<unsigned char> bytes;
    unsigned char block[65536];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) bytes.insert(bytes.end(), block, block + n);
    std::fclose(f);
    int bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = readU32(&bytes[at + 4]);
        const unsigned char* body = &bytes[at + 8];
        const std::size_t available = std::min<std::size_t>(size, bytes.size() - at - 8);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && available >= 16) {
            out.channels = readU16(body + 2);
            bits = readU16(body + 14);
        }
        if (std::memcmp(&bytes[at], "data", 4) == 0 && bits == 16 && out.channels == 2) {
            for (std::size_t i = 0; i + 4 <= available; i += 4) {
                out.left.push_back(float(std::int16_t(readU16(body + i))) / 32768.0f);
                out.right.push_back(float(std::int16_t(readU16(body + i + 2))) / 32768.0f);
            }
            return true;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

struct Stretch {
    float start;
    float seconds;
    float peakLeft;
    float peakRight;
};

std::vector<Stretch> soundStretches(const Recording& r)
{
    std::vector<Stretch> stretches;
    long first = -1;
    long last = -1;
    float peakLeft = 0.0f;
    float peakRight = 0.0f;
    const long frames = long(r.left.size());
    for (long i = 0; i <= frames; ++i) {
        const bool loud = i < frames && (std::fabs(r.left[i]) > SILENT || std::fabs(r.right[i]) > SILENT);
        if (loud) {
            if (first < 0) first = i;
            last = i;
            peakLeft = std::fmax(peakLeft, std::fabs(r.left[i]));
            peakRight = std::fmax(peakRight, std::fabs(r.right[i]));
        } else if (first >= 0 && (i - last > SILENT_GAP || i == frames)) {
            stretches.push_back(Stretch{float(first) / RATE, float(last + 1 - first) / RATE, peakLeft, peakRight});
            first = -1;
            peakLeft = peakRight = 0.0f;
        }
    }
    return stretches;
}

void pause(float seconds) { std::this_thread::sleep_for(std::chrono::duration<float>(seconds)); }

// One play per second; the expected recording follows from it line by line.
void playScript(Sound mono, Sound stereo)
{
    pause(0.3f);
    PlaySound(mono);
    pause(1.0f);
    PlaySound(stereo);
    pause(1.0f);
    SetSoundVolume(mono, 0.5f);
    PlaySound(mono);
    pause(1.0f);
    SetSoundVolume(mono, 2.0f);
    PlaySound(mono);
    pause(1.0f);
    SetSoundVolume(mono, -1.0f);
    PlaySound(mono);
    pause(1.0f);
    SetSoundVolume(mono, 1.0f);
    SetSoundPitch(mono, 2.0f);
    PlaySound(mono);
    pause(1.0f);
    SetSoundPitch(mono, 0.0f);
    SetSoundPitch(mono, -1.0f);
    PlaySound(mono);
    pause(1.0f);
    SetSoundPitch(mono, 1.0f);
    PlaySound(mono);
    pause(0.2f);
    PlaySound(mono);
    pause(1.0f);
}

struct Expected {
    float start;    // seconds after the first sound began
    float seconds;  // how long it sounds
    float peak;     // on both channels
    const char* what;
};

constexpr Expected EXPECTED[] = {
    {0.0f, 0.5f, 0.5f, "a mono sound plays at full level on both channels"},
    {1.0f, 0.5f, 0.5f, "a stereo sound plays at full level"},
    {2.0f, 0.5f, 0.25f, "volume 0.5 halves the level"},
    {3.0f, 0.5f, 1.0f, "volume 2 doubles it"},
    // volume -1 at 4 s: silence, so no stretch
    {5.0f, 0.25f, 0.5f, "pitch 2 plays twice as fast"},
    {6.0f, 0.25f, 0.5f, "pitch 0 and -1 leave pitch 2 in force"},
    {7.0f, 0.7f, 0.5f, "a sound played again while playing restarts, no louder"},
};

void checkRecording(const Recording& recording)
{
    const std::vector<Stretch> heard = soundStretches(recording);
    char line[256];
    std::snprintf(line, sizeof line, "%zu stretches of sound (volume -1 is silent)", heard.size());
    check(heard.size() == std::size(EXPECTED), line);
    for (std::size_t i = 0; i < heard.size() && i < std::size(EXPECTED); ++i) {
        const Expected& e = EXPECTED[i];
        const Stretch& s = heard[i];
        const float start = s.start - heard[0].start;
        const bool holds = std::fabs(start - e.start) < 0.1f && std::fabs(s.seconds - e.seconds) < 0.05f &&
                           std::fabs(s.peakLeft - e.peak) < 0.03f && std::fabs(s.peakRight - e.peak) < 0.03f;
        std::snprintf(line, sizeof line, "%s (at %.3f s for %.3f s, peaks %.3f %.3f)", e.what, double(start),
                      double(s.seconds), double(s.peakLeft), double(s.peakRight));
        check(holds, line);
    }
}

int runWithDevice(const std::string& folder)
{
    InitAudioDevice();
    check(IsAudioDeviceReady(), "the audio device opens");
    const Sound mono = LoadSound((folder + "/mono.wav").c_str());
    const Sound stereo = LoadSound((folder + "/stereo.wav").c_str());
    check(mono.id != 0 && stereo.id != 0, "both sounds load");
    playScript(mono, stereo);
    UnloadSound(mono);
    UnloadSound(stereo);
    PlaySound(mono);
    CloseAudioDevice();
    Recording recording;
    check(readRecording(folder + "/mixed.wav", recording), "the wave writer left a 16-bit stereo recording");
    if (!recording.left.empty()) checkRecording(recording);
    return failures == 0 ? 0 : 1;
}

int runWithoutDevice(const std::string& folder)
{
    InitAudioDevice();
    check(!IsAudioDeviceReady(), "no audio device is reported as such");
    const Sound mono = LoadSound((folder + "/mono.wav").c_str());
    check(mono.id == 0, "a sound loaded without a device is empty");
    SetSoundVolume(mono, 0.5f);
    SetSoundPitch(mono, 2.0f);
    PlaySound(mono);
    UnloadSound(mono);
    CloseAudioDevice();
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: sound_check FOLDER [--no-device]\n");
        return 2;
    }
    const std::string folder = argv[1];
    writeSquareWav(folder + "/mono.wav", 1);
    writeSquareWav(folder + "/stereo.wav", 2);
    const bool noDevice = argc > 2 && std::strcmp(argv[2], "--no-device") == 0;
    return noDevice ? runWithoutDevice(folder) : runWithDevice(folder);
}
