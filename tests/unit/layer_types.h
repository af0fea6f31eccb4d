// The layer's small value types compared whole in tests: EXPECT_EQ(call.dest, (Rectangle{1, 2, 3, 4}))
// names every field of both sides when they differ. Floats compare exactly: every position the
// tests check is a whole or half number, or one the code is meant to reproduce to the bit.
#pragma once

#include <ostream>

#include "platform/platform.h"

inline bool operator==(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
inline bool operator==(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
inline bool operator==(const Rectangle& a, const Rectangle& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

inline void PrintTo(const Color& c, std::ostream* os)
{
    *os << "Color{" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << "}";
}
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "Vector2{" << v.x << ", " << v.y << "}"; }
inline void PrintTo(const Rectangle& r, std::ostream* os)
{
    *os << "Rectangle{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
