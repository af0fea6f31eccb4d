// The drawing calls: every shape is a quad built here on the CPU, in picture pixels, so fractional
// positions, rotation and the 2-D camera come out the same in every window. Texel coordinates are
// kept unwrapped; the fragment shader wraps them.
#include <cmath>

#include "platform/backend.h"
#include "platform/gl/frame_queue.h"
#include "platform/gl/renderer.h"
#include "platform/placement.h"

namespace {

placement::Affine camera = placement::IDENTITY;

drawPlan::Corner corner(Vector2 at, float u, float v, Color colour)
{
    return drawPlan::Corner{at.x, at.y, u, v, colour};
}

// A source window past the picture's edge repeats it: GL_REPEAT does that for pictures whose
// sides are powers of two, the wrapping shader for the others.
bool needsWrappingShader(const renderer::TextureSlot& t, Rectangle texels)
{
    if (!renderer::plainShader) return true;
    if (renderer::repeatsByItself(t)) return false;
    const float u1 = texels.x + texels.width;
    const float v1 = texels.y + texels.height;
    return std::fmin(texels.x, u1) < 0.0f || std::fmax(texels.x, u1) > float(t.width) ||
           std::fmin(texels.y, v1) < 0.0f || std::fmax(texels.y, v1) > float(t.height);
}

// Corners top-left, top-right, bottom-right, bottom-left; texels from (u0, v0) to (u1, v1).
void addQuad(int slot, const placement::Quad& quad, Rectangle texels, Color top, Color bottom)
{
    drawPlan::Quad q{};
    const float u1 = texels.x + texels.width;
    const float v1 = texels.y + texels.height;
    q.corners[0] = corner(placement::quadPoint(quad, 0.0f, 0.0f), texels.x, texels.y, top);
    q.corners[1] = corner(placement::quadPoint(quad, 1.0f, 0.0f), u1, texels.y, top);
    q.corners[2] = corner(placement::quadPoint(quad, 1.0f, 1.0f), u1, v1, bottom);
    q.corners[3] = corner(placement::quadPoint(quad, 0.0f, 1.0f), texels.x, v1, bottom);
    q.texture = slot;
    q.rows = slot == renderer::WHITE_SLOT ? drawPlan::RowProfile{} : renderer::textures[slot].rows;
    q.wraps = needsWrappingShader(renderer::textures[slot], texels);
    renderer::queueQuad(q);
}

}  // namespace

namespace renderer {

bool plainShader = true;

void resetCamera() { camera = placement::IDENTITY; }

void setPlainShader(bool on) { plainShader = on; }

}  // namespace renderer

namespace backend {

// Rectangles and gradients are culled, as a back face is, when exactly one side is negative.
void drawColouredRectangle(Rectangle rec, Color top, Color bottom)
{
    if (!renderer::rendererReady() || (rec.width < 0.0f) != (rec.height < 0.0f)) return;
    const placement::Quad quad = placement::placeRectangle(rec, Vector2{0.0f, 0.0f}, 0.0f, camera);
    addQuad(renderer::WHITE_SLOT, quad, Rectangle{0.0f, 0.0f, 1.0f, 1.0f}, top, bottom);
}

}  // namespace backend

void ClearBackground(Color color)
{
    if (!renderer::rendererReady()) return;
    drawPlan::Quad q{};
    q.clear = true;
    q.texture = -1;
    q.corners[0].colour = color;
    renderer::queueQuad(q);
}

void BeginMode2D(Camera2D view) { camera = placement::cameraMap(view); }

void EndMode2D() { camera = placement::IDENTITY; }

// A negative source width mirrors the picture inside the same window: the texels run from its
// right edge back to its left. A negative source height does the same upwards. Negative
// destination sizes count as their absolute values.
void DrawTexturePro(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation, Color tint)
{
    const renderer::TextureSlot* slot = renderer::findTexture(texture.id);
    if (slot == nullptr) return;
    if (source.width < 0.0f) source.x -= source.width;
    if (source.height < 0.0f) source.y -= source.height;
    dest.width = std::fabs(dest.width);
    dest.height = std::fabs(dest.height);
    if (!std::isfinite(source.x) || !std::isfinite(source.y) || !std::isfinite(source.width) ||
        !std::isfinite(source.height)) {
        return;
    }
    const placement::Quad quad = placement::placeRectangle(dest, origin, rotation, camera);
    addQuad(int(slot - renderer::textures), quad, source, tint, tint);
}
