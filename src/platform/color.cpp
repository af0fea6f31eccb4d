#include "platform/platform.h"

Color Fade(Color color, float alpha)
{
    // Written as "not above zero" so that a NaN alpha lands on 0 instead of an undefined conversion.
    if (!(alpha > 0.0f)) alpha = 0.0f;
    if (alpha > 1.0f) alpha = 1.0f;
    color.a = static_cast<unsigned char>(255.0f * alpha);  // truncation: Fade(WHITE, 0.5f) has alpha 127
    return color;
}

namespace {

int tintChannel(unsigned char source, unsigned char tint)
{
    // (t + 1) rather than t, so a WHITE tint leaves every channel exactly as it was.
    return (source * (tint + 1)) >> 8;
}

unsigned char saturate(int value) { return static_cast<unsigned char>(value > 255 ? 255 : value); }

}  // namespace

// "Over" compositing on un-premultiplied colours, in integers, as the image routines have always
// blended. The truncated result alpha can make a colour channel come out a little above 255 when
// both alphas are fractional; it is held at 255 instead of wrapping round to a dark value.
Color ColorAlphaBlend(Color dst, Color src, Color tint)
{
    const int sr = tintChannel(src.r, tint.r);
    const int sg = tintChannel(src.g, tint.g);
    const int sb = tintChannel(src.b, tint.b);
    const int sa = tintChannel(src.a, tint.a);
    if (sa == 0) return dst;
    if (sa == 255) return Color{saturate(sr), saturate(sg), saturate(sb), 255};

    const int alpha = sa + 1;
    const int dstWeight = dst.a * (256 - alpha);
    const int outA = (256 * alpha + dstWeight) >> 8;
    auto mix = [&](int s, int d) { return saturate(((256 * alpha * s + d * dstWeight) / outA) >> 8); };
    return Color{mix(sr, dst.r), mix(sg, dst.g), mix(sb, dst.b), saturate(outA)};
}
