// A fixed script of sounds through the web backend, for the browser's sound test to measure at the
// page's audio output: half a second of a square wave at half of full scale played at volume 1,
// at volume 0.5, at a negative volume (silent), at pitch 2 (over in half the time), and played
// again while playing (restarted: it lasts longer, never twice as loud). Each starts at a fixed
// frame; the page counts the frames.
#include <cstdint>
#include <cstdio>

#include "core/window.h"
#include "platform/platform.h"

namespace {

constexpr int RATE = 44100;
constexpr int SAMPLES = RATE / 2;

struct Cue {
    int frame;
    float volume;
    float pitch;
};

// Read by tests/web/sound_test.py: keep the two in step.
constexpr Cue CUES[] = {
    {30, 1.0f, 1.0f}, {90, 0.5f, 1.0f}, {150, -1.0f, 1.0f}, {210, 1.0f, 2.0f}, {270, 1.0f, 1.0f}, {280, 1.0f, 1.0f},
};

void put32(std::FILE* f, std::uint32_t v) { std::fwrite(&v, 4, 1, f); }
void put16(std::FILE* f, std::uint16_t v) { std::fwrite(&v, 2, 1, f); }

// Mono 16-bit PCM, a 441 Hz square wave.
bool writeSquareWav(const char* path)
{
    std::FILE* f = std::fopen(path, "wb");
    if (f == nullptr) return false;
    std::fwrite("RIFF", 1, 4, f);
    put32(f, 36 + SAMPLES * 2);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);
    put16(f, 1);
    put32(f, RATE);
    put32(f, RATE * 2);
    put16(f, 2);
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, SAMPLES * 2);
    for (int i = 0; i < SAMPLES; ++i) put16(f, std::uint16_t((i / 50) % 2 == 0 ? 16384 : -16384));
    return std::fclose(f) == 0;
}

}  // namespace

int main()
{
    InitWindow(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_TITLE);
    InitAudioDevice();
    if (!writeSquareWav("/square.wav")) return 1;
    const Sound square = LoadSound("/square.wav");
    for (int frame = 0; !WindowShouldClose(); ++frame) {
        for (const Cue& cue : CUES) {
            if (cue.frame != frame) continue;
            SetSoundVolume(square, cue.volume);
            SetSoundPitch(square, cue.pitch);
            PlaySound(square);
        }
        BeginDrawing();
        ClearBackground(BLACK);
        EndDrawing();
    }
    UnloadSound(square);
    CloseAudioDevice();
    CloseWindow();
    return 0;
}
