/*
 * Exercises GetRandomValue for its bounds, its repeatability from a seed, and the randomControl
 * hooks that queue values ahead of the generator and log the draws. The seed, the queue and the
 * log persist between calls, so the fixture empties both stores and reseeds before each test. A
 * test that compares sequences reseeds again itself, because each generator draw moves the
 * sequence on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>

#include "core/window.h"
#include "platform/platform.h"
#include "platform/random_control.h"

namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        randomControl::clearQueue();
        randomControl::clearLog();
        SetRandomSeed(2024);
    }
};

TEST_F(RandomTest, BoundsAreInclusiveAndSwapped)
{
    struct Case {
        int min;
        int max;
    };
    // {5, 1} and {10, -10} give the bounds reversed; {7, 7} and {-2, -2} leave one possible value,
    // which must count as both low and high.
    constexpr Case CASES[] = {{0, 1}, {-3, 3}, {5, 1}, {7, 7}, {-2, -2}, {10, -10}};
    for (const Case& c : CASES) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        const int low = c.min < c.max ? c.min : c.max;
        const int high = c.min < c.max ? c.max : c.min;
        bool sawLow = false;
        bool sawHigh = false;
        // The widest case, -10 to 10, has 21 values, so 2000 draws all but surely reach both ends,
        // and the fixed seed makes the outcome repeat.
        for (int i = 0; i < 2000; ++i) {
            const int v = GetRandomValue(c.min, c.max);
            ASSERT_GE(v, low);
            ASSERT_LE(v, high);
            sawLow = sawLow || v == low;
            sawHigh = sawHigh || v == high;
        }
        EXPECT_TRUE(sawLow);
        EXPECT_TRUE(sawHigh);
    }
}

TEST_F(RandomTest, WidestRangeStaysInRangeAndVaries)
{
    // With a 32-bit int this range holds 2^32 values: max - min overflows int, and the count
    // itself wraps to 0 in 32 unsigned bits.
    int first = GetRandomValue(INT_MIN, INT_MAX);
    bool varied = false;
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 200; ++i) {
        const int v = GetRandomValue(INT_MAX, INT_MIN);
        varied = varied || v != first;
        sawNegative = sawNegative || v < 0;
        sawPositive = sawPositive || v > 0;
    }
    EXPECT_TRUE(varied);
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

// The sequence for a seed is part of every recorded game test; it must not drift.
TEST_F(RandomTest, SeedPinsTheSequence)
{
    SetRandomSeed(12345);
    constexpr int PINNED[] = {872, 635, 154, 574, 247, 723, 930, 764, 805, 284};
    for (int expected : PINNED) EXPECT_EQ(expected, GetRandomValue(0, 1000));
    // Reseeding restarts the sequence, so the next draw is 872 again, not an eleventh value.
    SetRandomSeed(12345);
    EXPECT_EQ(PINNED[0], GetRandomValue(0, 1000));
}

TEST_F(RandomTest, SameSeedSameValuesOtherSeedOtherValues)
{
    int a[16];
    int b[16];
    SetRandomSeed(7);
    // A range this wide makes it practically impossible for two seeds to agree on all 16 values by
    // chance.
    for (int& v : a) v = GetRandomValue(0, 1 << 30);
    SetRandomSeed(7);
    for (int& v : b) v = GetRandomValue(0, 1 << 30);
    EXPECT_TRUE(std::equal(std::begin(a), std::end(a), std::begin(b)));
    SetRandomSeed(8);
    for (int& v : b) v = GetRandomValue(0, 1 << 30);
    EXPECT_FALSE(std::equal(std::begin(a), std::end(a), std::begin(b)));
}

TEST_F(RandomTest, InitWindowKeepsAChosenSeed)
{
    SetRandomSeed(99);
    const int expected = GetRandomValue(0, 1 << 30);
    // Rewinds to the point where expected was drawn; the final check fails if InitWindow reseeds
    // or uses up a draw.
    SetRandomSeed(99);
    InitWindow(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_TITLE);
    EXPECT_EQ(expected, GetRandomValue(0, 1 << 30));
}

TEST_F(RandomTest, QueuedValuesComeFirstAsGivenThenTheGeneratorAgain)
{
    SetRandomSeed(5);
    const int fromGenerator = GetRandomValue(0, 100);
    SetRandomSeed(5);
    constexpr int QUEUED[] = {42, -7};
    randomControl::queueValues(QUEUED, 2);
    EXPECT_EQ(42, GetRandomValue(0, 1));
    EXPECT_EQ(-7, GetRandomValue(0, 1));  // outside the bounds, still handed out as given
    // Queued values do not advance the generator.
    EXPECT_EQ(fromGenerator, GetRandomValue(0, 100));

    randomControl::queueValue(3);
    randomControl::clearQueue();
    SetRandomSeed(5);
    EXPECT_EQ(fromGenerator, GetRandomValue(0, 100));
}

TEST_F(RandomTest, LogRecordsRangesInOrderWithSwappedBounds)
{
    randomControl::queueValue(9);
    GetRandomValue(1, 10);
    // Reversed bounds are logged in order: 20, 10 is recorded as min 10, max 20.
    const int v = GetRandomValue(20, 10);
    ASSERT_EQ(2, randomControl::drawCount());
    EXPECT_EQ(1, randomControl::draw(0).min);
    EXPECT_EQ(10, randomControl::draw(0).max);
    EXPECT_EQ(9, randomControl::draw(0).value);
    EXPECT_EQ(10, randomControl::draw(1).min);
    EXPECT_EQ(20, randomControl::draw(1).max);
    EXPECT_EQ(v, randomControl::draw(1).value);

    randomControl::clearLog();
    EXPECT_EQ(0, randomControl::drawCount());
}

TEST_F(RandomTest, LogKeepsTheMostRecentDrawsWhenFull)
{
    const int total = randomControl::MAX_LOGGED_DRAWS + 10;
    for (int i = 0; i < total; ++i) {
        // Queueing the loop index makes each logged value tell which draw it came from.
        randomControl::queueValue(i);
        GetRandomValue(0, 1);
    }
    EXPECT_EQ(total, randomControl::drawCount());
    // drawCount covers dropped draws too, but draws 0 to 9 have been pushed out, so index 0 is now
    // the draw with value 10.
    EXPECT_EQ(10, randomControl::draw(0).value);
    EXPECT_EQ(total - 1, randomControl::draw(randomControl::MAX_LOGGED_DRAWS - 1).value);
    // Reading past what is kept is harmless.
    EXPECT_EQ(0, randomControl::draw(randomControl::MAX_LOGGED_DRAWS).value);
    EXPECT_EQ(0, randomControl::draw(-1).value);
}

}  // namespace
