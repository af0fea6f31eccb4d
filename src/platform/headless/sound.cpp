// Headless sound: a loaded sound is its size and the volume and pitch set on it; PlaySound appends
// to a log tests read. Sounds load and play whether or not InitAudioDevice was called, so tests
// see what the game asked for.
#include "platform/backend.h"
#include "platform/headless/headless.h"

namespace {

constexpr int MAX_SOUNDS = 1024;

struct SoundSlot {
    unsigned int id;  // 0: slot free
    float volume;
    float pitch;
};

SoundSlot sounds[MAX_SOUNDS];
unsigned int lastSoundId = 0;
bool audioReady = false;
float master = 1.0f;

SoundCall soundLog[headless::MAX_SOUND_CALLS];
int soundLogCount = 0;

SoundSlot* findSound(unsigned int id)
{
    if (id == 0) return nullptr;
    for (SoundSlot& slot : sounds) {
        if (slot.id == id) return &slot;
    }
    return nullptr;
}

SoundSlot* freeSlot()
{
    for (SoundSlot& slot : sounds) {
        if (slot.id == 0) return &slot;
    }
    return nullptr;
}

}  // namespace

void InitAudioDevice() { audioReady = true; }
void CloseAudioDevice() { audioReady = false; }
bool IsAudioDeviceReady() { return audioReady; }
void SetMasterVolume(float volume) { master = volume < 0.0f ? 0.0f : volume; }

Sound LoadSound(const char* fileName)
{
    backend::PcmSound pcm;
    if (!backend::decodeWav(fileName, &pcm)) return Sound{};  // decodeWav has said why
    const Sound sound{++lastSoundId, pcm.sampleRate, pcm.channels, pcm.frames * pcm.channels};
    backend::freePcm(&pcm);
    SoundSlot* slot = freeSlot();
    if (slot == nullptr) {
        backend::warn("LoadSound: more than %d sounds", MAX_SOUNDS);
        return Sound{};
    }
    *slot = SoundSlot{sound.id, 1.0f, 1.0f};
    return sound;
}

void UnloadSound(Sound sound)
{
    if (SoundSlot* slot = findSound(sound.id)) *slot = SoundSlot{};
}

void SetSoundVolume(Sound sound, float volume)
{
    if (SoundSlot* slot = findSound(sound.id)) slot->volume = volume > 0.0f ? volume : 0.0f;
}

void SetSoundPitch(Sound sound, float pitch)
{
    SoundSlot* slot = findSound(sound.id);
    if (slot != nullptr && pitch > 0.0f) slot->pitch = pitch;
}

void PlaySound(Sound sound)
{
    const SoundSlot* slot = findSound(sound.id);
    if (slot == nullptr || soundLogCount >= headless::MAX_SOUND_CALLS) return;
    soundLog[soundLogCount++] = SoundCall{slot->id, slot->volume, slot->pitch};
}

namespace headless {

int soundCallCount() { return soundLogCount; }

const SoundCall& soundCall(int i)
{
    static const SoundCall NONE{0, 0.0f, 0.0f};
    return i >= 0 && i < soundLogCount ? soundLog[i] : NONE;
}

void clearSoundLog() { soundLogCount = 0; }
float masterVolume() { return master; }

}  // namespace headless
