/*
 * Checks that fading WHITE at full opacity leaves its red at 255.
 */
#include <gtest/gtest.h>

#include "platform/platform.h"

TEST(Smoke, FadeKeepsColour) { EXPECT_EQ(Fade(WHITE, 1.0f).r, 255); }
