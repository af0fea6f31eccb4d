// Larger icons repeat the jack-o'-lantern's pixels (nearest neighbour, so the pixel art stays
// crisp); the smallest averages them, because dropping every other pixel loses the face.
#include "icons.h"

#include <filesystem>
#include <string>

#include "files.h"
#include "pickups.h"

namespace {

constexpr const char* ICON_NAME = "driftfang.png";

Image scaledNearest(const Image& art, int size)
{
    Image icon = newPicture(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) setPixel(icon, x, y, pixelAt(art, x * art.width / size, y * art.height / size));
    }
    return icon;
}

// Each icon pixel averages the block of art pixels it covers, weighted by their alpha so that
// transparent neighbours do not darken the edge.
Color blockAverage(const Image& art, int x0, int y0, int block)
{
    int r = 0, g = 0, b = 0, a = 0;
    for (int y = y0; y < y0 + block; ++y) {
        for (int x = x0; x < x0 + block; ++x) {
            const Color c = pixelAt(art, x, y);
            r += c.r * c.a;
            g += c.g * c.a;
            b += c.b * c.a;
            a += c.a;
        }
    }
    if (a == 0) return BLANK;
    return Color{(unsigned char)(r / a), (unsigned char)(g / a), (unsigned char)(b / a),
                 (unsigned char)(a / (block * block))};
}

Image scaledDown(const Image& art, int size)
{
    const int block = art.width / size;
    Image icon = newPicture(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) setPixel(icon, x, y, blockAverage(art, x * block, y * block, block));
    }
    return icon;
}

}  // namespace

Image makeIcon(int size)
{
    Image art = makePumpkinAlt();
    Image icon = size < art.width ? scaledDown(art, size) : scaledNearest(art, size);
    UnloadImage(art);
    return icon;
}

Image makeWindowIcon() { return makeIcon(WINDOW_ICON_SIZE); }

bool writeIcons(const char* folder)
{
    bool ok = true;
    for (int size : ICON_SIZES) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path apps = std::filesystem::path(folder) / name / "apps";
        std::error_code error;
        std::filesystem::create_directories(apps, error);
        const Image icon = makeIcon(size);
        ok = writePicture(apps.string().c_str(), ICON_NAME, icon) && ok;
        UnloadImage(icon);
    }
    return ok;
}
