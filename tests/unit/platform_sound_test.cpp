/*
 * Tests loading, decoding and playing WAV sounds against the headless backend, whose log stands in
 * for a listener. Most tests write WAV bytes into a temporary folder, load them with LoadSound,
 * and check the returned Sound or the entries PlaySound leaves in the log; one calls the decoder
 * directly to see the samples. The log outlives a test, so the fixture clears it after opening the
 * audio device, and counts start from zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "temp_folder.h"
#include "wav_bytes.h"

namespace {

// A canonical PCM WAV file.
std::vector<unsigned char> wavBytes(int channels, int rate, int bits, const std::vector<unsigned char>& data)
{
    // Format code 1 is PCM. The WavFormat argument selects the other overload, so this does not
    // call itself.
    return wavBytes(WavFormat{1, channels, rate, bits}, data);
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitAudioDevice();
        headless::clearSoundLog();
    }
    std::string write(const char* name, const std::vector<unsigned char>& bytes) const
    {
        return folder.write(name, bytes);
    }
    // 100 frames of 16-bit mono at 22050 Hz.
    Sound loadTone()
    {
        std::vector<unsigned char> samples;
        // A ramp from -15000 to 14700, within a short's range. The mask keeps the two's complement
        // bits: -15000 becomes 50536, written as two bytes.
        for (int i = 0; i < 100; ++i) putLe(samples, unsigned(short(i * 300 - 15000)) & 0xFFFFu, 2);
        return LoadSound(write("tone.wav", wavBytes(1, 22050, 16, samples)).c_str());
    }

    TempFolder folder;
    // Refers to the folder's own path, so it must stay declared after folder: members are
    // initialised in declaration order.
    const std::string& dir = folder.dir;
};

TEST_F(SoundTest, LoadedSoundReportsItsSize)
{
    const Sound sound = loadTone();
    ASSERT_NE(0u, sound.id);
    EXPECT_EQ(22050u, sound.sampleRate);
    EXPECT_EQ(1u, sound.channels);
    EXPECT_EQ(100u, sound.sampleCount);
    UnloadSound(sound);
}

TEST_F(SoundTest, EightBitStereoDecodesToSixteenBit)
{
    // Six one-byte samples in two channels make three frames, interleaved left and right: (0x80,
    // 0xFF), (0x00, 0x80), (0x90, 0x70).
    const std::string file = write("bytes.wav", wavBytes(2, 11025, 8, {0x80, 0xFF, 0x00, 0x80, 0x90, 0x70}));
    backend::PcmSound pcm;
    ASSERT_TRUE(backend::decodeWav(file.c_str(), &pcm));
    EXPECT_EQ(3u, pcm.frames);
    EXPECT_EQ(2u, pcm.channels);
    EXPECT_EQ(11025u, pcm.sampleRate);
    // Unsigned 8-bit centred on 128 becomes signed 16-bit centred on 0, about 256 times as large.
    const int expected[6] = {0, 127 * 256, -128 * 256, 0, 16 * 256, -16 * 256};
    // 0xFF is 255 - 128 = 127, so about 32512; the tolerance of 1 leaves the decoder room for
    // rounding.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(expected[i], pcm.samples[i], 1) << i;
    backend::freePcm(&pcm);
    EXPECT_EQ(nullptr, pcm.samples);
}

TEST_F(SoundTest, PlayLogsTheVolumeAndPitchInForce)
{
    const Sound sound = loadTone();
    ASSERT_NE(0u, sound.id);
    PlaySound(sound);  // defaults: volume 1, pitch 1
    SetSoundVolume(sound, 0.25f);
    SetSoundPitch(sound, 1.2f);
    PlaySound(sound);
    SetSoundVolume(sound, -3.0f);  // negative plays silent
    SetSoundPitch(sound, 0.0f);    // pitch 0 or below keeps the previous pitch
    SetSoundPitch(sound, -1.0f);
    PlaySound(sound);
    SetSoundVolume(sound, 2.0f);  // louder than 1 is allowed
    PlaySound(sound);

    struct Expected {
        float volume;
        float pitch;
    };
    // One entry per PlaySound. The third keeps pitch 1.2 because neither 0 nor -1 replaced it, and
    // its volume of -3 is logged as 0.
    constexpr Expected EXPECTED[] = {{1.0f, 1.0f}, {0.25f, 1.2f}, {0.0f, 1.2f}, {2.0f, 1.2f}};
    // Six setter calls were made as well, so a count of four also shows that setters log nothing.
    ASSERT_EQ(4, headless::soundCallCount());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sound.id, headless::soundCall(i).soundId);
        EXPECT_FLOAT_EQ(EXPECTED[i].volume, headless::soundCall(i).volume);
        EXPECT_FLOAT_EQ(EXPECTED[i].pitch, headless::soundCall(i).pitch);
    }

    UnloadSound(sound);
    PlaySound(sound);  // an unloaded sound plays nothing
    EXPECT_EQ(4, headless::soundCallCount());
}

TEST_F(SoundTest, SoundLogStopsWhenFull)
{
    const Sound sound = loadTone();
    for (int i = 0; i < headless::MAX_SOUND_CALLS + 5; ++i) PlaySound(sound);
    EXPECT_EQ(headless::MAX_SOUND_CALLS, headless::soundCallCount());
    // This index is one past the last entry; it reads back as id 0, the id of an empty sound.
    EXPECT_EQ(0u, headless::soundCall(headless::MAX_SOUND_CALLS).soundId);
    headless::clearSoundLog();
    EXPECT_EQ(0, headless::soundCallCount());
    UnloadSound(sound);
}

TEST_F(SoundTest, BrokenOrMissingWavGivesAnEmptySoundAndAWarning)
{
    const std::vector<unsigned char> whole = wavBytes(1, 22050, 16, std::vector<unsigned char>(64, 1));
    std::vector<unsigned char> noise(200);
    unsigned seed = 3;
    // A fixed seed gives the same noise on every run. Unsigned arithmetic wraps by definition, and
    // the shift skips the low bits, which repeat soonest in such a generator.
    for (unsigned char& b : noise) b = (unsigned char)((seed = seed * 1103515245u + 12345u) >> 16);
    std::vector<unsigned char> badFormat = whole;
    // Byte 20 is the low byte of the format code, after the 12-byte RIFF header and the 8-byte
    // chunk header.
    badFormat[20] = 0x55;  // an unknown encoding in place of PCM
    struct Case {
        const char* name;
        std::string file;
    };
    const Case CASES[] = {
        {"header only", write("cut.wav", std::vector<unsigned char>(whole.begin(), whole.begin() + 30))},
        {"random bytes", write("noise.wav", noise)},
        {"unknown encoding", write("odd.wav", badFormat)},
        {"no samples", write("silent.wav", wavBytes(1, 22050, 16, {}))},
        {"missing", dir + "/nothing.wav"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        const Sound sound = LoadSound(c.file.c_str());
        const std::string warning = testing::internal::GetCapturedStderr();
        // Position 0 means the warning starts with the prefix; the newline count below holds it to
        // a single line.
        EXPECT_EQ(0u, warning.find("driftfang: ")) << warning;
        EXPECT_EQ(1, std::count(warning.begin(), warning.end(), '\n')) << warning;
        EXPECT_EQ(0u, sound.id);
        // Callers may go on using a sound that failed to load: these calls must do nothing and
        // leave the log empty.
        SetSoundVolume(sound, 0.5f);
        SetSoundPitch(sound, 2.0f);
        PlaySound(sound);
        UnloadSound(sound);
        EXPECT_EQ(0, headless::soundCallCount());
    }
}

}  // namespace
