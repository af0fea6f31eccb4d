// Fractional random values are drawn as a wide whole-number span and divided down, so that every
// value comes from the one stream behind GetRandomValue: value = R(min, max) / divisor + offset.
#pragma once

#include "platform/platform.h"

struct RandomSpan {
    int min;  // both bounds inclusive, as GetRandomValue takes them
    int max;
    float divisor;
    float offset;
};

// One GetRandomValue draw, divided and shifted in single precision.
inline float drawSpan(const RandomSpan& span)
{
    return static_cast<float>(GetRandomValue(span.min, span.max)) / span.divisor + span.offset;
}
