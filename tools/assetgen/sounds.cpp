// Each sound is a short sum of tones and filtered noise. The noise comes from a fixed-seed
// generator per sound, so every run writes the same samples.
#include "sounds.h"

#include <cmath>

#include "art.h"
#include "core/asset_files.h"

namespace {

// Renders each sound in two stages. A synth function fills a float buffer sample by sample from
// oscillators, decays and filtered noise, and returns its sample count without regard to loudness.
// renderSound calls it through the recipe, fades both ends, measures the peak and scales the
// result to 16 bits. Phases, filter states and seeds are locals of each synth call, so one sound
// cannot affect another; only renderSound's scratch buffer persists.
constexpr float TWO_PI = 2.0f * PI;
constexpr float PEAK = 0.708f;  // -3 dBFS
constexpr float FADE_IN_SECONDS = 0.002f;
constexpr float FADE_OUT_SECONDS = 0.012f;

int samplesFor(float seconds) { return int(seconds * SOUND_RATE); }
float timeOf(int i) { return float(i) / SOUND_RATE; }

// Simple one-pole filters; cutoff in Hz.
struct OnePole {
    float state = 0.0f;
    float lowPass(float x, float cutoff)
    {
        // The share of the gap to x closed in one sample: a 1500 Hz cutoff gives 1 - exp(-0.214),
        // about 0.19. Only state carries over, so the cutoff may change on every call, as the
        // sweep in synthBoom does.
        const float a = 1.0f - std::exp(-TWO_PI * cutoff / SOUND_RATE);
        state += a * (x - state);
        return state;
    }
};

// The filter named low runs at the upper cutoff. The one named high is also a low-pass, run at the
// lower cutoff; subtracting its output leaves the band between the two.
struct BandNoise {
    unsigned seed;
    OnePole low;
    OnePole high;
    float next(float lowCut, float highCut)
    {
        const float white = randomUnit(seed) * 2.0f - 1.0f;
        const float below = low.lowPass(white, highCut);
        return below - high.lowPass(below, lowCut);
    }
};

float attack(float t, float seconds) { return t < seconds ? t / seconds : 1.0f; }

// A decaying sine that starts at start seconds.
float ring(float t, float start, float frequency, float decay)
{
    // Silence before start lets callers add up late rings from sample 0. The sine then begins at
    // phase zero, so it enters without a jump.
    if (t < start) return 0.0f;
    const float u = t - start;
    return std::exp(-decay * u) * std::sin(TWO_PI * frequency * u);
}

int synthCandyChime(float* out)
{
    constexpr float NOTES[] = {1318.5f, 1975.5f};  // E6 then B6
    constexpr float STARTS[] = {0.0f, 0.075f};
    const int count = samplesFor(0.5f);
    for (int i = 0; i < count; ++i) {
        const float t = timeOf(i);
        float v = 0.0f;
        for (int n = 0; n < 2; ++n) {
            if (t < STARTS[n]) continue;
            const float u = t - STARTS[n];
            const float f = NOTES[n];
            // The upper partials decay faster than the note, so the strike is bright and the tail
            // nearly pure. The last sits at 3.01 times the pitch, slightly off the harmonic, for a
            // metallic shimmer.
            const float bell = std::sin(TWO_PI * f * u) +
                               0.35f * std::exp(-12.0f * u) * std::sin(TWO_PI * 2.0f * f * u) +
                               0.2f * std::exp(-20.0f * u) * std::sin(TWO_PI * 3.01f * f * u);
            v += attack(u, 0.002f) * std::exp(-7.0f * u) * bell;
        }
        out[i] = v;
    }
    return count;
}

int synthConfirmBlip(float* out)
{
    const int count = samplesFor(0.16f);
    float phase = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = timeOf(i);
        const float glide = std::fmin(t / 0.09f, 1.0f);
        const float f = 520.0f * std::pow(2.0f, glide);
        // The phase is summed step by step because the pitch slides from 520 to 1040 Hz;
        // sin(TWO_PI * f * t) would bend wrongly while f changes. The other sliding tones do the
        // same.
        phase += TWO_PI * f / SOUND_RATE;
        const float square = std::sin(phase) + std::sin(3.0f * phase) / 3.0f + std::sin(5.0f * phase) / 5.0f;
        // Falls from 1 at 0.11 s to 0 at 0.16 s, the sound's full length, so the two must change
        // together.
        const float release = t > 0.11f ? 1.0f - (t - 0.11f) / 0.05f : 1.0f;
        out[i] = attack(t, 0.003f) * release * square;
    }
    return count;
}

int synthPop(float* out)
{
    const int count = samplesFor(0.14f);
    BandNoise noise{0x1234567u, {}, {}};
    float phase = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = timeOf(i);
        phase += TWO_PI * (90.0f + 230.0f * std::exp(-20.0f * t)) / SOUND_RATE;
        const float thump = std::exp(-30.0f * t) * std::sin(phase);
        const float snap = std::exp(-60.0f * t) * noise.next(1500.0f, 9000.0f) * 2.2f;
        out[i] = std::tanh(2.0f * attack(t, 0.001f) * (thump + snap));
    }
    return count;
}

int synthBoom(float* out)
{
    // 0.6 s is 26460 samples, exactly MAX_SOUND_SAMPLES, so this sound cannot grow without raising
    // that limit.
    const int count = samplesFor(0.6f);
    BandNoise rumble{0x2468aceu, {}, {}};
    BandNoise crack{0x13579bdu, {}, {}};
    float phase = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = timeOf(i);
        phase += TWO_PI * (40.0f + 80.0f * std::exp(-14.0f * t)) / SOUND_RATE;
        const float body = std::exp(-5.5f * t) * std::sin(phase);
        const float roar = std::exp(-8.0f * t) * rumble.next(30.0f, 150.0f + 300.0f * std::exp(-6.0f * t)) * 3.0f;
        const float bang = std::exp(-80.0f * t) * crack.next(800.0f, 6000.0f) * 1.2f;
        out[i] = std::tanh(1.6f * attack(t, 0.004f) * (body + roar + bang));
    }
    return count;
}

int synthDryClick(float* out)
{
    const int count = samplesFor(0.05f);
    BandNoise noise{0x0badf00du, {}, {}};
    for (int i = 0; i < count; ++i) {
        const float t = timeOf(i);
        const float tick = ring(t, 0.0f, 2400.0f, 250.0f) + 0.7f * ring(t, 0.018f, 1600.0f, 300.0f);
        const float rasp = std::exp(-400.0f * t) * noise.next(2000.0f, 8000.0f) * 1.5f;
        out[i] = tick + rasp;
    }
    return count;
}

// Splintering wood: a knock, then cracks that thin out, each a few damped wooden resonances.
int synthWoodCrunch(float* out)
{
    constexpr int CRACKS = 16;
    const int count = samplesFor(0.42f);
    unsigned seed = 0x5eed1234u;
    float starts[CRACKS], freqs[CRACKS], decays[CRACKS], amps[CRACKS];
    for (int k = 0; k < CRACKS; ++k) {
        const float r = randomUnit(seed);
        // Squaring crowds the cracks towards the beginning: r = 0.5 starts at 0.075 s, r = 1 at
        // 0.3 s. All four properties come from one random sequence, so an extra draw here changes
        // every later crack.
        starts[k] = 0.3f * r * r;
        freqs[k] = 280.0f + 700.0f * randomUnit(seed);
        decays[k] = 35.0f + 50.0f * randomUnit(seed);
        amps[k] = 0.4f + 0.6f * randomUnit(seed);
    }
    BandNoise splinter{0x77aa55u, {}, {}};
    for (int i = 0; i < count; ++i) {
        const float t = timeOf(i);
        float v = 1.2f * ring(t, 0.0f, 140.0f, 25.0f);
        float burst = 0.0f;
        for (int k = 0; k < CRACKS; ++k) {
            v += amps[k] * ring(t, starts[k], freqs[k], decays[k]);
            // burst sums the envelopes of the cracks already begun, so one shared noise source
            // flares with each of them.
            if (t >= starts[k]) burst += amps[k] * std::exp(-90.0f * (t - starts[k]));
        }
        v += burst * splinter.next(500.0f, 3000.0f) * 1.5f;
        out[i] = std::tanh(2.5f * attack(t, 0.001f) * std::exp(-4.0f * t) * v);  // driven for a denser crunch
    }
    return count;
}

int synthSandSplash(float* out)
{
    const int count = samplesFor(0.4f);
    BandNoise hiss{0x5a5d5a5du, {}, {}};
    unsigned grains = 0x9e3779b9u;
    for (int i = 0; i < count; ++i) {
        const float t = timeOf(i);
        const float cutoff = 1200.0f + 3800.0f * std::exp(-6.0f * t);
        float v = hiss.next(300.0f, cutoff) * 2.5f;
        // Single grains pattering down, thinning out as the spray settles.
        if (randomUnit(grains) < 0.02f * std::exp(-5.0f * t)) v += (randomUnit(grains) - 0.5f) * 1.6f;
        v += 0.5f * ring(t, 0.0f, 80.0f, 20.0f);
        out[i] = std::tanh(1.5f * attack(t, 0.015f) * std::exp(-7.0f * t) * v);
    }
    return count;
}

int synthCryAndThump(float* out)
{
    constexpr float CRY_END = 0.26f;
    constexpr float THUMP_AT = 0.3f;
    const int count = samplesFor(0.55f);
    BandNoise dust{0xfeedbeefu, {}, {}};
    float phase = 0.0f;
    float thumpPhase = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = timeOf(i);
        float v = 0.0f;
        if (t < CRY_END) {
            const float f = (950.0f - 330.0f * t / CRY_END) * (1.0f + 0.03f * std::sin(TWO_PI * 9.0f * t));
            phase += TWO_PI * f / SOUND_RATE;
            const float voice = std::sin(phase) + 0.5f * std::sin(2.0f * phase) + 0.3f * std::sin(3.0f * phase) +
                                0.15f * std::sin(4.0f * phase);
            const float release = t > CRY_END - 0.04f ? (CRY_END - t) / 0.04f : 1.0f;
            v += 0.7f * attack(t, 0.01f) * release * voice;
        }
        // The cry ended 40 ms earlier, which leaves a short silence. thumpPhase and the dust
        // filters advance only from here, so the thump starts from rest.
        if (t >= THUMP_AT) {
            const float u = t - THUMP_AT;
            thumpPhase += TWO_PI * (55.0f + 45.0f * std::exp(-15.0f * u)) / SOUND_RATE;
            v += std::exp(-18.0f * u) * std::sin(thumpPhase) + std::exp(-40.0f * u) * dust.next(60.0f, 900.0f) * 2.0f;
        }
        out[i] = v;
    }
    return count;
}

}  // namespace

// Recipes are paired with SOUND_FILES by index, so a reordering there must be repeated here.
const SoundRecipe SOUND_RECIPES[] = {
    {SOUND_FILES[0], synthCandyChime}, {SOUND_FILES[1], synthConfirmBlip}, {SOUND_FILES[2], synthPop},
    {SOUND_FILES[3], synthBoom},       {SOUND_FILES[4], synthDryClick},    {SOUND_FILES[5], synthWoodCrunch},
    {SOUND_FILES[6], synthSandSplash}, {SOUND_FILES[7], synthCryAndThump},
};
const int SOUND_RECIPE_COUNT = int(sizeof SOUND_RECIPES / sizeof SOUND_RECIPES[0]);

int renderSound(const SoundRecipe& recipe, short* out)
{
    // Static, so each call overwrites the last one's samples and two calls must not overlap. The
    // synth writes here before its count is known, so it must keep to MAX_SOUND_SAMPLES itself.
    static float raw[MAX_SOUND_SAMPLES];
    int count = recipe.synth(raw);
    if (count > MAX_SOUND_SAMPLES) count = MAX_SOUND_SAMPLES;
    const int fadeIn = samplesFor(FADE_IN_SECONDS);
    const int fadeOut = samplesFor(FADE_OUT_SECONDS);
    float peak = 0.0f;
    for (int i = 0; i < count; ++i) {
        float gain = 1.0f;
        if (i < fadeIn) gain = float(i) / fadeIn;
        // The ramps last 88 and 529 samples, and the first and last samples get gain 0. Where both
        // ramps apply, the smaller gain wins. The peak is taken after fading, so the scale fits
        // what is written.
        if (count - 1 - i < fadeOut) gain = std::fmin(gain, float(count - 1 - i) / fadeOut);
        raw[i] *= gain;
        peak = std::fmax(peak, std::fabs(raw[i]));
    }
    // A silent buffer stays silent instead of dividing by zero. Otherwise the loudest sample lands
    // at 0.708 * 32767, about 23199.
    const float scale = peak > 0.0f ? PEAK / peak : 0.0f;
    for (int i = 0; i < count; ++i) out[i] = short(std::lround(raw[i] * scale * 32767.0f));
    return count;
}
