// Inside the layer only: where a drawn rectangle lands on the screen, for the backends that build
// their own geometry. DrawTexturePro's placement (origin, clockwise rotation in degrees) and the
// 2-D camera are affine maps; a placed rectangle is a parallelogram.
#pragma once

#include "platform/platform.h"

namespace placement {

// screen = linear * point + (tx, ty)
struct Affine {
    float a, b, c, d;
    float tx, ty;
};

constexpr Affine IDENTITY{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

// The top-left corner and the two edges leaving it, on the screen.
struct Quad {
    Vector2 corner;
    Vector2 across;
    Vector2 down;
};

// screen = offset + R(rotation) (zoom (world - target))
Affine cameraMap(Camera2D camera);

// Local point p of the dest rectangle lands at (dest.x, dest.y) + R(rotation) (p - origin), then
// goes through the camera.
Quad placeRectangle(Rectangle dest, Vector2 origin, float rotation, const Affine& camera);

// The point at fractions (s, t) of the quad's two edges.
Vector2 quadPoint(const Quad& quad, float s, float t);

}  // namespace placement
