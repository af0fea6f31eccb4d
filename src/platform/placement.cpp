/*
 * Builds affine maps for the camera and for a rotated rectangle, and chains them to get the
 * rectangle's corner and edges on the screen. Corners go through the full map, edges only through
 * its linear part, since a shift does not change a difference between points.
 */
#include "platform/placement.h"

#include <cmath>

namespace placement {

namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;

// Rotation 0 is exact: no sine or cosine rounding creeps into the game's unrotated pictures.
Affine rotation(float degrees, float scale, float tx, float ty)
{
    const float radians = degrees * DEGREES_TO_RADIANS;
    const float cosine = degrees == 0.0f ? 1.0f : std::cos(radians);
    const float sine = degrees == 0.0f ? 0.0f : std::sin(radians);
    // With y pointing down, positive degrees turn clockwise: 90 takes (1, 0) to (0, 1).
    return Affine{scale * cosine, -scale * sine, scale * sine, scale * cosine, tx, ty};
}

Vector2 point(const Affine& m, float x, float y) { return Vector2{m.a * x + m.b * y + m.tx, m.c * x + m.d * y + m.ty}; }

Vector2 vector(const Affine& m, float x, float y) { return Vector2{m.a * x + m.b * y, m.c * x + m.d * y}; }

}  // namespace

Affine cameraMap(Camera2D camera)
{
    Affine m = rotation(camera.rotation, camera.zoom, 0.0f, 0.0f);
    // Chosen so that target lands on offset: zoom 2, target x 10 and offset x 100 give tx 80, and
    // 2 * 10 + 80 = 100.
    m.tx = camera.offset.x - (m.a * camera.target.x + m.b * camera.target.y);
    m.ty = camera.offset.y - (m.c * camera.target.x + m.d * camera.target.y);
    return m;
}

Quad placeRectangle(Rectangle dest, Vector2 origin, float degrees, const Affine& camera)
{
    const Affine placed = rotation(degrees, 1.0f, dest.x, dest.y);
    // The top-left corner is local (0, 0), so relative to the pivot it sits at -origin.
    const Vector2 corner = point(placed, -origin.x, -origin.y);
    const Vector2 across = vector(placed, dest.width, 0.0f);
    const Vector2 down = vector(placed, 0.0f, dest.height);
    return Quad{point(camera, corner.x, corner.y), vector(camera, across.x, across.y), vector(camera, down.x, down.y)};
}

Vector2 quadPoint(const Quad& quad, float s, float t)
{
    return Vector2{quad.corner.x + s * quad.across.x + t * quad.down.x,
                   quad.corner.y + s * quad.across.y + t * quad.down.y};
}

}  // namespace placement
