/*
 * Reduces the game state to one 32-bit hash and a 16-bit tag for each section. hashFrameState runs
 * the section functions in a fixed order, and StateHasher feeds each value both to the whole hash
 * and to the current section's own hasher. Recorded hashes depend on the order, type and grouping
 * of what is mixed in, so changing any of these calls for refreshed recordings. The sound and
 * random sections also empty their logs, while hashGameState and hashDrawCalls use only functions
 * that leave the logs alone.
 */
#include "state_hash.h"

#include <cstring>

#include "core/assets.h"
#include "core/clocks.h"
#include "platform/headless/headless.h"
#include "platform/random_control.h"
#include "render/draw_list.h"
#include "render/panels.h"
#include "render/scroll.h"
#include "render/ship_sprite.h"
#include "render/world_draw.h"
#include "shell/flow.h"
#include "sim/candy.h"
#include "sim/cannon.h"
#include "sim/damage.h"
#include "world/entity.h"

namespace {

// The pool is hashed as raw bytes, so the record must have no padding whose contents could differ
// between runs: every field is a 4-byte value except the four flag bytes at the end.
static_assert(sizeof(Entity) % 4 == 0 && alignof(Entity) == 4, "Entity has padding");
// The draw list is hashed as raw bytes too, so an entry may hold nothing beyond its two ints'
// worth of bytes.
static_assert(sizeof(DrawListEntry) == 2 * sizeof(int), "DrawListEntry has padding");

struct Hasher {
    std::uint64_t h = 0xcbf29ce484222325ULL;

    // Mixes 8 bytes at a time, then the rest singly, so the split into calls counts: 12 bytes in
    // one call make one word and four single bytes, but three calls of 4 bytes make twelve single
    // bytes. memcpy lets p have any alignment.
    void bytes(const void* data, std::size_t size)
    {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (; size >= 8; size -= 8, p += 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            mix(word);
        }
        for (; size > 0; --size, ++p) mix(*p);
    }
    void mix(std::uint64_t v)
    {
        h = (h ^ v) * 0x100000001b3ULL;
        // Multiplication carries changes only toward the higher bits; the shift brings them back
        // down to the lower ones.
        h ^= h >> 29;
    }
    // Hashes the object's bytes as they lie in memory, so T must have no padding and no pointers,
    // whose contents could vary between runs.
    template <typename T>
    void value(const T& v)
    {
        bytes(&v, sizeof v);
    }
    std::uint32_t folded() const { return static_cast<std::uint32_t>(h ^ (h >> 32)); }
};

// The whole hash mixes every section in turn, exactly as one hasher would; each section also gets a
// hasher of its own.
struct StateHasher {
    Hasher whole;
    Hasher sections[STATE_SECTION_COUNT];
    int current = SECTION_POOL;

    void bytes(const void* data, std::size_t size)
    {
        whole.bytes(data, size);
        sections[current].bytes(data, size);
    }
    template <typename T>
    void value(const T& v)
    {
        bytes(&v, sizeof v);
    }
    void begin(StateSection section) { current = section; }
};

void hashWorld(StateHasher& hash)
{
    // The whole array goes in, free slots included, so even leftovers in a freed slot change the
    // hash.
    hash.bytes(entities, sizeof entities);
    hash.bytes(drawList, sizeof drawList);
    hash.value(worldCamera);
}

void hashFlowAndCounters(StateHasher& hash)
{
    hash.value(screenState);
    hash.value(gameOverFlag);
    hash.value(instructionsShown);
    hash.value(playerIndex);
    hash.value(titleFade);
    hash.value(instructionsHold);
    const float clocks[] = {clockPulse, clockShake, clockDrift, clockBob, clockCape, clockCaptain};
    // Hashed as one array of 24 bytes, thus three words; passing the clocks one by one would give
    // another hash.
    hash.value(clocks);
    const int counters[] = {pendingScore,    shownScore,      heavyHits,       lightHits,
                            heavyShotsFired, lightShotsFired, backdropScroll,  backdropScrollPhase,
                            panelScrollX,    panelScrollY,    panelScrollPhase};
    hash.value(counters);
    hash.value(sparkleSpin);
}

void hashFirstDrawCalls(StateHasher& hash, int count)
{
    for (int i = 0; i < count && i < headless::drawCallCount(); ++i) {
        const DrawCall& call = headless::drawCall(i);
        // Fields go in one by one rather than as a whole DrawCall, which keeps out stale bytes
        // after the text's end and a camera that the call does not use.
        const int head[] = {call.kind, static_cast<int>(call.textureId)};
        hash.value(head);
        hash.value(call.source);
        hash.value(call.dest);
        hash.value(call.origin);
        hash.value(call.rotation);
        hash.value(call.tint);
        hash.value(call.tint2);
        hash.value(call.fontSize);
        hash.value(call.spacing);
        hash.bytes(call.text, strnlen(call.text, sizeof call.text));
        if (call.kind == DRAW_BEGIN_MODE_2D) hash.value(call.camera);
    }
}

void hashDrawLog(StateHasher& hash) { hashFirstDrawCalls(hash, headless::drawCallCount()); }

// No count is mixed in, so a silent frame leaves this section's hasher at its starting value and
// its tag is the same each time.
void hashSounds(StateHasher& hash)
{
    for (int i = 0; i < headless::soundCallCount(); ++i) {
        const SoundCall& call = headless::soundCall(i);
        hash.value(call.soundId);
        hash.value(call.volume);
        hash.value(call.pitch);
    }
    headless::clearSoundLog();
}

void hashRandomDraws(StateHasher& hash)
{
    // Every draw counts, in order; a frame makes far fewer than the log keeps.
    hash.value(randomControl::drawCount());
    // Past the log's limit only the stored draws are read; any further ones show through the count
    // alone.
    const int logged = randomControl::drawCount() < randomControl::MAX_LOGGED_DRAWS ? randomControl::drawCount()
                                                                                    : randomControl::MAX_LOGGED_DRAWS;
    for (int i = 0; i < logged; ++i) {
        const RandomDraw& draw = randomControl::draw(i);
        const int fields[] = {draw.min, draw.max, draw.value};
        hash.value(fields);
    }
    randomControl::clearLog();
}

void hashShipPictures(StateHasher& hash)
{
    for (int i = 0; i < SHIP_TEXTURE_COUNT; ++i) {
        const Texture2D& texture = shipTextures[i];
        const Color* pixels = headless::texturePixels(texture.id);
        // A picture without pixels adds nothing to the hash.
        if (pixels == nullptr) continue;
        hash.bytes(pixels, sizeof(Color) * static_cast<std::size_t>(texture.width * texture.height));
    }
}

}  // namespace

// Indexed by StateSection, so the names must keep the order of that enum.
const char* const STATE_SECTION_NAMES[STATE_SECTION_COUNT] = {"pool",   "flow",         "draws",
                                                              "sounds", "random draws", "pictures"};

FrameHash hashFrameState()
{
    // Reordering these steps changes the whole hash but not the tags, since each section has its
    // own hasher.
    constexpr struct {
        StateSection section;
        void (*hash)(StateHasher&);
    } ORDER[] = {
        {SECTION_POOL, hashWorld},    {SECTION_FLOW, hashFlowAndCounters}, {SECTION_DRAWS, hashDrawLog},
        {SECTION_SOUNDS, hashSounds}, {SECTION_RANDOM, hashRandomDraws},   {SECTION_PICTURES, hashShipPictures},
    };
    StateHasher hash;
    for (const auto& step : ORDER) {
        hash.begin(step.section);
        step.hash(hash);
    }
    FrameHash frame{hash.whole.folded(), {}};
    for (int i = 0; i < STATE_SECTION_COUNT; ++i) {
        const std::uint32_t folded = hash.sections[i].folded();
        // Folds the upper half onto the lower: 0x12345678 gives 0x5678 ^ 0x1234 = 0x444c.
        frame.tags[i] = static_cast<std::uint16_t>(folded ^ (folded >> 16));
    }
    return frame;
}

std::uint32_t hashGameState()
{
    // Without a begin call each value also lands in the pool section's hasher, which goes unread
    // here; only the whole hash is returned.
    StateHasher hash;
    hashWorld(hash);
    hashFlowAndCounters(hash);
    hashShipPictures(hash);
    return hash.whole.folded();
}

std::uint32_t hashDrawCalls(int count)
{
    StateHasher hash;
    hashFirstDrawCalls(hash, count);
    return hash.whole.folded();
}
