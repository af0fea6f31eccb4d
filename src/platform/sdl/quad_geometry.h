// Inside the SDL backend only: where a queued quad lies in the window, shared by the frame queue,
// the batches and the kept sky, so each answers the same question the same way.
#pragma once

#include <SDL.h>

#include <array>
#include <cmath>

namespace sdl {

struct Bounds {
    float left, right, top, bottom;
};

// Upright and unturned: the only quads whose rows are worked out; any other is drawn whole.
inline bool upright(const SDL_Vertex* v)
{
    return v[0].position.y == v[1].position.y && v[3].position.y == v[2].position.y &&
           v[0].position.x == v[3].position.x && v[1].position.x == v[2].position.x;
}

inline Bounds boundsOf(const SDL_Vertex* v)
{
    Bounds b{v[0].position.x, v[0].position.x, v[0].position.y, v[0].position.y};
    for (int i = 1; i < 4; ++i) {
        b.left = std::fmin(b.left, v[i].position.x);
        b.right = std::fmax(b.right, v[i].position.x);
        b.top = std::fmin(b.top, v[i].position.y);
        b.bottom = std::fmax(b.bottom, v[i].position.y);
    }
    return b;
}

inline int clampInt(float value, int low, int high)
{
    if (!(value > float(low))) return low;
    return value < float(high) ? int(value) : high;
}

// Rows (or columns) low..high whose pixel centres might fall inside [from, to): one more each side
// than the exact answer.
inline int firstTouched(float from, int limit) { return clampInt(std::ceil(from - 0.5f) - 1.0f, 0, limit); }
inline int endTouched(float to, int limit) { return clampInt(std::ceil(to - 0.5f) + 1.0f, 0, limit); }

constexpr int MAX_BATCH_QUADS = 1024;

// Two triangles per quad, corners as queued.
constexpr std::array<int, MAX_BATCH_QUADS * 6> quadIndices()
{
    std::array<int, MAX_BATCH_QUADS * 6> indices{};
    constexpr int CORNERS[6] = {0, 1, 2, 0, 2, 3};
    for (int q = 0; q < MAX_BATCH_QUADS; ++q) {
        for (int i = 0; i < 6; ++i) indices[std::size_t(q * 6 + i)] = q * 4 + CORNERS[i];
    }
    return indices;
}

inline constexpr std::array<int, MAX_BATCH_QUADS* 6> QUAD_INDICES = quadIndices();

}  // namespace sdl
