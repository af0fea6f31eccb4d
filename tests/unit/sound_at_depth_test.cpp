/*
 * Runs depthVolume over a table of base volumes and depths and compares each result with a volume
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include "sim/sound_at_depth.h"

namespace {

TEST(SoundAtDepth, VolumeFallsWithDepthUnderTheCapAndNeverBelowSilence)
{
    struct Case {
        const char* name;
        float baseVolume;
        float depth;
        float volume;
    };
    // The uncapped rows fit baseVolume - 0.0015 x depth: 0.5 at depth 333 leaves 0.0005, at 334 it
    // would be -0.001 and becomes 0.
    const Case cases[] = {
        {"shot at the near edge", 0.75f, 0.0f, 0.75f},
        {"shot at the horizon", 0.75f, 400.0f, 0.15f},
        {"shot nearer than the edge is capped", 0.75f, -100.0f, 0.75f},
        {"crew landing", 0.5f, 100.0f, 0.35f},
        {"crew landing just audible", 0.5f, 333.0f, 0.0005f},
        {"crew landing beyond 333 is silent", 0.5f, 334.0f, 0.0f},
        {"crew landing at the horizon is silent", 0.5f, 400.0f, 0.0f},
        {"anything far beyond the horizon is silent", 0.75f, 1000.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(depthVolume(c.baseVolume, c.depth), c.volume, 1e-6f);
    }
}

}  // namespace
