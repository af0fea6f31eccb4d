// Image fonts: a sheet whose glyphs sit in rows on a background of the key colour. The first
// non-key pixel gives the left and top margins, which are also the gaps between glyphs and rows;
// the first glyph's height is every glyph's height. Glyphs are numbered from firstChar upward in
// reading order. Any sheet that does not parse gives an empty font (texture id 0, no glyphs),
// which measures as (0, 0) and draws nothing.
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/png.h"

namespace {

constexpr int MAX_GLYPHS = 256;

struct Sheet {
    const Color* pixels;
    int width;
    int height;
    Color key;
};

bool isKey(const Sheet& sheet, int x, int y)
{
    const Color c = sheet.pixels[std::size_t(y) * std::size_t(sheet.width) + std::size_t(x)];
    return c.r == sheet.key.r && c.g == sheet.key.g && c.b == sheet.key.b && c.a == sheet.key.a;
}

struct Layout {
    int charSpacing;
    int lineSpacing;
    int charHeight;
    int count;
    Rectangle recs[MAX_GLYPHS];
};

// Returns why the sheet holds no font, or nullptr when layout is filled in.
const char* parseSheet(const Sheet& sheet, Layout& layout)
{
    int first = -1;
    const int pixelCount = sheet.width * sheet.height;
    for (int i = 0; i < pixelCount && first < 0; ++i) {
        if (!isKey(sheet, i % sheet.width, i / sheet.width)) first = i;
    }
    if (first < 0) return "nothing but the key colour";
    layout.charSpacing = first % sheet.width;
    layout.lineSpacing = first / sheet.width;
    // Without a key-coloured margin there is nothing to tell glyphs apart.
    if (layout.charSpacing == 0 || layout.lineSpacing == 0) return "no key-coloured margin";

    layout.charHeight = 0;
    while (layout.lineSpacing + layout.charHeight < sheet.height &&
           !isKey(sheet, layout.charSpacing, layout.lineSpacing + layout.charHeight)) {
        ++layout.charHeight;
    }

    layout.count = 0;
    for (int y = layout.lineSpacing; y < sheet.height; y += layout.charHeight + layout.lineSpacing) {
        int x = layout.charSpacing;
        while (x < sheet.width && !isKey(sheet, x, y) && layout.count < MAX_GLYPHS) {
            int width = 0;
            while (x + width < sheet.width && !isKey(sheet, x + width, y)) ++width;
            layout.recs[layout.count++] = Rectangle{float(x), float(y), float(width), float(layout.charHeight)};
            x += width + layout.charSpacing;
        }
    }
    return nullptr;
}

// The glyph's own picture, cut from the cleaned sheet; rows below the sheet's bottom stay blank.
Image glyphImage(const Image& sheet, Rectangle rec)
{
    Image glyph = GenImageColor(int(rec.width), int(rec.height), BLANK);
    if (glyph.data == nullptr) return glyph;
    const auto* from = static_cast<const Color*>(sheet.data);
    auto* to = static_cast<Color*>(glyph.data);
    for (int row = 0; row < glyph.height && int(rec.y) + row < sheet.height; ++row) {
        std::memcpy(to + std::size_t(row) * std::size_t(glyph.width),
                    from + std::size_t(int(rec.y) + row) * std::size_t(sheet.width) + std::size_t(rec.x),
                    std::size_t(glyph.width) * sizeof(Color));
    }
    return glyph;
}

Font buildFont(const Layout& layout, Color* cleaned, int width, int height, int firstChar)
{
    const Image sheet{cleaned, width, height, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    Font font{};
    font.texture = LoadTextureFromImage(sheet);
    if (font.texture.id == 0) return Font{};
    font.baseSize = layout.charHeight;
    font.charsCount = layout.count;
    font.recs = static_cast<Rectangle*>(std::malloc(sizeof(Rectangle) * std::size_t(layout.count)));
    font.chars = static_cast<CharInfo*>(std::calloc(std::size_t(layout.count), sizeof(CharInfo)));
    if (font.recs == nullptr || font.chars == nullptr) {
        UnloadFont(font);
        return Font{};
    }
    for (int i = 0; i < layout.count; ++i) {
        font.recs[i] = layout.recs[i];
        font.chars[i] = CharInfo{firstChar + i, 0, 0, 0, glyphImage(sheet, layout.recs[i])};
    }
    return font;
}

// nullptr and the font, or the reason there is none.
const char* fontFromImage(Image image, Color key, int firstChar, Font& font)
{
    font = Font{};
    Color* colors = LoadImageColors(image);
    if (colors == nullptr) return "no readable pixels";
    Layout layout;
    const Sheet sheet{colors, image.width, image.height, key};
    const char* failure = parseSheet(sheet, layout);
    if (failure == nullptr && layout.count == 0) failure = "no glyphs found";
    if (failure == nullptr) {
        const int count = image.width * image.height;
        for (int i = 0; i < count; ++i) {
            if (isKey(sheet, i % image.width, i / image.width)) colors[i] = BLANK;
        }
        font = buildFont(layout, colors, image.width, image.height, firstChar);
        if (font.texture.id == 0) failure = "no texture";
    }
    UnloadImageColors(colors);
    return failure;
}

}  // namespace

Font LoadFontFromImage(Image image, Color key, int firstChar)
{
    Font font;
    const char* failure = fontFromImage(image, key, firstChar, font);
    if (failure != nullptr) backend::warn("LoadFontFromImage: %s; the font is empty", failure);
    return font;
}

Font LoadFont(const char* fileName)
{
    constexpr const char* CONSEQUENCE = "no text will be drawn in this font";
    const Image image = png::load(fileName, CONSEQUENCE);
    if (image.data == nullptr) return Font{};  // png::load has said why
    Font font;
    const char* failure = fontFromImage(image, MAGENTA, 32, font);
    if (failure != nullptr) backend::warn("%s: not a font sheet (%s); %s", fileName, failure, CONSEQUENCE);
    UnloadImage(image);
    return font;
}

void UnloadFont(Font font)
{
    if (font.chars != nullptr) {
        for (int i = 0; i < font.charsCount; ++i) UnloadImage(font.chars[i].image);
    }
    std::free(font.chars);
    std::free(font.recs);
    UnloadTexture(font.texture);
}
