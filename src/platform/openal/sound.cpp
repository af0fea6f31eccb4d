// Sound on OpenAL (OpenAL Soft on the desktop, emscripten's OpenAL on Web Audio in the browser):
// one source per loaded Sound, so playing a sound that is still playing starts it again from the
// beginning instead of layering a second copy. Without an audio device (a machine with no sound
// card, a browser with no audio context) every call quietly does nothing and the game runs on.
#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <climits>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/openal/library_messages.h"

namespace {

constexpr int MAX_SOUNDS = 256;  // sound id = slot + 1

struct SoundSlot {
    bool loaded;
    ALuint source;
    ALuint buffer;
};

SoundSlot sounds[MAX_SOUNDS];
ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
float gainLimit = 1.0f;   // OpenAL caps a source's gain at 1 unless the implementation lets us raise it
float masterGain = 1.0f;  // the listener's gain: SetMasterVolume's

SoundSlot* findSound(unsigned int id)
{
    if (context == nullptr || id == 0 || id > unsigned(MAX_SOUNDS)) return nullptr;
    SoundSlot* slot = &sounds[id - 1];
    return slot->loaded ? slot : nullptr;
}

int freeSoundSlot()
{
    for (int i = 0; i < MAX_SOUNDS; ++i) {
        if (!sounds[i].loaded) return i;
    }
    return -1;
}

void closeDevice()
{
    if (context != nullptr) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device != nullptr) alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
}

// OpenAL Soft pans a mono buffer down to about 0.6 per side; the same samples on both channels of
// a stereo buffer play at full level, as the game's sounds were tuned to.
short* stereoSamples(const backend::PcmSound& pcm)
{
    if (pcm.channels == 2) return pcm.samples;
    short* stereo = static_cast<short*>(std::malloc(std::size_t(pcm.frames) * 2 * sizeof(short)));
    if (stereo == nullptr) return nullptr;
    for (unsigned int i = 0; i < pcm.frames; ++i) {
        stereo[2 * i] = pcm.samples[i];
        stereo[2 * i + 1] = pcm.samples[i];
    }
    return stereo;
}

bool uploadSound(const backend::PcmSound& pcm, SoundSlot* slot)
{
    short* stereo = stereoSamples(pcm);
    if (stereo == nullptr) return false;
    alGetError();
    alGenBuffers(1, &slot->buffer);
    alBufferData(slot->buffer, AL_FORMAT_STEREO16, stereo, ALsizei(pcm.frames * 4), ALsizei(pcm.sampleRate));
    if (stereo != pcm.samples) std::free(stereo);
    alGenSources(1, &slot->source);
    alSourcei(slot->source, AL_BUFFER, ALint(slot->buffer));
    if (gainLimit > 1.0f) alSourcef(slot->source, AL_MAX_GAIN, gainLimit);
    if (alGetError() == AL_NO_ERROR) return true;
    alDeleteSources(1, &slot->source);
    alDeleteBuffers(1, &slot->buffer);
    return false;
}

// Returns why the decoded sound cannot be played, or nullptr once it sits in slot.
const char* placeSound(const backend::PcmSound& pcm, int slot)
{
    if (pcm.channels > 2) return "only mono and stereo sounds play";
    if (pcm.frames > unsigned(INT_MAX / 4)) return "too long";
    if (slot < 0) return "no free sound slot";
    if (!uploadSound(pcm, &sounds[slot])) return "OpenAL refused it";
    sounds[slot].loaded = true;
    return nullptr;
}

}  // namespace

void InitAudioDevice()
{
    if (context != nullptr) return;
    openal::silenceLibraryMessages();
    device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        backend::warn("InitAudioDevice: no audio device could be opened; sound is off");
        return;
    }
    context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        backend::warn("InitAudioDevice: the audio device would not start (ALC error 0x%x); sound is off",
                      unsigned(alcGetError(device)));
        closeDevice();
        return;
    }
    gainLimit = 1.0f;
#ifdef AL_GAIN_LIMIT_SOFT
    if (alIsExtensionPresent("AL_SOFT_gain_clamp_ex") == AL_TRUE) gainLimit = alGetFloat(AL_GAIN_LIMIT_SOFT);
#endif
    if (!(gainLimit >= 1.0f)) gainLimit = 1.0f;
    alListenerf(AL_GAIN, masterGain);
}

void CloseAudioDevice()
{
    if (context == nullptr) return;
    for (int i = 0; i < MAX_SOUNDS; ++i) {
        if (sounds[i].loaded) UnloadSound(Sound{unsigned(i + 1), 0, 0, 0});
    }
    closeDevice();
}

bool IsAudioDeviceReady() { return context != nullptr; }

// Kept for a device opened later, so a game started muted stays muted.
void SetMasterVolume(float volume)
{
    masterGain = volume > 0.0f ? volume : 0.0f;
    if (context != nullptr) alListenerf(AL_GAIN, masterGain);
}

// Without a device the file is still read, so a broken one is reported, but the Sound stays id 0.
Sound LoadSound(const char* fileName)
{
    backend::PcmSound pcm;
    if (!backend::decodeWav(fileName, &pcm)) return Sound{};  // decodeWav has said why
    Sound sound{};
    if (context != nullptr) {
        const int slot = freeSoundSlot();
        const char* refused = placeSound(pcm, slot);
        if (refused == nullptr) {
            sound = Sound{unsigned(slot + 1), pcm.sampleRate, pcm.channels, pcm.frames * pcm.channels};
        } else {
            backend::warn("%s: %s; the game plays silence for it", fileName, refused);
        }
    }
    backend::freePcm(&pcm);
    return sound;
}

void UnloadSound(Sound sound)
{
    SoundSlot* slot = findSound(sound.id);
    if (slot == nullptr) return;
    alSourceStop(slot->source);
    alDeleteSources(1, &slot->source);
    alDeleteBuffers(1, &slot->buffer);
    *slot = SoundSlot{};
}

// OpenAL refuses a negative gain and would keep the old one; silence is what a negative volume
// should give.
void SetSoundVolume(Sound sound, float volume)
{
    if (const SoundSlot* slot = findSound(sound.id)) alSourcef(slot->source, AL_GAIN, volume > 0.0f ? volume : 0.0f);
}

void SetSoundPitch(Sound sound, float pitch)
{
    const SoundSlot* slot = findSound(sound.id);
    if (slot != nullptr && pitch > 0.0f) alSourcef(slot->source, AL_PITCH, pitch);
}

void PlaySound(Sound sound)
{
    const SoundSlot* slot = findSound(sound.id);
    if (slot == nullptr) return;
    alSourceRewind(slot->source);
    alSourcePlay(slot->source);
}
