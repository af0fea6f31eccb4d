// The one random stream behind GetRandomValue: xoshiro256** seeded through splitmix64. Before any
// seed is chosen it runs from a fixed default seed; InitWindow seeds it from the clock unless
// SetRandomSeed came first. Tests can queue exact values in front of it and read back every draw.
#include <chrono>
#include <cstdint>

#include "platform/backend.h"
#include "platform/random_control.h"

namespace {

constexpr std::uint64_t DEFAULT_SEED = 0x5DEECE66Dull;
constexpr int MAX_QUEUED_VALUES = 4096;

std::uint64_t splitmix64(std::uint64_t& x)
{
    x += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct Generator {
    std::uint64_t s[4];
};

Generator seeded(std::uint64_t seed)
{
    Generator g;
    for (std::uint64_t& word : g.s) word = splitmix64(seed);
    return g;
}

std::uint64_t next(Generator& g)
{
    const std::uint64_t result = rotl(g.s[1] * 5, 7) * 9;
    const std::uint64_t t = g.s[1] << 17;
    g.s[2] ^= g.s[0];
    g.s[3] ^= g.s[1];
    g.s[1] ^= g.s[2];
    g.s[0] ^= g.s[3];
    g.s[2] ^= t;
    g.s[3] = rotl(g.s[3], 45);
    return result;
}

Generator generator = seeded(DEFAULT_SEED);
bool seedChosen = false;

// Queued values wait in a ring; head is the next to hand out.
int queued[MAX_QUEUED_VALUES];
int queueHead = 0;
int queueLength = 0;

// The log keeps the most recent draws in a ring; totalDraws counts all since clearLog.
RandomDraw drawLog[randomControl::MAX_LOGGED_DRAWS];
int totalDraws = 0;

int drawFromGenerator(int min, int max)
{
    // A range of up to 2^32 values; taking the 64-bit output modulo it leaves no bias worth noticing.
    const std::uint64_t span = std::uint64_t(std::int64_t(max) - std::int64_t(min)) + 1;
    return int(std::int64_t(min) + std::int64_t(next(generator) % span));
}

void logDraw(int min, int max, int value)
{
    drawLog[totalDraws % randomControl::MAX_LOGGED_DRAWS] = RandomDraw{min, max, value};
    if (totalDraws < INT32_MAX) ++totalDraws;
}

}  // namespace

int GetRandomValue(int min, int max)
{
    if (min > max) {
        const int swap = min;
        min = max;
        max = swap;
    }
    int value;
    if (queueLength > 0) {
        value = queued[queueHead];
        queueHead = (queueHead + 1) % MAX_QUEUED_VALUES;
        --queueLength;
    } else {
        value = drawFromGenerator(min, max);
    }
    logDraw(min, max, value);
    return value;
}

void SetRandomSeed(unsigned int seed)
{
    generator = seeded(seed);
    seedChosen = true;
}

namespace backend {

void seedRandomUnlessSeeded()
{
    if (seedChosen) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch();
    generator = seeded(std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) ^
                       rotl(std::uint64_t(ticks.count()), 32));
}

}  // namespace backend

namespace randomControl {

void queueValues(const int* values, int count)
{
    if (values == nullptr) return;
    for (int i = 0; i < count; ++i) queueValue(values[i]);
}

void queueValue(int value)
{
    if (queueLength == MAX_QUEUED_VALUES) {
        backend::warn("randomControl: more than %d queued values, %d dropped", MAX_QUEUED_VALUES, value);
        return;
    }
    queued[(queueHead + queueLength) % MAX_QUEUED_VALUES] = value;
    ++queueLength;
}

void clearQueue()
{
    queueHead = 0;
    queueLength = 0;
}

void clearLog() { totalDraws = 0; }

int drawCount() { return totalDraws; }

// With more draws than the log holds, index 0 is the oldest draw still kept.
const RandomDraw& draw(int i)
{
    static const RandomDraw NONE{0, 0, 0};
    const int kept = totalDraws < MAX_LOGGED_DRAWS ? totalDraws : MAX_LOGGED_DRAWS;
    if (i < 0 || i >= kept) return NONE;
    const int oldest = totalDraws - kept;
    return drawLog[(oldest + i) % MAX_LOGGED_DRAWS];
}

}  // namespace randomControl
